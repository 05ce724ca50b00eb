#include "engine/Oscillator.h"

#include <algorithm>

namespace tavlin
{

void UnisonTuning::update (int unisonVoices, float spreadCents, float coarse, float bendOffset, float fineCents,
                           float osc2Coarse, float osc2FineCents) noexcept
{
    numSlots = std::clamp (unisonVoices, 1, maxUnisonSlots);

    for (int k = 0; k < maxUnisonSlots; ++k)
    {
        detune[(size_t) k] = (numSlots >= 2 && k < numSlots)
                                 ? ((double) k / (double) (numSlots - 1) * 2.0 - 1.0) * (double) spreadCents / 100.0
                                 : 0.0;
        osc1Ratio[(size_t) k] = k < numSlots
                                    ? std::exp2 (((double) coarse + (double) bendOffset + (double) fineCents / 100.0
                                                  + detune[(size_t) k]) / 12.0)
                                    : 0.0;
    }

    osc2Ratio = std::exp2 (((double) osc2FineCents / 100.0 + (double) osc2Coarse) / 12.0);
}

void UnisonTuning::modulatedRatios (double offset, std::array<double, maxUnisonSlots>& ratios) const noexcept
{
    for (int k = 0; k < numSlots; ++k)
        ratios[(size_t) k] = std::exp2 ((offset + detune[(size_t) k]) / 12.0);
}

void computeIncrements (const std::array<double, maxUnisonSlots>& osc1Ratio, double osc2Ratio, int numSlots,
                        double frequency, double sampleRate,
                        std::array<double, maxUnisonSlots>& osc1Increments,
                        std::array<double, maxUnisonSlots>& osc2Increments) noexcept
{
    const auto radiansPerSample = frequency * twoPi / sampleRate;

    for (int k = 0; k < numSlots; ++k)
    {
        osc1Increments[(size_t) k] = osc1Ratio[(size_t) k] * radiansPerSample;
        osc2Increments[(size_t) k] = osc2Ratio * osc1Ratio[(size_t) k] * radiansPerSample;
    }

    for (int k = numSlots; k < maxUnisonSlots; ++k)
    {
        osc1Increments[(size_t) k] = 0.0;
        osc2Increments[(size_t) k] = 0.0;
    }
}

float waveValue (int shape, double phase, float pulseWidth) noexcept
{
    const auto t = (float) (phase * inverseTwoPi);

    switch (shape)
    {
        // sin(phase) >= 0 exactly when phase <= pi on 0..2pi
        case waveSine:     return std::sin ((float) phase);
        case waveSquare:   return phase <= juce::MathConstants<double>::pi ? 1.0f : -1.0f;
        case waveTriangle: return 1.0f - 2.0f * std::abs (2.0f * t - 1.0f);
        case waveSaw:      return 2.0f * t - 1.0f;
        case wavePulse:    return pulseWidth > t ? 1.0f : -1.0f;
        default:           return 0.0f;
    }
}

namespace
{
// Each shape gets its own loop: a lambda type per shape lets the compiler fold the switch.
template <int shape>
constexpr auto shapeValue = [] (double phase) noexcept { return waveValue (shape, phase, 0.0f); };

// wrapPhase over all slots: one branch-free subtraction, then the full wrap for the rare
// phase still past 2pi (increments above 2pi at extreme pitches).
void advancePhases (double* phases, const double* increments, int numSlots) noexcept
{
    for (int k = 0; k < numSlots; ++k)
    {
        const auto p = phases[k] + increments[k];
        phases[k] = p - (p >= twoPi ? twoPi : 0.0);
    }

    for (int k = 0; k < numSlots; ++k)
        if (phases[k] >= twoPi)
            phases[k] = std::fmod (phases[k], twoPi);
}

// The values are evaluated in one pass (vectorised for the plain shapes) and then summed
// in slot order.
template <typename ShapeFunction>
float sumSlots (double* phases, const double* increments, int numSlots, ShapeFunction&& shape) noexcept
{
    std::array<float, maxUnisonSlots> values;

    for (int k = 0; k < numSlots; ++k)
        values[(size_t) k] = shape (phases[k]);

    advancePhases (phases, increments, numSlots);

    float sum = 0.0f;

    for (int k = 0; k < numSlots; ++k)
        sum += values[(size_t) k];

    return sum;
}
} // namespace

float renderOscillator (int shape, double* phases, const double* increments, int numSlots,
                        PulseWidthContext& pulse) noexcept
{
    float sum = 0.0f;

    switch (shape)
    {
        case wavePulse:
        {
            const auto clampedTarget = std::clamp (pulse.target, 0.05f, 0.95f);
            sum = sumSlots (phases, increments, numSlots, [&] (double phase)
            {
                *pulse.smoothed += (clampedTarget - *pulse.smoothed) * 0.0025f;
                const auto w = std::clamp (*pulse.smoothed, 0.05f, 0.95f);
                *pulse.position = (w - 0.05f) / 0.9f;
                return waveValue (wavePulse, phase, w);
            });
            break;
        }

        case waveSine:     sum = sumSlots (phases, increments, numSlots, shapeValue<waveSine>); break;
        case waveSquare:   sum = sumSlots (phases, increments, numSlots, shapeValue<waveSquare>); break;
        case waveTriangle: sum = sumSlots (phases, increments, numSlots, shapeValue<waveTriangle>); break;
        case waveSaw:      sum = sumSlots (phases, increments, numSlots, shapeValue<waveSaw>); break;

        default:
            sum = sumSlots (phases, increments, numSlots, [] (double) { return 0.0f; });
            break;
    }

    return sum / (float) numSlots;
}

} // namespace tavlin
