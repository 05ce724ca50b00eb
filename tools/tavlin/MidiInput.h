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

/** Reads every track of a standard MIDI file into one sequence, time stamps in seconds. */
bool readMidiFile (const juce::File& file, juce::MidiMessageSequence& out, juce::String& error);

/** Time of the last event in seconds (0 for an empty sequence). */
double lastEventSeconds (const juce::MidiMessageSequence& events);

} // namespace tavlin::cli
