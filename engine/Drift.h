#pragma once

#include "engine/Oscillator.h"

namespace tavlin
{

/** The slow global drift: two sines, 0.17 Hz and 0.37 times that, moving pitch,
    cutoff and resonance slightly. */
struct Drift
{
    double phase = 0.0;

    /** Advances one sample and returns the drift value d (0 when drift is off). */
    float step (bool enabled, float amount, double sampleRate) noexcept
    {
        if (! enabled || amount <= 0.0f)
            return 0.0f;

        phase += 1.0681415022205298 / sampleRate;

        if (phase >= twoPi)
            phase -= twoPi;

        const auto p = (float) phase;
        return (0.3f * std::sin (0.37f * p) + 0.7f * std::sin (p)) * amount;
    }

    static constexpr float pitchSemitonesPerUnit = 0.09f;
};

} // namespace tavlin
