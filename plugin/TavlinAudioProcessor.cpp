#include "plugin/TavlinAudioProcessor.h"

#include "editor/TavlinAudioProcessorEditor.h"

#include "state/ParameterLayout.h"
#include "state/PluginState.h"

namespace tavlin
{

TavlinAudioProcessor::TavlinAudioProcessor()
    : TavlinAudioProcessor (UserPresetStore::defaultFolder())
{
}

TavlinAudioProcessor::TavlinAudioProcessor (const juce::File& presetsFolder)
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "TavlinParameters", createParameterLayout()),
      presets (*this, presetsFolder)
{
    for (int i = 0; i < numHostParameters; ++i)
        rawParameters[(size_t) i] = parameters.getRawParameterValue (infoFor (settingAt (i)).id);

    engine.setSettings (settings.snapshot());
    engine.applyUpdates (updateEnvelopes | updateFilter | updateTuning | updateEffects | updateNoiseFilter);

    // The lists are built by now (factory, user scan, favourites): start on "Init".
    presets.selectFactoryPreset (0);
}

TavlinAudioProcessor::~TavlinAudioProcessor() = default;

bool TavlinAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    if (! layout.getMainInputChannelSet().isDisabled())
        return false;

    const auto out = layout.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
}

juce::AudioProcessorEditor* TavlinAudioProcessor::createEditor()
{
    return new TavlinAudioProcessorEditor (*this);
}

//==============================================================================
void TavlinAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    {
        const ScopedSettingsChange change (*this);   // one consistent set of values
        engine.setSettings (settings.snapshot());
    }

    engine.prepare (sampleRate, maximumBlockSize, getTotalNumOutputChannels());
}

void TavlinAudioProcessor::releaseResources()
{
    engine.releaseResources();
}

void TavlinAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;
    buffer.clear();

    takeBlockSettings();
    engine.process (buffer, midi);
}

// The block's settings are one snapshot of the store with the host parameters pulled in,
// taken while holding the store. While another thread is making a change the store is not
// available and the engine keeps the previous block's settings: a value and the
// recomputation it needs, or a whole preset, arrive in the same block.
void TavlinAudioProcessor::takeBlockSettings() noexcept
{
    if (! settings.tryHoldForBlock())
        return;

    pullHostParameters();
    auto snapshot = settings.snapshot();
    auto reset = settings.takeResetRequest();

    // Harmony always plays polyphonically; leaving mono resets the engine.
    if (snapshot.isOn (Setting::harmonyEnabled) && snapshot.isOn (Setting::monoMode))
    {
        settings.set (Setting::monoMode, 0.0f);
        snapshot[Setting::monoMode] = 0.0f;
        reset = true;
    }

    settings.releaseFromBlock();
    engine.takeSettings (snapshot, reset);
}

void TavlinAudioProcessor::pullHostParameters() noexcept
{
    bool modelChanged = false;

    for (int i = 0; i < numHostParameters; ++i)
    {
        const auto* raw = rawParameters[(size_t) i];

        if (raw == nullptr)
            continue;

        const auto s = settingAt (i);
        const auto value = clampForBlockPull (s, raw->load (std::memory_order_relaxed));
        const auto previous = settings.get (s);
        const auto changed = infoFor (s).kind == SettingKind::floatValue ? std::abs (value - previous) > 0.000001f
                                                                          : value != previous;

        if (! changed)
            continue;

        settings.set (s, value);
        modelChanged = modelChanged || s == Setting::filterModel;
    }

    // The ladder has only a low-pass mode: switching to it moves the engine to low-pass
    // without touching the host value.
    if (modelChanged && settings.get (Setting::filterModel) >= 1.0f && settings.get (Setting::filterMode) != 0.0f)
        settings.set (Setting::filterMode, 0.0f);
}

// The host parameters reach the working copies at each block. A host that is not
// processing (a suspended track, no audio device) still saves the knob just turned: a
// parameter that no longer matches its working copy is taken in. One that only rounds the
// working copy to its step (a preset's exact value) leaves it exact.
void TavlinAudioProcessor::pullTurnedHostParameters()
{
    for (int i = 0; i < numHostParameters; ++i)
    {
        const auto s = settingAt (i);
        auto* parameter = parameters.getParameter (infoFor (s).id);

        if (parameter == nullptr)
            continue;

        const auto current = parameter->convertFrom0to1 (parameter->getValue());
        const auto asParameter = parameter->convertFrom0to1 (parameter->convertTo0to1 (settings.get (s)));

        if (std::abs (current - asParameter) > 0.000001f)
            settings.set (s, clampForBlockPull (s, current));
    }
}

