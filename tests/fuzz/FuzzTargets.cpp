/*
 * Turns raw bytes into saved states, presets, banks, favourites, MIDI files and programs of host
 * actions, and reports the first failed check as text. TargetSet owns one Harness and binds the
 * run functions here to it, so their inputs have to run one at a time. Runs that play sound go
 * through Harness::start first, which restores the default state, and then through render, which
 * checks the output and the engine after each block. Input that a parser refuses comes back as not
 * accepted and without a fault.
 */
#include "FuzzTargets.h"

#include "EngineHealth.h"
#include "MidiInput.h"
#include "state/PresetBankFile.h"
#include "state/XmlTreeFile.h"

#include <cstring>

namespace tavlin::fuzz
{
namespace
{
// Far above anything a sound can legitimately reach (gain 3, resonance, drive, 16
// voices), far below what a filter or feedback loop that blew up produces.
constexpr float outputBound = 1000.0f;

// MidiStreamProgram indexes both tables with an input byte modulo the table's length, so adding or
// moving an entry changes what an existing input does.
const double sampleRates[] = { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };
const int blockSizes[] = { 1, 7, 64, 256, 1024 };

// Some number tokens lie just outside what a type can hold: -1e39 is beyond float, 1e400 beyond
// double, and 2147483648 is one more than the largest 32-bit int.
const std::vector<std::string> xmlTokens = {
    "<", ">", "/>", "</", "=", "\"", "'", "&", ";", "&amp;", "&lt;", "&#x41;", "&#65;", "&#", "<!--", "-->",
    "<![CDATA[", "]]>", "<?xml version=\"1.0\"?>", "<!DOCTYPE", "<!ENTITY", "SYSTEM", "%", "<PRESET", "<PRESETBANK>",
    "</PRESETBANK>", "<PRESETFAVOURITES>", "<FAVOURITE id=\"", "name=\"", "base64:", "cutoff=\"", "unisonVoices=\"",
    "nan", "inf", "-1e39", "1e400", "2147483648", "<a>", "\xef\xbb\xbf", "\xff\xfe", "\xc3\xa4", "\xf0\x9f\x8e\xb9"
};

// Lengths are given because a piece may contain zero bytes; built from the literal alone, the
// string would end at the first zero.
const std::vector<std::string> midiTokens = {
    "MThd", "MTrk", std::string ("\x00\x00\x00\x06", 4), std::string ("\x00\x01\x00\x02\x01\xe0", 6),
    std::string ("\x90\x3c\x64", 3), std::string ("\x80\x3c\x00", 3), std::string ("\x90\xc8\x40", 3),
    std::string ("\xb0\x40\x7f", 3), std::string ("\xb0\x7b\x00", 3), std::string ("\xb0\x78\x00", 3),
    std::string ("\xe0\x7f\x7f", 3), std::string ("\xff\x51\x03\x07\xa1\x20", 6), std::string ("\xff\x2f\x00", 3),
    std::string ("\xf0\x05\x7e\x7f\x09\x01\xf7", 7), std::string ("\x81\x80\x80\x00", 4), std::string ("\xff\xff\xff\x7f", 4)
};

juce::String firstFault (std::initializer_list<juce::String> faults)
{
    // The checks in the caller's braces have all run, left to right, before this loop looks at
    // them. A failure in the first does not skip the second; it only hides its message.
    for (const auto& f : faults)
        if (f.isNotEmpty())
            return f;

    return {};
}
} // namespace

//==============================================================================
/** A processor with its presets folder in a temporary folder, reset to the same state
    before every input so that an input's outcome does not depend on the ones before. */
class Harness
{
public:
    Harness()
    {
        // Taken before an input can reach the processor, as start() goes back to this state each
        // time.
        processor.getStateInformation (defaultState);
    }

    ~Harness()
    {
        folder.deleteRecursively();
    }

