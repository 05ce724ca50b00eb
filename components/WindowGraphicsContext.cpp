#include "components/WindowGraphicsContext.h"

#include <cstring>

namespace tavlin
{

bool WindowGraphicsContext::copyOpaqueImage (const juce::Image& source, juce::Rectangle<int> sourceArea,
                                             juce::Point<int> destination)
{
    using RectangleListClip = juce::RenderingHelpers::ClipRegions<juce::RenderingHelpers::SoftwareRendererSavedState>::RectangleListRegion;
    auto& state = *stack;

    if (state.clip == nullptr)
        return true; // nothing of the target is visible

    const auto* clip = dynamic_cast<const RectangleListClip*> (state.clip.get());
    const auto& target = state.image;

    if (clip == nullptr || ! state.transform.isOnlyTranslated || state.fillType.colour.getAlpha() != 0xff
        || source.getFormat() != target.getFormat() || ! source.getBounds().contains (sourceArea))
        return false;

    const auto targetArea = (sourceArea.withPosition (destination) + state.transform.offset).getIntersection (target.getBounds());
    const auto fromTarget = sourceArea.getPosition() - (destination + state.transform.offset);

    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (target, juce::Image::BitmapData::readWrite);

    if (from.pixelStride != to.pixelStride)
        return false;

    for (const auto& rectangle : clip->clip)
    {
        const auto r = rectangle.getIntersection (targetArea);
        const auto rowBytes = (size_t) (r.getWidth() * to.pixelStride);

        for (int y = r.getY(); y < r.getBottom(); ++y)
            std::memcpy (to.getPixelPointer (r.getX(), y), from.getPixelPointer (r.getX() + fromTarget.x, y + fromTarget.y), rowBytes);
    }

    return true;
}

} // namespace tavlin
