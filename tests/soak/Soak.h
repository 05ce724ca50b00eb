#pragma once

#include "RandomPlayer.h"
#include "plugin/TavlinAudioProcessor.h"

#include <atomic>
#include <mutex>

namespace tavlin::soak
{

/** Plays the processor the way a busy session does, for as long as asked: random MIDI
    and automation on the audio thread (this one), at several sample rates and block
    sizes; preset loads, Inspire, setting and mode changes, automation from the editor
    and state saves and restores on a second thread. Every block is checked: finite
    and bounded output, no subnormal or non-finite value left in the voices; and after
    each phrase, once every key and the pedal are released, every voice must have ended
    within the release time (plus the amplitude smoother's short tail).

    Each phrase is followed by a release of everything, then a short quiet while nothing
    sounds. Nothing changes the envelope settings during a release (each change starts
    the releases over). The player strikes keys again, held or sustained, and lifts the
    pedal while holding keys, and the harmony settings (on, key, scale, chord size) change
    at any time: see RandomPlayer. Envelope settings change and states are restored while
    notes play and in the quiet, never during the release that is checked: a change of any
    envelope setting recomputes the release of releasing notes from the sustain level, so a
    note released during its attack with a low sustain rings on for up to release / sustain,
    far longer than its release. */
class Soak
{
public:
    struct Options
    {
        uint64_t seed = 1;
        bool oneThread = false;   // the second thread's actions between blocks instead: a seed replays exactly
        int traceBlocks = 0;      // on a fault, print what the last blocks received
    };

    explicit Soak (const Options& options);
    ~Soak();

    /** Runs for about the given wall-clock time; false at the first fault (printed). */
    bool run (double seconds);

    /** What was played and checked, for the log. */
    juce::String figures() const;

private:
    struct Format
    {
        double sampleRate;
        int maximumBlockSize;
        int numChannels;
    };

    Format chooseFormat();
    void prepare (const Format& format);
    bool playPhrase();
    bool restUntilSilent();
    bool stayQuiet();
    bool renderBlock (int numSamples);
    int nextBlockSize();
    void automateOnAudioThread();
    float releaseNowInEffect();
    bool fail (const juce::String& what);

    void hostThreadLoop();
    void performHostAction (std::mt19937_64& random);
    void trace (const juce::String& line);

    // What may change in each phase of the session.
    enum class Phase { playing, releasing, quiet };
    void enter (Phase next);
    static bool mayChangeEnvelopes (Phase p) noexcept { return p != Phase::releasing; }

    juce::File folder;
    TavlinAudioProcessor processor;
    Options options;
    std::mt19937_64 rng, hostRng;
    const uint64_t seed;
    RandomPlayer player { rng };
    juce::StringArray recent;   // the trace, guarded by hostAction

    Format format {};
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;

    // Between the two threads: phase changes and host actions take the lock, so that no
    // action straddles a change of phase.
    std::mutex hostAction;
    std::atomic<Phase> phase { Phase::playing };
    std::atomic<bool> stopHost { false };
    juce::MemoryBlock savedState;

    struct Figures
    {
        double audioSeconds = 0.0, wallSeconds = 0.0;
        juce::int64 blocks = 0, formats = 0, monoFormats = 0, audioAutomation = 0;
        juce::int64 rests = 0, worstTailSamples = 0;
        double worstTailSeconds = 0.0;
        float peak = 0.0f;
        juce::StringArray sampleRates, blockSizes;
        std::atomic<juce::int64> presetLoads { 0 }, inspires { 0 }, settingChanges { 0 }, editorAutomation { 0 };
        std::atomic<juce::int64> stateSaves { 0 }, stateRestores { 0 };
    } tally;
};

} // namespace tavlin::soak
