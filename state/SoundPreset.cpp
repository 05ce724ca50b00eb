/*
 * Turns a complete sound into XML and back, and moves it between a SoundPreset record and the
 * processor. One table pairs settings with record members; comparing, saving, loading, applying
 * and capturing all loop over it, while name, category and factory flag are handled by hand.
 * Loading runs from file to tree to record, and unusable values fall back to the record's
 * defaults. Values travel to and from the processor as floats and are converted to the member's
 * type on the way back. Nothing here limits a value to its setting's range.
 */
#include "state/SoundPreset.h"

#include "state/XmlTreeFile.h"

#include <charconv>
#include <limits>
#include <cmath>
#include <optional>

namespace tavlin
{
namespace
{
// Attribute values come from files. Numbers are parsed here rather than by the framework's
// string conversion, whose digit accumulation overflows on absurdly long digit strings,
// and independently of the C locale. Like the framework, text without a number reads as 0;
// a number too large for a double gives nothing.
std::optional<double> numberFrom (const juce::var& value)
{
    // A tree built in memory by presetToTree holds real numbers and bools, which convert directly;
    // only string values go on to the parser.
    if (! value.isString())
        return (double) value;

    auto text = value.toString().trim();

    // std::from_chars accepts a leading minus but no plus, so "+3.5" would otherwise read as 0.
    if (text.startsWithChar ('+'))
        text = text.substring (1);

    // from_chars works on raw pointers into this copy, so it has to be a named local that outlives
    // the call.
    const auto utf8 = text.toStdString();
    double result = 0.0;
    // Parsing stops at the first character that cannot belong to the number, and the end pointer
    // is ignored, so "12 dB" gives 12. "inf" and "nan" parse as well, so a caller that needs a
    // finite number must test for it.
    const auto [end, error] = std::from_chars (utf8.data(), utf8.data() + utf8.size(), result);
    juce::ignoreUnused (end);

    if (error == std::errc::result_out_of_range)
        return std::nullopt;

    return error == std::errc() ? result : 0.0;
}

// "false" and "no" contain no number, so numberFrom turns them into 0 and the flag is off. The
// fallback is reached only when the number is out of range, as in "1e999". A non-zero number
// counts as on, so "0.3" is true here, although setPresetValue needs at least 0.5.
bool flagFrom (const juce::var& value, bool fallback)
{
    if (! value.isString())
        return (bool) value;

    const auto text = value.toString().trim();

    if (text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes"))
        return true;

    const auto number = numberFrom (value);
    return number ? *number != 0.0 : fallback;
}

/** A field's value from an attribute; the field's default where the text is no usable
    value (not a finite number, or an integer out of range). */
template <typename Value>
Value fieldFrom (const juce::var& property, Value fallback)
{
    if constexpr (std::is_same_v<Value, bool>)
    {
        return flagFrom (property, fallback);
    }
    else
    {
        const auto number = numberFrom (property);

        if (! number || ! std::isfinite (*number))
            return fallback;

        if constexpr (std::is_same_v<Value, float>)
        {
            const auto v = (float) *number;
            // A finite double can still be too large for a float: "1e39" passes the test above,
            // becomes infinite here and yields the fallback.
            return std::isfinite (v) ? v : fallback;
        }
        else
        {
            // The range is tested before the cast because converting an out-of-range double to an
            // integer is undefined. "3.9" gives 3, and "3000000000" gives the fallback for an int.
            const auto whole = std::trunc (*number);
            return whole >= (double) std::numeric_limits<Value>::min() && whole <= (double) std::numeric_limits<Value>::max()
                       ? (Value) whole
                       : fallback;
        }
    }
}

using P = SoundPreset;
using S = Setting;

// The row order is the order of saving and applying, and the member's declared type selects the
// variant alternative. Keep numPresetValueFields equal to the number of rows: too many fail to
// compile, but a missing one leaves a slot for gain with a null member pointer, which the loops
// would dereference.
const std::array<PresetField, numPresetValueFields> fields { {
    { S::waveType, &P::waveType },               { S::osc2WaveType, &P::osc2WaveType },
    { S::pulseWidth, &P::pulseWidth },           { S::pwmEnabled, &P::pwmEnabled },
    { S::gain, &P::gain },                       { S::softClipEnabled, &P::softClipEnabled },
    { S::attack, &P::attack },                   { S::decay, &P::decay },
    { S::sustain, &P::sustain },                 { S::release, &P::release },
    { S::velocityToAmp, &P::velocityToAmp },     { S::velocityToFilter, &P::velocityToFilter },
    { S::cutoff, &P::cutoff },                   { S::resonance, &P::resonance },
    { S::filterEnvAmount, &P::filterEnvAmount }, { S::filterKeyTrack, &P::filterKeyTrack },
    { S::filterDrive, &P::filterDrive },         { S::filterBypass, &P::filterBypass },
    { S::filterMode, &P::filterMode },           { S::filterModel, &P::filterModel },
    { S::filterSlope, &P::filterSlope },         { S::oscMix, &P::oscMix },
    { S::osc1Coarse, &P::osc1Coarse },           { S::osc1Fine, &P::osc1Fine },
    { S::osc2Coarse, &P::osc2Coarse },           { S::osc2Fine, &P::osc2Fine },
    { S::glideTime, &P::glideTime },             { S::whiteNoiseMix, &P::whiteNoiseMix },
    { S::pinkNoiseMix, &P::pinkNoiseMix },       { S::noiseColor, &P::noiseColor },
    { S::noiseFilterCutoff, &P::noiseFilterCutoff },
    { S::unisonSpread, &P::unisonSpread },       { S::unisonPhaseWidth, &P::unisonPhaseWidth },
    { S::unisonRandomPhaseEnabled, &P::unisonRandomPhaseEnabled },
    { S::unisonVoices, &P::unisonVoices },       { S::monoMode, &P::monoMode },
    { S::monoRetriggerMode, &P::monoRetriggerMode },
    { S::lfoRate, &P::lfoRate },                 { S::lfoDepth, &P::lfoDepth },
    { S::lfoTarget, &P::lfoTarget },             { S::lfoWaveform, &P::lfoWaveform },
    { S::lfo2Rate, &P::lfo2Rate },               { S::lfo2Depth, &P::lfo2Depth },
    { S::lfo2Target, &P::lfo2Target },           { S::lfo2Waveform, &P::lfo2Waveform },
    { S::driftEnabled, &P::driftEnabled },       { S::driftAmount, &P::driftAmount },
    { S::chorusEnabled, &P::chorusEnabled },     { S::chorusRate, &P::chorusRate },
    { S::chorusDepth, &P::chorusDepth },         { S::chorusMix, &P::chorusMix },
    { S::delayEnabled, &P::delayEnabled },       { S::delayTime, &P::delayTime },
    { S::delayFeedback, &P::delayFeedback },     { S::delayMix, &P::delayMix },
    { S::reverbEnabled, &P::reverbEnabled },     { S::reverbSize, &P::reverbSize },
    { S::reverbDamp, &P::reverbDamp },           { S::reverbMix, &P::reverbMix },
} };

// Returns nullptr for spectrumEnabled and the four harmony settings, which have no row; callers
// must check.
const PresetField* findField (Setting s) noexcept
{
    for (const auto& field : fields)
        if (field.setting == s)
            return &field;

    return nullptr;
}

// Whole numbers arrive as floats; keep them inside int range before converting.
int toInt (float value) noexcept
{
    // Casting NaN or an out-of-range float to int is undefined. The limit is 2.0e9 because the
    // largest int is not exactly representable as a float and would round up past the range.
    // Fractions are dropped, so 3.9 gives 3.
    return std::isfinite (value) ? (int) std::clamp (value, -2.0e9f, 2.0e9f) : 0;
}

const juce::Identifier nameProperty { "name" };
const juce::Identifier categoryProperty { "category" };
const juce::Identifier isFactoryProperty { "isFactory" };

juce::Identifier propertyFor (const PresetField& field)
{
    // The attribute name is the setting's id, so changing an id in the settings table stops
    // existing preset files from supplying that value.
    return infoFor (field.setting).id;
}
} // namespace

const juce::Identifier presetElementType { "PRESET" };

const std::array<PresetField, numPresetValueFields>& presetValueFields() noexcept
{
    return fields;
}

float presetValue (const SoundPreset& preset, const PresetField& field) noexcept
{
    return std::visit ([&preset] (auto member) { return (float) (preset.*member); }, field.member);
}

float presetValue (const SoundPreset& preset, Setting s) noexcept
{
    const auto* field = findField (s);
    // A setting without a row reads as 0, even spectrumEnabled, whose own default is on.
    return field != nullptr ? presetValue (preset, *field) : 0.0f;
}

void setPresetValue (SoundPreset& preset, const PresetField& field, float value) noexcept
{
    // get_if yields a pointer to the stored member pointer, hence the double star. Floats are
    // stored as given, NaN included; with int and float ruled out, only the bool alternative is
    // left for std::get.
    if (auto* m = std::get_if<float SoundPreset::*> (&field.member))
        preset.**m = value;
    else if (auto* i = std::get_if<int SoundPreset::*> (&field.member))
        preset.**i = toInt (value);
    else
        preset.*std::get<bool SoundPreset::*> (field.member) = value >= 0.5f;
}

void setPresetValue (SoundPreset& preset, Setting s, float value) noexcept
{
    if (const auto* field = findField (s))
        setPresetValue (preset, *field, value);
}

bool operator== (const SoundPreset& a, const SoundPreset& b) noexcept
{
    if (a.name != b.name || a.category != b.category || a.isFactory != b.isFactory)
        return false;

    // Floats are compared exactly, without tolerance, so a record holding NaN is not even equal to
    // itself.
    for (const auto& field : fields)
        if (std::visit ([&] (auto member) { return a.*member != b.*member; }, field.member))
            return false;

    return true;
}

//==============================================================================
juce::ValueTree presetToTree (const SoundPreset& preset)
{
    juce::ValueTree tree (presetElementType);
    tree.setProperty (nameProperty, preset.name, nullptr);
    tree.setProperty (categoryProperty, preset.category, nullptr);
    tree.setProperty (isFactoryProperty, preset.isFactory, nullptr);

    for (const auto& field : fields)
    {
        // Floats are widened to double, so they read back as the same float.
        const auto value = std::visit ([&preset] (auto member)
        {
            const auto v = preset.*member;

            // The local is const, so the test has to name const float; plain float would never
            // match.
            if constexpr (std::is_same_v<decltype (v), const float>)
                return juce::var ((double) v);
            else
                return juce::var (v);
        }, field.member);

        tree.setProperty (propertyFor (field), value, nullptr);
    }

    return tree;
}

SoundPreset presetFromTree (const juce::ValueTree& tree)
{
    // Kept apart from the record being filled, so a fallback comes from untouched values. It also
    // fixes the type fieldFrom parses to.
    const SoundPreset defaults;
    SoundPreset preset;
    preset.name = tree.getProperty (nameProperty, defaults.name).toString();
    preset.category = tree.getProperty (categoryProperty, defaults.category).toString();
    preset.isFactory = fieldFrom (tree.getProperty (isFactoryProperty, defaults.isFactory), defaults.isFactory);

    for (const auto& field : fields)
    {
        const auto* property = tree.getPropertyPointer (propertyFor (field));

        if (property == nullptr)
            continue;

        std::visit ([&] (auto member) { preset.*member = fieldFrom (*property, defaults.*member); }, field.member);
    }

    return preset;
}

bool readPresetFile (const juce::File& file, SoundPreset& result)
{
    const auto tree = readTreeFile (file, presetElementType, maxPresetFileBytes);

    if (! tree.isValid())
        return false;

    // Assigned only after the tree proved valid, which keeps the caller's record intact on
    // failure.
    result = presetFromTree (tree);
    return true;
}

bool writePresetFile (const SoundPreset& preset, const juce::File& file)
{
    return writeTreeFile (presetToTree (preset), file);
}

//==============================================================================
void applyPresetSound (const SoundPreset& preset, SoundSettingsAccess& processor)
{
    // One change: the audio thread plays the old sound or the new one, never a mix, and
    // the engine reset comes with the new values. The model follows the mode, so a ladder
    // preset with a band- or high-pass mode ends up low-pass.
    const ScopedSettingsChange change (processor);

    // Settings without a row, spectrum and harmony, keep whatever value the processor has.
    for (const auto& field : fields)
        processor.setSetting (field.setting, presetValue (preset, field));

    processor.requestEngineReset();
}

SoundPreset captureSound (const SoundSettingsAccess& processor)
{
    SoundPreset preset;

    // The processor's floats are converted back to each member's type: ints are truncated and
    // bools are on from 0.5.
    for (const auto& field : fields)
        setPresetValue (preset, field, processor.getSetting (field.setting));

    return preset;
}

} // namespace tavlin
