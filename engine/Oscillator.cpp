#include "engine/Oscillator.h"

#include "engine/DoublePair.h"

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

    for (size_t k = 0; k < maxUnisonSlots; ++k)
        osc2Ratios[k] = osc2Ratio * osc1Ratio[k];
}

void UnisonTuning::modulatedRatios (double offset, std::array<double, maxUnisonSlots>& ratios1,
                                    std::array<double, maxUnisonSlots>& ratios2) const noexcept
{
    for (int k = 0; k < numSlots; ++k)
    {
        ratios1[(size_t) k] = std::exp2 ((offset + detune[(size_t) k]) / 12.0);
        ratios2[(size_t) k] = osc2Ratio * ratios1[(size_t) k];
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

// wrapPhase over all slots: one branch-free subtraction, in pairs of lanes where there
// are, then the full wrap for the rare phase still past 2pi (increments above 2pi at
// extreme pitches). Inlined into each shape's loop: a call per oscillator and voice was a
// noticeable part of a unison sample.
forcedinline void advancePhases (double* phases, const double* increments, int numSlots) noexcept
{
    int k = 0;
    bool pastPeriod = false;

#if TAVLIN_DOUBLE_PAIRS
    const auto period = _mm_set1_pd (twoPi);
    auto stillPast = _mm_setzero_pd();

    for (; k + 2 <= numSlots; k += 2)
    {
        auto p = _mm_add_pd (_mm_loadu_pd (phases + k), _mm_loadu_pd (increments + k));
        p = _mm_sub_pd (p, _mm_and_pd (_mm_cmpge_pd (p, period), period));
        stillPast = _mm_or_pd (stillPast, _mm_cmpge_pd (p, period));
        _mm_storeu_pd (phases + k, p);
    }

    pastPeriod = _mm_movemask_pd (stillPast) != 0;
#endif

    for (; k < numSlots; ++k)
    {
        const auto p = phases[k] + increments[k];
        phases[k] = p - (p >= twoPi ? twoPi : 0.0);
        pastPeriod = pastPeriod || phases[k] >= twoPi;
    }

    if (pastPeriod)
        for (k = 0; k < numSlots; ++k)
            if (phases[k] >= twoPi)
                phases[k] = std::fmod (phases[k], twoPi);
}

// The values are evaluated in one pass (vectorised for the plain shapes) and then summed
// in slot order.
template <typename ShapeFunction>
float sumSlots (double* phases, const double* increments, int numSlots, ShapeFunction&& shape) noexcept
{
    // A single slot, the common case without unison, skips the loops.
    if (numSlots == 1)
    {
        const auto value = shape (phases[0]);
        phases[0] = wrapPhase (phases[0] + increments[0]);
        return 0.0f + value;
    }

    std::array<float, maxUnisonSlots> values;

    for (int k = 0; k < numSlots; ++k)
        values[(size_t) k] = shape (phases[k]);

    advancePhases (phases, increments, numSlots);

    float sum = 0.0f;

    for (int k = 0; k < numSlots; ++k)
        sum += values[(size_t) k];

    return sum;
}

// One shape for every voice: shapeFor (v) gives the function of the phase for voice v.
template <typename ShapeFor>
void renderEach (Voice* const* voices, int count, VoicePhases phases, const double* const* increments, int numSlots,
                 float* out, ShapeFor&& shapeFor) noexcept
{
    // For a power-of-two count the exact reciprocal gives the same float as the division,
    // and takes the division off the path from the sum to the voice's mix.
    const auto powerOfTwo = (numSlots & (numSlots - 1)) == 0;
    const auto reciprocal = 1.0f / (float) numSlots;

    for (int j = 0; j < count; ++j)
    {
        auto& v = *voices[j];
        const auto sum = sumSlots ((v.*phases).data(), increments[j], numSlots, shapeFor (v));
        out[j] = powerOfTwo ? sum * reciprocal : sum / (float) numSlots;
    }
}

template <int shape>
constexpr auto everyVoice = [] (Voice&) noexcept { return shapeValue<shape>; };
} // namespace

void renderOscillators (int shape, Voice* const* voices, int count, VoicePhases phases,
                        const double* const* increments, int numSlots, const PulseWidthContext& pulse,
                        float* out) noexcept
{
    switch (shape)
    {
        case wavePulse:
        {
            const auto clampedTarget = std::clamp (pulse.target, 0.05f, 0.95f);
            renderEach (voices, count, phases, increments, numSlots, out, [&] (Voice& v)
            {
                return [&clampedTarget, &pulse, &smoothed = v.smoothedPulseWidth] (double phase)
                {
                    smoothed += (clampedTarget - smoothed) * 0.0025f;
                    const auto w = std::clamp (smoothed, 0.05f, 0.95f);
                    *pulse.position = (w - 0.05f) / 0.9f;
                    return waveValue (wavePulse, phase, w);
                };
            });
            break;
        }

        case waveSine:     renderEach (voices, count, phases, increments, numSlots, out, everyVoice<waveSine>); break;
        case waveSquare:   renderEach (voices, count, phases, increments, numSlots, out, everyVoice<waveSquare>); break;
        case waveTriangle: renderEach (voices, count, phases, increments, numSlots, out, everyVoice<waveTriangle>); break;
        case waveSaw:      renderEach (voices, count, phases, increments, numSlots, out, everyVoice<waveSaw>); break;

        default:
            renderEach (voices, count, phases, increments, numSlots, out,
                        [] (Voice&) { return [] (double) noexcept { return 0.0f; }; });
            break;
    }
}

} // namespace tavlin
