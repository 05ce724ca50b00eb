/*
 * Copies rows of an opaque image straight into the renderer's target. The point overload only
 * builds a translation for the transform overload, which first checks what could make a plain copy
 * differ from normal drawing and then writes. All checks come before the first write, so a caller
 * that gets false can still draw the same area by other means.
 */
#include "components/WindowGraphicsContext.h"

#include <cmath>
#include <cstring>

namespace tavlin
{

bool WindowGraphicsContext::copyOpaqueImage (const juce::Image& source, juce::Rectangle<int> sourceArea,
                                             juce::Point<int> destination)
{
    return copyOpaqueImage (source, sourceArea, juce::AffineTransform::translation ((destination - sourceArea.getPosition()).toFloat()));
}

bool WindowGraphicsContext::copyOpaqueImage (const juce::Image& source, juce::Rectangle<int> sourceArea,
                                             const juce::AffineTransform& sourceToContext)
{
    using RectangleListClip = juce::RenderingHelpers::ClipRegions<juce::RenderingHelpers::SoftwareRendererSavedState>::RectangleListRegion;
    auto& state = *stack;

    if (state.clip == nullptr)
        return true; // nothing of the target is visible

    const auto* clip = dynamic_cast<const RectangleListClip*> (state.clip.get());
    const auto& target = state.image;

    // memcpy neither converts formats nor applies opacity, and a source area reaching past the
    // image would make it read outside the pixel buffer.
    if (clip == nullptr || state.fillType.colour.getAlpha() != 0xff || source.getFormat() != target.getFormat()
        || ! source.getBounds().contains (sourceArea))
        return false;

    // Source pixels to target pixels: a whole-pixel move, to within float rounding.
    const auto toTarget = state.transform.getTransformWith (sourceToContext);
    const juce::Point<float> move (toTarget.getTranslationX(), toTarget.getTranslationY());
    const auto shift = move.roundToInt();
    constexpr auto tolerance = 1.0e-3f;

    // A move within 0.01 pixel of a whole one passes: 12.004 counts as 12, while 12.02 is refused.
    if (std::abs (toTarget.mat00 - 1.0f) > tolerance || std::abs (toTarget.mat11 - 1.0f) > tolerance
        || std::abs (toTarget.mat01) > tolerance || std::abs (toTarget.mat10) > tolerance
        || move.getDistanceFrom (shift.toFloat()) > 0.01f)
        return false;

    const auto targetArea = (sourceArea + shift).getIntersection (target.getBounds());

    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (target, juce::Image::BitmapData::readWrite);

    if (from.pixelStride != to.pixelStride)
        return false;

    for (const auto& rectangle : clip->clip)
    {
        const auto r = rectangle.getIntersection (targetArea);
        const auto rowBytes = (size_t) (r.getWidth() * to.pixelStride);

        // Subtracting the shift leads back to the source: with a shift of (40, 5), target pixel
        // (50, 25) is read from (10, 20). A clip rectangle that misses the target area has no rows
        // to copy.
        for (int y = r.getY(); y < r.getBottom(); ++y)
            std::memcpy (to.getPixelPointer (r.getX(), y), from.getPixelPointer (r.getX() - shift.x, y - shift.y), rowBytes);
    }

    return true;
}

} // namespace tavlin
