#pragma once

#include "engine/MidiEventList.h"

#include <array>

namespace tavlin
{

/** Notes held in mono mode, most recent last. */
class HeldNoteStack
{
public:
    void clear() noexcept { count = 0; }
    bool isEmpty() const noexcept { return count == 0; }
    int top() const noexcept { return notes[(size_t) count - 1]; }

    void remove (int note) noexcept
    {
        int kept = 0;

        for (int i = 0; i < count; ++i)
            if (notes[(size_t) i] != note)
                notes[(size_t) kept++] = notes[(size_t) i];

        count = kept;
    }

    void push (int note) noexcept
    {
        remove (note);

        if (count < (int) notes.size())
            notes[(size_t) count++] = note;
    }

private:
    std::array<int, 128> notes {};
    int count = 0;
};

/** Key, pedal and channel state per note, and the sustain-pedal pass every incoming
    event goes through first. */
class MidiBookkeeping
{
public:
    HeldNoteStack monoStack;

    /** Pedal up, every flag clear, every note channel 1 (and the mono stack empty). */
    void reset() noexcept
    {
        monoStack.clear();
        releaseAllKeys();
    }

    /** Filters the host events for the sustain pedal and controllers 120/123 into out. */
    void filterPedal (const MidiEventList& in, MidiEventList& out, bool monoMode) noexcept
    {
        out.clear();

        for (const auto& e : in)
        {
            if (e.isAllNotesOrSoundOff())
            {
                releaseAllKeys();
                out.add (e);
            }
            else if (e.isController() && e.data1 == 64)
            {
                const auto down = e.data2 >= 64;

                if (pedalDown && ! down)
                    releaseSustainedNotes (e.position, monoMode, out);

                pedalDown = down;
            }
            else if (e.isNoteOn())
            {
                keyDown[e.data1] = true;
                channel[e.data1] = e.channel();
                out.add (e);
            }
            else if (e.isNoteOff())
            {
                keyDown[e.data1] = false;
                channel[e.data1] = e.channel();

                if (pedalDown)
                {
                    sustained[e.data1] = true;

                    if (monoMode)
                        out.add (MidiEvent::monoKeyUpUnderPedal (e.position, e.data1));
                }
                else
                {
                    out.add (e);
                }
            }
            else
            {
                out.add (e);
            }
        }
    }

    bool isPedalDown() const noexcept { return pedalDown; }
    bool isKeyDown (int note) const noexcept { return keyDown[(size_t) note]; }
    bool isSustained (int note) const noexcept { return sustained[(size_t) note]; }

private:
    void releaseAllKeys() noexcept
    {
        pedalDown = false;
        sustained.fill (false);
        keyDown.fill (false);
        channel.fill (1);
    }

    // Each note whose key went up under the pedal ends. In mono mode, while a key is down,
    // the voice stays on the note it plays (a note-off would move it to the top of the
    // held-note stack) and ends with the last key. With harmony, a key's note-off ends only
    // the chord notes no held key's chord shares.
    void releaseSustainedNotes (int position, bool keepWhileKeysDown, MidiEventList& out) noexcept
    {
        bool anyKeyDown = false;

        for (auto k : keyDown)
            anyKeyDown = anyKeyDown || k;

        if (! (anyKeyDown && keepWhileKeysDown))
            for (int n = 0; n < 128; ++n)
                if (sustained[(size_t) n] && ! keyDown[(size_t) n])
                    out.add (MidiEvent::noteOff (position, channel[(size_t) n] == 0 ? 1 : channel[(size_t) n], n));

        sustained.fill (false);
    }

    bool pedalDown = false;
    std::array<bool, 128> sustained {};
    std::array<bool, 128> keyDown {};
    std::array<int, 128> channel {};
};

} // namespace tavlin
