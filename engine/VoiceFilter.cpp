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

float stepFilterTargets (Voice& v, const FilterBlockSettings& f, float lfo1, float lfo2, float drift,
                         float filterEnvelope) noexcept
{
    auto fc = f.cutoff;

    if (f.keyTrack > 0.0f)
    {
        if (v.note != v.keyTrackNote || f.keyTrack != v.keyTrackAmount)
        {
            v.keyTrackNote = v.note;
            v.keyTrackAmount = f.keyTrack;
            v.keyTrackFactor = std::exp2 ((float) (v.note - 60) * f.keyTrack / 12.0f);
        }

        fc *= v.keyTrackFactor;
    }

    if (f.envAmount > 0.0f)
        fc *= f.envAmount * filterEnvelope * 4.0f + 1.0f;

    if (f.velocityToFilter > 0.0f)
        fc *= f.velocityToFilter * v.velocity * 3.0f + 1.0f;

    if (f.cutoffModulated)
    {
        auto k = lfo1 * f.lfo1CutoffDepth + lfo2 * f.lfo2CutoffDepth;

        if (f.drift)
            k += drift * 0.45f;

        fc *= 1.0f + k;
    }

    v.smoothedCutoff = std::clamp (v.smoothedCutoff + (std::clamp (fc, 20.0f, 20000.0f) - v.smoothedCutoff) * 0.01f,
                                   20.0f, 20000.0f);

    auto shaped = f.shapedResonance;
    auto qTarget = f.qTarget;

    if (f.resonanceModulated)
    {
        auto l = lfo1 * f.lfo1ResonanceDepth + lfo2 * f.lfo2ResonanceDepth;

        if (f.drift)
            l += drift * 0.18f;

        shaped = shapeResonance (f.resonance * (1.0f + l));
        qTarget = targetQ (shaped, f.driveNormalised, f.maxQ);
    }

    v.smoothedQ = std::clamp (v.smoothedQ + (qTarget - v.smoothedQ) * 0.01f, 0.01f, f.maxQ);
    return shaped;
}

void refreshFilterCoefficients (Voice& v, const FilterBlockSettings& f) noexcept
{
    const auto cutoff = std::min (v.smoothedCutoff, f.maxCoefficientCutoff);

    if (cutoff == v.coefficientCutoff && v.smoothedQ == v.coefficientQ)
        return;   // same inputs, same coefficients

    v.coefficientCutoff = cutoff;
    v.coefficientQ = v.smoothedQ;
    v.filterCoefficients.compute (cutoff, v.smoothedQ, f.sampleRate);
}

namespace
{
float processLadder (Voice& v, const FilterBlockSettings& f, float x) noexcept
{
    auto& s = v.ladder;

    if (v.smoothedCutoff != v.ladderCutoff)
    {
        v.ladderCutoff = v.smoothedCutoff;
        const auto cutoff = std::clamp (std::clamp (v.smoothedCutoff, 20.0f, 19500.0f) * 1.08f, 20.0f, 19500.0f);
        v.ladderAlpha = 1.0f - std::exp (-2.0f * juce::MathConstants<float>::pi * cutoff / (float) f.sampleRate);
    }

    if (v.smoothedQ != v.ladderQ)
    {
        v.ladderQ = v.smoothedQ;
        const auto q = std::clamp (v.smoothedQ, 0.01f, 2.0f);
        v.ladderFeedback = std::pow ((q - 0.01f) / 1.99f, 1.15f) * 3.2f;
    }

    const auto alpha = v.ladderAlpha;
    const auto feedback = v.ladderFeedback;

    const auto u = tanhFloat ((x - feedback * s[3]) * 1.18f);
    const auto t1 = tanhFloat (1.04f * s[0]);
    s[0] += (u - t1) * alpha;
    const auto n1 = tanhFloat (1.04f * s[0]);
    const auto t2 = tanhFloat (1.04f * s[1]);
    s[1] += (n1 - t2) * alpha;
    const auto n2 = tanhFloat (1.04f * s[1]);
    const auto t3 = tanhFloat (1.04f * s[2]);
    s[2] += (n2 - t3) * alpha;
    const auto n3 = tanhFloat (1.04f * s[2]);
    const auto t4 = tanhFloat (1.04f * s[3]);
    s[3] += (n3 - t4) * alpha;
    return tanhFloat (0.96f * s[3]);
}
} // namespace

float processFilterStage (Voice& v, const FilterBlockSettings& f, float mix) noexcept
{
    const auto dn = f.driveNormalised;
    auto x = mix;

    // With no drive the blend weight is 0 and the stage leaves the signal unchanged.
    if (dn > 0.0f)
        x = mix + (tanhFloat (f.driveGain * mix) / f.tanhDriveGain - mix) * 0.65f * dn;

    if (f.bypass)
        return x;

    float y;

    if (f.ladder)
    {
        y = processLadder (v, f, x);
    }
    else
    {
        y = v.filter1.process (v.filterCoefficients, x);

        if (f.twoStages)
            y = v.filter2.process (v.filterCoefficients, y);
    }

    return y + (tanhFloat ((0.85f + 0.6f * dn) * y) - y) * (0.15f + 0.4f * dn);
}

float cutoffDisplayPosition (float cutoffHz) noexcept
{
    static const float logLow = std::log (20.0f), logRange = std::log (20000.0f) - std::log (20.0f);
    return (std::log (cutoffHz) - logLow) / logRange;
}

} // namespace tavlin
