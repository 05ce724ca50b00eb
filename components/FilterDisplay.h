#pragma once

#include "components/LiveDisplay.h"

namespace tavlin
{

/** The response of the filter as it sounds: the curve for the cutoff the user set and,
    over it, the curve for the cutoff the engine is using after modulation. Each curve is
    the filter's magnitude response (the state-variable filter's low-, band- or high-pass
    at 12 or 24 dB, or the ladder's four-pole low-pass, whatever the mode switch holds) at
    the Q the resonance and drive give. With no voice sounding the live curve shows the
    set cutoff under the modulation that runs without a voice (LFOs and drift). */
class FilterDisplay : public LiveDisplay
{
public:
    explicit FilterDisplay (DisplayInputs);

    void paint (juce::Graphics&) override;

    /** One filter setting to draw. */
    struct Response
    {
        float cutoff = 2000.0f, q = 0.7071f;
        int mode = 0;                 // 0 low-pass, 1 band-pass, 2 high-pass (state-variable filter)
        bool ladder = false, twoStages = false;
        double sampleRate = 44100.0;

        bool operator== (const Response& o) const
        {
            return std::tie (cutoff, q, mode, ladder, twoStages, sampleRate)
                == std::tie (o.cutoff, o.q, o.mode, o.ladder, o.twoStages, o.sampleRate);
        }
    };

    /** What the display shows: the set and the live filter. */
    struct Shown
    {
        Response set, live;

        bool operator== (const Shown& o) const { return set == o.set && live == o.live; }
    };

    Shown currentShown() const noexcept;

    /** Plot area of a component of the given size. */
    static juce::Rectangle<float> plotArea (float width, float height) noexcept;

    /** Position 0..1 of a frequency on the logarithmic 20 Hz .. 20 kHz axis. */
    static float axisPosition (float hz) noexcept;

    /** The filter's gain at a frequency in dB: the state-variable filter's as it is, the
        ladder's relative to its gain at 0 Hz. */
    static float responseDecibels (const Response& response, float hz) noexcept;

    /** The curve's height 0..1 in the plot for a gain: 0 dB at 0.82, -48 dB at 0.05. */
    static float heightForDecibels (float dB) noexcept;

    /** The curve of a filter across the plot, left (20 Hz) to right (20 kHz). */
    static juce::Path curvePath (juce::Rectangle<float> plot, const Response& response);

private:
    bool takeShownChange() override { return shown.exchange (currentShown()); }

    ShownValues<Shown> shown;
};

} // namespace tavlin
