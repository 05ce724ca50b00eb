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

    /** Made by the pedal pass, never by the host: in mono mode a key released under the
        pedal leaves the held-note stack when the render pass reaches it, after the note-ons
        before it have pushed their notes. Its status byte is one no host event keeps. */
    static MidiEvent monoKeyUpUnderPedal (int position, int note) noexcept
    {
        return { position, monoKeyUpStatus, (uint8_t) note, 0 };
    }

    bool isMonoKeyUpUnderPedal() const noexcept { return status == monoKeyUpStatus; }

    /** Whether the engine acts on a message of these bytes: note-on, note-off, pitch wheel
        and controllers 64, 120 and 123, complete and with data bytes below 128 (other
        bytes would index past the engine's 128-entry tables). */
    static bool isUsedByEngine (const uint8_t* bytes, int numBytes) noexcept
    {
        if (numBytes < 3 || ((bytes[1] | bytes[2]) & 0x80) != 0)
            return false;

        switch (bytes[0] & 0xf0)
        {
            case 0x80: case 0x90: case 0xe0: return true;
            case 0xb0: return bytes[1] == 64 || bytes[1] == 120 || bytes[1] == 123;
            default:   return false;
        }
    }

private:
    static constexpr uint8_t monoKeyUpStatus = 0xf4;
};

/** A list of MIDI events with storage reserved up front, so that the audio thread can
    fill it without allocating. Callers keep within the capacity. */
class MidiEventList
{
public:
    explicit MidiEventList (size_t capacity) { events.reserve (capacity); }

    void clear() noexcept { events.clear(); }
    bool isFull() const noexcept { return events.size() == events.capacity(); }

    void add (const MidiEvent& e) noexcept
    {
        jassert (! isFull());

        if (! isFull())
            events.push_back (e);
    }

    auto begin() const noexcept { return events.begin(); }
    auto end() const noexcept   { return events.end(); }
    size_t size() const noexcept { return events.size(); }
    const MidiEvent& operator[] (size_t i) const noexcept { return events[i]; }

private:
    std::vector<MidiEvent> events;
};

/** Reads the host's events from `from` on into a list, keeping only those the engine uses,
    each with its position kept inside the block, until the list is full. Returns where it
    stopped: `to`, or the first used event that did not fit. */
inline juce::MidiBufferIterator readHostEvents (juce::MidiBufferIterator from, juce::MidiBufferIterator to,
                                                int numSamples, MidiEventList& out) noexcept
{
    out.clear();

    for (; from != to; ++from)
    {
        const auto metadata = *from;

        if (! MidiEvent::isUsedByEngine (metadata.data, metadata.numBytes))
            continue;

        if (out.isFull())
            break;

        const auto* bytes = metadata.data;
        out.add ({ juce::jlimit (0, juce::jmax (0, numSamples), metadata.samplePosition), bytes[0], bytes[1], bytes[2] });
    }

    return from;
}

} // namespace tavlin
