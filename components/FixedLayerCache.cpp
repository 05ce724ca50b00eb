#include "components/FixedLayerCache.h"

namespace tavlin
{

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
        image = juce::Image (juce::Image::ARGB, area.getRight(), area.getBottom(), true, juce::SoftwareImageType());
        juce::Graphics imageGraphics (image);
        imageGraphics.reduceClipRegion (area);
        imageGraphics.setOrigin (offset);
        draw (imageGraphics);
        imageArea = area;
        imageKey = key;
    }

    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (interior);
        g.setOpacity (1.0f);
        g.drawImageAt (image, -offset.x, -offset.y);
    }

    const juce::Graphics::ScopedSaveState saved (g);
    g.excludeClipRegion (interior);

    if (! g.isClipEmpty())
        draw (g);
}

} // namespace tavlin
