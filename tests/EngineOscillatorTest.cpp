/*
 * Pins down how waveforms, phase increments and phases are worked out, from the bare oscillator
 * functions up to a whole processor. Phases are radians kept within one turn, and an increment is
 * the number of radians a slot advances per sample, so tuning and detune show up as factors on it.
 * The tests read increments and phases straight from a voice, compare renders sample for sample,
 * or turn the published pitch position back into semitones.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavlin;

namespace
{
constexpr double fs = 48000.0;
constexpr double pi = juce::MathConstants<double>::pi;

double radiansPerSample (double frequency) { return frequency * 2.0 * pi / fs; }
} // namespace

TEST (EngineOscillator, WaveShapesFollowThePhase)
{
    // The phase is in radians, while the pulse width is a fraction of a cycle: at width 0.25, a
    // phase of 0.2 turns is still high and 0.3 turns is low.
    struct Case { int shape; double phase; float pulseWidth; float expected; };

    const Case cases[] = {
        { waveSine,     0.0,            0.5f,  0.0f },
        { waveSine,     pi / 2.0,       0.5f,  1.0f },
        { waveSquare,   0.1,            0.5f,  1.0f },
        { waveSquare,   1.5 * pi,       0.5f, -1.0f },
        { waveTriangle, 0.0,            0.5f, -1.0f },   // starts at -1
        { waveTriangle, pi / 2.0,       0.5f,  0.0f },
        { waveTriangle, pi,             0.5f,  1.0f },
        { waveSaw,      0.0,            0.5f, -1.0f },   // starts at -1 and rises
        { waveSaw,      pi / 2.0,       0.5f, -0.5f },
        { waveSaw,      pi,             0.5f,  0.0f },
        { wavePulse,    0.2 * 2.0 * pi, 0.25f, 1.0f },
        { wavePulse,    0.3 * 2.0 * pi, 0.25f, -1.0f },
        { 7,            1.0,            0.5f,  0.0f },   // unknown shape is silent
    };

    for (const auto& c : cases)
        EXPECT_NEAR (waveValue (c.shape, c.phase, c.pulseWidth), c.expected, 1.0e-6f)
            << "shape " << c.shape << " phase " << c.phase;
}

TEST (EngineOscillator, UnisonAndTuningGiveTheDocumentedIncrements)
{
    struct Case { float voices, spread, coarse1, fine1, coarse2, fine2; };

    const Case cases[] = {
        { 1, 30, 0, 0, 0, 0 },      // one voice: no detune whatever the spread
        { 2, 30, 0, 0, 0, 0 },      // two voices at -30 and +30 cents
        { 4, 12, 0, 0, 0, 0 },      // -12, -4, +4, +12 cents
        { 1, 0, 12, 0, 0, 0 },      // oscillator 2 follows oscillator 1 up an octave
        { 1, 0, -5, 30, 7, -20 },   // oscillator 2's own tuning on top
    };

    for (const auto& c : cases)
    {
        auto p = test::makePlainProcessor (fs);
        test::applySettings (*p, { { Setting::unisonVoices, c.voices }, { Setting::unisonSpread, c.spread },
                                   { Setting::osc1Coarse, c.coarse1 }, { Setting::osc1Fine, c.fine1 },
                                   { Setting::osc2Coarse, c.coarse2 }, { Setting::osc2Fine, c.fine2 } });
        test::processBlock (*p, 64, test::noteOn (69));
        const auto& v = p->getEngine().getVoices().voices[0];
        const auto n = (int) c.voices;

        for (int k = 0; k < maxUnisonSlots; ++k)
        {
            // Spreads the slots evenly from -spread to +spread: with four voices at 12 cents, slot
            // 1 gets (1/3 × 2 - 1) × 12 = -4. One voice is handled apart because n - 1 would be
            // zero.
            const auto detuneCents = n >= 2 ? ((double) k / (n - 1) * 2.0 - 1.0) * c.spread : 0.0;
            // Note 69 is 440 Hz. Slots beyond the voice count must hold an increment of 0.
            const auto osc1 = k < n ? radiansPerSample (440.0 * std::pow (2.0, (c.coarse1 + c.fine1 / 100.0 + detuneCents / 100.0) / 12.0))
                                    : 0.0;
            // Built on oscillator 1's increment, so it inherits that tuning and the detune: in the
            // last case -4.7 semitones and a further +6.8 put oscillator 2 at +2.1.
            const auto osc2 = osc1 * std::pow (2.0, (c.coarse2 + c.fine2 / 100.0) / 12.0);

            EXPECT_NEAR (v.osc1Increments[(size_t) k], osc1, 1.0e-9) << "voices " << n << " slot " << k;
            EXPECT_NEAR (v.osc2Increments[(size_t) k], osc2, 1.0e-9) << "voices " << n << " slot " << k;
        }
    }
}

TEST (EngineOscillator, OscMixSelectsOneOscillatorAtItsEnds)
{
    // oscMix 0 must sound exactly like oscillator 1 on both, oscMix 1 like oscillator 2 on both.
    auto renderWith = [] (float shape1, float shape2, float mix)
    {
        auto p = test::makePlainProcessor (fs);
        test::applySettings (*p, { { Setting::waveType, shape1 }, { Setting::osc2WaveType, shape2 }, { Setting::oscMix, mix } });
        test::processBlock (*p, 512, test::noteOn (57));
        return test::render (*p, 4096);
    };

    // Two equal shapes at mix 0.5 act as one oscillator at full level, since the halves add up to
    // a whole. The last check shows that the second shape does matter in mid-mix.
    EXPECT_EQ (renderWith (waveSaw, waveSquare, 0.0f), renderWith (waveSaw, waveSaw, 0.5f));
    EXPECT_EQ (renderWith (waveSaw, waveSquare, 1.0f), renderWith (waveSquare, waveSquare, 0.5f));
    EXPECT_NE (renderWith (waveSaw, waveSquare, 0.5f), renderWith (waveSaw, waveSaw, 0.5f));
}

TEST (EngineOscillator, PhasesWrapFullyAtExtremePitch)
{
    // Increments above 2 pi per sample: one subtraction is not enough. Three slots: a pair
    // and a single one.
    for (const auto shape : { waveSaw, waveTriangle })
    {
        Voice v;
        Voice* voices[] = { &v };
        std::array<double, maxUnisonSlots> increments {};
        // This is 3.7 turns per sample: from phase 0, taking off a single turn would leave the
        // phase at 2.7 turns.
        increments[0] = 3.7 * 2.0 * pi;
        increments[1] = 5.2 * 2.0 * pi;
        increments[2] = 2.9 * 2.0 * pi;
        const double* voiceIncrements[] = { increments.data() };
        float position = 0.0f;
        const PulseWidthContext pulse { 0.5f, &position };
        const auto& phases = v.osc1Phases;

        for (int i = 0; i < 1000; ++i)
        {
            float value = 0.0f;
            renderOscillators (shape, voices, 1, &Voice::osc1Phases, voiceIncrements, 3, pulse, &value);
            // The three slots together must stay within full scale.
            ASSERT_GE (value, -1.0f);
            ASSERT_LE (value, 1.0f);
            ASSERT_GE (phases[0], 0.0);
            ASSERT_LT (phases[0], 2.0 * pi);
            ASSERT_LT (phases[1], 2.0 * pi);
            ASSERT_LT (phases[2], 2.0 * pi);
        }
    }

    // The same through the processor: top note, every tuning up, wheel up, pitch modulation on.
    auto p = test::makePlainProcessor (fs);
    // Note 127 is about 12544 Hz. Each oscillator adds 25 semitones, so oscillator 2 sits 50
    // higher, near 225 kHz or 4.7 turns per sample, before wheel, detune and drift.
    test::applySettings (*p, { { Setting::waveType, waveSaw }, { Setting::osc2WaveType, waveTriangle },
                               { Setting::osc1Coarse, 24.0f }, { Setting::osc1Fine, 100.0f },
                               { Setting::osc2Coarse, 24.0f }, { Setting::osc2Fine, 100.0f },
                               { Setting::unisonVoices, 8.0f }, { Setting::unisonSpread, 30.0f },
                               { Setting::driftEnabled, 1.0f }, { Setting::driftAmount, 1.0f } });
    test::processBlock (*p, 512, test::combine ({ test::noteOn (127), test::pitchWheel (16383) }));
    const auto out = test::render (*p, 4800);
    const auto& v = p->getEngine().getVoices().voices[0];

    // Makes sure these settings really exceed one turn per sample; otherwise the checks below
    // would prove nothing about repeated wrapping.
    ASSERT_GT (v.osc2Increments[7], 2.0 * pi);

    for (int k = 0; k < 8; ++k)
    {
        EXPECT_GE (v.osc1Phases[(size_t) k], 0.0);
        EXPECT_LT (v.osc1Phases[(size_t) k], 2.0 * pi);
        EXPECT_LT (v.osc2Phases[(size_t) k], 2.0 * pi);
    }

    for (const auto x : out)
        ASSERT_TRUE (std::isfinite (x));
}

TEST (EngineOscillator, DriftMovesThePitchByAtMostNineHundredthsOfASemitone)
{
    auto p = test::makePlainProcessor (fs);
    test::applySettings (*p, { { Setting::driftEnabled, 1.0f }, { Setting::driftAmount, 1.0f } });
    test::processBlock (*p, 512, test::noteOn (60));

    // Collects the largest shift over 562 blocks, about 5.99 s, which is just longer than the 5.88
    // s that one cycle lasts.
    double largest = 0.0;

    // One full 0.17 Hz cycle.
    for (int block = 0; block < (int) (6.0 * fs / 512.0); ++block)
    {
        test::processBlock (*p, 512);
        // Undoes the mapping of -24 to +24 semitones onto 0 to 1: 0.5 is no shift, and 0.501875 is
        // +0.09.
        const auto semitones = p->getFeeds().pitchPosition.load() * 48.0 - 24.0;
        largest = std::max (largest, std::abs (semitones));
    }

    EXPECT_LE (largest, 0.09 + 1.0e-5);
    // Fails if drift has no effect, which the upper limit alone would let through.
    EXPECT_GT (largest, 0.05);
}
