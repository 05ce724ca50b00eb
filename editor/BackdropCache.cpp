#include "editor/BackdropCache.h"

#include "components/WindowGraphicsContext.h"
#include "components/WindowPixels.h"

#include <cmath>

namespace tavlin
{
namespace
{
// Filled opaquely, in the window's pixel layout, so that copies into the window go row by
// row (see WindowGraphicsContext).
juce::Image opaqueImage (juce::Rectangle<int> size)
{
    return { juce::Image::ARGB, std::max (1, size.getWidth()), std::max (1, size.getHeight()), false, juce::SoftwareImageType() };
}
} // namespace

void BackdropCache::paint (juce::Graphics& g, const Backdrop& state)
{
    if (! enabled || state.width < 1 || state.height < 1)
    {
        // Nothing was copied from the kept backdrop, which stays for the next paint.
        drawnAfresh = juce::Rectangle<int> (state.width, state.height);
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, 0, state.width, state.height);
        const auto clip = g.getClipBounds();
        paintEngravedBackground (g, state.width, state.height, clip);
        paintBackdropLayers (g, state, clip);
        return;
    }

    // The images hold the context's physical pixels: a scaled window (its own size or a
    // high-density display) copies them one for one, as the design size does.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const juce::Rectangle<int> window (state.width, state.height);
    const auto toPixels = juce::AffineTransform::scale (scale);
    const auto pixels = window.toFloat().transformedBy (toPixels).getSmallestIntegerContainer();

    if (background.getBounds() != pixels || pixelScale != scale)
    {
        background = opaqueImage (pixels);
        juce::Graphics bg (background);
        bg.addTransform (toPixels);
        paintEngravedBackground (bg, state.width, state.height, window);
        backdropState.reset();
        pixelScale = scale;
    }

    if (! backdropState || ! haveSameFixedLayers (*backdropState, state))
    {
        auto still = state;
        still.context.mouse.reset();
        backdrop = background.createCopy();
        juce::Graphics bg (backdrop);
        bg.addTransform (toPixels);
        paintBackdropLayers (bg, still, window);
        backdropState = still;
        ++version;
    }

    auto fresh = glowRegions (state);
    fresh.add (hoverRegion (state));
    fresh.clipTo (window);
    drawnAfresh = fresh;

    juce::RectangleList<int> kept (g.getClipBounds().getIntersection (window));
    kept.subtract (fresh);

    for (const auto& r : kept)
        copyImagePart (g, backdrop, r, toPixels);

    for (const auto& r : fresh)
        if (g.clipRegionIntersects (r))
            paintFresh (g, state, r);
}

bool BackdropCache::keptAllOf (juce::Rectangle<int> area) const
{
    return backdropState.has_value() && juce::Rectangle<int> (backdropState->width, backdropState->height).contains (area)
           && ! drawnAfresh.intersects (area);
}

void BackdropCache::copyKept (juce::Graphics& windowPixels, juce::Rectangle<int> area, juce::Point<int> origin) const
{
    copyImagePart (windowPixels, backdrop, area, -origin);
}

// The rasteriser's antialiasing depends on where a clip's left and right edges cut a
// shape, and on the origin through its rounding, so a region is not drawn under a clip of
// its own: its layers are drawn over the background in a band as wide as the window
// (rows are independent), at the window's origin, and copied from there. A scaled window
// draws the region's layers in place over its background.
void BackdropCache::paintFresh (juce::Graphics& g, const Backdrop& state, juce::Rectangle<int> region)
{
    if (pixelScale != 1.0f)
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (region);
        copyImagePart (g, background, region, juce::AffineTransform::scale (pixelScale));
        paintBackdropLayers (g, state, region);
        return;
    }

    if (band.getBounds() != background.getBounds())
        band = opaqueImage (background.getBounds());

    {
        WindowImageGraphics bandContext (band);
        auto& bandGraphics = bandContext.get();
        copyImagePart (bandGraphics, background, region);
        bandGraphics.reduceClipRegion (0, region.getY(), state.width, region.getHeight());
        paintBackdropLayers (bandGraphics, state, region);
    }

    copyImagePart (g, band, region);
}

} // namespace tavlin
