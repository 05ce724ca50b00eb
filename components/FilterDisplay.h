#pragma once

#include "components/LiveDisplay.h"

namespace tavlin
{

/** A stylised filter response: the curve for the cutoff the user set and, over it, the
    curve for the cutoff the engine is using after modulation. Repaints every 33 ms. */
class FilterDisplay : public LiveDisplay
{
public:
    FilterDisplay (const TavlinAudioProcessor& processor, const juce::Component& editor);

    void paint (juce::Graphics&) override;

    /** What the display shows: the set and the live cutoff, the peak and the mode. */
    struct Shown
    {
        float cutoff, liveCutoff, peak;
        int mode;

        bool operator== (const Shown& o) const { return std::tie (cutoff, liveCutoff, peak, mode) == std::tie (o.cutoff, o.liveCutoff, o.peak, o.mode); }
    };

    Shown currentShown() const noexcept;

    /** Plot area of a component of the given size. */
    static juce::Rectangle<float> plotArea (float width, float height) noexcept;

    /** Position 0..1 of a frequency on the logarithmic 20 Hz .. 20 kHz axis. */
    static float axisPosition (float hz) noexcept;

    /** Peak height 0..1 for a resonance setting. */
    static float peakAmount (float resonance) noexcept;

    /** The curve of the given filter mode (0 low-pass, 1 band-pass, other high-pass) for
        an axis position and peak amount, in the plot's coordinates. */
    static juce::Path curvePath (juce::Rectangle<float> plot, int mode, float position, float peak);

private:
    bool takeShownChange() override { return shown.exchange (currentShown()); }

    ShownValues<Shown> shown;
};

} // namespace tavlin
