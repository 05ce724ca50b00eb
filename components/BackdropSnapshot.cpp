/*
 * Paints a child from a kept picture of it over the backdrop while area, backdrop version and
 * transform all match. invalidateAll drops that picture and marks a change. paint then draws the
 * child directly, or refills the picture and copies it out.
 */
#include "components/BackdropSnapshot.h"

#include "components/FixedLayerCache.h"
#include "components/WindowGraphicsContext.h"

namespace tavlin
{

bool BackdropSnapshot::invalidateAll()
{
    kept.reset();
    changedSinceLastPaint = true;
    return true; // the window repaints the child's area as usual
}

void BackdropSnapshot::paint (juce::Graphics& g)
{
    // The flags shift before the early returns, so paints drawn directly count too. Both start
    // true: the first paint draws directly, and a second with no invalidation between can fill the
    // picture.
    const auto changedTwice = std::exchange (changedAtLastPaint, changedSinceLastPaint) && changedSinceLastPaint;
    changedSinceLastPaint = false;
    const auto drawChild = [this] (juce::Graphics& gg) { owner.paintEntireComponent (gg, false); };

    if (! enabled || ! backdrop.isBackdropStillUnder (owner))
    {
        drawChild (g);
        return;
    }

    const auto toPixels = toWindowPixels (owner, g);
    const auto visible = owner.getLocalBounds();
    auto& image = backdrop.getKeptImage (BackdropSource::Kept::wholePicture);
    const Kept wanted { windowPixelArea (visible, toPixels), backdrop.getBackdropVersion(), toPixels };

    if (! (kept == wanted))
    {
        if (changedTwice || ! image.getBounds().contains (wanted.area))
        {
            drawChild (g);
            return;
        }

        WindowImageGraphics keptGraphics (image);
        paintOverBackdropInto (keptGraphics.get(), backdrop, visible, toPixels, drawChild);
        kept = wanted;
    }

    copyImagePart (g, image, visible, toPixels);
}

} // namespace tavlin
