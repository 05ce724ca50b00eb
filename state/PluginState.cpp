#include "state/PluginState.h"

#include <vector>

namespace tavlin
{
namespace
{
enum class FieldType { int32, float32, boolean, presetIndex };

struct StateField
{
    FieldType type;
    Setting setting;   // unused for the preset index
};

struct Fallback
{
    Setting setting;
    float value;
};

/** A run of fields read together. An optional section is read only when at least
    requiredBytes remain; otherwise its fallbacks are set instead. */
struct StateSection
{
    int requiredBytes;   // 0 for core fields, which are always read
    std::vector<StateField> fields;
    std::vector<Fallback> fallbacks;
};

constexpr auto I = FieldType::int32;
constexpr auto F = FieldType::float32;
constexpr auto B = FieldType::boolean;
using S = Setting;

const std::vector<StateSection>& stateLayout()
{
    static const std::vector<StateSection> layout {
        { 0, { { I, S::waveType }, { I, S::osc2WaveType }, { F, S::gain } }, {} },
        { 1, { { B, S::softClipEnabled } }, { { S::softClipEnabled, 0.0f } } },
        { 0, { { F, S::attack }, { F, S::decay }, { F, S::sustain }, { F, S::release },
               { F, S::cutoff }, { F, S::resonance }, { F, S::filterEnvAmount },
               { F, S::filterKeyTrack }, { F, S::filterDrive }, { B, S::filterBypass },
               { I, S::filterMode }, { I, S::filterModel }, { I, S::filterSlope },
               { F, S::oscMix }, { F, S::osc1Coarse }, { F, S::osc1Fine }, { F, S::osc2Coarse },
               { F, S::osc2Fine }, { F, S::glideTime }, { I, S::unisonVoices },
               { F, S::unisonSpread } }, {} },
        { 5, { { F, S::unisonPhaseWidth }, { B, S::unisonRandomPhaseEnabled } },
             { { S::unisonPhaseWidth, 0.0f }, { S::unisonRandomPhaseEnabled, 0.0f } } },
        { 0, { { F, S::whiteNoiseMix }, { F, S::pinkNoiseMix }, { F, S::noiseColor },
               { F, S::noiseFilterCutoff }, { F, S::velocityToAmp }, { F, S::velocityToFilter },
               { B, S::monoMode } }, {} },
        // The retrigger check counts the preset index after it, which is then read as core.
        { 5, { { B, S::monoRetriggerMode } }, { { S::monoRetriggerMode, 0.0f } } },
        { 0, { { FieldType::presetIndex, S::gain },
               { F, S::lfoRate }, { F, S::lfoDepth }, { I, S::lfoTarget }, { I, S::lfoWaveform },
               { F, S::lfo2Rate }, { F, S::lfo2Depth }, { I, S::lfo2Target }, { I, S::lfo2Waveform },
               { F, S::pulseWidth }, { B, S::pwmEnabled } }, {} },
        { 13, { { B, S::harmonyEnabled }, { I, S::harmonyKey }, { I, S::harmonyScale }, { I, S::harmonyNotes } },
              { { S::harmonyEnabled, 0.0f }, { S::harmonyKey, 0.0f }, { S::harmonyScale, 0.0f },
                { S::harmonyNotes, 3.0f } } },
        { 5, { { B, S::driftEnabled }, { F, S::driftAmount } },
             { { S::driftEnabled, 0.0f }, { S::driftAmount, 0.0f } } },
        // A missing effect group switches the effect off and keeps its other values.
        { 13, { { B, S::chorusEnabled }, { F, S::chorusRate }, { F, S::chorusDepth }, { F, S::chorusMix } },
              { { S::chorusEnabled, 0.0f } } },
        { 13, { { B, S::delayEnabled }, { F, S::delayTime }, { F, S::delayFeedback }, { F, S::delayMix } },
              { { S::delayEnabled, 0.0f } } },
        { 13, { { B, S::reverbEnabled }, { F, S::reverbSize }, { F, S::reverbDamp }, { F, S::reverbMix } },
              { { S::reverbEnabled, 0.0f } } },
        { 1, { { B, S::spectrumEnabled } }, { { S::spectrumEnabled, 1.0f } } },
    };

    return layout;
}
} // namespace

void writePluginState (const SoundSettingsAccess& processor, int currentPresetIndex,
                       juce::MemoryBlock& destination)
{
    destination.reset();
    juce::MemoryOutputStream out (destination, false);

    for (const auto& section : stateLayout())
    {
        for (const auto& field : section.fields)
        {
            const auto value = processor.getSetting (field.setting);

            switch (field.type)
            {
                case FieldType::int32:       out.writeInt ((int) value); break;
                case FieldType::float32:     out.writeFloat (value); break;
                case FieldType::boolean:     out.writeBool (value >= 0.5f); break;
                case FieldType::presetIndex: out.writeInt (currentPresetIndex); break;
            }
        }
    }

    out.flush();
    jassert (destination.getSize() == pluginStateSize);
}

int readPluginState (SoundSettingsAccess& processor, const void* data, size_t numBytes)
{
    // The stream never reads past numBytes: a value it cannot read whole comes back as
    // 0 (false for a switch). Every value then passes its setter's clamp, which also
    // turns a stored NaN or infinity into the setting's default.
    juce::MemoryInputStream in (data, data != nullptr ? numBytes : 0, false);
    int presetIndex = 0;

    for (const auto& section : stateLayout())
    {
        if (in.getNumBytesRemaining() < section.requiredBytes)
        {
            for (const auto& fallback : section.fallbacks)
                processor.setSetting (fallback.setting, fallback.value);

            continue;
        }

        for (const auto& field : section.fields)
        {
            switch (field.type)
            {
                case FieldType::int32:       processor.setSetting (field.setting, (float) in.readInt()); break;
                case FieldType::float32:     processor.setSetting (field.setting, in.readFloat()); break;
                case FieldType::boolean:     processor.setSetting (field.setting, in.readBool() ? 1.0f : 0.0f); break;
                case FieldType::presetIndex: presetIndex = in.readInt(); break;
            }
        }
    }

    return presetIndex;
}

} // namespace tavlin
