/*
 * Checks how the two LFOs, velocity and unison detune act on a sounding voice. In most tests the
 * settings go into a fresh processor first, then a note, then enough samples to bring phases or
 * smoothing to a known point. Results are read from the published feeds, the first voice or the
 * rendered audio. Slow or stopped square LFOs serve as a constant +1, so a depth can be checked
 * without following a moving phase.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavlin;

namespace
{
constexpr double fs = 48000.0;
constexpr double pi = juce::MathConstants<double>::pi;

const Voice& firstVoice (const TavlinAudioProcessor& p) { return p.getEngine().getVoices().voices[0]; }
} // namespace

TEST (EngineModulation, LfoShapesFollowTheirPhase)
{
    struct Case { int shape; double (*value) (double t); };

    const Case cases[] = {
        { lfoSine,     [] (double t) { return std::sin (2.0 * pi * t); } },
        { lfoSquare,   [] (double t) { return t <= 0.5 ? 1.0 : -1.0; } },
        { lfoTriangle, [] (double t) { return 1.0 - 2.0 * std::abs (2.0 * t - 1.0); } },
        { lfoRampUp,   [] (double t) { return 2.0 * t - 1.0; } },
        { lfoRampDown, [] (double t) { return 1.0 - 2.0 * t; } },
    };

    for (const auto& c : cases)
    {
        // At 1 Hz and 2 Hz these lengths end well away from the wrap at 1. After 12000 samples LFO
        // 2 has published its value for 2 × 11999 / 48000 = 0.49996, so the square must still read
        // +1.
        for (const auto samples : { 12000, 30000, 60000 })
        {
            auto p = test::makePlainProcessor (fs);
            test::applySettings (*p, { { Setting::lfoRate, 1.0f }, { Setting::lfoWaveform, (float) c.shape },
                                       { Setting::lfo2Rate, 2.0f }, { Setting::lfo2Waveform, (float) c.shape } });
            test::render (*p, samples);

            // The published value is the one of the last rendered sample, before its phase step.
            const auto t1 = std::fmod ((samples - 1) / fs, 1.0), t2 = std::fmod (2.0 * (samples - 1) / fs, 1.0);
            EXPECT_NEAR (p->getFeeds().lfo1Value.load(), c.value (t1), 1.0e-3) << "shape " << c.shape << " after " << samples;
            EXPECT_NEAR (p->getFeeds().lfo2Value.load(), c.value (t2), 1.0e-3) << "shape " << c.shape << " after " << samples;
            // The phase has already stepped past the last sample, so it follows samples and not
            // samples - 1: 12000 give 0.25 for LFO 1 and 0.5 for LFO 2.
            EXPECT_NEAR (p->lfo1Phase(), std::fmod (samples / fs, 1.0), 1.0e-6);
            EXPECT_NEAR (p->lfo2Phase(), std::fmod (2.0 * samples / fs, 1.0), 1.0e-6);
        }
    }
}

TEST (EngineModulation, RandomLfoStepsOncePerCycle)
{
    auto p = test::makePlainProcessor (fs);
    test::applySettings (*p, { { Setting::lfoRate, 20.0f }, { Setting::lfoWaveform, lfoRandom } });
    test::render (*p, 2398);   // a 20 Hz cycle is 2400 samples
    EXPECT_EQ (p->getFeeds().lfo1Value.load(), 0.0f) << "the held value starts at 0";

    std::vector<float> values;

    // One-sample blocks expose the published value of each sample, here from 2398 to 4817, which
    // spans two steps.
    for (int i = 0; i < 2420; ++i)
    {
        test::processBlock (*p, 1);
        values.push_back (p->getFeeds().lfo1Value.load());
    }

    const auto firstChange = std::find_if (values.begin(), values.end(), [] (float v) { return v != 0.0f; });
    ASSERT_NE (firstChange, values.end());
    // Index 0 is sample 2398, so a step at sample 2400 is found at index 2.
    const auto at = std::distance (values.begin(), firstChange) + 2398;
    EXPECT_GE (at, 2400);
    EXPECT_LE (at, 2402);
    // Leaving out the last 20 values ends this check at sample 4797, just before the second step
    // is due near 4800. The very last value lies past that step and must differ.
    EXPECT_TRUE (std::all_of (firstChange, values.end() - 20, [&] (float v) { return v == *firstChange; }))
        << "the value holds for a whole cycle";
    EXPECT_NE (values.back(), *firstChange);
}

// Both squares stay at +1 for the first 5 s of their 10 s cycle. At full depth each adds 0.8 to a
// common factor, so the cutoff settles at 1000 × (1 + 0.8 + 0.8) = 2600 Hz; multiplying the
// factors would give 1.8 × 1.8, or 3240 Hz.
TEST (EngineModulation, TwoLfosOnCutoffAddTheirFactors)
{
    auto p = test::makePlainProcessor (fs);
    test::applySettings (*p, { { Setting::cutoff, 1000.0f }, { Setting::lfoRate, 0.1f }, { Setting::lfo2Rate, 0.1f },
                               { Setting::lfoWaveform, lfoSquare }, { Setting::lfo2Waveform, lfoSquare },
                               { Setting::lfoTarget, 4.0f }, { Setting::lfo2Target, 4.0f },
                               { Setting::lfoDepth, 1.0f }, { Setting::lfo2Depth, 1.0f } });
    test::processBlock (*p, 512, test::noteOn (60));
    test::render (*p, 4800);

    EXPECT_NEAR (firstVoice (*p).smoothedCutoff, 2600.0f, 1.0f);
}

TEST (EngineModulation, LfoPitchMovesHalfASemitoneAtFullDepth)
{
    auto p = test::makePlainProcessor (fs);
    test::applySettings (*p, { { Setting::lfoRate, 0.1f }, { Setting::lfoWaveform, lfoSquare }, { Setting::lfoTarget, 1.0f },
                               { Setting::lfoDepth, 1.0f }, { Setting::osc1Coarse, 3.0f } });
    test::processBlock (*p, 512, test::noteOn (60));
    // The position maps -24 to +24 semitones onto 0 to 1 and leaves out the note itself: coarse
    // tuning 3 plus 0.5 from the LFO gives 27.5 / 48 = 0.5729.
    EXPECT_NEAR (p->getFeeds().pitchPosition.load(), (3.5f + 24.0f) / 48.0f, 1.0e-6f);
}

TEST (EngineModulation, PulseWidthFollowsLfoOnlyWithPwm)
{
    auto renderPulse = [] (float pwm, float target)
    {
        auto p = test::makePlainProcessor (fs);
        test::applySettings (*p, { { Setting::waveType, wavePulse }, { Setting::osc2WaveType, wavePulse },
                                   { Setting::pulseWidth, 0.3f }, { Setting::pwmEnabled, pwm },
                                   { Setting::lfoRate, 3.0f }, { Setting::lfoTarget, target }, { Setting::lfoDepth, 1.0f } });
        test::processBlock (*p, 512, test::noteOn (57));
        return test::render (*p, 9600);
    };

    // With PWM off, aiming the LFO at the pulse width (target 2) must not change a single sample.
    // The second pair shows that the same routing does change the output once PWM is on.
    EXPECT_EQ (renderPulse (0.0f, 2.0f), renderPulse (0.0f, 0.0f));
    EXPECT_NE (renderPulse (1.0f, 2.0f), renderPulse (1.0f, 0.0f));
}

// Velocity scales the amplitude by 1 - a + a × velocity / 127, where a is velocityToAmp: 0.5 and
// velocity 32 give 0.5 + 0.126 = 0.626.
TEST (EngineModulation, AmplitudeFollowsVelocityAndFadesIn)
{
    struct Case { float velocityToAmp; int velocity; float expected; };

    for (const auto c : { Case { 0.0f, 64, 1.0f }, Case { 1.0f, 64, 64.0f / 127.0f }, Case { 0.5f, 32, 0.5f + 0.5f * 32.0f / 127.0f } })
    {
        auto p = test::makePlainProcessor (fs);
        test::applySettings (*p, { { Setting::velocityToAmp, c.velocityToAmp }, { Setting::sustain, 1.0f } });
        test::processBlock (*p, 1000, test::noteOn (60, c.velocity));

        // The gain closes 0.0008 of its remaining distance to 1 on each sample, which brings it to
        // about 0.551 after 1000.
        EXPECT_NEAR (firstVoice (*p).smoothedVoiceGain, 1.0 - std::pow (1.0 - 0.0008, 1000.0), 1.0e-4)
            << "every note fades in from zero gain";

        test::render (*p, 96000);
        EXPECT_NEAR (firstVoice (*p).smoothedAmplitude, c.expected, 1.0e-3f)
            << "velocityToAmp " << c.velocityToAmp << " velocity " << c.velocity;
    }
}

// The phase advance of every unison slot of both oscillators under pitch modulation: an
// LFO held at +1 (a stopped square wave) moves the pitch by depth × 0.5 semitone on top of
// the tuning and the slot's detune; oscillator 2 adds its own tuning.
TEST (EngineModulation, PitchModulationAdvancesEverySlotByItsModulatedIncrement)
{
    struct Case { Setting target, depth; float depthValue, coarse1, fine1, spread; };

    const Case cases[] = {
        { Setting::lfoTarget, Setting::lfoDepth, 1.0f, 0.0f, 0.0f, 30.0f },
        { Setting::lfo2Target, Setting::lfo2Depth, 0.4f, -5.0f, 30.0f, 12.0f },
    };

    for (const auto& c : cases)
    {
        auto p = test::makePlainProcessor (fs);
        test::applySettings (*p, { { Setting::lfoRate, 0.0f }, { Setting::lfo2Rate, 0.0f },
                                   { Setting::lfoWaveform, lfoSquare }, { Setting::lfo2Waveform, lfoSquare },
                                   { c.target, 1.0f }, { c.depth, c.depthValue }, { Setting::unisonVoices, 2.0f },
                                   { Setting::unisonSpread, c.spread }, { Setting::osc1Coarse, c.coarse1 },
                                   { Setting::osc1Fine, c.fine1 }, { Setting::osc2Coarse, 7.0f } });
        test::processBlock (*p, 64, test::noteOn (69));

        // This must be a copy: firstVoice returns a reference, and the one-sample block below
        // moves the same voice's phases on by one increment.
        const auto before = firstVoice (*p);
        test::processBlock (*p, 1);
        const auto& after = firstVoice (*p);

        // Slots past the two in use are checked as well: their phases must stand still.
        for (int k = 0; k < maxUnisonSlots; ++k)
        {
            const auto detune = k < 2 ? (k == 0 ? -c.spread : c.spread) / 100.0 : 0.0;
            // In semitones. The second case gives 0.5 × 0.4 - 5 + 0.3 = -4.5, so with 12 cents of
            // detune the two slots land at -4.62 and -4.38.
            const auto offset = 0.5 * c.depthValue + c.coarse1 + c.fine1 / 100.0 + detune;
            const auto osc1 = k < 2 ? 440.0 * std::pow (2.0, offset / 12.0) * 2.0 * pi / fs : 0.0;
            const auto osc2 = osc1 * std::pow (2.0, 7.0 / 12.0);
            // Adding a full turn before the modulo keeps the difference positive when the phase
            // wrapped during the sample. This works for increments below 2 pi.
            const auto advance = [] (double from, double to) { return std::fmod (to - from + 2.0 * pi, 2.0 * pi); };

            EXPECT_NEAR (advance (before.osc1Phases[(size_t) k], after.osc1Phases[(size_t) k]), osc1, 1.0e-12)
                << "oscillator 1 slot " << k << ", depth " << c.depthValue;
            EXPECT_NEAR (advance (before.osc2Phases[(size_t) k], after.osc2Phases[(size_t) k]), osc2, 1.0e-12)
                << "oscillator 2 slot " << k << ", depth " << c.depthValue;
        }
    }
}
