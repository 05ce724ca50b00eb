#include "engine/HarmonyGenerator.h"

#include <algorithm>
#include <cstring>

namespace tavlin
{

void ChordNameFeed::publish (const char* newText) noexcept
{
    sequence.fetch_add (1, std::memory_order_acq_rel);   // odd: writing

    // Release stores and acquire loads of the characters: a reader that sees any of the
    // new text also sees the odd count on its second look (no fence needed).
    size_t i = 0;
    for (; i + 1 < capacity && newText[i] != 0; ++i)
        text[i].store (newText[i], std::memory_order_release);

    text[i].store (0, std::memory_order_release);
    sequence.fetch_add (1, std::memory_order_release);   // even: stable
}

juce::String ChordNameFeed::read() const
{
    char copy[capacity];

    for (;;)
    {
        const auto before = sequence.load (std::memory_order_acquire);

        if ((before & 1u) == 0)
        {
            for (size_t i = 0; i < capacity; ++i)
                copy[i] = text[i].load (std::memory_order_acquire);

            if (sequence.load (std::memory_order_relaxed) == before)
                break;
        }

        std::this_thread::yield();
    }

    copy[capacity - 1] = 0;
    return juce::String (copy);
}

namespace
{
constexpr int scaleOffsets[7][7] = {
    { 0, 2, 4, 5, 7, 9, 11 },   // Major
    { 0, 2, 3, 5, 7, 8, 10 },   // Minor
    { 0, 2, 3, 5, 7, 9, 10 },   // Dorian
    { 0, 1, 3, 5, 7, 8, 10 },   // Phrygian
    { 0, 2, 4, 6, 7, 9, 11 },   // Lydian
    { 0, 2, 4, 5, 7, 9, 10 },   // Mixolydian
    { 0, 2, 4, 7, 9, 0, 0 },    // Pentatonic (five notes)
};

// Whether a MIDI note belongs to the scale; a scale value outside the table counts as major.
bool isScaleNote (int note, const HarmonySettings& settings) noexcept
{
    const auto scale = (settings.scale >= 0 && settings.scale <= 6) ? settings.scale : 0;
    const auto pitchClass = ((note - settings.key) % 12 + 12) % 12;
    const auto count = scale == 6 ? 5 : 7;

    for (int i = 0; i < count; ++i)
        if (scaleOffsets[scale][i] == pitchClass)
            return true;

    return false;
}
} // namespace

HarmonyGenerator::Chord HarmonyGenerator::harmonyChord (int note, const HarmonySettings& settings) noexcept
{
    std::array<int, 128> scaleNotes {};
    int numScaleNotes = 0;

    for (int m = 0; m < 128; ++m)
        if (isScaleNote (m, settings))
            scaleNotes[(size_t) numScaleNotes++] = m;

    Chord chord;
    const auto single = [&] { chord.notes[0] = std::clamp (note, 0, 127); chord.size = 1; return chord; };

    if (numScaleNotes == 0)
        return single();

    auto first = numScaleNotes - 1;

    for (int i = 0; i < numScaleNotes; ++i)
    {
        if (scaleNotes[(size_t) i] >= note)
        {
            first = i;
            break;
        }
    }

    const auto count = std::clamp (settings.notes, 1, maxChordNotes);

    for (int j = 0; j < count; ++j)
        if (first + 2 * j < numScaleNotes)
            chord.notes[(size_t) chord.size++] = scaleNotes[(size_t) (first + 2 * j)];

    return chord.size == 0 ? single() : chord;
}

void HarmonyGenerator::noteName (int note, char* out, size_t outSize) noexcept
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    std::snprintf (out, outSize, "%s%d", names[note % 12], note / 12 - 1);
}

void HarmonyGenerator::reset() noexcept
{
    for (auto& row : chordNotes)
        row.fill (-1);

    chordSize.fill (0);
    soundingCount.fill (0);
    chordName.publish ("--");
}

void HarmonyGenerator::publishChordName (const Chord& chord) noexcept
{
    char text[ChordNameFeed::capacity] = {};
    size_t length = 0;

    for (int i = 0; i < chord.size; ++i)
    {
        const auto h = chord.notes[(size_t) i];

        if (h < 0 || h > 127)
            continue;

        char name[8];
        noteName (h, name, sizeof (name));
        length += (size_t) std::snprintf (text + length, sizeof (text) - length, length == 0 ? "%s" : " %s", name);
    }

    chordName.publish (length == 0 ? "--" : text);
}

void HarmonyGenerator::expand (const MidiEventList& in, MidiEventList& out, const HarmonySettings& settings) noexcept
{
    out.clear();

    for (const auto& e : in)
    {
        if (e.isAllNotesOrSoundOff())
        {
            reset();
            out.add (e);
        }
        else if (e.isNoteOn())
        {
            const auto n = (size_t) e.data1;

            // A key struck again while its chord sounds (another channel, or a repeated
            // note-on) lets go of that chord first: one note-off must end it.
            if (chordSize[n] > 0)
                releaseChord (e, out);

            const auto chord = harmonyChord (e.data1, settings);
            publishChordName (chord);

            for (int i = 0; i < chord.size; ++i)
            {
                const auto h = chord.notes[(size_t) i];

                if (h < 0 || h > 127)
                    continue;

                if (chordSize[n] == maxChordNotes)
                    break;

                chordNotes[n][(size_t) chordSize[n]++] = h;

                if (soundingCount[(size_t) h] == 0)
                    out.add (MidiEvent::noteOn (e.position, e.channel(), h, e.data2));

                ++soundingCount[(size_t) h];
            }
        }
        else if (e.isNoteOff())
        {
            if (chordSize[(size_t) e.data1] > 0)
            {
                releaseChord (e, out);
            }
            else
            {
                // A key the generator does not know (struck before a reset): the note-offs
                // of its chord under the current settings.
                const auto chord = harmonyChord (e.data1, settings);

                for (int i = 0; i < chord.size; ++i)
                    if (chord.notes[(size_t) i] >= 0 && chord.notes[(size_t) i] <= 127)
                        out.add (MidiEvent::noteOff (e.position, e.channel(), chord.notes[(size_t) i]));
            }

            // A key held while harmony was switched on sounds its own note, which its chord
            // lacks when it is outside the scale. No chord holds such a note, so its
            // note-off ends only that.
            if (! isScaleNote (e.data1, settings))
                out.add (MidiEvent::noteOff (e.position, e.channel(), e.data1));
        }
        else
        {
            out.add (e);
        }
    }
}

// Takes the key's chord off the counts; a chord note no other held key shares ends.
void HarmonyGenerator::releaseChord (const MidiEvent& e, MidiEventList& out) noexcept
{
    const auto n = (size_t) e.data1;

    for (int i = 0; i < chordSize[n]; ++i)
    {
        auto& slot = chordNotes[n][(size_t) i];
        const auto h = slot;

        if (h >= 0 && h <= 127)
        {
            auto& count = soundingCount[(size_t) h];

            if (count > 0)
            {
                if (--count == 0)
                    out.add (MidiEvent::noteOff (e.position, e.channel(), h));
            }
            else
            {
                out.add (MidiEvent::noteOff (e.position, e.channel(), h));
            }
        }

        slot = -1;
    }

    chordSize[n] = 0;

    if (std::none_of (chordSize.begin(), chordSize.end(), [] (int size) { return size > 0; }))
        chordName.publish ("--");
}

} // namespace tavlin
