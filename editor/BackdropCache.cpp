#include "editor/BackdropCache.h"

#include "components/FixedLayerCache.h"
#include "components/WindowGraphicsContext.h"

namespace tavlin
{
namespace
{
// Filled opaquely, in the window's pixel layout, so that copies into the window go row by
// row (see WindowGraphicsContext).
juce::Image opaqueImage (juce::Rectangle<int> size)
{
    return { juce::Image::ARGB, size.getWidth(), size.getHeight(), false, juce::SoftwareImageType() };
}
} // namespace

void BackdropCache::paint (juce::Graphics& g, const Backdrop& state)
{
    // An image copied into a scaled context would be resampled: draw those directly.
    if (! enabled || state.width < 1 || state.height < 1
        || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        // Nothing was copied from the kept backdrop, which stays for the next paint.
        drawnAfresh = juce::Rectangle<int> (state.width, state.height);
        const auto clip = g.getClipBounds();
        paintEngravedBackground (g, state.width, state.height, clip);
        paintBackdropLayers (g, state, clip);
        return;
    }

    const juce::Rectangle<int> window (state.width, state.height);

    if (background.getBounds() != window)
    {
        background = opaqueImage (window);
        juce::Graphics bg (background);
        paintEngravedBackground (bg, state.width, state.height, window);
        backdropState.reset();
    }

    if (! backdropState || ! haveSameFixedLayers (*backdropState, state))
    {
        auto still = state;
        still.context.mouse.reset();
        backdrop = background.createCopy();
        juce::Graphics bg (backdrop);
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
        copyImagePart (g, backdrop, r);

    for (const auto& r : fresh)
        if (g.clipRegionIntersects (r))
            paintFresh (g, state, r);
}

bool BackdropCache::keptAllOf (juce::Rectangle<int> area) const
{
    return backdrop.isValid() && backdrop.getBounds().contains (area) && ! drawnAfresh.intersects (area);
}

void BackdropCache::copyKept (juce::Graphics& g, juce::Rectangle<int> area) const
{
    copyImagePart (g, backdrop, area);
}

// The rasteriser's antialiasing depends on where a clip's left and right edges cut a
// shape, and on the origin through its rounding, so a region is not drawn under a clip of
// its own: its layers are drawn over the background in a band as wide as the window
// (rows are independent), at the window's origin, and copied from there.
void BackdropCache::paintFresh (juce::Graphics& g, const Backdrop& state, juce::Rectangle<int> region)
{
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
