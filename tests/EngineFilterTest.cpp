/*
 * Checks the synth's filter section against formulas written out again in the tests. Most tests
 * build a fresh processor, change settings, send a note and render until the smoothers have
 * settled. They then compare the output level, or the cutoff, Q and coefficients a voice holds,
 * with a value computed here. The last test leaves the processor out: it moves the cutoff and Q of
 * its own voices and passes them straight to the filter stages, beside a double-precision model
 * that carries matching state.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace tavlin;

namespace
{
constexpr double fs = 48000.0;
constexpr double pi = juce::MathConstants<double>::pi;
constexpr int quietVelocity = 12;   // keeps the output stage's tanh in its linear range

/** A plain sine voice at note 69 (440 Hz), no drive, full sustain, level set by velocity. */
std::unique_ptr<TavlinAudioProcessor> makeSineVoice (double sampleRate = fs)
{
    // Full sustain keeps the level constant once the attack is over, so a late window measures the
    // filter and not the envelope. Drive is zero because its waveshaping would add harmonics that
    // a single-frequency response cannot predict.
    auto p = test::makePlainProcessor (sampleRate);
    test::applySettings (*p, { { Setting::waveType, waveSine }, { Setting::osc2WaveType, waveSine },
                               { Setting::filterDrive, 0.0f }, { Setting::attack, 0.003f }, { Setting::sustain, 1.0f },
                               { Setting::velocityToAmp, 1.0f } });
    return p;
}

/** Steady-state RMS of the note after the fades and smoothers have settled. */
double steadyLevel (TavlinAudioProcessor& p, int note = 69)
{
    test::processBlock (p, 512, test::noteOn (note, quietVelocity));
    const auto out = test::render (p, 48000);
    // The window is 12000 samples, which at 48 kHz holds exactly 110 cycles of 440 Hz, so no
    // partial cycle biases the RMS. The indices assume that rate; a processor made at another rate
    // needs a different window.
    return test::rms (out, 36000, 48000);
}

double decibels (double ratio) { return 20.0 * std::log10 (ratio); }

/** Q the engine derives from `resonance` for the state-variable model without drive. */
double stateVariableQ (double resonance)
{
    // Resonance 0.01 to 2.0 is normalised to 0 to 1, bent by the exponent and scaled to a Q of
    // 0.01 to 2.35. For 0.7 the normalised value is 0.347, the power gives 0.438 and Q comes to
    // about 1.03. A resonance below 0.01 would raise a negative number to a fractional power and
    // give NaN.
    return 0.01 + std::pow ((resonance - 0.01) / 1.99, 0.78) * (2.35 - 0.01);
}

/** Magnitude of the bilinear-transformed second-order response at f for cutoff fc. */
double svfMagnitude (int mode, double f, double fc, double q)
{
    // The tangents account for the frequency warping of the bilinear transform, so w is 1 exactly
    // at the cutoff. For 440 Hz over a 220 Hz cutoff w is about 2; with Q 1.03 the low pass then
    // gives 1 / |-3 + 1.93i|, about 0.28 or -11 dB. Both frequencies must lie below half of fs.
    const auto w = std::tan (pi * f / fs) / std::tan (pi * fc / fs);
    const std::complex<double> s (0.0, w);
    const auto denominator = s * s + s / q + 1.0;
    // A mode that is neither high pass nor band pass counts as low pass. At the centre s equals i,
    // the denominator shrinks to i / q, and the band pass gain is therefore q.
    const auto numerator = mode == highPass ? s * s : (mode == bandPass ? s : std::complex<double> (1.0));
    return std::abs (numerator / denominator);
}
} // namespace

