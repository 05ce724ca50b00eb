#pragma once

#include "engine/StateVariableStep.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace tavlin
{

/** Coefficients of a topology-preserving-transform state-variable filter, computed the
    way the framework's StateVariableTPTFilter computes them (double precision, stored as
    floats). Kept apart from the state so two filters can share one computation. */
struct SvfCoefficients
{
    float g = 0.0f, R2 = 0.0f, h = 0.0f;

    /** cutoff must stay below half the sample rate; callers keep it there. */
    void compute (float cutoffHz, float resonance, double sampleRate) noexcept
    {
        g = static_cast<float> (std::tan (juce::MathConstants<double>::pi * cutoffHz / sampleRate));
        R2 = static_cast<float> (1.0 / resonance);
        h = static_cast<float> (1.0 / (1.0 + R2 * g + g * g));
    }
};

/** The integrator states and mode of one single-channel state-variable filter. */
struct SvfState
{
    float s1 = 0.0f, s2 = 0.0f;
    int mode = lowPass;

    void clear() noexcept { s1 = s2 = 0.0f; }

    float process (const SvfCoefficients& c, float in) noexcept
    {
        return stateVariableStep (in, c.g, c.R2, c.h, s1, s2, mode);
    }
};

/** Highest cutoff handed to the coefficient formula: tan(pi f / fs) turns infinite at
    half the sample rate, so low sample rates cap the cutoff just below it. At 44.1 kHz
    and above the 20 kHz ceiling of the cutoff is already lower. */
inline float maxSvfCutoff (double sampleRate) noexcept
{
    return static_cast<float> (sampleRate * 0.49);
}

} // namespace tavlin
