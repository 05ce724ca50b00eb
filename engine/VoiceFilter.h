#pragma once

#include "engine/FilterLanes.h"
#include "engine/Voice.h"
#include "engine/VoicePath.h"
#include "state/SoundSettings.h"

#include <algorithm>
#include <cmath>

namespace tavlin
{

/** The LFO and drift modulation of one sample, the same for every voice. */
struct FilterModulation
{
    float cutoffFactor = 1.0f;      // applied when the cutoff is modulated
    float shapedResonance = 0.0f;   // 0..1, for the resonance display
    float qTarget = 0.01f;
};

/** The filter settings of one block, with the values that only change per block
    (the stages' drive values, the model's maximum Q) worked out once. */
struct FilterBlockSettings : FilterStageSettings
{
    float cutoff = 2000.0f, resonance = 0.7f;
    float keyTrack = 0.0f, envAmount = 0.0f, velocityToFilter = 0.0f;
    float maxQ = 2.35f;
    bool ladder = false, drift = false;
    float lfo1CutoffDepth = 0.0f, lfo2CutoffDepth = 0.0f;   // 0 when that LFO is not routed
    float lfo1ResonanceDepth = 0.0f, lfo2ResonanceDepth = 0.0f;
    bool cutoffModulated = false, resonanceModulated = false;
    float shapedResonance = 0.0f, qTarget = 0.01f;   // when the resonance is not modulated
    double sampleRate = 44100.0;
    float maxCoefficientCutoff = 20000.0f;

    void update (const SettingsSnapshot& s, double fs) noexcept;

    /** Whether the state-variable filters run. Their coefficients are needed only then:
        the model and bypass change between blocks, and every segment refreshes the
        coefficients on its first sample. */
    bool usesStateVariableFilter() const noexcept { return ! bypass && ! ladder; }

    /** This sample's modulation from the LFO values and the drift value. */
    FilterModulation modulation (float lfo1, float lfo2, float driftValue) const noexcept;
};

/** Moves a voice's smoothed cutoff and Q one sample toward their modulated targets. */
inline void stepFilterTargets (Voice& v, const FilterBlockSettings& f, const FilterModulation& m, float filterEnvelope) noexcept
{
    auto fc = f.cutoff;

    if (f.keyTrack > 0.0f)
    {
        if (v.note != v.keyTrackNote || f.keyTrack != v.keyTrackAmount)
        {
            v.keyTrackNote = v.note;
            v.keyTrackAmount = f.keyTrack;
            v.keyTrackFactor = std::exp2 ((float) (v.note - 60) * f.keyTrack / 12.0f);
        }

        fc *= v.keyTrackFactor;
    }

    if (f.envAmount > 0.0f)
        fc *= f.envAmount * filterEnvelope * 4.0f + 1.0f;

    if (f.velocityToFilter > 0.0f)
        fc *= f.velocityToFilter * v.velocity * 3.0f + 1.0f;

    if (f.cutoffModulated)
        fc *= m.cutoffFactor;

    v.smoothedCutoff = std::clamp (v.smoothedCutoff + (std::clamp (fc, 20.0f, 20000.0f) - v.smoothedCutoff) * 0.01f,
                                   20.0f, 20000.0f);

    v.smoothedQ = std::clamp (v.smoothedQ + (m.qTarget - v.smoothedQ) * 0.01f, 0.01f, f.maxQ);
}

/** Recomputes the state-variable coefficients from the smoothed cutoff and Q, or takes
    them from previous (the voice refreshed just before, or nullptr) when its inputs match. */
void refreshFilterCoefficients (Voice& v, const Voice* previous, const FilterBlockSettings& f) noexcept;

/** Drive, filter (unless bypassed) and post-filter saturation of each voice's mix, in
    place: samples[j] belongs to voices[j]. The path says which code runs them; every
    path gives the same result. */
void processFilterStages (Voice* const* voices, float* samples, int count, const FilterBlockSettings& f,
                          VoicePath path = VoicePath::plain) noexcept;

/** The ladder's one-pole coefficient for a cutoff: each stage's corner sits 8 % above it. */
inline float ladderAlpha (float cutoffHz, double sampleRate) noexcept
{
    const auto cutoff = std::clamp (std::clamp (cutoffHz, 20.0f, 19500.0f) * 1.08f, 20.0f, 19500.0f);
    return 1.0f - std::exp (-2.0f * juce::MathConstants<float>::pi * cutoff / (float) sampleRate);
}

/** The ladder's feedback for a filter Q: 0 at the lowest Q, 3.2 at Q 2. */
inline float ladderFeedback (float filterQ) noexcept
{
    const auto q = std::clamp (filterQ, 0.01f, 2.0f);
    return std::pow ((q - 0.01f) / 1.99f, 1.15f) * 3.2f;
}

/** Position of a cutoff on the logarithmic 20 Hz .. 20 kHz scale, 0..1. */
float cutoffDisplayPosition (float cutoffHz) noexcept;

} // namespace tavlin