TEST (EngineFilter, StateVariableShapesMatchTheirResponse)
{
    struct Case { int mode; int slope; float cutoff; float resonance; };

    const Case cases[] = {
        { lowPass,  0, 220.0f,  0.7f },   // an octave above cutoff: about -12 dB
        { lowPass,  1, 220.0f,  0.7f },   // 24 dB: about -24 dB
        { lowPass,  0, 220.0f,  0.2f },
        { bandPass, 0, 440.0f,  0.7f },   // at the centre: gain Q
        { bandPass, 0, 1760.0f, 0.7f },   // two octaves below the centre
        { highPass, 0, 880.0f,  0.7f },   // an octave below cutoff
        { highPass, 1, 880.0f,  0.7f },
        { highPass, 0, 110.0f,  0.7f },   // pass band
    };

    auto reference = makeSineVoice();
    reference->setSetting (Setting::cutoff, 20000.0f);
    const auto referenceLevel = steadyLevel (*reference);
    // The reference voice sets no resonance, so 0.7 here has to match the value the plain
    // processor starts with. The result hardly depends on it: at this cutoff w is about 0.008 and
    // the gain is very close to 1.
    const auto referenceGain = svfMagnitude (lowPass, 440.0, 20000.0, stateVariableQ (0.7));

    for (const auto& c : cases)
    {
        auto p = makeSineVoice();
        test::applySettings (*p, { { Setting::filterMode, (float) c.mode }, { Setting::filterSlope, (float) c.slope },
                                   { Setting::cutoff, c.cutoff }, { Setting::resonance, c.resonance } });
        // Dividing by the reference level cancels the oscillator, velocity and output gains, which
        // leaves the ratio of two filter gains. That is why the expected value is divided by
        // referenceGain as well.
        const auto measured = decibels (steadyLevel (*p) / referenceLevel);
        const auto stage = svfMagnitude (c.mode, 440.0, c.cutoff, stateVariableQ (c.resonance));
        // The steeper slope is modelled as two identical stages in series, so the gain is squared
        // and its decibels double.
        const auto expected = decibels ((c.slope == 1 ? stage * stage : stage) / referenceGain);

        EXPECT_NEAR (measured, expected, 0.5) << "mode " << c.mode << " slope " << c.slope << " cutoff " << c.cutoff;
    }
}

TEST (EngineFilter, LowPassSlopesAttenuateAnOctaveAboveCutoff)
{
    auto levelWith = [] (float cutoff, float slope)
    {
        auto p = makeSineVoice();
        test::applySettings (*p, { { Setting::cutoff, cutoff }, { Setting::filterSlope, slope },
                                   { Setting::resonance, 0.43f } });   // Q close to 1/sqrt(2)
        return steadyLevel (*p);
    };

    const auto open = levelWith (20000.0f, 0.0f);
    // With Q near 0.707 the gain at w = 2 is 1 / sqrt (17), about -12.3 dB, and two stages give
    // about -24.6 dB. The tolerances leave room for this distance from the round figures.
    EXPECT_NEAR (decibels (levelWith (220.0f, 0.0f) / open), -12.0, 1.0);
    EXPECT_NEAR (decibels (levelWith (220.0f, 1.0f) / open), -24.0, 1.5);
}

