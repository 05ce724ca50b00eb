#pragma once

#include "components/LiveDisplay.h"

#include <optional>

namespace tavlin
{

/** The amplitude envelope as a four-segment line from the attack, decay, sustain and
    release settings, with a glowing dot following the envelope of the most recent note. */
class AdsrDisplay : public LiveDisplay
{
public:
    explicit AdsrDisplay (DisplayInputs);

    void paint (juce::Graphics&) override;

    /** What the display shows: the four settings and where the envelope stands. */
    struct Shown
    {
        float attack, decay, sustain, release;
        int stage;
        float progress;
        int releaseStage;
        float releaseProgress;

        bool operator== (const Shown& o) const
        {
            return std::tie (attack, decay, sustain, release, stage, progress, releaseStage, releaseProgress)
                   == std::tie (o.attack, o.decay, o.sustain, o.release, o.stage, o.progress, o.releaseStage, o.releaseProgress);
        }
    };

    Shown currentShown() const noexcept;

    /** The corners of the envelope line inside a plot area. */
    struct Shape
    {
        float x0, xA, xD, xS, xR;   // start, end of attack, decay, sustain and release
        float yB, yT, yS;           // floor, peak and sustain level
    };

    static Shape shapeFor (juce::Rectangle<float> plot, float attack, float decay, float sustain, float release) noexcept;

    /** Where the live dot sits for an envelope stage (0 idle, 1 attack, 2 decay, 3 sustain,
        4 release) and its progress; releaseStage and releaseProgress say where the release
        began. No dot while idle. */
    static std::optional<juce::Point<float>> dotPosition (const Shape& shape, int stage, float progress,
                                                          int releaseStage, float releaseProgress) noexcept;

private:
    bool takeShownChange() override { return shown.exchange (currentShown()); }

    ShownValues<Shown> shown;
};

} // namespace tavlin
