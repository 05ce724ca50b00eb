/*
 * Tests the effects at two levels. The first tests send an impulse or noise straight through an
 * effects chain and compare the result with a formula, the framework's own reverb or the untouched
 * input. The later ones play a note through the whole processor and compare renders that differ in
 * channels, switches or block length. Each run builds a new chain or processor, so no echo or
 * reverb tail leaks from one run into the next.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavlin;

namespace
{
constexpr double fs = 48000.0;
constexpr int blockSize = 512;

/** Settings with every effect off; cases switch on what they test. */
SettingsSnapshot effectsOff()
{
    auto s = constructionDefaults();
    s[Setting::chorusEnabled] = 0.0f;
    s[Setting::delayEnabled] = 0.0f;
    s[Setting::reverbEnabled] = 0.0f;
    return s;
}

/** Runs a signal through a freshly prepared chain, block by block, returning both channels. */
std::array<std::vector<float>, 2> runChain (const SettingsSnapshot& s, const std::vector<float>& input)
{
    EffectsChain chain;
    chain.prepare (fs, blockSize, 2);
    chain.applySettings (s);
    std::array<std::vector<float>, 2> out;

    for (size_t start = 0; start < input.size(); start += blockSize)
    {
        // The last block may be short: 6000 samples make eleven blocks of 512 and one of 368.
        const auto n = (int) std::min ((size_t) blockSize, input.size() - start);
        juce::AudioBuffer<float> buffer (2, n);

        // Both channels get the same input, so a difference between the outputs comes from the
        // chain.
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, input.data() + start, n);

        chain.process (buffer, n, s);

        for (int ch = 0; ch < 2; ++ch)
            out[(size_t) ch].insert (out[(size_t) ch].end(), buffer.getReadPointer (ch), buffer.getReadPointer (ch) + n);
    }

    return out;
}

std::vector<float> noiseSignal (size_t length)
{
    // The fixed seed gives the same noise on each call. nextFloat lies in 0 to 1, which the loop
    // below stretches to -1 to 1.
    juce::Random random (1234);
    std::vector<float> x (length);

    for (auto& v : x)
        v = random.nextFloat() * 2.0f - 1.0f;

    return x;
}
} // namespace

TEST (EngineEffects, DelayEchoesEveryDelayTimeScaledByFeedback)
{
    struct Case { float time; int delaySamples; };

    // 0.01 s at 48 kHz is 480 samples, which puts twelve echoes into the 6000-sample run.
    for (const auto c : { Case { 0.01f, 480 }, Case { 0.0f, 1 } })   // 0 s is held at one sample
    {
        auto s = effectsOff();
        s[Setting::delayEnabled] = 1.0f;
        s[Setting::delayTime] = c.time;
        s[Setting::delayFeedback] = 0.95f;
        s[Setting::delayMix] = 0.5f;

        std::vector<float> impulse (6000, 0.0f);
        impulse[0] = 1.0f;
        const auto out = runChain (s, impulse);

        for (int ch = 0; ch < 2; ++ch)
        {
            for (size_t i = 0; i < impulse.size(); ++i)
            {
                float expected = 0.0f;

                // The dry impulse passes at full level whatever the mix. The mix scales the
                // echoes, and feedback applies from the second one on: 0.5 at sample 480, 0.475 at
                // 960, 0.45125 at 1440.
                if (i == 0)
                    expected = 1.0f;
                else if (i % (size_t) c.delaySamples == 0)
                    expected = 0.5f * std::pow (0.95f, (float) (i / (size_t) c.delaySamples - 1));

                ASSERT_NEAR (out[(size_t) ch][i], expected, 1.0e-5f) << "time " << c.time << " channel " << ch << " sample " << i;
            }
        }
    }
}

