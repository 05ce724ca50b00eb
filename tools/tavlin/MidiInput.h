#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace tavlin::cli
{

/** One note given on the command line. */
struct NoteSpec
{
    int note = 60;
    int velocity = 100;
    double start = 0.0;
    double length = 1.0;
};

/** Parses NOTE[:VELOCITY[:START_SECONDS[:LENGTH_SECONDS]]]. */
std::optional<NoteSpec> parseNoteSpec (const juce::String& text, juce::String& error);

/** Note-on and note-off events, time stamps in seconds, in time order. */
void notesToSequence (const std::vector<NoteSpec>& notes, juce::MidiMessageSequence& out);

/** Largest MIDI file read. */
constexpr size_t maxMidiFileBytes = 16 << 20;

/** Reads every track of a standard MIDI file held in memory into one sequence, time
    stamps in seconds, meta events left out. */
bool readMidiData (const juce::MemoryBlock& data, juce::MidiMessageSequence& out);

/** readMidiData on a regular file of at most maxMidiFileBytes. */
bool readMidiFile (const juce::File& file, juce::MidiMessageSequence& out, juce::String& error);

/** Time of the last event in seconds (0 for an empty sequence). */
double lastEventSeconds (const juce::MidiMessageSequence& events);

} // namespace tavlin::cli
