#include "TestHelpers.h"

#include <gtest/gtest.h>

using namespace tavlin;

namespace
{
constexpr double fs = 48000.0;

int countHeld (const TavlinAudioProcessor& p)
{
    int count = 0;

    for (const auto& v : p.getEngine().getVoices().voices)
        count += (v.active && v.held) ? 1 : 0;

    return count;
}
} // namespace

// Channel messages whose data bytes have bit 7 set (a MIDI file or a host can deliver them
// unmasked) are dropped where MIDI enters: none may index the 128-entry note tables.
TEST (EngineMidiInput, MessagesWithDataBytesAbove127AreDropped)
{
    struct Case { const char* what; juce::uint8 bytes[3]; };

    const Case cases[] = {
        { "note-on, note 200", { 0x90, 0xc8, 0x40 } },
        { "note-on, velocity 200", { 0x90, 0x40, 0xc8 } },
        { "note-off, note 188", { 0x80, 0xbc, 0x00 } },
        { "note-on at velocity 0, note 255", { 0x91, 0xff, 0x00 } },
        { "pedal, value 255", { 0xb0, 0x40, 0xff } },
        { "controller 192", { 0xb0, 0xc0, 0x7f } },
        { "pitch wheel", { 0xe0, 0x00, 0xc0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto p = test::makePlainProcessor (fs);
        auto midi = test::noteOn (60);
        midi.addEvent (c.bytes, 3, 10);
        test::processBlock (*p, 512, midi);

        const auto& voices = p->getEngine().getVoices().voices;
        EXPECT_EQ (countHeld (*p), 1);
        EXPECT_EQ (voices[0].note, 60);
        EXPECT_FLOAT_EQ (voices[0].velocity, 100.0f / 127.0f);
        EXPECT_EQ (p->getEngine().getBendOffset(), 0.0f);
        EXPECT_FALSE (p->getEngine().getBookkeeping().isPedalDown());
    }
}

// However many events a block brings, a note-off at its end still releases its note: the
// engine keeps only the messages it uses and takes the rest of the block in pieces when
// even those fill its event lists.
TEST (EngineMidiInput, NoteOffAfterThousandsOfEventsStillReleases)
{
    struct Case { const char* what; juce::MidiMessage filler; bool harmony, mono; };

    const Case cases[] = {
        { "ignored controllers", juce::MidiMessage::controllerEvent (1, 1, 64), false, false },
        { "pitch wheel", juce::MidiMessage::pitchWheel (1, 8192), false, false },
        { "pitch wheel, harmony", juce::MidiMessage::pitchWheel (1, 8192), true, false },
        { "keys released under the pedal, mono", juce::MidiMessage::noteOff (1, 61), false, true },
    };

    for (const auto& c : cases)
    {
        for (const auto blockSize : { 1, 64, 512, 4096 })
        {
            SCOPED_TRACE (std::string (c.what) + ", block size " + std::to_string (blockSize));
            auto p = test::makePlainProcessor (fs, blockSize);
            test::applySettings (*p, { { Setting::harmonyEnabled, c.harmony ? 1.0f : 0.0f },
                                       { Setting::monoMode, c.mono ? 1.0f : 0.0f } });

            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 0);

            for (int i = 0; i < 9000; ++i)
                midi.addEvent (c.filler, i * blockSize / 9000);

            midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 0), blockSize - 1);
            midi.addEvent (juce::MidiMessage::noteOff (1, 60), blockSize - 1);
            test::processBlock (*p, blockSize, midi);

            EXPECT_EQ (countHeld (*p), 0);
            test::render (*p, 24000, blockSize);
            EXPECT_EQ (p->getEngine().getVoices().countActive(), 0);
        }
    }
}