TEST (EngineFilter, BypassGivesTheDriveStageOutputWhateverTheModel)
{
    const float drive = 2.5f;

    auto renderBypassed = [drive] (float model, float mode, float cutoff)
    {
        auto p = makeSineVoice();
        test::applySettings (*p, { { Setting::filterBypass, 1.0f }, { Setting::filterDrive, drive },
                                   { Setting::filterModel, model }, { Setting::filterMode, mode }, { Setting::cutoff, cutoff } });
        test::processBlock (*p, 512, test::noteOn (69, quietVelocity));
        return test::render (*p, 48000);
    };

    // The two setups would differ widely if the bypass leaked: a 20 Hz high pass lets 440 Hz
    // through, while a 20 Hz ladder removes most of it. Exact equality therefore shows that
    // neither model touches the signal.
    const auto svf = renderBypassed (0.0f, highPass, 20.0f);
    const auto ladder = renderBypassed (1.0f, lowPass, 20.0f);
    EXPECT_EQ (svf, ladder);

    // Expected level: the drive stage applied to the mixed sine, then amplitude, unison gain
    // and the output stage, all from their formulas.
    const auto dn = drive / 5.0;
    // Drive 2.5 gives dn = 0.5 and gd = 1.575. The shaped signal is then blended in by 0.65 * 0.5
    // = 0.325, and dividing by tanh (gd) keeps an input of 1 at 1.
    const auto gd = 1.0 + 1.15 * dn;
    const auto amplitude = quietVelocity / 127.0;
    double sum = 0.0;
    constexpr int steps = 4800;

    for (int i = 0; i < steps; ++i)
    {
        // The steps cover exactly one period, so their mean square equals that of a long steady
        // tone whatever its pitch or phase. The sine peaks at 0.6375.
        const auto x = 0.85 * 0.75 * std::sin (2.0 * pi * i / steps);
        const auto driven = x + (std::tanh (gd * x) / std::tanh (gd) - x) * 0.65 * dn;
        const auto voiceSum = 0.75 * amplitude * driven;
        // At this velocity the tanh argument peaks near 0.055, where tanh is almost a straight
        // line, so the level mostly reflects the drive stage and the gains.
        const auto out = std::tanh ((1.0 - dn * 0.14) * 1.16 * voiceSum * 1.03) * 0.97 * 0.7;
        sum += out * out;
    }

    EXPECT_NEAR (test::rms (svf, 36000, 48000), std::sqrt (sum / steps), 0.005 * std::sqrt (sum / steps));
}

TEST (EngineFilter, LadderIsALowPassInEveryMode)
{
    auto renderLadder = [] (float mode, float cutoff)
    {
        auto p = makeSineVoice();
        p->setSetting (Setting::filterModel, 1.0f);
        test::applySettings (*p, { { Setting::filterMode, mode }, { Setting::filterSlope, 1.0f }, { Setting::cutoff, cutoff } });
        test::processBlock (*p, 512, test::noteOn (69, quietVelocity));
        return test::render (*p, 48000);
    };

    const auto highPassMode = renderLadder (highPass, 220.0f);
    EXPECT_EQ (highPassMode, renderLadder (lowPass, 220.0f));

    const auto open = renderLadder (highPass, 20000.0f);
    // A real high pass at 220 Hz would let the 440 Hz note through, so a drop of more than 15 dB
    // in that mode shows the low pass at work.
    EXPECT_LT (decibels (test::rms (highPassMode, 36000, 48000) / test::rms (open, 36000, 48000)), -15.0);
}

TEST (EngineFilter, ModulatedCutoffFollowsKeyTrackingAndSmoothing)
{
    struct Case { int note; float keyTrack; double expected; };

    // The expected cutoff is 1000 * 2^(keyTrack * (note - 60) / 12), so note 60 is the neutral
    // key. Note 72 with half tracking gives 2^0.5, about 1414 Hz, and zero tracking leaves the
    // cutoff alone even two octaves up.
    for (const auto c : { Case { 72, 1.0f, 2000.0 }, Case { 48, 1.0f, 500.0 }, Case { 60, 1.0f, 1000.0 },
                          Case { 72, 0.5f, 1000.0 * std::sqrt (2.0) }, Case { 84, 0.0f, 1000.0 } })
    {
        auto p = makeSineVoice();
        test::applySettings (*p, { { Setting::cutoff, 1000.0f }, { Setting::filterKeyTrack, c.keyTrack } });
        test::processBlock (*p, 512, test::noteOn (c.note));
        test::render (*p, 4096);

        EXPECT_NEAR (p->getEngine().getVoices().voices[0].smoothedCutoff, c.expected, 1.0e-3 * c.expected)
            << "note " << c.note << " key track " << c.keyTrack;
        EXPECT_NEAR (p->getFeeds().modulatedCutoff.load(), c.expected, 1.0e-3 * c.expected);
    }

    // A cutoff step covers 63 % of the way in about 100 samples.
    auto p = makeSineVoice();
    p->setSetting (Setting::cutoff, 1000.0f);
    test::processBlock (*p, 512, test::noteOn (60));
    test::render (*p, 4096);
    p->setSetting (Setting::cutoff, 2000.0f);
    test::processBlock (*p, 100);
    // Each sample keeps 0.99 of the remaining distance. After 100 samples 0.366 of the 1000 Hz
    // step is left, so about 1634 Hz is expected. The block must be exactly 100 samples long, and
    // note 60 keeps key tracking out of the sum.
    EXPECT_NEAR (p->getEngine().getVoices().voices[0].smoothedCutoff, 2000.0 - 1000.0 * std::pow (0.99, 100.0), 0.5);
}

