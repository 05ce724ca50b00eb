#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <random>

namespace tavlin::soak
{

/** What a player does on its own: notes, pedal, wheel, the all-notes-off and
    all-sound-off controllers, and bursts of 64 notes in one block. It remembers the keys
    it holds so that it can let go of all of them.

    It plays the patterns that once left notes sounding for good, with or without
    harmony or mono: striking keys again that it released while the pedal is down,
    striking keys it holds again in a burst (on any channel, some several times), and
    lifting the pedal while holding keys. */
class RandomPlayer
{
public:
    explicit RandomPlayer (std::mt19937_64& random) : rng (random) {}

    struct Counts
    {
        juce::int64 noteOns = 0, noteOffs = 0, pedalMoves = 0, wheelMoves = 0, allOffs = 0, bursts = 0;
    };

    /** Random events for one block of numSamples. */
    void play (juce::MidiBuffer& midi, int numSamples);

    /** Every held key released and the pedal lifted, at the block's first sample. */
    void releaseEverything (juce::MidiBuffer& midi);

    /** Forgets held keys and the pedal, as the engine does on a reset. */
    void forget() noexcept;

    const Counts& counts() const noexcept { return tally; }

private:
    int below (int n) noexcept { return (int) (rng() % (uint64_t) n); }
    bool chance (double p) noexcept { return std::uniform_real_distribution<double> (0.0, 1.0) (rng) < p; }
    void noteOn (juce::MidiBuffer& midi, int note, int position);

    std::mt19937_64& rng;
    std::array<int, 128> heldChannel {};   // 0: key up, else the channel it went down on
    bool pedalDown = false;
    Counts tally;
};

} // namespace tavlin::soak
