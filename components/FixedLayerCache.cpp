#include "components/FixedLayerCache.h"

namespace tavlin
{

void copyImagePart (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, juce::Point<int> imageOffset)
{
    const auto source = (area + imageOffset).getIntersection (image.getBounds());

    if (source.isEmpty() || ! g.clipRegionIntersects (source - imageOffset))
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.drawImageAt (image.getClippedImage (source), source.getX() - imageOffset.x, source.getY() - imageOffset.y);
}

void FixedLayerCache::paint (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> interior,
                             float key, const Draw& draw)
{
    // The part of the component its window shows. The rasteriser covers the last column
    // of a clip only 255/256, blended over what lies beneath: that column is drawn afresh.
    auto visible = component.getLocalBounds();

    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        visible = visible.getIntersection (component.getLocalArea (parent, parent->getLocalBounds()));

    interior = interior.getIntersection (visible.withTrimmedRight (1));

    if (! enabled || interior.isEmpty() || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        draw (g);
        return;
    }

    // The rasteriser's rounding depends on where in its window a component is drawn, so
    // the image is drawn at the component's place in its window, under the same clip: only
    // that part of the image's memory is ever touched.
    const auto* window = component.getTopLevelComponent();
    const auto offset = window->getLocalPoint (&component, juce::Point<int>());
    const auto area = visible + offset;

    if (imageArea != area || imageKey != key || ! image.isValid())
    {
        // Only the interior is copied, which the part covers wholly: no alpha is needed.
        image = juce::Image (juce::Image::RGB, area.getRight(), area.getBottom(), true, juce::SoftwareImageType());
        juce::Graphics imageGraphics (image);
        imageGraphics.reduceClipRegion (area);
        imageGraphics.setOrigin (offset);
        draw (imageGraphics);
        imageArea = area;
        imageKey = key;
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

} // namespace tavlin