TEST (EngineFilter, ResonanceMapsToTheModelsQRange)
{
    struct Case { float model; float resonance; float drive; double expectedQ; };

    // At resonance 2.0 the normalised value is 1, so the exponent drops out and each row shows the
    // top of its model's range directly. The full-drive row comes to about 2.022 in place of 2.35.
    const Case cases[] = {
        { 0.0f, 2.0f,  0.0f, 2.35 },
        { 1.0f, 2.0f,  0.0f, 1.65 },
        { 0.0f, 0.01f, 0.0f, 0.01 },
        { 0.0f, 2.0f,  5.0f, 0.01 + 0.86 * 2.34 },   // full drive damps the resonance
        { 0.0f, 0.7f,  0.0f, stateVariableQ (0.7) },
    };

    for (const auto& c : cases)
    {
        auto p = makeSineVoice();
        test::applySettings (*p, { { Setting::filterModel, c.model }, { Setting::resonance, c.resonance },
                                   { Setting::filterDrive, c.drive } });
        test::processBlock (*p, 512, test::noteOn (60));
        test::render (*p, 4096);
        EXPECT_NEAR (p->getEngine().getVoices().voices[0].smoothedQ, c.expectedQ, 1.0e-3)
            << "model " << c.model << " resonance " << c.resonance << " drive " << c.drive;
    }
}

TEST (EngineFilter, CutoffAboveHalfTheSampleRateStaysFinite)
{
    for (const auto mode : { lowPass, bandPass, highPass })
    {
        auto p = makeSineVoice (22050.0);
        // Half the sample rate is 11025 Hz, so the cutoff already lies far above it before the
        // envelope and velocity amounts are added. A tangent-based coefficient taken there without
        // a limit would pass its pole and change sign.
        test::applySettings (*p, { { Setting::cutoff, 20000.0f }, { Setting::filterMode, (float) mode },
                                   { Setting::filterSlope, 1.0f }, { Setting::filterEnvAmount, 1.0f },
                                   { Setting::velocityToFilter, 1.0f }, { Setting::whiteNoiseMix, 1.0f },
                                   { Setting::noiseFilterCutoff, 20000.0f }, { Setting::waveType, waveSaw } });
        test::processBlock (*p, 512, test::noteOn (100, 127));
        const auto out = test::render (*p, 22050);

        for (const auto x : out)
            ASSERT_TRUE (std::isfinite (x)) << "mode " << mode;

        // A filter stuck at zero would pass the finite check, so the second half of the render
        // must also carry some signal.
        EXPECT_GT (test::rms (out, 11025, 22050), 1.0e-4) << "mode " << mode;
    }
}

