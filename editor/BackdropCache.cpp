#include "editor/BackdropCache.h"

namespace tavlin
{
namespace
{
juce::Image softwareImage (int width, int height)
{
    return { juce::Image::ARGB, width, height, true, juce::SoftwareImageType() };
}
} // namespace

void BackdropCache::paint (juce::Graphics& g, const Backdrop& backdrop)
{
    // An image copied into a scaled context would be resampled: draw those directly.
    if (! enabled || backdrop.width < 1 || backdrop.height < 1
        || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        paintBackdrop (g, backdrop, g.getClipBounds());
        return;
    }

    const juce::Rectangle<int> window (backdrop.width, backdrop.height);

    if (! imageBackdrop || ! haveSameFixedLayers (*imageBackdrop, backdrop))
    {
        auto still = backdrop;
        still.context.mouse.reset();

        if (image.getBounds() != window)
            image = softwareImage (backdrop.width, backdrop.height);

        juce::Graphics imageGraphics (image);
        paintBackdrop (imageGraphics, still, window);
        imageBackdrop = still;
    }

    auto fresh = glowRegions (backdrop);
    fresh.add (hoverRegion (backdrop));
    fresh.clipTo (window);

    {
        const juce::Graphics::ScopedSaveState saved (g);

        for (const auto& r : fresh)
            g.excludeClipRegion (r);

        g.setOpacity (1.0f);
        g.drawImageAt (image, 0, 0);
    }

    for (const auto& r : fresh)
        if (g.clipRegionIntersects (r))
            paintFresh (g, backdrop, r);
}

// The rasteriser's antialiasing depends on where a clip's left and right edges cut a
// shape, and on the origin through its rounding, so a region is not drawn under a clip of
// its own: it is drawn in a band as wide as the window (rows are independent), at the
// window's origin, and copied from there.
void BackdropCache::paintFresh (juce::Graphics& g, const Backdrop& backdrop, juce::Rectangle<int> region)
{
    if (band.getBounds() != image.getBounds())
        band = softwareImage (backdrop.width, backdrop.height);

    {
        juce::Graphics bandGraphics (band);
        bandGraphics.reduceClipRegion (0, region.getY(), backdrop.width, region.getHeight());
        paintBackdrop (bandGraphics, backdrop, region);
    }

    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (region);
    g.setOpacity (1.0f);
    g.drawImageAt (band, 0, 0);
}

} // namespace tavlin