//==============================================================================
void TavlinAudioProcessor::setSetting (Setting s, float value)
{
    const ScopedSettingsChange change (*this);
    const auto clamped = clampForSetter (s, value);

    if (s == Setting::monoMode)
    {
        setMonoMode (clamped >= 0.5f);
        return;
    }

    if (s == Setting::harmonyEnabled)
    {
        setHarmonyEnabled (clamped >= 0.5f);
        return;
    }

    // The ladder has only a low-pass mode.
    if (s == Setting::filterModel && clamped >= 1.0f && settings.get (Setting::filterMode) != 0.0f)
        setSetting (Setting::filterMode, 0.0f);

    settings.set (s, clamped);

    if (isHostParameter (s))
        moveHostParameter (s, clamped);
}

// Inside a change the parameter and the raw value the blocks pull take the value at once,
// so a block and a saved record see it together with the working copy; the host and the
// editor hear of it when the whole change is made. They answer under the parameter's
// listener lock and may start a change of their own, so they must not be called while the
// change is held.
void TavlinAudioProcessor::moveHostParameter (Setting s, float value)
{
    auto* parameter = parameters.getParameter (infoFor (s).id);

    if (parameter == nullptr)
        return;

    const auto normalised = normalisedValueFor (s, value);

    if (infoFor (s).kind == SettingKind::floatValue || std::abs (parameter->getValue() - normalised) > 0.000001f)
    {
        parameter->setValue (normalised);

        if (auto* raw = rawParameters[(size_t) indexOf (s)])
            raw->store (parameter->convertFrom0to1 (normalised));

        hostNotificationPending[(size_t) indexOf (s)].store (true);
    }
}

void TavlinAudioProcessor::endSettingsChange()
{
    if (settings.endChange())
        notifyHostOfMovedParameters();
}

void TavlinAudioProcessor::notifyHostOfMovedParameters()
{
    for (int i = 0; i < numHostParameters; ++i)
        if (hostNotificationPending[(size_t) i].exchange (false))
            if (auto* parameter = parameters.getParameter (infoFor (settingAt (i)).id))
                parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

// Leaving mono resets the engine, also when mono is switched on again before the next
// block takes the change. Entering it is seen by the engine as the value changing.
void TavlinAudioProcessor::setMonoMode (bool on)
{
    if (settings.isOn (Setting::monoMode) && ! on)
        requestEngineReset();

    settings.set (Setting::monoMode, on ? 1.0f : 0.0f);
}

void TavlinAudioProcessor::setHarmonyEnabled (bool on)
{
    const auto wasOn = settings.isOn (Setting::harmonyEnabled);
    settings.set (Setting::harmonyEnabled, on ? 1.0f : 0.0f);

    if (on && settings.isOn (Setting::monoMode))
        setMonoMode (false);

    if (wasOn && ! on)
        requestEngineReset();
}

float TavlinAudioProcessor::getPlayedSetting (Setting s) const noexcept
{
    if (isHostParameter (s))
        if (const auto* raw = rawParameters[(size_t) indexOf (s)])
            return clampForBlockPull (s, raw->load (std::memory_order_relaxed));

    // Harmony always plays polyphonically.
    if (s == Setting::monoMode)
        return settings.isOn (Setting::monoMode) && ! settings.isOn (Setting::harmonyEnabled) ? 1.0f : 0.0f;

    return settings.get (s);
}

//==============================================================================
float TavlinAudioProcessor::lfo1Phase() const noexcept
{
    return cycleFraction (engine.feeds.lfo1PhaseRadians);
}

float TavlinAudioProcessor::lfo2Phase() const noexcept
{
    return cycleFraction (engine.feeds.lfo2PhaseRadians);
}

int TavlinAudioProcessor::readSpectrumSamples (float* destination) noexcept
{
    if (! settings.isOn (Setting::spectrumEnabled))
        return 0;

    return engine.feeds.spectrum.read (destination);
}

//==============================================================================
// Both run as one change, so the record holds the sound before or after any other change,
// and a restored sound reaches the audio thread whole.
void TavlinAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    const ScopedSettingsChange change (*this);

    pullTurnedHostParameters();
    writePluginState (*this, presets.getCurrentPresetIndex(), presets.getStatePreset(), destination);
}

void TavlinAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    restoreState (data, (size_t) juce::jmax (0, sizeInBytes));
}

juce::String TavlinAudioProcessor::restoreState (const void* data, size_t numBytes)
{
    const ScopedSettingsChange change (*this);
    const auto restored = readPluginState (*this, data, numBytes);

    if (restored.wasRestored())
        presets.restoreCurrentPreset (restored.preset, restored.presetIndex);

    return restored.refusal;
}

} // namespace tavlin
