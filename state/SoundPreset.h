#pragma once

#include "state/SoundSettingsAccess.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <variant>

namespace tavlin
{

/** One complete sound: name, category, factory flag and every sound setting a preset
    carries. The value fields are declared in the order of the preset's XML attributes.
    The record holds any value; clamping happens when it is applied. */
struct SoundPreset
{
    juce::String name;
    juce::String category;
    bool isFactory = false;

    int waveType = 0;
    int osc2WaveType = 0;
    float pulseWidth = 0.25f;
    bool pwmEnabled = false;
    float gain = 0.7f;
    bool softClipEnabled = false;
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.8f;
    float release = 0.2f;
    float velocityToAmp = 0.0f;
    float velocityToFilter = 0.0f;
    float cutoff = 2000.0f;
    float resonance = 0.7f;
    float filterEnvAmount = 0.0f;
    float filterKeyTrack = 0.0f;
    float filterDrive = 1.0f;
    bool filterBypass = false;
    int filterMode = 0;
    int filterModel = 0;
    int filterSlope = 0;
    float oscMix = 0.5f;
    float osc1Coarse = 0.0f;
    float osc1Fine = 0.0f;
    float osc2Coarse = 0.0f;
    float osc2Fine = 0.0f;
    float glideTime = 0.0f;
    float whiteNoiseMix = 0.0f;
    float pinkNoiseMix = 0.0f;
    float noiseColor = 0.5f;
    float noiseFilterCutoff = 8000.0f;
    float unisonSpread = 0.0f;
    float unisonPhaseWidth = 0.0f;
    bool unisonRandomPhaseEnabled = false;
    int unisonVoices = 1;
    bool monoMode = false;
    bool monoRetriggerMode = false;
    float lfoRate = 5.0f;
    float lfoDepth = 0.0f;
    int lfoTarget = 0;
    int lfoWaveform = 0;
    float lfo2Rate = 5.0f;
    float lfo2Depth = 0.0f;
    int lfo2Target = 0;
    int lfo2Waveform = 0;
    bool driftEnabled = false;
    float driftAmount = 0.0f;
    bool chorusEnabled = false;
    float chorusRate = 0.3f;
    float chorusDepth = 0.4f;
    float chorusMix = 0.0f;
    bool delayEnabled = false;
    float delayTime = 0.35f;
    float delayFeedback = 0.25f;
    float delayMix = 0.0f;
    bool reverbEnabled = false;
    float reverbSize = 0.5f;
    float reverbDamp = 0.5f;
    float reverbMix = 0.0f;
};

bool operator== (const SoundPreset& a, const SoundPreset& b) noexcept;
inline bool operator!= (const SoundPreset& a, const SoundPreset& b) noexcept { return ! (a == b); }

//==============================================================================
/** One value field of the record: the sound setting it carries and the member that
    holds it. */
struct PresetField
{
    Setting setting;
    std::variant<int SoundPreset::*, float SoundPreset::*, bool SoundPreset::*> member;
};

constexpr int numPresetValueFields = 59;

/** The value fields in attribute order (which is also the order they are applied in). */
const std::array<PresetField, numPresetValueFields>& presetValueFields() noexcept;

/** A field's value as a float (ints and bools as whole numbers). */
float presetValue (const SoundPreset& preset, const PresetField& field) noexcept;
float presetValue (const SoundPreset& preset, Setting s) noexcept;

/** Stores a float into a field, converting to the field's type. Settings a preset
    does not carry (spectrum, harmony) are ignored. */
void setPresetValue (SoundPreset& preset, const PresetField& field, float value) noexcept;
void setPresetValue (SoundPreset& preset, Setting s, float value) noexcept;

//==============================================================================
extern const juce::Identifier presetElementType;   // "PRESET"

/** The "PRESET" tree holding all 62 fields as properties, in record order. */
juce::ValueTree presetToTree (const SoundPreset& preset);

/** Reads a tree already known to be a "PRESET": missing properties take the record's
    defaults, and so do numbers that are not finite. Other properties are ignored. */
SoundPreset presetFromTree (const juce::ValueTree& tree);

/** Reads a single-preset XML file. Fails, leaving the record untouched, for an empty
    path, a directory, text that does not parse or a root other than "PRESET". */
bool readPresetFile (const juce::File& file, SoundPreset& result);

/** Writes the preset as its XML element. The file is replaced only once the new
    content is complete, so a failed write keeps the previous file. */
bool writePresetFile (const SoundPreset& preset, const juce::File& file);

//==============================================================================
/** Moves a preset's values into the processor through the setters, in attribute order,
    then asks for an engine reset. The name and factory flag are the caller's. */
void applyPresetSound (const SoundPreset& preset, SoundSettingsAccess& processor);

/** A record holding the processor's current values: empty name and category, user
    preset. */
SoundPreset captureSound (const SoundSettingsAccess& processor);

} // namespace tavlin
