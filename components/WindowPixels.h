#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** Where a component's drawing lands in its window's pixel buffer: the transform from the
    component's coordinates to the physical pixels of its top-level window (the window's
    top-left at the origin), made of the component's place and transforms in its window
    and the display's scale, which is read off the context the component paints into. At
    the design size on a display of scale 1 it moves by whole pixels only. */
juce::AffineTransform toWindowPixels (const juce::Component&, juce::Graphics&);

/** How many physical pixels a window pixel of the component's window covers on its
    display, read off the context the component paints into. */
float displayScale (const juce::Component&, juce::Graphics&);

/** Whether the transform moves by whole pixels only, so a kept image copies exactly. */
bool isWholePixelShift (const juce::AffineTransform&) noexcept;

/** The window pixels an area of a component touches. */
juce::Rectangle<int> windowPixelArea (juce::Rectangle<int> area, const juce::AffineTransform& toPixels) noexcept;

/** Copies the pixels of an image into the given area of a context at full opacity: the
    image's pixel at p + imageOffset lands at p. Only the area's part of the image is read,
    which keeps the copy's cost to the area's size. */
void copyImagePart (juce::Graphics&, const juce::Image&, juce::Rectangle<int> area, juce::Point<int> imageOffset = {});

/** The same for an image kept in pixels that areaToImage maps the area into (a scaled
    window): drawn unresampled, each image pixel on the context's pixel it was drawn for. */
void copyImagePart (juce::Graphics&, const juce::Image&, juce::Rectangle<int> area, const juce::AffineTransform& areaToImage);

} // namespace tavlin