TEST (EngineEffects, ReverbCrossfadesWithItsFullyWetOutput)
{
    // A mix of 1 compares the wet signal alone; 0.25 brings in the dry share as well.
    for (const auto mix : { 1.0f, 0.25f })
    {
        auto s = effectsOff();
        s[Setting::reverbEnabled] = 1.0f;
        s[Setting::reverbSize] = 0.6f;
        s[Setting::reverbDamp] = 0.3f;
        s[Setting::reverbMix] = mix;

        const auto input = noiseSignal (4096);
        const auto out = runChain (s, input);

        // The framework's reverb, fully wet, prepared the same way.
        juce::Reverb reverb;
        // The reverb glides to new parameters over a time that setSampleRate sets up, so the rate
        // comes first and the parameters last. Another order would change the first samples of the
        // reference.
        reverb.setSampleRate (fs);
        reverb.reset();
        juce::Reverb::Parameters parameters;
        parameters.roomSize = 0.6f;
        parameters.damping = 0.3f;
        // Wet only, so that the test can do the crossfade itself with the untouched input.
        parameters.wetLevel = 1.0f;
        parameters.dryLevel = 0.0f;
        parameters.width = 1.0f;
        parameters.freezeMode = 0.0f;
        reverb.setParameters (parameters);

        // processStereo overwrites its arguments; the input is kept for the dry part of the
        // comparison.
        auto left = input, right = input;

        // Whole blocks only: 4096 is eight times 512. A length that is no multiple of the block
        // size would run past the end of the vectors here.
        for (size_t start = 0; start < input.size(); start += blockSize)
            reverb.processStereo (left.data() + start, right.data() + start, blockSize);

        for (size_t i = 0; i < input.size(); ++i)
        {
            // At a mix of 0.25 this is 0.75 of the input plus 0.25 of the wet signal.
            ASSERT_NEAR (out[0][i], (1.0f - mix) * input[i] + mix * left[i], 1.0e-6f) << "mix " << mix << " sample " << i;
            ASSERT_NEAR (out[1][i], (1.0f - mix) * input[i] + mix * right[i], 1.0e-6f) << "mix " << mix << " sample " << i;
        }
    }
}

TEST (EngineEffects, ChorusAtNegligibleMixIsNotRun)
{
    const auto input = noiseSignal (2048);

    auto s = effectsOff();
    s[Setting::chorusEnabled] = 1.0f;
    s[Setting::chorusRate] = 2.0f;
    s[Setting::chorusDepth] = 0.8f;
    s[Setting::chorusMix] = 0.001f;
    // The comparison is exact: even a 0.1 % share of chorus would alter samples, so equality means
    // the stage was skipped.
    EXPECT_EQ (runChain (s, input)[0], input);

    s[Setting::chorusMix] = 0.5f;
    // The same settings with a real mix change the signal, so the equality above is not due to a
    // chorus that does nothing.
    EXPECT_NE (runChain (s, input)[0], input);
}

namespace
{
std::vector<float> renderNoteWithEffects (int numChannels, bool chorusAndReverb, int blockLength = blockSize)
{
    auto p = test::makePlainProcessor (fs, blockSize, numChannels);
    test::applySettings (*p, { { Setting::delayEnabled, 1.0f }, { Setting::delayTime, 0.05f }, { Setting::delayMix, 0.5f },
                               { Setting::delayFeedback, 0.5f }, { Setting::chorusEnabled, chorusAndReverb ? 1.0f : 0.0f },
                               { Setting::chorusMix, 0.5f }, { Setting::reverbEnabled, chorusAndReverb ? 1.0f : 0.0f },
                               { Setting::reverbMix, 0.5f } });

    std::vector<float> out;
    const auto midi = test::combine ({ test::noteOn (60, 100, 0), test::noteOff (60, 4000) });

    for (int done = 0; done < 24000; done += blockLength)
    {
        juce::MidiBuffer blockEvents;
        // Picks the events inside this block and makes their positions relative to it. With
        // 512-sample blocks the note-off at 4000 falls in the block starting at 3584 and moves to
        // 416.
        blockEvents.addEvents (midi, done, blockLength, -done);
        const auto buffer = test::processBlock (*p, blockLength, blockEvents, numChannels);
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockLength);
    }

    return out;
}
} // namespace

TEST (EngineEffects, MonoBusSkipsChorusAndReverbButRunsTheDelay)
{
    // The echo check below relies on timing: the release ends near sample 13600 (4000 + 9600), and
    // echoes follow every 2400 samples, so sound after 17000 can only come from the delay.
    const auto mono = renderNoteWithEffects (1, true);
    EXPECT_EQ (mono, renderNoteWithEffects (1, false));
    // In stereo the same switches do make a difference, which gives the mono equality its meaning.
    EXPECT_NE (renderNoteWithEffects (2, true), renderNoteWithEffects (2, false));

    // The echo sounds after the note has died away (release 0.2 s after sample 4000).
    EXPECT_GT (test::rms (mono, 17000, 24000), 1.0e-3);
}

// The short blocks are 500 long, not 512, because 500 divides 24000 evenly and is also a multiple
// of 4. Blocks of 512 would render 24064 samples, and vectors of unequal length can't be equal.
TEST (EngineEffects, BlockLongerThanPreparedSoundsLikeShortBlocks)
{
    // 3 blocks of 8000 samples against 512-sample preparation; 8000 is a multiple of the
    // filter's 4-sample coefficient refresh, so voices render identically.
    EXPECT_EQ (renderNoteWithEffects (2, true, 8000), renderNoteWithEffects (2, true, 500));
}
