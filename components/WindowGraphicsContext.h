#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** The framework's software renderer with one addition: an opaque image copied at a
    whole-pixel position into a target of the same pixel layout goes in row by row
    (memcpy), where the framework blends it pixel by pixel. Blending an opaque pixel over
    another leaves the source pixel, so the picture is the same. The look and feel creates
    it for the windows' paints; the editor's image caches draw into their images with it. */
class WindowGraphicsContext : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    /** Copies the source's sourceArea so that its top-left corner lands at destination (in
        the context's current coordinates), where the clip allows. The source's pixels in
        that area must all be opaque. Returns false, having drawn nothing, where the copy
        cannot be made this way: a transform other than a whole-pixel translation, a clip
        other than a list of rectangles, an opacity below one, a target whose format or
        pixel size differs from the source's. */
    bool copyOpaqueImage (const juce::Image& source, juce::Rectangle<int> sourceArea, juce::Point<int> destination);

    /** The same for a source whose pixels the transform maps, in the context's current
        coordinates, onto the target's pixels moved by whole pixels only (a kept image of a
        scaled window, copied under that window's transform). */
    bool copyOpaqueImage (const juce::Image& source, juce::Rectangle<int> sourceArea, const juce::AffineTransform& sourceToContext);
};

/** A juce::Graphics drawing into an image through a WindowGraphicsContext. */
class WindowImageGraphics
{
public:
    explicit WindowImageGraphics (const juce::Image& image) : context (image), graphics (context) {}

    juce::Graphics& get() noexcept { return graphics; }

private:
    WindowGraphicsContext context;
    juce::Graphics graphics;
};

} // namespace tavlin
