#pragma once

#include "engine/Voice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavlin
{

constexpr double twoPi = 2.0 * juce::MathConstants<double>::pi;
constexpr double inverseTwoPi = 1.0 / twoPi;

enum WaveShape : int { waveSine = 0, waveSquare = 1, waveTriangle = 2, waveSaw = 3, wavePulse = 4 };

/** Frequency of a MIDI note in Hz. */
inline double noteFrequency (int note) noexcept
{
    return 440.0 * std::pow (2.0, (note - 69) / 12.0);
}

/** Brings a phase back into 0..2pi. One subtraction covers every ordinary pitch; an
    increment above 2pi (extreme pitches) needs the full wrap. */
inline double wrapPhase (double phase) noexcept
{
    if (phase >= twoPi)
    {
        phase -= twoPi;

        if (phase >= twoPi)
            phase = std::fmod (phase, twoPi);
    }

    return phase;
}

/** Unison layout and tuning ratios shared by every voice. Recomputed when tuning,
    unison or pitch bend change; the per-voice increments then only scale them by the
    voice's frequency. */
struct UnisonTuning
{
    int numSlots = 1;
    std::array<double, maxUnisonSlots> detune {};      // semitones per slot
    std::array<double, maxUnisonSlots> osc1Ratio {};   // 2^((coarse + bend + fine + detune) / 12)
    double osc2Ratio = 1.0;                            // oscillator 2's own tuning on top
    std::array<double, maxUnisonSlots> osc2Ratios {};  // osc2Ratio * osc1Ratio

    void update (int unisonVoices, float spreadCents, float coarse, float bendOffset, float fineCents,
                 float osc2Coarse, float osc2FineCents) noexcept;

    /** Both oscillators' ratios for one sample of pitch modulation: offset is the total
        offset in semitones. */
    void modulatedRatios (double offset, std::array<double, maxUnisonSlots>& ratios1,
                          std::array<double, maxUnisonSlots>& ratios2) const noexcept;
};

/** Writes both oscillators' increments for the first numSlots slots at frequency f from
    the ratios of each oscillator's slots. */
inline void computeIncrements (const std::array<double, maxUnisonSlots>& osc1Ratios,
                               const std::array<double, maxUnisonSlots>& osc2Ratios, int numSlots,
                               double frequency, double sampleRate,
                               std::array<double, maxUnisonSlots>& osc1Increments,
                               std::array<double, maxUnisonSlots>& osc2Increments) noexcept
{
    const auto radiansPerSample = frequency * twoPi / sampleRate;

    for (int k = 0; k < numSlots; ++k)
    {
        osc1Increments[(size_t) k] = osc1Ratios[(size_t) k] * radiansPerSample;
        osc2Increments[(size_t) k] = osc2Ratios[(size_t) k] * radiansPerSample;
    }
}

/** Stores a voice's own increments for its current frequency, 0 in the unused slots. */
inline void storeVoiceIncrements (Voice& v, const UnisonTuning& tuning, double sampleRate) noexcept
{
    computeIncrements (tuning.osc1Ratio, tuning.osc2Ratios, tuning.numSlots, v.currentFrequency, sampleRate,
                       v.osc1Increments, v.osc2Increments);
    std::fill (v.osc1Increments.begin() + tuning.numSlots, v.osc1Increments.end(), 0.0);
    std::fill (v.osc2Increments.begin() + tuning.numSlots, v.osc2Increments.end(), 0.0);
    v.incrementsFrequency = v.currentFrequency;
}

/** Per-sample inputs of the pulse-width step, the same for every voice. */
struct PulseWidthContext
{
    float target = 0.5f;        // pulseWidth plus PWM, before clamping
    float* position = nullptr;  // feed: last evaluated width mapped to 0..1
};

using VoicePhases = std::array<double, maxUnisonSlots> Voice::*;

/** Evaluates one oscillator (shape, n unison slots) of each of count voices side by side:
    out[j] is the mean of the slots' values at the phases (the member phases) of
    *voices[j], which then advance by increments[j]. The pulse shape steps each voice's
    smoothed pulse width once per slot. */
void renderOscillators (int shape, Voice* const* voices, int count, VoicePhases phases,
                        const double* const* increments, int numSlots, const PulseWidthContext& pulse,
                        float* out) noexcept;

/** Value of a wave shape at phase (0..2pi); the pulse shape takes its width w. */
float waveValue (int shape, double phase, float pulseWidth) noexcept;

} // namespace tavlin
