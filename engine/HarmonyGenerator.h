#pragma once

#include "engine/MidiEventList.h"

#include <array>

namespace tavlin
{

/** A fixed-size text the audio thread publishes and the editor reads: a sequence
    counter around the copy lets the reader detect and retry a torn read. */
class ChordNameFeed
{
public:
    static constexpr size_t capacity = 32;   // five names of at most 4 characters, spaces, terminator

    ChordNameFeed() { publish ("--"); }

    void publish (const char* text) noexcept;
    juce::String read() const;

private:
    std::atomic<uint32_t> sequence { 0 };
    std::array<std::atomic<char>, capacity> text {};
};

struct HarmonySettings
{
    int key = 0, scale = 0, notes = 3;
};

/** Turns each played key into a chord of scale notes, with reference counts so that a
    chord note shared by several held keys sounds once. */
class HarmonyGenerator
{
public:
    static constexpr int maxChordNotes = 5;

    struct Chord
    {
        std::array<int, maxChordNotes> notes {};
        int size = 0;
    };

    /** The chord for one played note: the scale note at or above it, and the notes two,
        four, six and eight scale steps higher, cut off at the top of the MIDI range. */
    static Chord harmonyChord (int note, const HarmonySettings& settings) noexcept;

    /** Writes the note name of a MIDI note (sharp spelling, 60 = "C4") into out. */
    static void noteName (int note, char* out, size_t outSize) noexcept;

    /** Sets every chord slot empty, every count 0 and the chord name "--". */
    void reset() noexcept;

    /** Calls function (note) for every chord note the generator counts as sounding. */
    template <typename Function>
    void forEachSoundingNote (Function&& function) const
    {
        for (int note = 0; note < 128; ++note)
            if (soundingCount[(size_t) note] > 0)
                function (note);
    }

    /** Replaces note-ons and note-offs by those of their chords. */
    void expand (const MidiEventList& in, MidiEventList& out, const HarmonySettings& settings) noexcept;

    ChordNameFeed chordName;

private:
    void publishChordName (const Chord& chord) noexcept;
    void releaseChord (const MidiEvent& e, MidiEventList& out) noexcept;

    std::array<std::array<int, maxChordNotes>, 128> chordNotes {};
    std::array<int, 128> chordSize {};
    std::array<int, 128> soundingCount {};
};

} // namespace tavlin
