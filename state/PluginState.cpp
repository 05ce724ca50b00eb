/*
 * Turns the whole sound into bytes for the host and back. One table of fields drives both
 * directions: the writer walks it and appends each value, and the reader walks it again and takes
 * the values in the same order, as nothing in the bytes says which field is which. Behind this
 * fixed-size record comes a preset part with its own tag and version. Reading checks the length
 * and that part first, and touches the settings only when both pass.
 */
#include "state/PluginState.h"

#include <cstring>
#include <vector>

namespace tavlin
{
namespace
{
// Decides a field's width in the record: a boolean takes one byte, the other three types take
// four.
enum class FieldType { int32, float32, boolean, presetIndex };

struct StateField
{
    FieldType type;
    Setting setting;   // unused for the preset index
};

constexpr auto I = FieldType::int32;
constexpr auto F = FieldType::float32;
constexpr auto B = FieldType::boolean;
using S = Setting;

// The record's fields in the order they are stored.
const std::vector<StateField>& recordLayout()
{
    // Moving, adding or retyping an entry shifts the values stored behind it, so states saved
    // before would read wrongly. The 12 booleans take 12 bytes and the 53 other fields 4 each: 12
    // + 212 = 224, which is pluginStateSize.
    static const std::vector<StateField> layout {
        { I, S::waveType }, { I, S::osc2WaveType }, { F, S::gain }, { B, S::softClipEnabled },
        { F, S::attack }, { F, S::decay }, { F, S::sustain }, { F, S::release },
        { F, S::cutoff }, { F, S::resonance }, { F, S::filterEnvAmount },
        { F, S::filterKeyTrack }, { F, S::filterDrive }, { B, S::filterBypass },
        { I, S::filterMode }, { I, S::filterModel }, { I, S::filterSlope },
        { F, S::oscMix }, { F, S::osc1Coarse }, { F, S::osc1Fine }, { F, S::osc2Coarse },
        { F, S::osc2Fine }, { F, S::glideTime }, { I, S::unisonVoices },
        { F, S::unisonSpread }, { F, S::unisonPhaseWidth }, { B, S::unisonRandomPhaseEnabled },
        { F, S::whiteNoiseMix }, { F, S::pinkNoiseMix }, { F, S::noiseColor },
        { F, S::noiseFilterCutoff }, { F, S::velocityToAmp }, { F, S::velocityToFilter },
        { B, S::monoMode }, { B, S::monoRetriggerMode }, { FieldType::presetIndex, S::gain },
        { F, S::lfoRate }, { F, S::lfoDepth }, { I, S::lfoTarget }, { I, S::lfoWaveform },
        { F, S::lfo2Rate }, { F, S::lfo2Depth }, { I, S::lfo2Target }, { I, S::lfo2Waveform },
        { F, S::pulseWidth }, { B, S::pwmEnabled },
        { B, S::harmonyEnabled }, { I, S::harmonyKey }, { I, S::harmonyScale }, { I, S::harmonyNotes },
        { B, S::driftEnabled }, { F, S::driftAmount },
        { B, S::chorusEnabled }, { F, S::chorusRate }, { F, S::chorusDepth }, { F, S::chorusMix },
        { B, S::delayEnabled }, { F, S::delayTime }, { F, S::delayFeedback }, { F, S::delayMix },
        { B, S::reverbEnabled }, { F, S::reverbSize }, { F, S::reverbDamp }, { F, S::reverbMix },
        { B, S::spectrumEnabled },
    };

    return layout;
}

//==============================================================================
// The preset part: a tag, a version, flags, then the name and the category, each as a
// 16-bit little-endian byte count and that many bytes of UTF-8. Nothing follows it.
constexpr char presetPartTag[4] = { 'T', 'v', 'P', 'N' };
constexpr uint8_t presetPartVersion = 1;
// One bit each, so both can be set: an edited factory preset stores 1 | 2 = 3.
constexpr uint8_t factoryFlag = 1, editedFlag = 2;
// The largest count 16 bits can hold. Cutting to 65535 / 4 = 16383 characters gives at most 65532
// bytes, which fits.
constexpr int maxTextBytes = 0xffff;

void writeText (juce::MemoryOutputStream& out, juce::String text)
{
    // Four bytes at most per character: a name too long to store is cut to fit.
    if (text.getNumBytesAsUTF8() > (size_t) maxTextBytes)
        text = text.substring (0, maxTextBytes / 4);

    out.writeShort ((short) (uint16_t) text.getNumBytesAsUTF8());
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void writePresetPart (juce::MemoryOutputStream& out, const StatePreset& preset)
{
    out.write (presetPartTag, sizeof (presetPartTag));
    out.writeByte ((char) presetPartVersion);
    out.writeByte ((char) ((preset.isFactory ? factoryFlag : 0) | (preset.edited ? editedFlag : 0)));
    writeText (out, preset.name);
    writeText (out, preset.category);
}

std::optional<juce::String> readText (juce::MemoryInputStream& in)
{
    if (in.getNumBytesRemaining() < 2)
        return {};

    // The unsigned cast keeps counts above 32767 positive: 40000 comes back from readShort as
    // -25536, which would slip past the length check below.
    const auto numBytes = (int) (uint16_t) in.readShort();

    if (in.getNumBytesRemaining() < numBytes)
        return {};

    // Taken before the skip, which moves the position past the text.
    const auto* start = static_cast<const char*> (in.getData()) + in.getPosition();
    in.skipNextBytes (numBytes);

    // A zero byte would end the string early, so text holding one is refused instead of shortened.
    // A count of 0 passes and gives an empty string.
    if (std::memchr (start, 0, (size_t) numBytes) != nullptr || ! juce::CharPointer_UTF8::isValidString (start, numBytes))
        return {};

    return juce::String::fromUTF8 (start, numBytes);
}

std::optional<StatePreset> readPresetPart (juce::MemoryInputStream& in)
{
    char tag[sizeof (presetPartTag)] {};

    // The order matters: the version byte is read only after the tag matched and at least two
    // bytes, version and flags, are left.
    if (in.read (tag, (int) sizeof (tag)) != (int) sizeof (tag) || std::memcmp (tag, presetPartTag, sizeof (tag)) != 0
        || in.getNumBytesRemaining() < 2 || (uint8_t) in.readByte() != presetPartVersion)
        return {};

    const auto flags = (uint8_t) in.readByte();
    auto name = readText (in);
    auto category = readText (in);

    // A flag bit other than the two known ones refuses the part: flags 5 leave 4 after the mask.
    // So do bytes left over behind the category. The shortest valid part has 4 + 1 + 1 + 2 + 2 =
    // 10 bytes.
    if ((flags & ~(factoryFlag | editedFlag)) != 0 || ! name || ! category || ! in.isExhausted())
        return {};

    return StatePreset { *name, *category, (flags & factoryFlag) != 0, (flags & editedFlag) != 0 };
}
} // namespace

bool StatePreset::operator== (const StatePreset& other) const noexcept
{
    return name == other.name && category == other.category && isFactory == other.isFactory && edited == other.edited;
}

void writePluginState (const SoundSettingsAccess& processor, int currentPresetIndex, const StatePreset& preset,
                       juce::MemoryBlock& destination)
{
    destination.reset();
    juce::MemoryOutputStream out (destination, false);

    for (const auto& field : recordLayout())
    {
        // For the preset index this fetches gain, which its case ignores.
        const auto value = processor.getSetting (field.setting);

        switch (field.type)
        {
            case FieldType::int32:       out.writeInt ((int) value); break;
            case FieldType::float32:     out.writeFloat (value); break;
            case FieldType::boolean:     out.writeBool (value >= 0.5f); break;
            case FieldType::presetIndex: out.writeInt (currentPresetIndex); break;
        }
    }

    // The reader splits the bytes at exactly this position, so a table change without a matching
    // pluginStateSize stops debug builds here.
    jassert (out.getPosition() == (juce::int64) pluginStateSize);
    writePresetPart (out, preset);
    out.flush();
}

RestoredState readPluginState (SoundSettingsAccess& processor, const void* data, size_t numBytes)
{
    RestoredState result;

    if (data == nullptr || numBytes < pluginStateSize)
    {
        result.refusal = "it is " + juce::String ((juce::int64) (data != nullptr ? numBytes : 0))
                         + " bytes, shorter than the " + juce::String ((int) pluginStateSize) + "-byte state record";
        return result;
    }

    // The part after the record is checked before any value changes.
    if (numBytes > pluginStateSize)
    {
        // Covers just the bytes behind the record. Input of exactly 224 bytes never gets here: its
        // preset stays empty and it still counts as restored.
        juce::MemoryInputStream tail (static_cast<const char*> (data) + pluginStateSize, numBytes - pluginStateSize, false);
        result.preset = readPresetPart (tail);

        if (! result.preset)
        {
            result.refusal = "the " + juce::String ((juce::int64) (numBytes - pluginStateSize))
                             + " bytes after the state record are not a preset name";
            return result;
        }
    }

    // Every value passes its setter's clamp, which also turns a stored NaN or infinity
    // into the setting's default.
    juce::MemoryInputStream in (data, pluginStateSize, false);

    for (const auto& field : recordLayout())
    {
        switch (field.type)
        {
            case FieldType::int32:       processor.setSetting (field.setting, (float) in.readInt()); break;
            case FieldType::float32:     processor.setSetting (field.setting, in.readFloat()); break;
            case FieldType::boolean:     processor.setSetting (field.setting, in.readBool() ? 1.0f : 0.0f); break;
            // Only handed to the caller; no preset is selected here.
            case FieldType::presetIndex: result.presetIndex = in.readInt(); break;
        }
    }

    return result;
}

} // namespace tavlin
