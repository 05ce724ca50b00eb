#pragma once

#include "editor/EditorPainting.h"

namespace tavlin
{

/** Keeps the window's backdrop in images between paints: the engraved background, redrawn
    when the size changes, and the whole backdrop drawn with no mouse over the window,
    redrawn when the size, the layout, a panel's flag, a switch's light or the category
    badge change. Each paint copies the backdrop, except in the regions that follow the
    glow phase and the mouse, which are drawn afresh over the background, so the picture
    is the same, pixel for pixel, as drawing everything. Contexts that scale (high-density
    displays) are drawn without the images. */
class BackdropCache
{
public:
    void paint (juce::Graphics&, const Backdrop&);

    /** Off, every paint draws everything, as the reference the cache must equal. */
    void setEnabled (bool shouldBeEnabled) noexcept { enabled = shouldBeEnabled; }

private:
    void paintFresh (juce::Graphics&, const Backdrop&, juce::Rectangle<int> region);

    juce::Image background, backdrop, band;
    std::optional<Backdrop> backdropState;
    bool enabled = true;
};

} // namespace tavlin