    void start (double sampleRate, int blockSize)
    {
        // The state goes back before the stream is prepared, so prepareToPlay does not run with
        // settings the previous input left.
        processor.setStateInformation (defaultState.getData(), (int) defaultState.getSize());
        prepare (sampleRate, blockSize);
    }

    void prepare (double sampleRate, int blockSize)
    {
        rate = sampleRate;
        size = blockSize;
        // Sets what the processor's getSampleRate() and getBlockSize() return, which calling
        // prepareToPlay alone does not do.
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    /** Renders one block of the given MIDI (which is then cleared) and checks it. */
    juce::String render (juce::MidiBuffer& midi)
    {
        // The flags reuse memory that is large enough and do not clear it, so a block may go in
        // still holding earlier output.
        buffer.setSize (2, size, false, false, true);
        processor.processBlock (buffer, midi);
        midi.clear();
        return firstFault ({ health::checkOutput (buffer, size, outputBound),
                             health::checkEngineState (processor.getEngine()) });
    }

    /** A chord held, then released: what the current settings sound like. */
    juce::String playChord()
    {
        juce::MidiBuffer midi;

        for (const auto note : { 36, 60, 64, 67, 96 })
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

        auto fault = render (midi);

        // The first render cleared midi, so it now carries just the releases, halfway through the
        // second block (sample 128 of 256). The two blocks after that get no events and play what
        // is left of the sound.
        for (const auto note : { 36, 60, 64, 67, 96 })
            midi.addEvent (juce::MidiMessage::noteOff (1, note), size / 2);

        for (int block = 0; block < 3 && fault.isEmpty(); ++block)
            fault = render (midi);

        return fault;
    }

    juce::String applyAndPlay (const SoundPreset& preset)
    {
        start (48000.0, 256);
        processor.getPresets().applyPreset (preset);
        // Braced lists are evaluated in order, so the settings are checked as the preset left
        // them, before a note is played.
        return firstFault ({ health::checkSettings (processor), playChord() });
    }

    // Declared before the processor because members are built in that order and the processor is
    // given this folder.
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("tavlin-fuzz-" + juce::Uuid().toString(), {}, false) };
    TavlinAudioProcessor processor { folder };
    juce::MemoryBlock defaultState;
    juce::AudioBuffer<float> buffer;
    double rate = 48000.0;
    int size = 256;
};

bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept
{
    return a.getSize() == b.getSize() && (a.getSize() == 0 || std::memcmp (a.getData(), b.getData(), a.getSize()) == 0);
}

namespace
{
juce::MemoryBlock toBlock (const Bytes& data)
{
    return juce::MemoryBlock (data.data(), data.size());
}

Outcome runState (Harness& h, const Bytes& data)
{
    h.start (48000.0, 256);
    // This call returns nothing, so every input counts as accepted, even unreadable bytes. The
    // checks ask whether the processor can still save, hold its settings and play afterwards.
    h.processor.setStateInformation (data.data(), (int) data.size());

    juce::MemoryBlock saved;
    h.processor.getStateInformation (saved);

    if (saved.getSize() <= 224)
        return { true, "the saved state is " + juce::String ((int) saved.getSize()) + " bytes" };

    return { true, firstFault ({ health::checkSettings (h.processor), h.playChord() }) };
}

Outcome runPreset (Harness& h, const Bytes& data)
{
    const auto tree = parseTree (toBlock (data), presetElementType);
    return tree.isValid() ? Outcome { true, h.applyAndPlay (presetFromTree (tree)) } : Outcome {};
}

Outcome runBank (Harness& h, const Bytes& data)
{
    std::vector<SoundPreset> presets;

    if (! readBankTree (parseTree (toBlock (data), bankElementType), presets))
        return {};

    for (const auto& preset : presets)
        if (preset.isFactory)
            return { true, "a bank preset reads as a factory preset" };

    // However long the bank, two presets are played, each from the default state; a bank of one
    // plays it twice. front() and back() need a non-empty list, so this relies on readBankTree
    // refusing a bank without presets.
    return { true, firstFault ({ h.applyAndPlay (presets.front()), h.applyAndPlay (presets.back()) }) };
}

Outcome runFavourites (Harness&, const Bytes& data)
{
    const auto tree = parseTree (toBlock (data), PresetFavourites::rootType);
    const auto keys = PresetFavourites::keysFrom (tree);

    // indexOf finds the first match, so with the keys a, b, a the third gives 0 instead of 2 and
    // counts as repeated.
    for (int i = 0; i < keys.size(); ++i)
        if (keys[i].isEmpty() || keys[i] != keys[i].trim() || keys.indexOf (keys[i]) != i)
            return { true, "favourite key " + keys[i].quoted() + " is blank, untrimmed or repeated" };

    return { tree.isValid(), {} };
}

/** A MIDI file's events, as the command-line renderer reads them, played into the
    processor at their sample positions (squeezed into 24 blocks when longer). */
Outcome runMidiFile (Harness& h, const Bytes& data)
{
    juce::MidiMessageSequence events;

    if (! cli::readMidiData (toBlock (data), events))
        return {};

    h.start (48000.0, 256);
    constexpr int numBlocks = 24;
    const auto window = numBlocks * h.size / h.rate;
    const auto end = events.getEndTime();
    // The window is 24 * 256 / 48000 = 0.128 seconds. A file ending at 12.8 seconds gets a scale
    // of 0.01, so its event at 5 seconds lands near sample 2400. Shorter files keep their timing.
    const auto scale = std::isfinite (end) && end > window ? window / end : 1.0;

    juce::MidiBuffer midi;
    int next = 0;

    for (int block = 0; block < numBlocks; ++block)
    {
        for (; next < events.getNumEvents(); ++next)
        {
            const auto& message = events.getEventPointer (next)->message;
            const auto time = std::isfinite (message.getTimeStamp()) ? message.getTimeStamp() * scale : 0.0;
            // The upper limit of 6143 puts an event at the very end, sample 6144, into the last
            // block instead of past it.
            const auto position = juce::jlimit (0, numBlocks * h.size - 1, (int) (time * h.rate));

            // next is kept across blocks, so this event is looked at again for the following one.
            // The subtraction below makes the position relative to the block: 2400 is sample 96 of
            // block 9, counting from 0.
            if (position >= (block + 1) * h.size)
                break;

            midi.addEvent (message, position - block * h.size);
        }

        if (const auto fault = h.render (midi); fault.isNotEmpty())
            return { true, fault };
    }

    return { true, {} };
}

/** Reads the input as a program of host actions between blocks: raw MIDI bytes at a
    position, bursts of notes, parameter automation, setting changes, preset loads,
    state round trips and new stream formats. */
class MidiStreamProgram
{
public:
    MidiStreamProgram (Harness& harness, const Bytes& input) : h (harness), data (input) {}

