#pragma once

#include "engine/StateVariableFilter.h"

#include <juce_core/juce_core.h>

#include <algorithm>

namespace tavlin
{

/** The one noise source all voices share: white and pink noise blended, scaled by the
    colour and low-passed. Each active voice takes one step per output sample. */
class NoiseSource
{
public:
    struct Levels
    {
        float white = 0.0f, pink = 0.0f, colourGain = 1.0f;  // colourGain = noiseColor * 1.5 + 0.25
    };

    NoiseSource() = default;

    /** A source whose white noise follows the given seed (a reproducible sequence). */
    explicit NoiseSource (juce::int64 seed) : random (seed) {}

    /** Makes the white noise follow the seed from here on. */
    void setSeed (juce::int64 seed) noexcept { random.setSeed (seed); }

    void prepare (double newSampleRate, float cutoffHz) noexcept
    {
        sampleRate = newSampleRate;
        b0 = b1 = b2 = 0.0f;
        lowPass.clear();
        setCutoff (cutoffHz);
    }

    void setCutoff (float cutoffHz) noexcept
    {
        coefficients.compute (std::min (cutoffHz, maxSvfCutoff (sampleRate)), 0.7f, sampleRate);
    }

    float nextSample (const Levels& levels) noexcept
    {
        // Silent noise with a settled filter stays exactly 0 whatever is drawn, so the
        // draws are skipped until a noise level is raised again.
        if (levels.white == 0.0f && levels.pink == 0.0f && lowPass.s1 == 0.0f && lowPass.s2 == 0.0f)
            return 0.0f;

        const auto w1 = whiteSample();
        const auto w2 = whiteSample();

        b0 = 0.99765f * b0 + 0.099046f * w2;
        b1 = 0.963f * b1 + 0.2965164f * w2;
        b2 = 0.57f * b2 + 1.0526913f * w2;
        const auto pink = (b0 + b1 + b2 + 0.1848f * w2) * 0.2f;

        const auto input = (std::clamp (pink, -1.0f, 1.0f) * levels.pink + w1 * levels.white) * levels.colourGain;
        return lowPass.process (coefficients, input);
    }

private:
    float whiteSample() noexcept { return 2.0f * std::min (random.nextFloat(), 0.9999999f) - 1.0f; }

    juce::Random random;  // drawn from by the audio thread only
    double sampleRate = 44100.0;
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    SvfCoefficients coefficients;
    SvfState lowPass;
};

} // namespace tavlin
