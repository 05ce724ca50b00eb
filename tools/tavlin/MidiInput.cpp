/*
 * Gathers MIDI events for a render from notes typed on the command line or from a MIDI file. Both
 * routes end in one sequence sorted by time with stamps in seconds, so later code need not know
 * where the events came from. File reading is split in two: readMidiFile limits and loads the
 * bytes, and readMidiData decodes them from memory.
 */
#include "MidiInput.h"

#include "CommandLine.h"
#include "state/FileAccess.h"

namespace tavlin::cli
{

std::optional<NoteSpec> parseNoteSpec (const juce::String& text, juce::String& error)
{
    // Empty fields are kept, so 60::1 fails on its velocity rather than shifting the start into
    // its place. Fields left off the end keep their defaults: 64:90:0.5 is note 64 at velocity 90,
    // from 0.5 seconds, lasting 1 second.
    const auto parts = juce::StringArray::fromTokens (text, ":", "");
    NoteSpec spec;

    const auto fail = [&] (const juce::String& why) -> std::optional<NoteSpec>
    {
        error = "--note " + text + ": " + why;
        return std::nullopt;
    };

    if (parts.size() < 1 || parts.size() > 4)
        return fail ("expected NOTE[:VELOCITY[:START_SECONDS[:LENGTH_SECONDS]]]");

    const auto note = parseInteger (parts[0]);

    if (! note || *note < 0 || *note > 127)
        return fail ("the note must be a whole number from 0 to 127");

    spec.note = (int) *note;

    if (parts.size() > 1)
    {
        const auto velocity = parseInteger (parts[1]);

        if (! velocity || *velocity < 0 || *velocity > 127)
            return fail ("the velocity must be a whole number from 0 to 127");

        spec.velocity = (int) *velocity;
    }

    if (parts.size() > 2)
    {
        const auto start = parseNumber (parts[2]);

        if (! start || *start < 0.0)
            return fail ("the start must be a number of seconds, 0 or more");

        spec.start = *start;
    }

    if (parts.size() > 3)
    {
        const auto length = parseNumber (parts[3]);

        if (! length || *length <= 0.0)
            return fail ("the length must be a positive number of seconds");

        spec.length = *length;
    }

    return spec;
}

void notesToSequence (const std::vector<NoteSpec>& notes, juce::MidiMessageSequence& out)
{
    out.clear();

    for (const auto& n : notes)
    {
        // The cast selects the overload that takes a velocity from 0 to 127 instead of the one
        // taking a fraction from 0 to 1.
        out.addEvent (juce::MidiMessage::noteOn (1, n.note, (juce::uint8) n.velocity).withTimeStamp (n.start));
        out.addEvent (juce::MidiMessage::noteOff (1, n.note).withTimeStamp (n.start + n.length));
    }

    out.sort();
}

bool readMidiData (const juce::MemoryBlock& data, juce::MidiMessageSequence& out)
{
    // The stream reads the block without copying it, so data has to outlive it.
    juce::MemoryInputStream stream (data, false);
    juce::MidiFile midi;

    if (! midi.readFrom (stream))
        return false;

    // The conversion needs the file's tempo events, so it has to run before the loop below drops
    // the meta events.
    midi.convertTimestampTicksToSeconds();
    out.clear();

    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* event : *midi.getTrack (t))
            if (! event->message.isMetaEvent())
                out.addEvent (event->message);

    out.sort();
    return true;
}

bool readMidiFile (const juce::File& file, juce::MidiMessageSequence& out, juce::String& error)
{
    juce::MemoryBlock data;

    // A file that cannot be loaded and one that cannot be decoded give the same message.
    if (readRegularFile (file, maxMidiFileBytes, data) && readMidiData (data, out))
        return true;

    error = "cannot read MIDI file " + file.getFullPathName();
    return false;
}

double lastEventSeconds (const juce::MidiMessageSequence& events)
{
    // The end time is that of the last event in the list, so the sequence has to be sorted
    // already.
    return events.getNumEvents() > 0 ? events.getEndTime() : 0.0;
}

} // namespace tavlin::cli