    Outcome run()
    {
        h.start (sampleRates[next() % std::size (sampleRates)], blockSizes[next() % std::size (blockSizes)]);
        juce::String fault;

        // Each pass reads at least one byte, so the input's length ends the loop even if nothing
        // is rendered. Only op 9 counts towards the 64 blocks.
        for (int blocks = 0; pos < data.size() && blocks < 64 && fault.isEmpty();)
        {
            const auto op = next();

            // Only the low four bits choose the action. 0 to 7 reach the default, so half of all
            // op bytes add a raw message of one to three bytes.
            switch (op & 0x0f)
            {
                case 8:  addRaw (1 + next() % 16); break;
                case 9:  fault = h.render (midi); ++blocks; break;
                case 10: automate(); break;
                case 11: burst(); break;
                case 12: h.processor.setSetting (settingAt (next() % numSettings), value()); break;
                case 13: h.processor.getPresets().selectFactoryPreset (next() % 121); break;
                case 14: roundTripState(); break;
                case 15: h.prepare (sampleRates[next() % std::size (sampleRates)], blockSizes[next() % std::size (blockSizes)]); break;
                default: addRaw (1 + (op & 0x0f) % 3); break;
            }
        }

        // Events added since the last render still wait in midi, so one more block plays them
        // before the final settings check.
        return { true, fault.isNotEmpty() ? fault : firstFault ({ h.render (midi), health::checkSettings (h.processor) }) };
    }

private:
    // Reading past the end gives 0, so an action cut off by the end of the input still runs, with
    // zeros for its missing arguments.
    uint8_t next() noexcept { return pos < data.size() ? data[pos++] : 0; }

