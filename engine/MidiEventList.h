#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <vector>

namespace tavlin
{

/** A short MIDI event as the engine sees it: up to three bytes and a sample position. */
struct MidiEvent
{
    int position = 0;
    uint8_t status = 0, data1 = 0, data2 = 0;

    int channel() const noexcept        { return (status & 0x0f) + 1; }
    bool isNoteOn() const noexcept      { return (status & 0xf0) == 0x90 && data2 > 0; }
    bool isNoteOff() const noexcept     { return (status & 0xf0) == 0x80 || ((status & 0xf0) == 0x90 && data2 == 0); }
    bool isController() const noexcept  { return (status & 0xf0) == 0xb0; }
    bool isPitchWheel() const noexcept  { return (status & 0xf0) == 0xe0; }
    bool isAllNotesOrSoundOff() const noexcept { return isController() && (data1 == 120 || data1 == 123); }

    static MidiEvent noteOn (int position, int channel, int note, int velocity) noexcept
    {
        return { position, (uint8_t) (0x90 | ((channel - 1) & 0x0f)), (uint8_t) note, (uint8_t) velocity };
    }

    static MidiEvent noteOff (int position, int channel, int note) noexcept
    {
        return { position, (uint8_t) (0x80 | ((channel - 1) & 0x0f)), (uint8_t) note, 0 };
    }
};

/** A list of MIDI events with storage reserved up front, so that the audio thread can
    fill it without allocating. Events beyond the capacity are dropped. */
class MidiEventList
{
public:
    explicit MidiEventList (size_t capacity) { events.reserve (capacity); }

    void clear() noexcept { events.clear(); }

    void add (const MidiEvent& e) noexcept
    {
        if (events.size() < events.capacity())
            events.push_back (e);
    }

    auto begin() const noexcept { return events.begin(); }
    auto end() const noexcept   { return events.end(); }
    size_t size() const noexcept { return events.size(); }
    const MidiEvent& operator[] (size_t i) const noexcept { return events[i]; }

private:
    std::vector<MidiEvent> events;
};

/** Reads the host's events into a list, each with its position kept inside the block. */
inline void readHostEvents (const juce::MidiBuffer& midi, int numSamples, MidiEventList& out) noexcept
{
    out.clear();

    for (const auto metadata : midi)
    {
        const auto* bytes = metadata.data;
        const auto size = metadata.numBytes;
        MidiEvent e;
        e.position = juce::jlimit (0, juce::jmax (0, numSamples), metadata.samplePosition);
        e.status = size > 0 ? bytes[0] : 0;
        e.data1 = size > 1 ? bytes[1] : 0;
        e.data2 = size > 2 ? bytes[2] : 0;
        out.add (e);
    }
}

} // namespace tavlin
