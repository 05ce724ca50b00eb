#pragma once

#include "editor/EditorModel.h"
#include "engine/SynthEngine.h"
#include "state/PresetLibrary.h"
#include "state/SettingsStore.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavlin
{

/** The plug-in's audio processor: owns the host parameters, the working copies of the
    sound settings and the sound engine, and wires them together. */
class TavlinAudioProcessor : public juce::AudioProcessor,
                             public EditorModel
{
public:
    /** Keeps its user presets in the user's application data folder. */
    TavlinAudioProcessor();

    /** Keeps its user presets and favourites in the given folder. */
    explicit TavlinAudioProcessor (const juce::File& presetsFolder);

    ~TavlinAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "TavlinV2"; }
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    /** The host's single program stands for the sound being played: it has the current
        preset's name. */
    const juce::String getProgramName (int) override { return presets.getCurrentPresetTitle(); }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** The setter of every sound setting: clamps (NaN and infinity give the default),
        stores the working copy and updates the host parameter, as one change; the engine
        recomputes what the new value needs when a block takes it. Safe to call from any
        thread but the audio thread. */
    void setSetting (Setting s, float value) override;
    float getSetting (Setting s) const noexcept override { return settings.get (s); }
    float getPlayedSetting (Setting s) const noexcept override;

    /** Restores a saved state, as setStateInformation does, and says why bytes that
        cannot be a state were refused (empty when restored). A refused state changes
        nothing: the sound and the current preset stay. */
    juce::String restoreState (const void* data, size_t numBytes);

    /** Asks the next audio block to reset the engine (panic, preset change). */
    void requestEngineReset() noexcept override { settings.requestReset(); }

    void beginSettingsChange() override { settings.beginChange(); }
    void endSettingsChange() override;

    juce::AudioProcessor& getAudioProcessor() noexcept override { return *this; }
    juce::AudioProcessorValueTreeState& getParameters() noexcept override { return parameters; }

    /** The factory and user presets, the favourites and the current preset. */
    PresetLibrary& getPresets() noexcept override { return presets; }
    const PresetLibrary& getPresets() const noexcept { return presets; }

    //==============================================================================
    // Display feeds, read by the editor.
    const DisplayFeeds& getFeeds() const noexcept override { return engine.feeds; }
    juce::String getChordName() const { return engine.chordName(); }
    const ChordNameFeed& getChordNameFeed() const noexcept override { return engine.getChordNameFeed(); }
    float lfo1Phase() const noexcept;
    float lfo2Phase() const noexcept;
    int readSpectrumSamples (float* destination) noexcept override;

    /** The engine, for tests and benchmarks: read-only, or to give it a random seed or a
        voice path before prepareToPlay. */
    const SynthEngine& getEngine() const noexcept { return engine; }
    SynthEngine& getEngine() noexcept { return engine; }

private:
    void takeBlockSettings() noexcept;
    void pullHostParameters() noexcept;
    void pullTurnedHostParameters();
    void moveHostParameter (Setting s, float value);
    void notifyHostOfMovedParameters();
    void setMonoMode (bool on);
    void setHarmonyEnabled (bool on);

    juce::AudioProcessorValueTreeState parameters;
    std::array<std::atomic<float>*, numHostParameters> rawParameters {};
    std::array<std::atomic<bool>, numHostParameters> hostNotificationPending {};
    SettingsStore settings;
    SynthEngine engine;
    PresetLibrary presets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlinAudioProcessor)
};

} // namespace tavlin