    float value() noexcept
    {
        const auto v = next();
        // Apart from the two special bytes, values rise in steps of 1/8 from -4 (byte 0) through 0
        // (byte 32) to 27.625 (byte 253).
        return v == 255 ? std::numeric_limits<float>::quiet_NaN() : v == 254 ? 1.0e30f : (float) v / 8.0f - 4.0f;
    }

    void addRaw (int length)
    {
        // Sixteen is the longest length run() asks for, from 1 + next() % 16; a longer one would
        // need a larger array.
        uint8_t bytes[16] {};

        for (int i = 0; i < length; ++i)
            bytes[i] = next();

        // The scaling keeps the position inside the block: byte 255 gives sample 255 of 256, 6 of
        // 7 and 0 of 1.
        midi.addEvent (bytes, length, next() * h.size / 256);
    }

    void automate()
    {
        auto* parameter = h.processor.getParameters().getParameter (infoFor (settingAt (next() % numHostParameters)).id);
        const auto v = next();
        // Parameter values are normalised: bytes 0 to 253 spread over 0 to 1, while 254 goes above
        // the range.
        parameter->setValue (v == 255 ? std::numeric_limits<float>::quiet_NaN() : v == 254 ? 2.0f : (float) v / 253.0f);
    }

    void burst()
    {
        const auto base = next();
        const auto position = next() * h.size / 256;

        // 7 shares no factor with 128, so the 64 notes all differ: base 60 gives 60, 67, 74 and so
        // on, wrapping from 123 to 2. Velocity starts at 1 because a note-on with velocity 0
        // counts as a note-off.
        for (int i = 0; i < 64; ++i)
            midi.addEvent (juce::MidiMessage::noteOn (1 + i % 16, (base + i * 7) % 128, (juce::uint8) (1 + i)), position);
    }

    void roundTripState()
    {
        juce::MemoryBlock state;
        h.processor.getStateInformation (state);
        h.processor.setStateInformation (state.getData(), (int) state.getSize());
    }

    Harness& h;
    const Bytes& data;
    size_t pos = 0;
    juce::MidiBuffer midi;
};
} // namespace

//==============================================================================
TargetSet::TargetSet()
    : harness (std::make_unique<Harness>())
{
    auto& h = *harness;
    // The capture refers to the Harness object, not to the local name h, so the returned functions
    // still work after the constructor ends, for as long as the harness lives.
    const auto with = [&h] (Outcome (*run) (Harness&, const Bytes&))
    {
        return [&h, run] (const Bytes& data) { return run (h, data); };
    };

    targets = {
        { "state", {}, 512, with (runState) },
        { "preset", xmlTokens, 1 << 16, with (runPreset) },
        { "bank", xmlTokens, 1 << 16, with (runBank) },
        bankImportTarget(),
        { "favourites", xmlTokens, 1 << 16, with (runFavourites) },
        { "midifile", midiTokens, 1 << 16, with (runMidiFile) },
        { "midistream", midiTokens, 1 << 12,
          [&h] (const Bytes& data) { return MidiStreamProgram (h, data).run(); } },
        writerTarget(),
    };
}

// Defined here because unique_ptr needs the complete Harness type to delete it, and the header
// only declares the class.
TargetSet::~TargetSet() = default;

// The result points into the targets vector, so it must not outlive this TargetSet. An unknown
// name gives null.
const Target* TargetSet::find (const juce::String& name) const
{
    for (const auto& t : targets)
        if (name == t.name)
            return &t;

    return nullptr;
}

} // namespace tavlin::fuzz
