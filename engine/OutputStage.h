#pragma once

#include "engine/Tanh.h"

#include <algorithm>
#include <cmath>

namespace tavlin
{

/** Shapes the voice sum into the output sample: drive-dependent tanh, optional soft
    clipper and the smoothed output gain. */
struct OutputStage
{
    float smoothedGain = 0.7f;

    float process (float voiceSum, float filterDrive, bool softClip, float gain) noexcept
    {
        const auto dn = std::clamp (filterDrive / 5.0f, 0.0f, 1.0f);
        auto o = tanhFloat ((1.0f - dn * (1.0f - 0.86f)) * 1.16f * voiceSum * 1.03f) * 0.97f;

        if (softClip)
            o = tanhFloat (o * 1.04f) * 0.95f;

        smoothedGain += (gain - smoothedGain) * 0.0015f;
        return o * smoothedGain;
    }
};

} // namespace tavlin
