#pragma once

#include "components/LiveDisplay.h"

#include <array>

namespace tavlin
{

/** Both LFOs as scrolling waveforms one period wide, centred on each LFO's current phase,
    with a glowing dot at the centre showing its output: LFO 1 in pink, LFO 2 in green. */
class LfoDisplay : public LiveDisplay
{
public:
    explicit LfoDisplay (DisplayInputs);

    void paint (juce::Graphics&) override;

    /** What the display shows of one LFO. */
    struct Trace
    {
        int shape;
        float depth, value;
        double phase;

        bool operator== (const Trace& o) const { return std::tie (shape, depth, value, phase) == std::tie (o.shape, o.depth, o.value, o.phase); }
    };

    using Shown = std::array<Trace, 2>;
    Shown currentShown() const noexcept;

    /** The value -1..1 of a wave shape at phase t (0..1); the sample-and-hold shape (and
        any unknown one) gives the LFO's current value. */
    static float shapeValue (int shape, double t, float currentValue) noexcept;

    /** Height in the plot of a value -1..1 scaled by depth. */
    static float levelY (juce::Rectangle<float> plot, float value, float depth) noexcept;

    /** One period of the shape, 128 points across the plot, centred on phase (cycles). */
    static juce::Path curvePath (juce::Rectangle<float> plot, int shape, float depth, double phase, float currentValue);

    struct Style;

private:
    bool takeShownChange() override { return shown.exchange (currentShown()); }

    ShownValues<Shown> shown;

    static void drawDot (juce::Graphics&, juce::Point<float> centre, const Style&);
};

} // namespace tavlin
