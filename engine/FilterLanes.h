#pragma once

// The per-voice filter stages of up to 16 voices side by side in vector lanes. Free of the
// framework and of the voice record: the code compiled for AVX2 includes only this.

#include "engine/StateVariableStep.h"
#include "engine/Tanh.h"

namespace tavlin
{

/** The filter stages' inputs and states of the voices rendered this sample, one array per
    quantity: voice j's values in element j. The arrays hold whole vectors of every width. */
struct FilterLanes
{
    static constexpr int capacity = 16;

    alignas (32) float sample[capacity];
    alignas (32) float g[capacity];
    alignas (32) float R2[capacity];
    alignas (32) float h[capacity];
    alignas (32) float s1[2][capacity];   // [filter][voice]
    alignas (32) float s2[2][capacity];
};

/** What the filter stages read of the block's settings: the normalised drive, the drive
    stage's gain and its tanh, the saturation's gain, worked out once a block. */
struct FilterStageSettings
{
    float driveNormalised = 0.0f, driveGain = 1.0f, tanhDriveGain = 1.0f, saturationGain = 0.85f;
    bool bypass = false, twoStages = false;
};

/** The drive stage's blend of a sample x with its shaped value tanh (driveGain x). */
template <typename Real>
inline Real blendDrive (Real x, Real shaped, float tanhDriveGain, float driveNormalised) noexcept
{
    return x + (shaped / tanhDriveGain - x) * 0.65f * driveNormalised;
}

/** The post-filter saturation's blend of x with its shaped value tanh (saturationGain x). */
template <typename Real>
inline Real blendSaturation (Real x, Real shaped, float driveNormalised) noexcept
{
    return x + (shaped - x) * (0.15f + 0.4f * driveNormalised);
}

/** Drive, the state-variable filters (unless bypassed) and the saturation of the first
    count lanes, rounded up to whole vectors of Floats: the lanes past count compute values
    nobody reads. Every voice's filters share the mode. Each stage runs over all the vectors
    before the next one starts, so that the processor overlaps the vectors' long chains of
    dependent operations instead of waiting on one vector's chain at a time. */
template <typename Floats>
inline void processFilterLanes (FilterLanes& l, int count, const FilterStageSettings& s, int mode) noexcept
{
    const auto dn = s.driveNormalised;

    // With no drive the blend weight is 0 and the stage leaves the signal unchanged.
    if (dn > 0.0f)
    {
        for (int j = 0; j < count; j += Floats::width)
        {
            const auto x = Floats::load (l.sample + j);
            blendDrive (x, tanhLanes (Floats (s.driveGain) * x), s.tanhDriveGain, dn).store (l.sample + j);
        }
    }

    if (s.bypass)
        return;

    for (int filter = 0; filter < (s.twoStages ? 2 : 1); ++filter)
    {
        for (int j = 0; j < count; j += Floats::width)
        {
            auto s1 = Floats::load (l.s1[filter] + j), s2 = Floats::load (l.s2[filter] + j);
            stateVariableStep (Floats::load (l.sample + j), Floats::load (l.g + j), Floats::load (l.R2 + j),
                               Floats::load (l.h + j), s1, s2, mode)
                .store (l.sample + j);
            s1.store (l.s1[filter] + j);
            s2.store (l.s2[filter] + j);
        }
    }

    for (int j = 0; j < count; j += Floats::width)
    {
        const auto x = Floats::load (l.sample + j);
        blendSaturation (x, tanhLanes (Floats (s.saturationGain) * x), dn).store (l.sample + j);
    }
}

/** processFilterLanes on four lanes (SSE2) and on eight (AVX2; only where the processor
    has it). */
void processFilterLanesSse2 (FilterLanes& lanes, int count, const FilterStageSettings& settings, int mode) noexcept;
void processFilterLanesAvx2 (FilterLanes& lanes, int count, const FilterStageSettings& settings, int mode) noexcept;

/** tanhFloats on eight lanes (AVX2; only where the processor has it). */
void tanhFloatsAvx2 (const float* in, float* out, int count) noexcept;

} // namespace tavlin
