#pragma once

#include "components/BackdropSource.h"

namespace tavlin
{

/** Keeps a child's whole picture, over the window's backdrop beneath it, between paints:
    while nothing under it moves (see BackdropSource) and it has not asked to be repainted,
    a paint copies the picture instead of drawing the child and its children. A child that
    changes at two paints in a row is drawn directly instead of being kept, so one that
    changes at every paint costs no more than before. Install it with
    Component::setCachedComponentImage (the child owns it). */
class BackdropSnapshot : public juce::CachedComponentImage
{
public:
    BackdropSnapshot (juce::Component& child, const BackdropSource& source) : owner (child), backdrop (source) {}

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override { return invalidateAll(); }
    void releaseResources() override { kept.reset(); }

    /** Off, every paint draws the child, as the reference the kept picture must equal. */
    void setEnabled (bool shouldBeEnabled) noexcept { enabled = shouldBeEnabled; }

private:
    struct Kept
    {
        juce::Rectangle<int> area; // in the window's pixels
        std::uint64_t backdropVersion;
        juce::AffineTransform toPixels;

        bool operator== (const Kept& o) const
        {
            return area == o.area && backdropVersion == o.backdropVersion && toPixels == o.toPixels;
        }
    };

    juce::Component& owner;
    const BackdropSource& backdrop;
    std::optional<Kept> kept;
    bool changedSinceLastPaint = true, changedAtLastPaint = true;
    bool enabled = true;
};

} // namespace tavlin
