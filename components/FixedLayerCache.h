#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tavlin
{

/** Keeps the part of a component that changes only with its size and scale (a display's
    panel, grid and titles) in an image between paints. The image is copied inside the
    interior, where that part covers whatever lies beneath it wholly; around the interior
    the part is drawn afresh over what lies beneath, one rectangle at a time. The picture
    is the same, pixel for pixel, as drawing the part every time, provided nothing the part
    draws with partial coverage crosses the interior's left or right edge. Contexts that
    scale (high-density displays) are drawn without the image. */
class FixedLayerCache
{
public:
    using Draw = std::function<void (juce::Graphics&)>;

    /** Draws the part of the component; draw is called when the image is stale (the
        component's size, place in its window or key changed) or cannot be used. */
    void paint (juce::Graphics&, const juce::Component&, juce::Rectangle<int> interior, float key, const Draw& draw);

    /** Off, every paint draws the part afresh, as the reference the cache must equal. */
    void setEnabled (bool shouldBeEnabled) noexcept { enabled = shouldBeEnabled; }

private:
    juce::Image image;
    juce::Rectangle<int> imageArea;
    float imageKey = 0.0f;
    bool enabled = true;
};

/** Copies the pixels of an image into the given area of a context at full opacity: the
    image's pixel at p + imageOffset lands at p. Only the area's part of the image is read,
    which keeps the copy's cost to the area's size. */
void copyImagePart (juce::Graphics&, const juce::Image&, juce::Rectangle<int> area, juce::Point<int> imageOffset = {});

} // namespace tavlin
