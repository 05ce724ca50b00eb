#include "components/FixedLayerCache.h"

#include "components/WindowGraphicsContext.h"

namespace tavlin
{

void copyImagePart (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, juce::Point<int> imageOffset)
{
    const auto source = (area + imageOffset).getIntersection (image.getBounds());

    if (source.isEmpty() || ! g.clipRegionIntersects (source - imageOffset))
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);

    if (auto* window = dynamic_cast<WindowGraphicsContext*> (&g.getInternalContext()))
        if (window->copyOpaqueImage (image, source, source.getPosition() - imageOffset))
            return;

    g.drawImageAt (image.getClippedImage (source), source.getX() - imageOffset.x, source.getY() - imageOffset.y);
}

void FixedLayerCache::paint (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> interior,
                             std::uint64_t key, const Draw& draw)
{
    // The part of the component its window shows.
    auto visible = component.getLocalBounds();

    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        visible = visible.getIntersection (component.getLocalArea (parent, parent->getLocalBounds()));

    if (! enabled || visible.isEmpty() || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        draw (g);
        return;
    }

    // The rasteriser's rounding depends on where in its window a component is drawn, so
    // the image is drawn at the component's place in its window, under the same clip: only
    // that part of the image's memory is ever touched.
    const auto* window = component.getTopLevelComponent();
    const auto offset = window->getLocalPoint (&component, juce::Point<int>());

    if (paintOverBackdrop (g, component, visible, offset, key, draw))
        return;

    // The rasteriser covers the last column of a clip only 255/256, blended over what lies
    // beneath: that column is drawn afresh.
    interior = interior.getIntersection (visible.withTrimmedRight (1));

    if (interior.isEmpty())
    {
        draw (g);
        return;
    }

    const Drawn wanted { visible + offset, key, std::nullopt };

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
                                         juce::Point<int> offset, std::uint64_t key, const Draw& draw)
{
    if (backdropSource == nullptr || ! backdropSource->isBackdropStillUnder (component))
        return false;

    auto& kept = backdropSource->getKeptImage (BackdropSource::Kept::staticLayers);
    const Drawn wanted { visible + offset, key, backdropSource->getBackdropVersion() };

    if (! kept.getBounds().contains (wanted.area))
        return false;

    if (! (drawn == wanted))
    {
        WindowImageGraphics keptGraphics (kept);
        paintOverBackdropInto (keptGraphics.get(), *backdropSource, component, wanted.area, offset, draw);
        drawn = wanted;
    }

    copyImagePart (g, kept, visible, offset);
    return true;
}

void paintOverBackdropInto (juce::Graphics& windowGraphics, const BackdropSource& source, const juce::Component& component,
                            juce::Rectangle<int> area, juce::Point<int> offset, const std::function<void (juce::Graphics&)>& draw)
{
    const juce::Graphics::ScopedSaveState saved (windowGraphics);
    windowGraphics.reduceClipRegion (area);

    {
        const juce::Graphics::ScopedSaveState underneath (windowGraphics);
        const auto& owner = source.getBackdropComponent();
        const auto ownerOffset = component.getTopLevelComponent()->getLocalPoint (&owner, juce::Point<int>());
        windowGraphics.setOrigin (ownerOffset);
        source.paintBackdrop (windowGraphics, area - ownerOffset);
    }

    windowGraphics.setOrigin (offset);
    draw (windowGraphics);
}

} // namespace tavlin
