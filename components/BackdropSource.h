#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace tavlin
{

/** The window's own drawing under its children, for children that keep their pictures
    (or their static layers) together with what lies beneath them in an image: such an
    image is copied whole, with no need to draw anything around it afresh. The images and
    the areas below are in the window's physical pixels (see toWindowPixels). */
class BackdropSource
{
public:
    virtual ~BackdropSource() = default;

    /** What a child keeps: its static layers (FixedLayerCache) or its whole picture
        (BackdropSnapshot). */
    enum class Kept
    {
        staticLayers,
        wholePicture
    };

    /** Whether the pixels under the child, when it paints, are the kept backdrop alone:
        nothing under it follows the glow or the mouse, and no other sibling overlaps it
        (so the pictures of such children never overlap). */
    virtual bool isBackdropStillUnder (const juce::Component& child) const = 0;

    /** Changes whenever the kept backdrop is drawn anew or the images below are made anew. */
    virtual std::uint64_t getBackdropVersion() const = 0;

    /** An opaque image of the window's physical pixels in which such children keep what
        they keep, each at its place in the window (the rasteriser's rounding depends on it). */
    virtual juce::Image& getKeptImage (Kept) const = 0;

    /** Copies the kept backdrop's pixels of the area into a context on the window's pixels,
        at the same place. */
    virtual void paintBackdrop (juce::Graphics& windowPixels, juce::Rectangle<int> area) const = 0;
};

} // namespace tavlin
