/*
 * Plays MIDI into a complete processor and then reads the engine's voice array, note bookkeeping
 * and feeds to pin down how notes get, keep and lose voices. Each test builds a fresh processor,
 * applies settings, sends events through processBlock, render or perform, and looks at the state
 * those blocks leave behind. Time passes only while blocks are processed, so sample counts decide
 * which envelope stage a voice has reached. The tests cover polyphonic allocation and stealing,
 * the sustain pedal, mono glide and retrigger, and the resets caused by mode changes.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavlin;

namespace
{
// Sample counts below are based on this rate: 4800 samples are 0.1 s.
constexpr double fs = 48000.0;

double frequencyOf (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

// Returns the engine's live voice, not a snapshot. Tests that keep the reference see the state
// left by later blocks without asking again, as long as the processor exists.
const Voice& voice (const TavlinAudioProcessor& p, int index)
{
    return p.getEngine().getVoices().voices[(size_t) index];
}

// Counts only voices that still sound. With held false it finds voices in their release, so a
// voice whose release has ended is in neither count.
int countVoicesPlaying (const TavlinAudioProcessor& p, int note, bool held)
{
    int count = 0;

    for (const auto& v : p.getEngine().getVoices().voices)
        count += (v.active && v.note == note && v.held == held) ? 1 : 0;

    return count;
}

// The two ends of the controller range, so the tests do not depend on where the engine puts the
// threshold between up and down.
constexpr int pedalDown = 127, pedalUp = 0;
} // namespace

TEST (EngineVoices, SeventeenthNoteIsDroppedAndReplayTakesTheQuietestReleasedVoice)
{
    // The long release keeps both released voices sounding until the new note arrives. Voice 10
    // has then been released for 6304 samples at most, about 0.13 s of the 3 s.
    auto p = test::makePlainProcessor (fs);
    test::applySettings (*p, { { Setting::sustain, 1.0f }, { Setting::release, 3.0f } });

    juce::MidiBuffer chord;
    // Seventeen notes at the same sample, one more than there are voices: 40 to 55 fill voices 0
    // to 15 and 56 finds none free.
    for (int note = 40; note <= 56; ++note)
        chord.addEvents (test::noteOn (note), 0, -1, 0);

    test::processBlock (*p, 512, chord);

    for (int i = 0; i < numVoices; ++i)
    {
        EXPECT_TRUE (voice (*p, i).active && voice (*p, i).held);
        EXPECT_EQ (voice (*p, i).note, 40 + i) << "free voices are taken in array order";
    }

    EXPECT_EQ (countVoicesPlaying (*p, 56, true), 0) << "the 17th note finds every voice held";
    // The feed reports the last note received, even though that note got no voice.
    EXPECT_EQ (p->getFeeds().lastNoteNumber.load(), 56);

    // Release the later voice first so that the quieter one is not the first in array order.
    test::render (*p, 2400);
    test::processBlock (*p, 512, test::noteOff (50));   // voice 10
    test::render (*p, 4800);
    test::processBlock (*p, 512, test::noteOff (43));   // voice 3
    test::render (*p, 480);

    // A precondition for the steal below: voice 10 has been fading for 4800 + 512 samples longer
    // than voice 3. Without a clear difference in level the result would not show which rule chose
    // the voice.
    ASSERT_LT (voice (*p, 10).smoothedAmplitude, voice (*p, 3).smoothedAmplitude);

    // A block of one sample, so that the gain read below has moved by exactly one step.
    test::processBlock (*p, 1, test::noteOn (70));

    EXPECT_EQ (voice (*p, 10).note, 70);
    EXPECT_TRUE (voice (*p, 10).held);
    EXPECT_EQ (voice (*p, 3).note, 43);
    EXPECT_FALSE (voice (*p, 3).held);
    // The stolen voice fades in again from zero gain: one step of 0.0008 toward 1.
    EXPECT_NEAR (voice (*p, 10).smoothedVoiceGain, 0.0008f, 1.0e-7f);
}

TEST (EngineVoices, DuplicateNoteOnsTakeSeparateVoicesAndOneNoteOffReleasesBoth)
{
    auto p = test::makePlainProcessor (fs);
    test::processBlock (*p, 512, test::combine ({ test::noteOn (60, 100, 0), test::noteOn (60, 100, 10) }));
    EXPECT_EQ (countVoicesPlaying (*p, 60, true), 2);

    // Both voices must still be in their release when this block ends, because the count for
    // released voices leaves out inactive ones.
    test::processBlock (*p, 512, test::noteOff (60));
    EXPECT_EQ (countVoicesPlaying (*p, 60, true), 0);
    EXPECT_EQ (countVoicesPlaying (*p, 60, false), 2);
}

TEST (EngineVoices, SustainPedalHoldsReleasedKeysUntilLifted)
{
    auto p = test::makePlainProcessor (fs);
    // The release outlasts the block in which the pedal is lifted, so the released voice can still
    // be counted at its end.
    test::applySettings (*p, { { Setting::release, 2.0f } });

    // All three events share a block, and their offsets give the order: pedal at 0, key down at
    // 10, key up at 200.
    test::processBlock (*p, 512, test::combine ({ test::controller (64, pedalDown, 0), test::noteOn (60, 100, 10),
                                                  test::noteOff (60, 200) }));
    EXPECT_EQ (countVoicesPlaying (*p, 60, true), 1) << "the pedal swallows the note-off";
    EXPECT_TRUE (p->getEngine().getBookkeeping().isSustained (60));

    test::processBlock (*p, 512, test::controller (64, pedalUp));
    EXPECT_EQ (countVoicesPlaying (*p, 60, true), 0);
    EXPECT_EQ (countVoicesPlaying (*p, 60, false), 1);
    EXPECT_FALSE (p->getEngine().getBookkeeping().isSustained (60));
}

TEST (EngineVoices, PedalUpKeepsAKeyThatWasPressedAgain)
{
    auto p = test::makePlainProcessor (fs);
    test::applySettings (*p, { { Setting::release, 2.0f } });

    test::processBlock (*p, 512, test::combine ({ test::controller (64, pedalDown, 0), test::noteOn (60, 100, 10),
                                                  test::noteOff (60, 100), test::noteOn (60, 100, 200) }));
    // The first voice still counts as held because its note-off at 100 was kept back by the pedal,
    // and the second press took a voice of its own.
    EXPECT_EQ (countVoicesPlaying (*p, 60, true), 2);

    test::processBlock (*p, 512, test::controller (64, pedalUp));
    EXPECT_EQ (countVoicesPlaying (*p, 60, true), 2) << "the key is down again, so no note-off is generated";

    // The real note-off now ends both voices, including the one whose own note-off the pedal had
    // kept back.
    test::processBlock (*p, 512, test::noteOff (60));
    EXPECT_EQ (countVoicesPlaying (*p, 60, true), 0);
}

TEST (EngineVoices, PedalUpWithAnotherKeyHeldReleasesSustainedNotesOnlyInPolyMode)
{
    // Pedal down, 60 held, 62 played and released under the pedal, pedal up with 60 still down.
    const auto sequence = test::combine ({ test::controller (64, pedalDown, 0), test::noteOn (60, 100, 10),
                                           test::noteOn (62, 100, 20), test::noteOff (62, 30),
                                           test::controller (64, pedalUp, 40) });

    {
        // Each scope plays the same sequence into its own processor, so the mode is the only
        // difference between them.
        auto p = test::makePlainProcessor (fs);
        test::processBlock (*p, 512, sequence);
        EXPECT_EQ (countVoicesPlaying (*p, 60, true), 1);
        EXPECT_EQ (countVoicesPlaying (*p, 62, true), 0) << "poly: pedal up releases the sustained note";
    }
    {
        auto p = test::makePlainProcessor (fs);
        p->setSetting (Setting::monoMode, 1.0f);
        test::processBlock (*p, 512, sequence);
        // A note-off for 62 would move the mono voice back to 60, the top of the held-note stack.
        EXPECT_EQ (voice (*p, 0).note, 62) << "mono with a key down: no note-offs at pedal up";
        EXPECT_TRUE (voice (*p, 0).held);
    }
}

TEST (EngineVoices, MonoLegatoGlidesBothWaysWithoutRestartingEnvelopes)
{
    auto p = test::makePlainProcessor (fs);
    // The short attack and decay add up to 0.053 s. The 10112 samples that follow, about 0.21 s,
    // therefore bring the voice to its sustain stage before the legato note arrives.
    test::applySettings (*p, { { Setting::monoMode, 1.0f }, { Setting::glideTime, 0.0f }, { Setting::attack, 0.003f },
                               { Setting::decay, 0.05f }, { Setting::sustain, 0.8f } });
    test::processBlock (*p, 512, test::noteOn (60));
    test::render (*p, 9600);

    const auto& v = voice (*p, 0);
    ASSERT_EQ (v.displayStage, stageSustain);
    EXPECT_DOUBLE_EQ (v.currentFrequency, frequencyOf (60)) << "without glide the pitch jumps";

    p->setSetting (Setting::glideTime, 0.5f);
    // The glide takes 1/(0.5 * 48000) = 1/24000 of the remaining distance off at each sample.
    // After 12000 samples about 0.6065 of the distance is left, which is close to exp (-0.5).
    const auto shrink = std::pow (1.0 - 1.0 / (0.5 * fs), 12000.0);

    test::processBlock (*p, 12000, test::noteOn (62));
    // The distance from 60 to 62 is about 32.04 Hz, of which 19.43 Hz remain, so the pitch should
    // have reached about 274.23 Hz.
    const auto up = frequencyOf (62) - (frequencyOf (62) - frequencyOf (60)) * shrink;
    EXPECT_NEAR (v.currentFrequency, up, 1.0e-6 * up);
    EXPECT_EQ (v.note, 62);
    EXPECT_EQ (v.displayStage, stageSustain) << "legato does not restart the envelopes";

    test::processBlock (*p, 12000, test::noteOff (62));
    // The way back starts from the pitch reached so far, not from note 62, because the first glide
    // was unfinished. The 12.61 Hz above note 60 shrink to about 7.65 Hz, giving about 269.27 Hz.
    const auto down = frequencyOf (60) + (up - frequencyOf (60)) * shrink;
    EXPECT_NEAR (v.currentFrequency, down, 1.0e-6 * down);
    EXPECT_EQ (v.note, 60);
    EXPECT_TRUE (v.held);
    EXPECT_EQ (v.displayStage, stageSustain) << "returning to the held note does not restart either";
    // Falling back to the held note 60 is not a new note-on, so the feed stays at 62.
    EXPECT_EQ (p->getFeeds().lastNoteNumber.load(), 62);
}

TEST (EngineVoices, MonoRetriggerRestartsEnvelopesFromTheirCurrentLevel)
{
    auto p = test::makePlainProcessor (fs);
    test::applySettings (*p, { { Setting::monoMode, 1.0f }, { Setting::monoRetriggerMode, 1.0f },
                               { Setting::attack, 0.1f }, { Setting::decay, 0.05f }, { Setting::sustain, 0.5f } });
    test::processBlock (*p, 512, test::noteOn (60));
    // Two seconds let the 0.1 s attack and 0.05 s decay finish and the smoothed level settle at
    // the sustain value.
    test::render (*p, 96000);

    const auto& v = voice (*p, 0);
    // A copy, unlike v, so it keeps the level from before the second note while v moves on.
    const auto levelBefore = v.smoothedAmplitude;
    ASSERT_NEAR (levelBefore, 0.5f, 0.01f);

    test::processBlock (*p, 16, test::noteOn (62));
    EXPECT_EQ (v.displayStage, stageAttack);

    // From zero the 0.1 s attack would pull the smoothed level far down within these samples.
    auto lowest = v.smoothedAmplitude, highest = v.smoothedAmplitude;
    // 150 blocks of 32 samples make 4800 samples, the length of the 0.1 s attack. The level can
    // only be read between blocks, so short blocks are needed to catch a dip.
    for (int block = 0; block < 150; ++block)
    {
        test::processBlock (*p, 32);
        lowest = std::min (lowest, v.smoothedAmplitude);
        highest = std::max (highest, v.smoothedAmplitude);
    }

    EXPECT_GT (lowest, levelBefore * 0.99f);
    EXPECT_GT (highest, levelBefore + 0.1f) << "the attack rises from the sustain level";
}

TEST (EngineVoices, MonoSwitchSilencesOtherVoicesAndLeavingItResets)
{
    auto p = test::makePlainProcessor (fs);
    test::processBlock (*p, 512, test::combine ({ test::noteOn (60), test::noteOn (64), test::noteOn (67) }));
    ASSERT_EQ (p->getEngine().getVoices().countActive(), 3);

    // The three notes sit in voices 0, 1 and 2. Mono plays on voice 0, so that one keeps sounding
    // while the others are silenced.
    p->setSetting (Setting::monoMode, 1.0f);
    test::processBlock (*p, 512);
    EXPECT_TRUE (voice (*p, 0).active);
    EXPECT_FALSE (voice (*p, 1).active);
    EXPECT_FALSE (voice (*p, 2).active);

    p->setSetting (Setting::monoMode, 0.0f);
    test::processBlock (*p, 512);
    EXPECT_EQ (p->getEngine().getVoices().countActive(), 0);

    // Leaving mono and entering it again before the next block still resets on the way.
    p->setSetting (Setting::monoMode, 1.0f);
    test::processBlock (*p, 512, test::noteOn (60));
    ASSERT_TRUE (voice (*p, 0).active);
    p->setSetting (Setting::monoMode, 0.0f);
    p->setSetting (Setting::monoMode, 1.0f);
    // The setting is 1 in the block before and in this one, so comparing the values seen by the
    // two blocks would miss the change. The silent voice shows that the short visit to poly mode
    // was still acted on.
    test::processBlock (*p, 512);
    EXPECT_FALSE (voice (*p, 0).active);
    EXPECT_EQ (p->getSetting (Setting::monoMode), 1.0f);
}

TEST (EngineVoices, HarmonyInMonoModeLeavesMonoOffAndEverythingSilent)
{
    auto p = test::makePlainProcessor (fs);
    p->setSetting (Setting::monoMode, 1.0f);
    test::processBlock (*p, 512, test::noteOn (60));
    ASSERT_TRUE (voice (*p, 0).active);

    p->setSetting (Setting::harmonyEnabled, 1.0f);
    test::processBlock (*p, 512);
    // The engine side writes the setting back: turning harmony on clears mono, and the next check
    // shows that the sounding voice is dropped as well.
    EXPECT_EQ (p->getSetting (Setting::monoMode), 0.0f);
    EXPECT_EQ (p->getEngine().getVoices().countActive(), 0);
    EXPECT_EQ (p->getFeeds().activeVoiceCount.load(), 0);

    // One key starts three voices, which mono mode could not do.
    test::processBlock (*p, 512, test::noteOn (60));
    EXPECT_EQ (p->getEngine().getVoices().countActive(), 3) << "harmony plays polyphonically";
}

// Mono with the pedal: a key pressed and released under the pedal leaves the held-note
// stack in event order, so nothing is left hanging, whichever block the events fall in.
TEST (EngineVoices, MonoKeyReleasedUnderThePedalEndsAtAnyBlockSize)
{
    using M = juce::MidiMessage;
    // Positions are samples on one time line that the three perform calls below play in turn: 0 to
    // 8192, 8192 to 24000 and 24000 to 48000.
    const std::vector<test::TimedMessage> phrase = {
        { 0, M::controllerEvent (1, 64, pedalDown) }, { 10, M::noteOn (1, 60, (juce::uint8) 100) },
        { 20, M::noteOn (1, 62, (juce::uint8) 100) }, { 30, M::noteOff (1, 62) },
        { 40, M::controllerEvent (1, 64, pedalUp) },  { 50, M::noteOff (1, 60) },
        // A later phrase must not fall back to 62.
        { 24000, M::noteOn (1, 64, (juce::uint8) 100) }, { 24100, M::noteOff (1, 64) },
    };

    // With a block size of 1 every event of the first phrase has a block of its own; from 64 up,
    // events 0 to 50 all share the first block.
    for (const auto blockSize : { 1, 64, 512, 4096 })
    {
        auto p = test::makePlainProcessor (fs, blockSize);
        p->setSetting (Setting::monoMode, 1.0f);

        test::perform (*p, phrase, 0, 8192, blockSize);
        // Only the key state is checked here, since the voice may still be fading. By sample
        // 24000, about half a second after the last note-off, it must have ended.
        EXPECT_FALSE (voice (*p, 0).held) << "block size " << blockSize;
        EXPECT_TRUE (p->getEngine().getBookkeeping().monoStack.isEmpty()) << "block size " << blockSize;

        test::perform (*p, phrase, 8192, 24000, blockSize);
        EXPECT_FALSE (voice (*p, 0).active) << "the release ended; block size " << blockSize;

        test::perform (*p, phrase, 24000, 48000, blockSize);
        EXPECT_FALSE (voice (*p, 0).active) << "the later note ended too; block size " << blockSize;
    }
}

// Mono phrases with the pedal that used to leave a note on the held-note stack, and so the
// voice held for good. Each ends with every key up and the pedal lifted: the voice must
// then end within the release time (plus the amplitude smoother's short tail), whichever
// blocks the events fall in.
TEST (EngineVoices, MonoVoiceEndsOnceTheKeysAndThePedalAreUp)
{
    using test::pressAt, test::liftAt, test::pedalAt;

    // The phrase must be in time order, because its last entry decides how long the test plays.
    struct Case { const char* name; bool retrigger; std::vector<test::TimedMessage> phrase; };

    // In the third case 60 is let go under the pedal while 62 and 64 stay down beyond the pedal
    // lift. If 60 stayed on the stack, the voice would fall back to it at 450 and no later event
    // would release it.
    const Case cases[] = {
        { "a key pressed and released at once under the pedal, pedal lifted while another key is held", false,
          { pressAt (0, 60), pedalAt (50, true), pressAt (100, 62), liftAt (101, 62), pedalAt (200, false),
            liftAt (300, 60) } },
        { "the same with retrigger", true,
          { pressAt (0, 60), pedalAt (50, true), pressAt (100, 62), liftAt (101, 62), pedalAt (200, false),
            liftAt (300, 60) } },
        { "pedal lifted while holding keys, the first pressed released first", false,
          { pedalAt (0, true), pressAt (100, 60), pressAt (150, 62), liftAt (200, 60), pressAt (250, 64),
            pedalAt (300, false), liftAt (400, 62), liftAt (450, 64) } },
    };

    constexpr float release = 0.2f;

    for (const auto& c : cases)
    {
        // At 64 the press at 100 and the lift at 101 share a block, at 1 they do not, and at 512
        // the whole phrase fits in one block.
        for (const auto blockSize : { 1, 64, 512 })
        {
            SCOPED_TRACE (std::string (c.name) + ", blocks of " + std::to_string (blockSize));
            auto p = test::makePlainProcessor (fs, blockSize);
            test::applySettings (*p, { { Setting::release, release }, { Setting::monoMode, 1.0f },
                                       { Setting::monoRetriggerMode, c.retrigger ? 1.0f : 0.0f } });

            // One sample past the last event, so that the event itself is played before the
            // release and tail time is counted.
            const auto end = c.phrase.back().position + 1;
            test::perform (*p, c.phrase, 0, end + test::releaseAndTailSamples (release, fs), blockSize);

            EXPECT_TRUE (p->getEngine().getBookkeeping().monoStack.isEmpty());
            EXPECT_EQ (p->getEngine().getVoices().countActive(), 0);
        }
    }
}
