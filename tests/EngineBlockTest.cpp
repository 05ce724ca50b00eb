/*
 * Sends single blocks through the processor and checks how it treats event positions, controllers,
 * reset requests, unusual buffers and a second preparation. Every test makes its own processor,
 * plays notes through the test helpers or processBlock, then reads the output samples, the
 * engine's voices or the feeds. Voices and pedal state live on from block to block, so the order
 * of the calls is part of what is tested.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavlin;

namespace
{
constexpr double fs = 48000.0;

bool anyVoiceActive (const TavlinAudioProcessor& p)
{
    return p.getEngine().getVoices().countActive() > 0;
}
} // namespace

TEST (EngineBlock, NoteOnSoundsFromItsSamplePosition)
{
    // First, second, a middle and the last sample of a 512-sample block; 511 leaves a single
    // sample in which the note can sound.
    for (const auto position : { 0, 1, 255, 511 })
    {
        auto p = test::makePlainProcessor (fs, 512);
        // Both oscillators need a wave that is not zero at its start. With one that begins at 0,
        // the check at the event's own sample would find silence although the note had begun on
        // time.
        test::applySettings (*p, { { Setting::waveType, 3.0f }, { Setting::osc2WaveType, 3.0f } });   // saw starts at -1
        const auto out = test::processBlock (*p, 512, test::noteOn (60, 100, position));

        for (int i = 0; i < position; ++i)
            ASSERT_EQ (out.getSample (0, i), 0.0f) << "position " << position << ", sample " << i;

        EXPECT_NE (out.getSample (0, position), 0.0f) << "position " << position;
    }
}

TEST (EngineBlock, EventBeyondTheBlockEndNeverWritesPastIt)
{
    auto p = test::makePlainProcessor (fs, 512);
    constexpr int numSamples = 256, guard = 64;
    constexpr float sentinel = 12345.0f;
    // The storage is 320 samples a channel, but the buffer made over it claims only 256. A write
    // past the block lands in the 64 guard samples and changes a sentinel instead of going
    // unnoticed.
    std::vector<float> left (numSamples + guard, sentinel), right (numSamples + guard, sentinel);
    float* channels[] = { left.data(), right.data() };
    juce::AudioBuffer<float> buffer (channels, 2, numSamples);

    // Position 400 lies beyond the 256-sample block and beyond the guard too, so rendering up to
    // the raw event position would overwrite the whole guard.
    auto midi = test::noteOn (60, 100, 400);
    p->processBlock (buffer, midi);

    for (int i = 0; i < numSamples; ++i)
        ASSERT_EQ (left[(size_t) i], 0.0f);

    for (int i = numSamples; i < numSamples + guard; ++i)
        ASSERT_EQ (left[(size_t) i], sentinel) << "sample " << i << " lies past the block";

    // The late note is played at the block end and sounds in the next block.
    EXPECT_TRUE (anyVoiceActive (*p));
    const auto next = test::render (*p, 512);
    EXPECT_GT (test::rms (next, 0, next.size()), 0.0);
}

TEST (EngineBlock, AllNotesOrSoundOffMidBlockSilencesFromThePreviousEvent)
{
    for (const auto controllerNumber : { 120, 123 })
    {
        auto p = test::makePlainProcessor (fs, 512);
        test::processBlock (*p, 512, test::noteOn (60));
        // Another 4800 samples (0.1 s) let the first note build up enough level for the 0.01
        // threshold below.
        test::render (*p, 4800);

        // The last event before the controller is the note-on at 100, so silence is expected from
        // sample 100, not from 300. Samples 0 to 99 still carry the first note, which shows that
        // only the stretch ending at the controller is emptied.
        const auto out = test::processBlock (*p, 512, test::combine ({ test::noteOn (64, 100, 100),
                                                                       test::controller (controllerNumber, 0, 300, 5) }));
        float before = 0.0f;

        for (int i = 0; i < 100; ++i)
            before = std::max (before, std::abs (out.getSample (0, i)));

        EXPECT_GT (before, 0.01f) << "controller " << controllerNumber;

        for (int i = 100; i < 512; ++i)
            ASSERT_EQ (out.getSample (0, i), 0.0f) << "controller " << controllerNumber << ", sample " << i;

        EXPECT_FALSE (anyVoiceActive (*p));
        // The published count must drop in the same block, not one block later.
        EXPECT_EQ (p->getFeeds().activeVoiceCount.load(), 0);
    }
}

TEST (EngineBlock, AllNotesOffEarlierInTheBlockKeepsLaterPedalState)
{
    // The controller resets the pedal at its own position; the pedal pressed after it in
    // the same block must still release the note it sustained.
    auto p = test::makePlainProcessor (fs, 512);
    test::processBlock (*p, 512, test::combine ({ test::controller (123, 0, 0), test::controller (64, 127, 10),
                                                  test::noteOn (60, 100, 20), test::noteOff (60, 30) }));
    // The note-off at 30 arrives with the pedal down since 10, so the voice stays held. If the
    // controller's reset were applied after the other events, the pedal would be forgotten here.
    ASSERT_TRUE (p->getEngine().getVoices().voices[0].held);

    test::processBlock (*p, 512, test::controller (64, 0));
    EXPECT_FALSE (p->getEngine().getVoices().voices[0].held) << "the sustained note is released at pedal up";
}

TEST (EngineBlock, TwoResetRequestsCauseOneReset)
{
    auto p = test::makePlainProcessor (fs, 512);
    test::processBlock (*p, 512, test::noteOn (60));
    p->requestEngineReset();
    p->requestEngineReset();

    // Both requests are pending when this block starts, and it has to serve them together.
    test::processBlock (*p, 512);
    EXPECT_FALSE (anyVoiceActive (*p));

    test::processBlock (*p, 512, test::noteOn (62));
    // A leftover request taken before the note-on of the previous block would do no visible harm;
    // this extra block gives one taken later the chance to wipe the sounding voice.
    test::processBlock (*p, 512);
    EXPECT_TRUE (anyVoiceActive (*p)) << "the second request must not reset a later block";
}

TEST (EngineBlock, PitchWheelBendsByTwoSemitones)
{
    struct Case { int wheel; double semitones; };

    // The wheel is centred on 8192, so its top value is one step short of the full range: (16383 -
    // 8192) / 8192 * 2 is about 1.9998 semitones, while 0 gives exactly -2.
    for (const auto c : { Case { 16383, 2.0 * 8191.0 / 8192.0 }, Case { 0, -2.0 }, Case { 8192, 0.0 } })
    {
        auto p = test::makePlainProcessor (fs, 512);
        // The wheel moves at sample 10, after the note has started, so the bend must reach a voice
        // that is already sounding.
        test::processBlock (*p, 512, test::combine ({ test::noteOn (69), test::pitchWheel (c.wheel, 10) }));

        EXPECT_FLOAT_EQ (p->getEngine().getBendOffset(), (float) c.semitones) << c.wheel;

        // Held voices follow the wheel at once.
        const auto expected = 440.0 * std::pow (2.0, c.semitones / 12.0) * 2.0 * juce::MathConstants<double>::pi / fs;
        // The increment is a phase step in radians per sample: note 69 unbent gives 440 * 2 pi /
        // 48000, about 0.0576. The tolerance is relative, one part in a million.
        EXPECT_NEAR (p->getEngine().getVoices().voices[0].osc1Increments[0], expected, 1.0e-6 * expected) << c.wheel;
    }
}

TEST (EngineBlock, ZeroChannelBufferStillRendersVoices)
{
    auto p = test::makePlainProcessor (fs, 512);
    test::processBlock (*p, 512, test::noteOn (60));
    const auto peak = p->getFeeds().outputPeakLeft.load();
    // Without a peak above zero, the later check that the peak is unchanged would prove nothing.
    ASSERT_GT (peak, 0.0f);

    juce::AudioBuffer<float> empty (0, 512);
    juce::MidiBuffer none;
    p->processBlock (empty, none);

    // With no channel to measure, the last peak stays in place instead of falling to 0, and the
    // note still counts as active.
    EXPECT_EQ (p->getFeeds().outputPeakLeft.load(), peak);
    EXPECT_EQ (p->getFeeds().activeVoiceCount.load(), 1);
}

// A new stream starts from silence: a note held or releasing when the host prepares again
// must neither sound on nor lend its envelope level to the next note's attack.
TEST (EngineBlock, PrepareLeavesEveryVoiceIdleWithItsEnvelopesAtZero)
{
    struct Case { bool released; double newRate; int newBlockSize; };

    // Held and releasing notes are each tried with the same format and with a changed one, going
    // up in rate with smaller blocks and down in rate with larger ones.
    for (const auto c : { Case { false, fs, 512 }, Case { true, fs, 512 }, Case { false, 96000.0, 64 },
                          Case { true, 44100.0, 4096 } })
    {
        auto p = test::makePlainProcessor (fs, 512);
        // The long times keep both envelopes running at the second prepare: the attack is near 0.5
        // after 48512 of its 96000 samples, and the 5 s release has had only one block.
        test::applySettings (*p, { { Setting::attack, 2.0f }, { Setting::release, 5.0f } });
        test::processBlock (*p, 512, test::noteOn (60));
        test::render (*p, 48000);   // half way up the attack

        if (c.released)
            test::processBlock (*p, 512, test::noteOff (60));

        p->prepareToPlay (c.newRate, c.newBlockSize);

        for (const auto& v : p->getEngine().getVoices().voices)
        {
            ASSERT_FALSE (v.active);
            ASSERT_FALSE (v.ampEnvelope.isActive() || v.filterEnvelope.isActive());
        }

        // 64 samples fit every block size prepared above, including the smallest.
        test::processBlock (*p, 64, test::noteOn (60));
        // This is a copy, so stepping it leaves the voice's own envelope where it was.
        auto envelope = p->getEngine().getVoices().voices[0].ampEnvelope;
        // The block took 64 attack steps and this call takes the 65th, each 1 / (2 * rate): at 48
        // kHz that is 65 / 96000, about 0.0007. A level kept from the old note would show as
        // roughly 0.5.
        EXPECT_NEAR (envelope.getNextSample(), 65.0 / (2.0 * c.newRate), 1.0e-6)
            << "the attack starts from 0; released " << c.released << " at " << c.newRate;
    }
}
