/*
 * Fills a MIDI buffer with random playing, one block per call, and tracks which keys it has left
 * down and on which channel. A drawn note that is up is struck and one that is down is released,
 * so the same draw serves both. The held-key table that noteOn writes tells play and
 * releaseEverything where to address their note-offs; forget empties it without sending anything.
 */
#include "RandomPlayer.h"

namespace tavlin::soak
{

void RandomPlayer::noteOn (juce::MidiBuffer& midi, int note, int position)
{
    const auto channel = 1 + below (16);
    // Velocity starts at 1 because a note-on with velocity 0 counts as a note-off in MIDI.
    midi.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) (1 + below (127))), position);
    heldChannel[(size_t) note] = channel;
    ++tally.noteOns;
}

void RandomPlayer::play (juce::MidiBuffer& midi, int numSamples)
{
    // Positions only move forward, so the engine sees the events in the order the
    // player's own bookkeeping does.
    int cursor = 0;
    // Needs numSamples of at least 1, as below takes a remainder by what is left. With 16 samples
    // and the cursor at 10, below (6) adds 0 to 5, so 15 is the last position reached.
    const auto position = [this, numSamples, &cursor] { return cursor += below (numSamples - cursor); };

    for (auto n = below (4); n > 0; --n)
    {
        const auto note = below (128);

        if (heldChannel[(size_t) note] != 0)
        {
            midi.addEvent (juce::MidiMessage::noteOff (heldChannel[(size_t) note], note), position());
            heldChannel[(size_t) note] = 0;
            ++tally.noteOffs;
        }
        else
        {
            noteOn (midi, note, position());
        }
    }

    if (chance (0.05))
    {
        pedalDown = ! pedalDown;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, pedalDown ? 64 + below (64) : below (64)), position());
        ++tally.pedalMoves;
    }

    if (chance (0.1))
    {
        midi.addEvent (juce::MidiMessage::pitchWheel (1 + below (16), below (16384)), position());
        ++tally.wheelMoves;
    }

    if (chance (0.01))
    {
        const auto at = position();

        for (int i = 0; i < 64; ++i)
            noteOn (midi, below (128), at);

        ++tally.bursts;
    }

    if (chance (0.004))
    {
        midi.addEvent (juce::MidiMessage::controllerEvent (1 + below (16), chance (0.5) ? 120 : 123, 0), position());
        forget();
        ++tally.allOffs;
    }
}

void RandomPlayer::releaseEverything (juce::MidiBuffer& midi)
{
    for (int note = 0; note < 128; ++note)
    {
        if (heldChannel[(size_t) note] != 0)
        {
            midi.addEvent (juce::MidiMessage::noteOff (heldChannel[(size_t) note], note), 0);
            ++tally.noteOffs;
        }
    }

    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 0), 0);
    forget();
}

void RandomPlayer::forget() noexcept
{
    heldChannel.fill (0);
    pedalDown = false;
}

} // namespace tavlin::soak
