#include "components/FixedLayerCache.h"

#include "components/WindowGraphicsContext.h"

namespace tavlin
{

void FixedLayerCache::paint (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> interior,
                             std::uint64_t key, const Draw& draw)
{
    // The part of the component its window shows.
    auto visible = component.getLocalBounds();

    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        visible = visible.getIntersection (component.getLocalArea (parent, parent->getLocalBounds()));

    if (! enabled || visible.isEmpty())
    {
        draw (g);
        return;
    }

    // The rasteriser's rounding depends on where in its window a component is drawn, so
    // the image is drawn at the component's place in its window, under the same clip: only
    // that part of the image's memory is ever touched.
    const auto toPixels = toWindowPixels (component, g);

    if (paintOverBackdrop (g, component, visible, toPixels, key, draw))
        return;

    // The part alone is kept at whole-pixel places only, where it is copied exactly.
    if (! isWholePixelShift (toPixels))
    {
        draw (g);
        return;
    }

    const juce::Point<int> offset ((int) toPixels.getTranslationX(), (int) toPixels.getTranslationY());

    // The rasteriser covers the last column of a clip only 255/256, blended over what lies
    // beneath: that column is drawn afresh.
    interior = interior.getIntersection (visible.withTrimmedRight (1));

    if (interior.isEmpty())
    {
        draw (g);
        return;
    }

    const Drawn wanted { visible + offset, key, std::nullopt, toPixels };

    if (! (drawn == wanted) || ! image.isValid())
    {
        // Only the interior is copied, which the part covers wholly: no alpha is needed.
        image = juce::Image (juce::Image::RGB, wanted.area.getRight(), wanted.area.getBottom(), true, juce::SoftwareImageType());
        juce::Graphics imageGraphics (image);
        imageGraphics.reduceClipRegion (wanted.area);
        imageGraphics.setOrigin (offset);
        draw (imageGraphics);
        drawn = wanted;
    }

    copyImagePart (g, image, interior, offset);

    // Around the interior: whole rows above and below it, and the columns beside it.
    const juce::Rectangle<int> around[] = {
        visible.withBottom (interior.getY()),
        visible.withTop (interior.getBottom()),
        interior.withX (visible.getX()).withRight (interior.getX()),
        interior.withX (interior.getRight()).withRight (visible.getRight()),
    };

    for (const auto& r : around)
    {
        if (r.isEmpty() || ! g.clipRegionIntersects (r))
            continue;

        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (r);
        draw (g);
    }
}

bool FixedLayerCache::paintOverBackdrop (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> visible,
                                         const juce::AffineTransform& toPixels, std::uint64_t key, const Draw& draw)
{
    if (backdropSource == nullptr || ! backdropSource->isBackdropStillUnder (component))
        return false;

    auto& kept = backdropSource->getKeptImage (BackdropSource::Kept::staticLayers);
    const Drawn wanted { windowPixelArea (visible, toPixels), key, backdropSource->getBackdropVersion(), toPixels };

    if (! kept.getBounds().contains (wanted.area))
        return false;

    if (! (drawn == wanted))
    {
        WindowImageGraphics keptGraphics (kept);
        paintOverBackdropInto (keptGraphics.get(), *backdropSource, visible, toPixels, draw);
        drawn = wanted;
    }

    copyImagePart (g, kept, visible, toPixels);
    return true;
}

void paintOverBackdropInto (juce::Graphics& windowPixels, const BackdropSource& source, juce::Rectangle<int> area,
                            const juce::AffineTransform& toPixels, const std::function<void (juce::Graphics&)>& draw)
{
    const auto pixels = windowPixelArea (area, toPixels);
    const juce::Graphics::ScopedSaveState saved (windowPixels);
    windowPixels.reduceClipRegion (pixels);
    source.paintBackdrop (windowPixels, pixels);
    windowPixels.addTransform (toPixels);
    draw (windowPixels);
}

} // namespace tavlin
