#pragma once

#include "editor/EditorPainting.h"

namespace tavlin
{

/** Keeps the window's backdrop in an image between paints. The image is drawn with no
    mouse over the window and is redrawn only when the size, the layout, a panel's flag,
    a switch's light or the category badge change. Each paint copies it, except in the
    regions that follow the glow phase and the mouse, which are drawn afresh, so the
    picture is the same, pixel for pixel, as drawing everything. Contexts that scale
    (high-density displays) are drawn without the image. */
class BackdropCache
{
public:
    void paint (juce::Graphics&, const Backdrop&);

    /** Off, every paint draws everything, as the reference the cache must equal. */
    void setEnabled (bool shouldBeEnabled) noexcept { enabled = shouldBeEnabled; }

private:
    void paintFresh (juce::Graphics&, const Backdrop&, juce::Rectangle<int> region);

    juce::Image image, band;
    std::optional<Backdrop> imageBackdrop;
    bool enabled = true;
};

} // namespace tavlin
