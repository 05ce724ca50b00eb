#pragma once

#include "engine/Voice.h"
#include "state/SoundSettings.h"

namespace tavlin
{

/** The filter settings of one block, with the values that only change per block
    (normalised drive, the drive stage's tanh(gd), the model's maximum Q) worked out once. */
struct FilterBlockSettings
{
    float cutoff = 2000.0f, resonance = 0.7f;
    float keyTrack = 0.0f, envAmount = 0.0f, velocityToFilter = 0.0f;
    float driveNormalised = 0.0f, driveGain = 1.0f, tanhDriveGain = 1.0f;
    float maxQ = 2.35f;
    bool bypass = false, ladder = false, twoStages = false, drift = false;
    float lfo1CutoffDepth = 0.0f, lfo2CutoffDepth = 0.0f;   // 0 when that LFO is not routed
    float lfo1ResonanceDepth = 0.0f, lfo2ResonanceDepth = 0.0f;
    bool cutoffModulated = false, resonanceModulated = false;
    float shapedResonance = 0.0f, qTarget = 0.01f;   // when the resonance is not modulated
    double sampleRate = 44100.0;
    float maxCoefficientCutoff = 20000.0f;

    void update (const SettingsSnapshot& s, double fs) noexcept;
};

/** Moves a voice's smoothed cutoff and Q one sample toward their modulated targets.
    Returns the shaped resonance (0..1) for the resonance display. */
float stepFilterTargets (Voice& v, const FilterBlockSettings& f, float lfo1, float lfo2, float drift,
                         float filterEnvelope) noexcept;

/** Recomputes the state-variable coefficients from the smoothed cutoff and Q. */
void refreshFilterCoefficients (Voice& v, const FilterBlockSettings& f) noexcept;

/** Drive, filter (unless bypassed) and post-filter saturation of the voice's mix. */
float processFilterStage (Voice& v, const FilterBlockSettings& f, float mix) noexcept;

/** Position of a cutoff on the logarithmic 20 Hz .. 20 kHz scale, 0..1. */
float cutoffDisplayPosition (float cutoffHz) noexcept;

} // namespace tavlin
