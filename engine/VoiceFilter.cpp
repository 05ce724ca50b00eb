#include "engine/VoiceFilter.h"

#include "engine/Lfo.h"
#include "engine/Tanh.h"

#include <algorithm>
#include <cmath>

namespace tavlin
{
namespace
{
float shapeResonance (float r) noexcept
{
    return std::pow (std::clamp ((r - 0.01f) / 1.99f, 0.0f, 1.0f), 0.78f);
}

// Drive damps the resonance: from 1 at no drive to 0.86 at full drive.
float targetQ (float shaped, float driveNormalised, float maxQ) noexcept
{
    const auto damping = 1.0f - driveNormalised * (1.0f - 0.86f);
    return std::clamp (0.01f + damping * shaped * (maxQ - 0.01f), 0.01f, maxQ);
}
} // namespace

void FilterBlockSettings::update (const SettingsSnapshot& s, double fs) noexcept
{
    cutoff = s[Setting::cutoff];
    resonance = s[Setting::resonance];
    keyTrack = s[Setting::filterKeyTrack];
    envAmount = s[Setting::filterEnvAmount];
    velocityToFilter = s[Setting::velocityToFilter];
    driveNormalised = std::clamp (s[Setting::filterDrive] / 5.0f, 0.0f, 1.0f);
    driveGain = 1.0f + 1.15f * driveNormalised;
    tanhDriveGain = tanhFloat (driveGain);
    saturationGain = 0.85f + 0.6f * driveNormalised;
    bypass = s.isOn (Setting::filterBypass);
    ladder = s.integer (Setting::filterModel) == 1;
    twoStages = s.integer (Setting::filterSlope) == 1;
    maxQ = ladder ? 1.65f : 2.35f;
    drift = s.isOn (Setting::driftEnabled);

    const auto lfo1 = s.integer (Setting::lfoTarget), lfo2 = s.integer (Setting::lfo2Target);
    const auto depth1 = s[Setting::lfoDepth], depth2 = s[Setting::lfo2Depth];
    lfo1CutoffDepth = (lfo1 & toCutoff) != 0 ? depth1 * 0.8f : 0.0f;
    lfo2CutoffDepth = (lfo2 & toCutoff) != 0 ? depth2 * 0.8f : 0.0f;
    lfo1ResonanceDepth = (lfo1 & toResonance) != 0 ? depth1 * 0.35f : 0.0f;
    lfo2ResonanceDepth = (lfo2 & toResonance) != 0 ? depth2 * 0.35f : 0.0f;
    cutoffModulated = ((lfo1 | lfo2) & toCutoff) != 0 || drift;
    resonanceModulated = ((lfo1 | lfo2) & toResonance) != 0 || drift;

    sampleRate = fs;
    maxCoefficientCutoff = maxSvfCutoff (fs);

    shapedResonance = shapeResonance (resonance);
    qTarget = targetQ (shapedResonance, driveNormalised, maxQ);
}

FilterModulation FilterBlockSettings::modulation (float lfo1, float lfo2, float driftValue) const noexcept
{
    FilterModulation m { 1.0f, shapedResonance, qTarget };

    if (cutoffModulated)
    {
        auto k = lfo1 * lfo1CutoffDepth + lfo2 * lfo2CutoffDepth;

        if (drift)
            k += driftValue * 0.45f;

        m.cutoffFactor = 1.0f + k;
    }

    if (resonanceModulated)
    {
        auto l = lfo1 * lfo1ResonanceDepth + lfo2 * lfo2ResonanceDepth;

        if (drift)
            l += driftValue * 0.18f;

        m.shapedResonance = shapeResonance (resonance * (1.0f + l));
        m.qTarget = targetQ (m.shapedResonance, driveNormalised, maxQ);
    }

    return m;
}

void refreshFilterCoefficients (Voice& v, const Voice* previous, const FilterBlockSettings& f) noexcept
{
    const auto cutoff = std::min (v.smoothedCutoff, f.maxCoefficientCutoff);

    if (cutoff == v.coefficientCutoff && v.smoothedQ == v.coefficientQ)
        return;   // same inputs, same coefficients

    v.coefficientCutoff = cutoff;
    v.coefficientQ = v.smoothedQ;

    if (previous != nullptr && previous->coefficientCutoff == cutoff && previous->coefficientQ == v.smoothedQ)
        v.filterCoefficients = previous->filterCoefficients;
    else
        v.filterCoefficients.compute (cutoff, v.smoothedQ, f.sampleRate);
}

namespace
{
// previous: the voice updated just before this one, whose values are reused when its
// inputs are the same (a chord without key tracking moves every voice alike).
void updateLadderCoefficients (Voice& v, const Voice* previous, const FilterBlockSettings& f) noexcept
{
    if (v.smoothedCutoff != v.ladderCutoff)
    {
        v.ladderCutoff = v.smoothedCutoff;

        if (previous != nullptr && previous->ladderCutoff == v.ladderCutoff)
        {
            v.ladderAlpha = previous->ladderAlpha;
        }
        else
        {
            v.ladderAlpha = ladderAlpha (v.smoothedCutoff, f.sampleRate);
        }
    }

    if (v.smoothedQ != v.ladderQ)
    {
        v.ladderQ = v.smoothedQ;

        if (previous != nullptr && previous->ladderQ == v.ladderQ)
        {
            v.ladderFeedback = previous->ladderFeedback;
        }
        else
        {
            v.ladderFeedback = ladderFeedback (v.smoothedQ);
        }
    }
}

// tanhFloats of the path: every path gives the same values.
using TanhBatch = void (*) (const float* in, float* out, int count) noexcept;

TanhBatch tanhBatchFor (VoicePath path) noexcept
{
    return path == VoicePath::avx2 ? tanhFloatsAvx2 : tanhFloats;
}

// The ladders of all voices advance together, one stage at a time, so that each stage's
// tanh is taken for every voice in one batch.
void processLadders (Voice* const* voices, float* samples, int count, const FilterBlockSettings& f,
                     TanhBatch tanhBatch) noexcept
{
    // States and alphas in local arrays: the per-stage updates then run over contiguous
    // floats instead of through the voice pointers (measured about 6 % faster overall).
    std::array<std::array<float, numVoices>, 4> states;
    std::array<float, numVoices> alphas;

    // The input stage's argument for every voice, then tanh (1.04 s4) of the previous
    // sample's last state, which no earlier output provides.
    std::array<float, 2 * numVoices> inputs;
    auto* lastStateTanh = inputs.data() + count;

    for (int j = 0; j < count; ++j)
    {
        auto& v = *voices[j];
        updateLadderCoefficients (v, j > 0 ? voices[j - 1] : nullptr, f);
        alphas[(size_t) j] = v.ladderAlpha;

        for (size_t stage = 0; stage < 4; ++stage)
            states[stage][(size_t) j] = v.ladder[stage];

        // Each of the first three stages' outputs is the next sample's tanh (1.04 s) of
        // that stage while the state holds; otherwise it is taken afresh.
        for (size_t stage = 0; stage < 3; ++stage)
        {
            if (v.ladder[stage] != v.ladderTanhState[stage])
            {
                v.ladderTanhState[stage] = v.ladder[stage];
                v.ladderTanh[stage] = tanhFloat (1.04f * v.ladder[stage]);
            }
        }

        inputs[(size_t) j] = (samples[j] - v.ladderFeedback * v.ladder[3]) * 1.18f;
        lastStateTanh[j] = 1.04f * v.ladder[3];
    }

    tanhBatch (inputs.data(), inputs.data(), 2 * count);
    std::copy (inputs.data(), inputs.data() + count, samples);

    for (size_t stage = 0; stage < 4; ++stage)
    {
        auto& s = states[stage];
        const auto lastStage = stage == 3;

        for (int j = 0; j < count; ++j)
        {
            const auto t = lastStage ? lastStateTanh[j] : voices[j]->ladderTanh[stage];
            s[(size_t) j] += (samples[j] - t) * alphas[(size_t) j];

            // The last stage's output is read with a gentler gain.
            samples[j] = (lastStage ? 0.96f : 1.04f) * s[(size_t) j];
        }

        tanhBatch (samples, samples, count);

        for (int j = 0; j < count; ++j)
        {
            auto& v = *voices[j];
            v.ladder[stage] = s[(size_t) j];

            if (! lastStage)
            {
                v.ladderTanhState[stage] = s[(size_t) j];
                v.ladderTanh[stage] = samples[j];
            }
        }
    }
}

// tanh (gain * x) of every sample, as a batch.
void tanhOfScaled (const float* samples, float gain, float* out, int count, TanhBatch tanhBatch) noexcept
{
    for (int j = 0; j < count; ++j)
        out[j] = gain * samples[j];

    tanhBatch (out, out, count);
}

// The stages one voice after the other, as scalar code, with the tanh batches of the path.
void processFilterStagesInTurn (Voice* const* voices, float* samples, int count, const FilterBlockSettings& f,
                                TanhBatch tanhBatch) noexcept
{
    const auto dn = f.driveNormalised;
    std::array<float, numVoices> shaped;

    // With no drive the blend weight is 0 and the stage leaves the signal unchanged.
    if (dn > 0.0f)
    {
        tanhOfScaled (samples, f.driveGain, shaped.data(), count, tanhBatch);

        for (int j = 0; j < count; ++j)
            samples[j] = blendDrive (samples[j], shaped[(size_t) j], f.tanhDriveGain, dn);
    }

    if (f.bypass)
        return;

    if (f.ladder)
    {
        processLadders (voices, samples, count, f, tanhBatch);
    }
    else
    {
        for (int j = 0; j < count; ++j)
        {
            auto& v = *voices[j];
            samples[j] = v.filter1.process (v.filterCoefficients, samples[j]);

            if (f.twoStages)
                samples[j] = v.filter2.process (v.filterCoefficients, samples[j]);
        }
    }

    tanhOfScaled (samples, f.saturationGain, shaped.data(), count, tanhBatch);

    for (int j = 0; j < count; ++j)
        samples[j] = blendSaturation (samples[j], shaped[(size_t) j], dn);
}

// The stages of all voices side by side: their samples, coefficients and filter states are
// gathered into lanes, run through the stages and put back.
void processFilterStagesSideBySide (Voice* const* voices, float* samples, int count, const FilterBlockSettings& f,
                                    VoicePath path) noexcept
{
    static_assert (FilterLanes::capacity >= numVoices);
    static_assert (FilterLanes::capacity % 8 == 0, "whole vectors of every width");

    const auto numFilters = f.bypass ? 0 : (f.twoStages ? 2 : 1);
    FilterLanes lanes;

    for (int j = 0; j < count; ++j)
    {
        const auto& v = *voices[j];
        lanes.sample[j] = samples[j];
        lanes.g[j] = v.filterCoefficients.g;
        lanes.R2[j] = v.filterCoefficients.R2;
        lanes.h[j] = v.filterCoefficients.h;

        for (int filter = 0; filter < numFilters; ++filter)
        {
            const auto& state = filter == 0 ? v.filter1 : v.filter2;
            lanes.s1[filter][j] = state.s1;
            lanes.s2[filter][j] = state.s2;
        }
    }

    // The last vector's lanes past the voices hold zeros.
    for (int j = count; j < ((count + 7) & ~7); ++j)
    {
        lanes.sample[j] = lanes.g[j] = lanes.R2[j] = lanes.h[j] = 0.0f;

        for (int filter = 0; filter < numFilters; ++filter)
            lanes.s1[filter][j] = lanes.s2[filter][j] = 0.0f;
    }

    // applyFilterSettings gives every voice's filters the same mode.
    const auto mode = voices[0]->filter1.mode;

    if (path == VoicePath::avx2)
        processFilterLanesAvx2 (lanes, count, f, mode);
    else
        processFilterLanesSse2 (lanes, count, f, mode);

    for (int j = 0; j < count; ++j)
    {
        auto& v = *voices[j];
        samples[j] = lanes.sample[j];

        for (int filter = 0; filter < numFilters; ++filter)
        {
            auto& state = filter == 0 ? v.filter1 : v.filter2;
            state.s1 = lanes.s1[filter][j];
            state.s2 = lanes.s2[filter][j];
        }
    }
}
} // namespace

void processFilterStages (Voice* const* voices, float* samples, int count, const FilterBlockSettings& f,
                          VoicePath path) noexcept
{
    if (count < 1)
        return;

    // The ladder's stages run in turn on every path; only its tanh batches use the lanes.
    if (path == VoicePath::plain || (f.ladder && ! f.bypass))
        processFilterStagesInTurn (voices, samples, count, f, tanhBatchFor (path));
    else
        processFilterStagesSideBySide (voices, samples, count, f, path);
}

float cutoffDisplayPosition (float cutoffHz) noexcept
{
    static const float logLow = std::log (20.0f), logRange = std::log (20000.0f) - std::log (20.0f);
    return (std::log (cutoffHz) - logLow) / logRange;
}

} // namespace tavlin
