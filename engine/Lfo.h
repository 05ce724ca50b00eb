#pragma once

#include "engine/Oscillator.h"

#include <juce_core/juce_core.h>

namespace tavlin
{

enum LfoShape : int { lfoSine = 0, lfoSquare = 1, lfoTriangle = 2, lfoRampUp = 3, lfoRampDown = 4, lfoRandom = 5 };

/** Bits of `lfoTarget` / `lfo2Target`. */
enum LfoDestination : int { toPitch = 1, toPulseWidth = 2, toCutoff = 4, toResonance = 8 };

/** A global low-frequency oscillator, free-running and never retriggered by notes. */
struct Lfo
{
    double phase = 0.0;
    double increment = 0.0;
    float heldRandom = 0.0f;

    void setRate (float rateHz, double sampleRate) noexcept
    {
        increment = (double) rateHz * twoPi / sampleRate;
    }

    /** The value at the current phase, then one step forward. A random shape draws its
        next held value when the phase wraps; it is heard from the following sample.
        When nothing uses this sample's value it is not computed (0 is returned). */
    float step (int shape, juce::Random& random, bool valueNeeded = true) noexcept
    {
        const auto value = valueNeeded ? valueAt (shape) : 0.0f;

        phase += increment;

        if (phase >= twoPi)
        {
            phase = wrapPhase (phase);

            if (shape == lfoRandom)
                heldRandom = 2.0f * std::min (random.nextFloat(), 0.9999999f) - 1.0f;
        }

        return value;
    }

    float valueAt (int shape) const noexcept
    {
        const auto t = (float) (phase * inverseTwoPi);

        switch (shape)
        {
            case lfoSquare:   return phase <= juce::MathConstants<double>::pi ? 1.0f : -1.0f;
            case lfoTriangle: return 1.0f - 2.0f * std::abs (2.0f * t - 1.0f);
            case lfoRampUp:   return 2.0f * t - 1.0f;
            case lfoRampDown: return 1.0f - 2.0f * t;
            case lfoRandom:   return heldRandom;
            case lfoSine:
            default:          return std::sin ((float) phase);
        }
    }

    void restart() noexcept
    {
        phase = 0.0;
        heldRandom = 0.0f;
    }
};

} // namespace tavlin
