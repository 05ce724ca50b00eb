/*
 * Checks that the processor's audio callback makes no heap allocation while notes, controllers and
 * settings change. Each test drives one processor through a series of blocks, and keys held in one
 * block carry over into the next, so the order of the blocks is part of the test. Setting changes
 * and the building of buffers and events happen between the counted sections; the count covers
 * processBlock alone.
 */
#include "AllocationCounter.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

using namespace tavlin;

namespace
{
class AudioThreadAllocation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without counting the result would be 0 whatever the callback did, so the tests would
        // pass without proving anything. The skip also leaves SetUp before the processor is made,
        // and the test body does not run.
        if (! test::allocationCountingAvailable)
            GTEST_SKIP() << "allocation counting is off in sanitizer builds";

        processor = test::makePlainProcessor (48000.0, preparedBlockSize);
        // The effects and the spectrum are switched on here so that the blocks of each test run
        // with them.
        test::applySettings (*processor, { { Setting::chorusEnabled, 1.0f }, { Setting::chorusMix, 0.5f },
                                           { Setting::delayEnabled, 1.0f }, { Setting::delayMix, 0.4f },
                                           { Setting::delayFeedback, 0.6f }, { Setting::reverbEnabled, 1.0f },
                                           { Setting::reverbMix, 0.3f }, { Setting::spectrumEnabled, 1.0f },
                                           { Setting::release, 0.5f } });
    }

    /** Runs one block and returns the number of allocations the callback made. */
    int countedBlock (int numSamples, const juce::MidiBuffer& events = {})
    {
        // The audio buffer and the copy of the events may take heap memory on this same thread, so
        // both are made before counting starts. The copy is needed because processBlock takes a
        // MIDI buffer it may change.
        juce::AudioBuffer<float> buffer (2, numSamples);
        auto midi = events;
        return test::allocationsDuring ([&] { processor->processBlock (buffer, midi); });
    }

    static juce::MidiBuffer chordBank (int firstNote, int count, bool on)
    {
        juce::MidiBuffer m;

        // Notes lie two semitones and seven samples apart: a bank of 20 from note 48 reaches note
        // 86 at sample 133, still inside a 256-sample block.
        for (int i = 0; i < count; ++i)
            m.addEvents (on ? test::noteOn (firstNote + 2 * i, 100, i * 7) : test::noteOff (firstNote + 2 * i, i * 7), 0, -1, 0);

        return m;
    }

    // The tests write this size as a literal 256, so a change here must be made there too if their
    // blocks are to fill the prepared size.
    static constexpr int preparedBlockSize = 256;
    std::unique_ptr<TavlinAudioProcessor> processor;
};
} // namespace

TEST_F (AudioThreadAllocation, PolyphonicPlayPedalAndWheel)
{
    EXPECT_EQ (countedBlock (256, chordBank (48, 20, true)), 0) << "note-ons with stealing";
    // The pedal goes down ahead of the note-offs, so the keys are released while it holds them.
    // Note 60 is released at sample 42 and struck again at 200 under the pedal.
    EXPECT_EQ (countedBlock (256, test::combine ({ test::controller (64, 127, 0), chordBank (48, 20, false),
                                                   test::noteOn (60, 90, 200) })), 0) << "pedal";
    EXPECT_EQ (countedBlock (256, test::controller (64, 0, 30)), 0) << "pedal up with generated note-offs";
    // 16383 and 0 are the two ends of the 14-bit wheel range.
    EXPECT_EQ (countedBlock (256, test::combine ({ test::pitchWheel (16383, 10), test::pitchWheel (0, 100) })), 0)
        << "pitch wheel";
    // Controller 120 (all sound off) falls between the two notes, and 123 (all notes off) arrives
    // while the second key is held.
    EXPECT_EQ (countedBlock (256, test::combine ({ test::noteOn (72, 100, 10), test::controller (120, 0, 50),
                                                   test::noteOn (74, 100, 60), test::controller (123, 0, 200) })), 0)
        << "controllers 120 and 123";

    // The request itself is not counted, only the block that follows it.
    processor->requestEngineReset();
    EXPECT_EQ (countedBlock (256, test::noteOn (60)), 0) << "requested reset";
}

