#pragma once

// The MIDI of a benchmark's performance, block by block: the first chord is struck on the
// first sample; at every change the sounding chord is let go and the next struck, at the
// sample the change falls on.

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <limits>
#include <vector>

class ChordSchedule
{
public:
    /** chords: struck in turn, from the first (one chord is struck again at every change);
        changeEvery: samples between changes, 0 for a chord held throughout. */
    ChordSchedule (std::vector<std::vector<int>> chordsToPlay, int changeEvery)
        : chords (std::move (chordsToPlay)), period (changeEvery),
          nextChange (changeEvery > 0 ? changeEvery : std::numeric_limits<int64_t>::max())
    {
    }

    /** Replaces midi with the events of the next blockSize samples. */
    void fillNextBlock (juce::MidiBuffer& midi, int blockSize)
    {
        midi.clear();

        if (position == 0)
            addChord (midi, true, 0);

        for (; nextChange < position + blockSize; nextChange += period)
        {
            const auto offset = (int) (nextChange - position);
            addChord (midi, false, offset);
            sounding = (sounding + 1) % chords.size();
            addChord (midi, true, offset);
        }

        position += blockSize;
    }

private:
    void addChord (juce::MidiBuffer& midi, bool noteOn, int offset)
    {
        for (auto note : chords[sounding])
            midi.addEvent (noteOn ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 100)
                                  : juce::MidiMessage::noteOff (1, note),
                           offset);
    }

    std::vector<std::vector<int>> chords;
    size_t sounding = 0;
    int64_t period;
    int64_t nextChange;
    int64_t position = 0;
};