// The state-variable coefficients are worked out only while that filter runs, and shared
// between voices whose cutoff and Q agree. Whatever ran before, the first sample after a
// switch to the state-variable filter must use coefficients of every voice's own cutoff
// and Q, and voices with different cutoffs must not share them.
TEST (EngineFilter, CoefficientsFollowEachVoiceAfterTheFilterReturns)
{
    struct Case { const char* before; Setting setting; float value; float keyTrack; };

    const Case cases[] = {
        { "ladder", Setting::filterModel, 1.0f, 0.0f },
        { "ladder, key tracking", Setting::filterModel, 1.0f, 1.0f },
        { "bypass", Setting::filterBypass, 1.0f, 0.0f },
        { "bypass, key tracking", Setting::filterBypass, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.before);
        auto p = test::makePlainProcessor();
        test::applySettings (*p, { { Setting::filterKeyTrack, c.keyTrack }, { Setting::lfoTarget, 12.0f },
                                   { Setting::lfoDepth, 1.0f }, { Setting::lfoRate, 5.0f }, { c.setting, c.value } });
        test::processBlock (*p, 512, test::combine ({ test::noteOn (48), test::noteOn (60), test::noteOn (72) }));
        test::render (*p, 4096);

        p->setSetting (c.setting, 0.0f);
        // A single sample leaves no later one to hide a stale coefficient left from the ladder or
        // the bypass.
        test::processBlock (*p, 1);

        const auto& voices = p->getEngine().getVoices().voices;

        for (int i = 0; i < 3; ++i)
        {
            SvfCoefficients expected;
            // The expected values come from the same compute call on the cutoff and Q the voice
            // ended the sample with, so exact equality is the right test.
            expected.compute (voices[(size_t) i].smoothedCutoff, voices[(size_t) i].smoothedQ, fs);
            EXPECT_EQ (voices[(size_t) i].filterCoefficients.g, expected.g) << "voice " << i;
            EXPECT_EQ (voices[(size_t) i].filterCoefficients.h, expected.h) << "voice " << i;
        }

        // Without key tracking the voices may rightly hold equal coefficients. With it, notes 48
        // and 60 have cutoffs an octave apart, so an equal g would mean one voice took over the
        // other's.
        if (c.keyTrack > 0.0f)
        {
            EXPECT_NE (voices[0].filterCoefficients.g, voices[1].filterCoefficients.g);
        }
    }
}

// Voices share the ladder's alpha and feedback only when their cutoff and Q agree.
TEST (EngineFilter, LadderCoefficientsFollowEachVoice)
{
    for (const auto keyTrack : { 0.0f, 1.0f })
    {
        auto p = test::makePlainProcessor();
        test::applySettings (*p, { { Setting::filterModel, 1.0f }, { Setting::filterKeyTrack, keyTrack },
                                   { Setting::lfoTarget, 12.0f }, { Setting::lfoDepth, 1.0f }, { Setting::lfoRate, 5.0f } });
        test::processBlock (*p, 512, test::combine ({ test::noteOn (48), test::noteOn (60), test::noteOn (72) }));
        // The fourth note starts at sample 17 of its block, so a voice joins while the other three
        // are already running.
        test::processBlock (*p, 64, test::noteOn (84, 100, 17));
        test::render (*p, 2000);

        const auto& voices = p->getEngine().getVoices().voices;

        for (int i = 0; i < 4; ++i)
        {
            const auto& v = voices[(size_t) i];
            // The arithmetic stays in float and in this order because the results are compared
            // exactly; double precision would round differently. The second clamp matters near the
            // top: 19000 * 1.08 is 20520, which is brought back to 19500.
            const auto f = std::clamp (std::clamp (v.smoothedCutoff, 20.0f, 19500.0f) * 1.08f, 20.0f, 19500.0f);
            const auto q = std::clamp (v.smoothedQ, 0.01f, 2.0f);
            EXPECT_EQ (v.ladderAlpha, 1.0f - std::exp (-2.0f * juce::MathConstants<float>::pi * f / (float) fs)) << i;
            EXPECT_EQ (v.ladderFeedback, std::pow ((q - 0.01f) / 1.99f, 1.15f) * 3.2f) << i;
        }
    }
}