TEST_F (AudioThreadAllocation, ModeSwitches)
{
    // Not checked: this block only leaves keys 60, 62, 64 and 66 held, so that the switch to mono
    // meets held notes.
    countedBlock (256, chordBank (60, 4, true));

    processor->setSetting (Setting::monoMode, 1.0f);
    EXPECT_EQ (countedBlock (256, test::combine ({ test::noteOn (62, 100, 10), test::noteOn (65, 100, 90),
                                                   test::noteOff (65, 150) })), 0) << "mono on";

    processor->setSetting (Setting::glideTime, 0.3f);
    processor->setSetting (Setting::monoRetriggerMode, 1.0f);
    EXPECT_EQ (countedBlock (256, test::noteOn (70, 100, 5)), 0) << "mono retrigger with glide";

    processor->setSetting (Setting::monoMode, 0.0f);
    EXPECT_EQ (countedBlock (256, test::noteOn (50)), 0) << "mono off";

    processor->setSetting (Setting::harmonyEnabled, 1.0f);
    test::applySettings (*processor, { { Setting::harmonyNotes, 5.0f }, { Setting::harmonyScale, 6.0f } });
    EXPECT_EQ (countedBlock (256, chordBank (40, 12, true)), 0) << "harmony with a bank of held chords";

    // The key changes while the twelve keys 40 to 62 are held; the block then releases the lower
    // six, which were struck under the earlier key.
    processor->setSetting (Setting::harmonyKey, 5.0f);
    EXPECT_EQ (countedBlock (256, test::combine ({ chordBank (40, 6, false), test::noteOn (100, 100, 120) })), 0)
        << "harmony key change";

    // Releases the other six keys, 52 to 62, after the scale and the number of notes have changed.
    // Note 127 is the top of the MIDI range, the limit for any note placed above a key.
    processor->setSetting (Setting::harmonyScale, 2.0f);
    processor->setSetting (Setting::harmonyNotes, 3.0f);
    EXPECT_EQ (countedBlock (256, test::combine ({ chordBank (52, 6, false), test::noteOn (127, 100, 3) })), 0)
        << "harmony scale and size change";

    processor->setSetting (Setting::monoMode, 1.0f);
    EXPECT_EQ (countedBlock (256, test::noteOn (64)), 0) << "mono requested while harmony is on";

    // Mono mode is still set from the step before, so this block runs with mono requested and
    // harmony no longer on.
    processor->setSetting (Setting::harmonyEnabled, 0.0f);
    EXPECT_EQ (countedBlock (256, test::noteOn (64)), 0) << "harmony off";
}

TEST_F (AudioThreadAllocation, EveryPathAndALongBlock)
{
    test::applySettings (*processor, { { Setting::unisonVoices, 8.0f }, { Setting::unisonSpread, 20.0f },
                                       { Setting::unisonRandomPhaseEnabled, 1.0f }, { Setting::unisonPhaseWidth, 1.0f },
                                       { Setting::driftEnabled, 1.0f }, { Setting::driftAmount, 1.0f },
                                       { Setting::lfoTarget, 15.0f }, { Setting::lfo2Target, 15.0f },
                                       { Setting::lfoDepth, 1.0f }, { Setting::lfo2Depth, 1.0f },
                                       { Setting::lfoWaveform, lfoRandom }, { Setting::lfoRate, 20.0f },
                                       { Setting::pwmEnabled, 1.0f }, { Setting::waveType, wavePulse },
                                       { Setting::whiteNoiseMix, 0.5f }, { Setting::pinkNoiseMix, 0.5f },
                                       { Setting::filterModel, 1.0f }, { Setting::filterDrive, 3.0f },
                                       { Setting::softClipEnabled, 1.0f }, { Setting::filterEnvAmount, 1.0f } });

    EXPECT_EQ (countedBlock (256, chordBank (50, 6, true)), 0) << "ladder, unison, every modulation";

    // The six keys from the block before are still held, so the filter model changes under
    // sounding notes, and the next block brings no events.
    processor->setSetting (Setting::filterModel, 0.0f);
    processor->setSetting (Setting::filterSlope, 1.0f);
    EXPECT_EQ (countedBlock (256), 0) << "state-variable filter";

    // 5 * 256 + 17 gives 1297 samples, deliberately no multiple of the prepared size; the note at
    // sample 900 lies well beyond the first 256.
    EXPECT_EQ (countedBlock (preparedBlockSize * 5 + 17, test::noteOn (80, 100, 900)), 0)
        << "a block longer than the prepared size";
    EXPECT_EQ (countedBlock (0), 0) << "an empty block";
}
