#pragma once

#include "editor/EditorPainting.h"

#include <cstdint>

namespace tavlin
{

/** Keeps the window's backdrop in images between paints: the engraved background, redrawn
    when the size changes, and the whole backdrop drawn with no mouse over the window,
    redrawn when the size, the layout, a panel's flag, a switch's light or the category
    badge change. Each paint copies the backdrop, except in the regions that follow the
    glow phase and the mouse, which are drawn afresh over the background, so the picture
    is the same, pixel for pixel, as drawing everything. The images hold the context's
    physical pixels, so a scaled window (its own size or a high-density display) keeps them
    too; there the regions drawn afresh are drawn in place. */
class BackdropCache
{
public:
    void paint (juce::Graphics&, const Backdrop&);

    /** Off, every paint draws everything, as the reference the cache must equal. */
    void setEnabled (bool shouldBeEnabled) noexcept { enabled = shouldBeEnabled; }

    /** Whether the last paint copied the kept backdrop everywhere in the area (nothing
        there was drawn afresh for the glow or the mouse). */
    bool keptAllOf (juce::Rectangle<int> area) const;

    /** Changes whenever the kept backdrop is drawn anew. */
    std::uint64_t getVersion() const noexcept { return version; }

    /** Copies the kept backdrop's pixels of the area into a context on the window's
        pixels, the backdrop's top-left at origin there. */
    void copyKept (juce::Graphics& windowPixels, juce::Rectangle<int> area, juce::Point<int> origin) const;

private:
    void paintFresh (juce::Graphics&, const Backdrop&, juce::Rectangle<int> region);

    juce::Image background, backdrop, band;
    std::optional<Backdrop> backdropState;
    juce::RectangleList<int> drawnAfresh; // by the last paint that used the kept backdrop
    std::uint64_t version = 0;
    float pixelScale = 1.0f; // of the images
    bool enabled = true;
};

} // namespace tavlin
