#pragma once

#include "engine/DisplayFeeds.h"
#include "engine/Drift.h"
#include "engine/EffectsChain.h"
#include "engine/HarmonyGenerator.h"
#include "engine/Lfo.h"
#include "engine/MidiBookkeeping.h"
#include "engine/NoiseSource.h"
#include "engine/OutputStage.h"
#include "engine/VoiceFilter.h"
#include "engine/VoiceManager.h"
#include "engine/VoicePath.h"

#include <optional>

namespace tavlin
{

/** The whole sound engine: voices, modulation, noise, harmony, effects, output stage
    and display feeds. It reads a snapshot of the settings taken at the start of each
    block; everything here runs on the audio thread except construction and prepare. */
class SynthEngine
{
public:
    SynthEngine();

    /** Gives the engine settings without recomputing anything (before prepare). */
    void setSettings (const SettingsSnapshot& newSettings) noexcept { settings = newSettings; }
    const SettingsSnapshot& getSettings() const noexcept { return settings; }

    /** Takes the settings for the coming block: performs a requested reset, then the mode
        switches and recomputations that the settings changed since the last block ask for. */
    void takeSettings (const SettingsSnapshot& next, bool resetRequested) noexcept;

    /** Starts a new stream at this rate; called while no block is processed. It chooses the
        voice path: the widest this processor runs, unless one was asked for. */
    void prepare (double sampleRate, int maximumBlockSize, int numOutputChannels);

    /** For reproducible renders (tests): the random generators (note-on phases, the random
        LFO, the noise) start from this seed at the next prepare instead of the clock. */
    void setRandomSeed (juce::int64 seed) noexcept { randomSeed = seed; }

    /** For comparing the paths (tests): the next prepare takes this one, if it runs here. */
    void requestVoicePath (VoicePath path) noexcept { requestedPath = path; }
    VoicePath getVoicePath() const noexcept { return voicePath; }

    void releaseResources() noexcept { effects.reset(); }

    /** Runs the recomputations named by EngineUpdate bits, once each. */
    void applyUpdates (uint32_t updates) noexcept;

    /** The full reset: every voice idle, note tables, pedal and effects cleared. */
    void resetEngine() noexcept;

    /** Renders one block: MIDI passes, sample-accurate segments, effects, meters. */
    void process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi) noexcept;

    juce::String chordName() const { return harmony.chordName.read(); }
    const ChordNameFeed& getChordNameFeed() const noexcept { return harmony.chordName; }

    DisplayFeeds feeds;

    /** Exposed for tests and the display code: read-only views of the engine state. */
    const VoiceManager& getVoices() const noexcept { return voiceManager; }
    float getBendOffset() const noexcept { return bendOffset; }
    double getSampleRate() const noexcept { return sampleRate; }
    const MidiBookkeeping& getBookkeeping() const noexcept { return bookkeeping; }
    const HarmonyGenerator& getHarmony() const noexcept { return harmony; }

private:
    /** The reset without the pedal, key and chord tables: voices, effects, peaks, mono stack. */
    void resetSound() noexcept;
    VoiceContext voiceContext() noexcept;
    int renderEvents (juce::AudioBuffer<float>& buffer, const MidiEventList& events, int position) noexcept;
    void dispatch (const MidiEvent& e) noexcept;
    void releaseHarmonyNotes() noexcept;
    void renderSegment (juce::AudioBuffer<float>& buffer, int start, int count) noexcept;
    void retune() noexcept;
    void measureOutput (juce::AudioBuffer<float>& buffer, int numSamples) noexcept;

    SettingsSnapshot settings = constructionDefaults();
    double sampleRate = 44100.0;

    int rawBend = 8192;
    float bendOffset = 0.0f;
    static constexpr float bendRangeSemitones = 2.0f;

    MidiBookkeeping bookkeeping;
    HarmonyGenerator harmony;
    VoiceManager voiceManager;
    UnisonTuning tuning;
    FilterBlockSettings filterSettings;
    Lfo lfo1, lfo2;
    Drift drift;
    NoiseSource noise;
    EffectsChain effects;
    OutputStage output;
    juce::Random random;   // note-on phases and the random LFO shape; audio thread only
    std::optional<juce::int64> randomSeed;
    std::optional<VoicePath> requestedPath;
    VoicePath voicePath = VoicePath::plain;

    // Each list holds everything the one before can give rise to, so only the first can
    // fill up, and the host's events are then taken in pieces. The pedal pass gives at most
    // two events per event (a key released under the pedal in mono mode: its stack removal,
    // later its note-off) and a note-off for each note sustained from before; the harmony
    // pass at most two chords per event (a key struck again lets go of its chord first).
    static constexpr size_t hostEventCapacity = 4096;
    static constexpr size_t pedalEventCapacity = 2 * hostEventCapacity + 128;
    MidiEventList hostEvents { hostEventCapacity };
    MidiEventList pedalFiltered { pedalEventCapacity };
    MidiEventList harmonised { pedalEventCapacity * 2 * HarmonyGenerator::maxChordNotes };
};

} // namespace tavlin
