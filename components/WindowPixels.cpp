/*
 * Maps component areas to physical window pixels and copies kept images back without resampling.
 * toWindow gathers positions and transforms up to the top-level window, displayScale divides that
 * scale out of the context's, and toWindowPixels combines the two. Both copyImagePart overloads
 * try WindowGraphicsContext's row copy first and otherwise draw through juce::Graphics; the
 * transform overload hands whole-pixel shifts to the offset one.
 */
#include "components/WindowPixels.h"

#include "components/WindowGraphicsContext.h"

#include <cmath>

namespace tavlin
{

namespace
{
juce::AffineTransform toWindow (const juce::Component& component)
{
    juce::AffineTransform t;

    // At each level the position applies before the transform: a child at (10, 5) whose own
    // transform doubles its size has its origin at (20, 10). The loop stops at the component
    // without a parent, so the window's place on the screen stays out.
    for (auto* c = &component; c->getParentComponent() != nullptr; c = c->getParentComponent())
        t = t.translated (c->getPosition().toFloat()).followedBy (c->getTransform());

    return t;
}
} // namespace

float displayScale (const juce::Component& component, juce::Graphics& g)
{
    // Display scales are steps such as 1.25 or 2: the rounding keeps float noise out.
    const auto windowScale = std::sqrt (std::abs (toWindow (component).getDeterminant()));
    // The context's factor includes the component's own scaling, so dividing that out leaves the
    // display's: 3 over a window scale of 1.5 gives 2.
    return std::round (g.getInternalContext().getPhysicalPixelScaleFactor() / windowScale * 100.0f) / 100.0f;
}

juce::AffineTransform toWindowPixels (const juce::Component& component, juce::Graphics& g)
{
    const auto scale = displayScale (component, g);
    const auto t = toWindow (component);
    return scale == 1.0f ? t : t.scaled (scale);
}

bool isWholePixelShift (const juce::AffineTransform& t) noexcept
{
    return t.mat00 == 1.0f && t.mat11 == 1.0f && t.mat01 == 0.0f && t.mat10 == 0.0f && t.mat02 == std::round (t.mat02)
           && t.mat12 == std::round (t.mat12);
}

juce::Rectangle<int> windowPixelArea (juce::Rectangle<int> area, const juce::AffineTransform& toPixels) noexcept
{
    return area.toFloat().transformedBy (toPixels).getSmallestIntegerContainer();
}

void copyImagePart (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, juce::Point<int> imageOffset)
{
    const auto source = (area + imageOffset).getIntersection (image.getBounds());

    if (source.isEmpty() || ! g.clipRegionIntersects (source - imageOffset))
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    // A part-transparent colour left set by the caller would make copyOpaqueImage refuse and the
    // fallback blend the image.
    g.setOpacity (1.0f);

    if (auto* window = dynamic_cast<WindowGraphicsContext*> (&g.getInternalContext()))
        if (window->copyOpaqueImage (image, source, source.getPosition() - imageOffset))
            return;

    g.drawImageAt (image.getClippedImage (source), source.getX() - imageOffset.x, source.getY() - imageOffset.y);
}

void copyImagePart (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, const juce::AffineTransform& areaToImage)
{
    if (isWholePixelShift (areaToImage))
    {
        copyImagePart (g, image, area, juce::Point<int> ((int) areaToImage.getTranslationX(), (int) areaToImage.getTranslationY()));
        return;
    }

    const auto source = windowPixelArea (area, areaToImage).getIntersection (image.getBounds());

    if (source.isEmpty() || ! g.clipRegionIntersects (area))
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    // The source area was rounded outwards to whole image pixels, so without this clip its edge
    // pixels could land outside the area.
    g.reduceClipRegion (area);
    g.setOpacity (1.0f);
    const auto imageToArea = areaToImage.inverted();

    if (auto* window = dynamic_cast<WindowGraphicsContext*> (&g.getInternalContext()))
        if (window->copyOpaqueImage (image, source, imageToArea))
            return;

    // The context's pixels are the image's pixels moved by whole pixels: with the lowest
    // resampling quality the renderer copies them one for one.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (image.getClippedImage (source), juce::AffineTransform::translation (source.getPosition().toFloat()).followedBy (imageToArea));
}

} // namespace tavlin