namespace
{
/** One sample of drive, ladder and output saturation, written from their definition in
    double precision. s holds the four stage states. */
double ladderModel (std::array<double, 4>& s, double x, double cutoff, double q, double drive)
{
    const auto dn = std::clamp (drive / 5.0, 0.0, 1.0), gd = 1.0 + 1.15 * dn;
    x += (std::tanh (gd * x) / std::tanh (gd) - x) * 0.65 * dn;

    const auto f = std::clamp (std::clamp (cutoff, 20.0, 19500.0) * 1.08, 20.0, 19500.0);
    const auto alpha = 1.0 - std::exp (-2.0 * pi * f / fs);
    const auto k = std::pow ((std::clamp (q, 0.01, 2.0) - 0.01) / 1.99, 1.15) * 3.2;

    // The feedback uses the last stage's state from the previous sample. Each stage below then
    // reads the already updated state of the stage before it, so reordering these lines changes
    // the response. The states advance on each call, so call this once per voice and sample.
    const auto u = std::tanh ((x - k * s[3]) * 1.18);
    s[0] += (u - std::tanh (1.04 * s[0])) * alpha;
    s[1] += (std::tanh (1.04 * s[0]) - std::tanh (1.04 * s[1])) * alpha;
    s[2] += (std::tanh (1.04 * s[1]) - std::tanh (1.04 * s[2])) * alpha;
    s[3] += (std::tanh (1.04 * s[2]) - std::tanh (1.04 * s[3])) * alpha;

    const auto y = std::tanh (0.96 * s[3]);
    // Some saturation remains without drive: the blend runs from 0.15 at drive 0 to 0.55 at full
    // drive, and the gain inside tanh from 0.85 to 1.45.
    return y + (std::tanh ((0.85 + 0.6 * dn) * y) - y) * (0.15 + 0.4 * dn);
}
} // namespace

// The ladder sample by sample against its equations. Several voices go through together
// with their cutoffs and Q moving, the first two always alike (they share coefficients),
// and the first voice's states are cleared half way, as a stolen voice's are.
TEST (EngineFilter, LadderFollowsItsEquationsSampleBySample)
{
    struct Case { float drive; int numVoices; };

    for (const auto c : { Case { 0.0f, 1 }, Case { 2.5f, 5 }, Case { 5.0f, 3 } })
    {
        SCOPED_TRACE ("drive " + std::to_string (c.drive) + ", voices " + std::to_string (c.numVoices));
        auto settings = constructionDefaults();
        settings[Setting::filterModel] = 1.0f;
        settings[Setting::filterDrive] = c.drive;
        FilterBlockSettings filter;
        filter.update (settings, fs);

        std::array<Voice, 5> voices;
        std::array<Voice*, 5> pointers;
        // The models start at zero, which has to match the ladder state of a newly made Voice.
        std::array<std::array<double, 4>, 5> models {};
        juce::Random random (7);

        for (size_t j = 0; j < voices.size(); ++j)
            pointers[j] = &voices[j];

        for (int i = 0; i < 2000; ++i)
        {
            std::array<float, 5> samples, inputs;

            for (int j = 0; j < c.numVoices; ++j)
            {
                auto& v = voices[(size_t) j];
                // Voices 0 and 1 both get 1 here and so move alike, while later voices get their
                // own index. Voice 2, for example, sweeps from 2500 to 5500 Hz with Q 0.6, which
                // jumps to 1.0 at sample 1200.
                const auto shared = std::max (j, 1);
                v.smoothedCutoff = (float) (2000.0 * shared + 1500.0 * std::sin (i / (150.0 * shared)));
                v.smoothedQ = 0.3f * (float) shared + (i >= 1200 ? 0.4f : 0.0f);
                // The filter overwrites samples in place, so inputs keeps the unfiltered value for
                // the model. The fixed seed makes a failure repeatable.
                inputs[(size_t) j] = samples[(size_t) j] = (random.nextFloat() * 2.0f - 1.0f) * 0.8f;

                if (i == 1000 && j == 0)
                {
                    // Engine and model are cleared before the same sample is filtered, so they
                    // continue from equal states. Voice 1 runs on uncleared, which shows that
                    // shared coefficients do not mean shared state.
                    v.ladder.fill (0.0f);
                    models[0].fill (0.0);
                }
            }

            processFilterStages (pointers.data(), samples.data(), c.numVoices, filter);

            for (int j = 0; j < c.numVoices; ++j)
            {
                const auto& v = voices[(size_t) j];
                const auto expected = ladderModel (models[(size_t) j], inputs[(size_t) j], v.smoothedCutoff,
                                                   v.smoothedQ, c.drive);
                // An error stays in the states and spreads to later samples, so the test stops at
                // the first one.
                ASSERT_NEAR (samples[(size_t) j], expected, 1.0e-5) << "voice " << j << ", sample " << i;
            }
        }
    }
}
