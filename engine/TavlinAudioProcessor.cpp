/*
 * Joins the host to the synth engine, with one settings store between them that both sides write.
 * Setters store a value first and then post request bits; processBlock collects those bits, merges
 * in changed host parameters, hands the engine a snapshot and lets it render. Recomputations,
 * resets and mono switches asked for by a setter therefore wait for the next block instead of
 * running in the caller. Display readouts travel the other way, through the engine's feeds.
 */
#include "engine/TavlinAudioProcessor.h"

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
    // Looked up once here so that the block loop reads values through pointers instead of
    // searching by ID. An unknown ID gives null, which pullHostParameters skips.
    for (int i = 0; i < numHostParameters; ++i)
        rawParameters[(size_t) i] = parameters.getRawParameterValue (infoFor (settingAt (i)).id);

    // Settings go in before the updates, because setSettings recomputes nothing and applyUpdates
    // works from what the engine holds.
    engine.setSettings (settings.snapshot());
    engine.applyUpdates (updateEnvelopes | updateFilter | updateTuning | updateEffects | updateNoiseFilter);

    // The lists are built by now (factory, user scan, favourites): start on "Init".
    presets.selectFactoryPreset (0);
}

TavlinAudioProcessor::~TavlinAudioProcessor() = default;

bool TavlinAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    // An instrument takes no audio in, so a layout with an enabled main input is refused.
    if (! layout.getMainInputChannelSet().isDisabled())
        return false;

    const auto out = layout.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
}

juce::AudioProcessorEditor* TavlinAudioProcessor::createEditor()
{
    // The caller takes ownership of the returned editor.
    return new TavlinAudioProcessorEditor (*this);
}

//==============================================================================
void TavlinAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    engine.setSettings (settings.snapshot());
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

    // Taking and clearing in one step means a request posted after this point stays for the next
    // block.
    uint32_t updates = pendingRequests.exchange (0);
    pullHostParameters (updates);

    if (resetRequested.exchange (false))
        updates |= requestReset;

    performRequests (updates);
    engine.process (buffer, midi);
}

// Copies changed host values into settings and adds their recomputation bits to updates.
void TavlinAudioProcessor::pullHostParameters (uint32_t& updates) noexcept
{
    bool modelChanged = false;

    for (int i = 0; i < numHostParameters; ++i)
    {
        const auto* raw = rawParameters[(size_t) i];

        if (raw == nullptr)
            continue;

        const auto s = settingAt (i);
        const auto& info = infoFor (s);
        const auto value = clampForBlockPull (s, raw->load (std::memory_order_relaxed));
        const auto previous = settings.get (s);
        // The comparison is with the stored value, not the last one read, so tiny moves add up:
        // from 0, a step to 0.0000006 is ignored, but the next to 0.0000012 is taken.
        const auto changed = info.kind == SettingKind::floatValue ? std::abs (value - previous) > 0.000001f
                                                                   : value != previous;

        if (! changed)
            continue;

        settings.set (s, value);
        updates |= info.updates;
        modelChanged = modelChanged || s == Setting::filterModel;
    }

    // The ladder has only a low-pass mode: switching to it moves the engine to low-pass
    // without touching the host value.
    if (modelChanged && settings.get (Setting::filterModel) >= 1.0f && settings.get (Setting::filterMode) != 0.0f)
    {
        settings.set (Setting::filterMode, 0.0f);
        updates |= updateFilter;
    }
}

// Order matters here: settings first, then a full reset, then the mono switch, then the
// recomputations.
void TavlinAudioProcessor::performRequests (uint32_t updates) noexcept
{
    auto snapshot = settings.snapshot();
    auto monoNow = snapshot.isOn (Setting::monoMode);

    // Harmony always plays polyphonically.
    if (snapshot.isOn (Setting::harmonyEnabled) && monoNow)
    {
        // The snapshot is already taken, so both the store and the copy must change; altering only
        // one would leave the engine and the settings disagreeing.
        settings.set (Setting::monoMode, 0.0f);
        snapshot[Setting::monoMode] = 0.0f;
        monoNow = false;
        updates |= requestMonoOffReset;
    }

    engine.setSettings (snapshot);

    if ((updates & requestReset) != 0)
        engine.resetEngine();

    // Leaving mono since the last block resets the engine even when mono was switched on again since.
    const auto leftMono = (updates & requestMonoOffReset) != 0 || (monoModeApplied && ! monoNow);

    // If mono was applied last block, then went off and on again, the two states match and only
    // the posted bit reveals it: the call is then made with leftMono and monoNow both true.
    if (leftMono || monoModeApplied != monoNow || (updates & requestMonoOn) != 0)
        engine.switchMonoMode (leftMono, monoNow);

    monoModeApplied = monoNow;
    engine.applyUpdates (updates);
}

//==============================================================================
void TavlinAudioProcessor::setSetting (Setting s, float value)
{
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

    // Without this the next pullHostParameters would find the old host value and write it back
    // over the new one.
    if (isHostParameter (s))
        notifyHost (s, clamped);

    postRequest (infoFor (s).updates);
}

void TavlinAudioProcessor::notifyHost (Setting s, float value)
{
    auto* parameter = parameters.getParameter (infoFor (s).id);

    if (parameter == nullptr)
        return;

    const auto normalised = normalisedValueFor (s, value);

    // Float settings are forwarded every time; other kinds only when the normalised value really
    // moves.
    if (infoFor (s).kind == SettingKind::floatValue || std::abs (parameter->getValue() - normalised) > 0.000001f)
        parameter->setValueNotifyingHost (normalised);
}

void TavlinAudioProcessor::setMonoMode (bool on)
{
    const auto wasOn = settings.isOn (Setting::monoMode);
    settings.set (Setting::monoMode, on ? 1.0f : 0.0f);
    // Off to off posts nothing, while on posts its request even if mono was already on.
    postRequest (wasOn && ! on ? requestMonoOffReset : (on ? requestMonoOn : 0u));
}

void TavlinAudioProcessor::setHarmonyEnabled (bool on)
{
    const auto wasOn = settings.isOn (Setting::harmonyEnabled);
    settings.set (Setting::harmonyEnabled, on ? 1.0f : 0.0f);

    // Only a real change from on to off takes the other branch, which asks for a full reset.
    if (on || ! wasOn)
    {
        if (on && settings.isOn (Setting::monoMode))
            setMonoMode (false);

        postRequest (updateHarmony);
    }
    else
    {
        postRequest (requestReset);
    }
}

//==============================================================================
float TavlinAudioProcessor::lfo1Phase() const noexcept
{
    // Radians become a fraction of a cycle, so pi gives 0.5.
    return (float) (engine.feeds.lfo1PhaseRadians.load (std::memory_order_relaxed) / twoPi);
}

float TavlinAudioProcessor::lfo2Phase() const noexcept
{
    return (float) (engine.feeds.lfo2PhaseRadians.load (std::memory_order_relaxed) / twoPi);
}

int TavlinAudioProcessor::readSpectrumSamples (float* destination) noexcept
{
    // With the spectrum off, destination is left untouched and 0 is returned.
    if (! settings.isOn (Setting::spectrumEnabled))
        return 0;

    return engine.feeds.spectrum.read (destination);
}

//==============================================================================
void TavlinAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    writePluginState (*this, presets.getCurrentPresetIndex(), destination);
}

void TavlinAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned length.
    presets.setCurrentPresetIndex (readPluginState (*this, data, (size_t) juce::jmax (0, sizeInBytes)));
}

} // namespace tavlin
