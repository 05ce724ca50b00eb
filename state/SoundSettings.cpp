/*
 * Holds the single table describing each setting's identifier, range, defaults and engine updates,
 * and the rules that force a value into its range. Small constexpr builders fill the rows, and
 * infoFor finds a row by using the enumerator as index, so table and enum must keep the same
 * order. Two clamps read the same rows but differ on purpose: clampForSetter uses the setter
 * limits and snaps the unison count, clampForBlockPull uses the parameter range. Both replace
 * non-finite input with the parameter default before any integer conversion. The code keeps no
 * mutable state.
 */
#include "state/SoundSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavlin
{
namespace
{
// A name's position is the setting's value, so "BP" is 1, and the array length sets the maximum.
// Presets store the number, not the name: inserting or reordering entries changes what saved
// presets select, while appending does not.
const char* const filterModeChoices[]  = { "LP", "BP", "HP" };
const char* const filterModelChoices[] = { "SVF", "Ladder" };
const char* const filterSlopeChoices[] = { "12 dB", "24 dB" };
const char* const waveShapes[]         = { "Sine", "Sqr", "Tri", "Saw", "Pulse" };
const char* const lfoShapes[]          = { "Sine", "Square", "Triangle", "Ramp Up", "Ramp Down", "Random" };
// These name bits, not values: Pitch is 1, PWM 2, Cutoff 4 and Reso 8, so a target of 5 means
// Pitch and Cutoff together.
const char* const lfoDestinations[]    = { "Pitch", "PWM", "Cutoff", "Reso" };
const char* const harmonyKeys[]        = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
const char* const harmonyScales[]      = { "Major", "Minor", "Dorian", "Phryg", "Lydian", "Mixo", "Penta" };

constexpr auto F = SettingKind::floatValue;
constexpr auto B = SettingKind::switchValue;
constexpr auto C = SettingKind::choice;
constexpr auto I = SettingKind::integer;

// A float host parameter whose working copy starts at its default and whose setter
// clamps to its range.
constexpr SettingInfo hostFloat (const char* id, const char* name, const char* unit, float lo, float hi, float step,
                                 float skew, float def, uint32_t updates = updateNone,
                                 float workingDefault = -1.0e30f, float setLo = -1.0e30f,
                                 float setHi = -1.0e30f)
{
    // The value -1.0e30f marks an argument that was not given, so 0 remains usable as a real one,
    // as delayMix does for its working default. Arguments are positional: a row that sets setter
    // limits must also state its update bits and working default. For decay the host default is
    // 0.3 while the working copy starts at 0.1.
    return { id, name, unit, F, lo, hi, step, skew, def,
             workingDefault == -1.0e30f ? def : workingDefault,
             setLo == -1.0e30f ? lo : setLo, setHi == -1.0e30f ? hi : setHi,
             updates, nullptr, 0, nullptr, 0 };
}

constexpr SettingInfo hostSwitch (const char* id, const char* name, bool def, uint32_t updates = updateNone)
{
    return { id, name, "", B, 0.0f, 1.0f, 1.0f, 1.0f, def ? 1.0f : 0.0f, def ? 1.0f : 0.0f,
             0.0f, 1.0f, updates, nullptr, 0, nullptr, 0 };
}

template <size_t N>
constexpr SettingInfo hostChoice (const char* id, const char* name, const char* const (&choices)[N])
{
    // The array length gives the range: three filter modes make 0 to 2, with the first choice as
    // default. The update is fixed to updateFilter, which suits the three filter rows using this
    // builder; a choice for another part of the engine would need its own update argument. The row
    // keeps only a pointer, so the names must live as long as the table.
    return { id, name, "", C, 0.0f, (float) (N - 1), 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, (float) (N - 1),
             updateFilter, choices, (int) N, nullptr, 0 };
}

constexpr SettingInfo inner (const char* id, const char* name, SettingKind kind, float lo, float hi, float def,
                             uint32_t updates = updateNone)
{
    // Parameter default and working default are the same here, and the setter limits equal the
    // range. Step and skew are fixed at 1, as they matter only for host float parameters.
    return { id, name, "", kind, lo, hi, 1.0f, 1.0f, def, def, lo, hi, updates, nullptr, 0, nullptr, 0 };
}

// An integer setting whose values 0, 1, ... have names.
template <size_t N>
constexpr SettingInfo innerNamed (const char* id, const char* name, const char* const (&names)[N],
                                  uint32_t updates = updateNone)
{
    // N names cover the values 0 to N - 1, so the five wave shapes give a maximum of 4; the
    // default is the first name.
    auto info = inner (id, name, I, 0.0f, (float) (N - 1), 0.0f, updates);
    info.choices = names;
    info.numChoices = (int) N;
    return info;
}

// An integer bit mask whose bits have names.
template <size_t N>
constexpr SettingInfo innerBits (const char* id, const char* name, const char* const (&bits)[N])
{
    // The maximum has all N bits set: four destinations give (1 << 4) - 1 = 15. Each mask from 0
    // to 15 is therefore valid, and the default 0 selects no destination.
    auto info = inner (id, name, I, 0.0f, (float) ((1 << N) - 1), 0.0f);
    info.bitNames = bits;
    info.numBits = (int) N;
    return info;
}

// Rows must follow the order of the Setting enum exactly, because lookups go by index and the id
// is not checked against the enumerator. A swapped pair would compile and silently exchange two
// settings' ranges and defaults. A missing row would leave a last entry with a null id, which
// findSetting would hand to strcmp. For chorusRate and delayTime the setter limits are narrower
// than the host range.
const SettingInfo settingTable[numSettings] = {
    hostFloat ("gain",              "Gain",               "",          0.0f,     3.0f,     0.01f,  1.0f,  0.7f),
    hostFloat ("attack",            "Attack",             "s",         0.003f,   5.0f,     0.001f, 1.0f,  0.01f, updateEnvelopes),
    hostFloat ("decay",             "Decay",              "s",         0.0f,     5.0f,     0.001f, 1.0f,  0.3f,  updateEnvelopes, 0.1f),
    hostFloat ("sustain",           "Sustain",            "",          0.0f,     1.0f,     0.01f,  1.0f,  0.8f,  updateEnvelopes),
    hostFloat ("release",           "Release",            "s",         0.02f,    5.0f,     0.001f, 1.0f,  0.4f,  updateEnvelopes, 0.2f),
    hostFloat ("cutoff",            "Cutoff",             "Hz",        20.0f,    20000.0f, 1.0f,   0.35f, 2000.0f, updateFilter),
    hostFloat ("resonance",         "Resonance",          "",          0.01f,    2.0f,     0.01f,  1.0f,  0.7f,  updateFilter),
    hostFloat ("osc1Coarse",        "OSC1 Coarse",        "semitones", -24.0f,   24.0f,    1.0f,   1.0f,  0.0f,  updateTuning),
    hostFloat ("osc1Fine",          "OSC1 Fine",          "cents",     -100.0f,  100.0f,   1.0f,   1.0f,  0.0f,  updateTuning),
    hostFloat ("osc2Coarse",        "OSC2 Coarse",        "semitones", -24.0f,   24.0f,    1.0f,   1.0f,  0.0f,  updateTuning),
    hostFloat ("osc2Fine",          "OSC2 Fine",          "cents",     -100.0f,  100.0f,   1.0f,   1.0f,  0.0f,  updateTuning),
    hostFloat ("unisonSpread",      "Unison Spread",      "cents",     0.0f,     30.0f,    0.1f,   1.0f,  0.0f,  updateTuning),
    hostFloat ("unisonPhaseWidth",  "Unison Phase Width", "",          0.0f,     1.0f,     0.01f,  1.0f,  0.0f),
    hostFloat ("lfoRate",           "LFO1 Rate",          "Hz",        0.0f,     20.0f,    0.1f,   1.0f,  5.0f,  updateLfo1Rate),
    hostFloat ("lfoDepth",          "LFO1 Depth",         "",          0.0f,     1.0f,     0.01f,  1.0f,  0.0f),
    hostFloat ("lfo2Rate",          "LFO2 Rate",          "Hz",        0.0f,     20.0f,    0.1f,   1.0f,  5.0f,  updateLfo2Rate),
    hostFloat ("lfo2Depth",         "LFO2 Depth",         "",          0.0f,     1.0f,     0.01f,  1.0f,  0.0f),
    hostFloat ("pulseWidth",        "Pulse Width",        "",          0.05f,    0.95f,    0.01f,  1.0f,  0.5f,  updateNone, 0.25f),
    hostFloat ("whiteNoiseMix",     "White Noise",        "",          0.0f,     1.0f,     0.01f,  1.0f,  0.0f),
    hostFloat ("pinkNoiseMix",      "Pink Noise",         "",          0.0f,     1.0f,     0.01f,  1.0f,  0.0f),
    hostFloat ("noiseColor",        "Noise Color",        "",          0.0f,     1.0f,     0.01f,  1.0f,  0.5f),
    hostFloat ("noiseFilterCutoff", "Noise Filter",       "Hz",        20.0f,    20000.0f, 1.0f,   0.35f, 8000.0f, updateNoiseFilter),
    hostFloat ("velocityToAmp",     "Velocity Amp",       "",          0.0f,     1.0f,     0.01f,  1.0f,  0.0f),
    hostFloat ("velocityToFilter",  "Velocity Filter",    "",          0.0f,     1.0f,     0.01f,  1.0f,  0.0f),
    hostFloat ("glideTime",         "Glide",              "s",         0.0f,     2.0f,     0.01f,  1.0f,  0.0f),
    hostFloat ("chorusRate",        "Chorus Rate",        "Hz",        0.0f,     10.0f,    0.01f,  1.0f,  1.5f,  updateEffects, 0.3f, 0.01f, 10.0f),
    hostSwitch ("chorusEnabled",    "Chorus Enabled",     false, updateEffects),
    hostFloat ("chorusDepth",       "Chorus Depth",       "",          0.0f,     1.0f,     0.01f,  1.0f,  0.5f,  updateEffects, 0.4f),
    hostFloat ("chorusMix",         "Chorus Mix",         "",          0.0f,     1.0f,     0.01f,  1.0f,  0.3f,  updateNone, 0.0f),
    hostFloat ("delayTime",         "Delay Time",         "s",         0.0f,     2.0f,     0.01f,  1.0f,  0.4f,  updateNone, 0.35f, 0.01f, 1.5f),
    hostSwitch ("delayEnabled",     "Delay Enabled",      false),
    hostFloat ("delayFeedback",     "Delay Feedback",     "",          0.0f,     0.95f,    0.01f,  1.0f,  0.4f,  updateNone, 0.25f),
    hostFloat ("delayMix",          "Delay Mix",          "",          0.0f,     1.0f,     0.01f,  1.0f,  0.3f,  updateNone, 0.0f),
    hostFloat ("reverbSize",        "Reverb Size",        "",          0.0f,     1.0f,     0.01f,  1.0f,  0.5f,  updateEffects),
    hostSwitch ("reverbEnabled",    "Reverb Enabled",     false, updateEffects),
    hostFloat ("reverbDamp",        "Reverb Damp",        "",          0.0f,     1.0f,     0.01f,  1.0f,  0.3f,  updateEffects, 0.5f),
    hostFloat ("reverbMix",         "Reverb Mix",         "",          0.0f,     1.0f,     0.01f,  1.0f,  0.3f,  updateEffects, 0.0f),
    hostFloat ("filterEnvAmount",   "Filter Env",         "",          0.0f,     1.0f,     0.01f,  1.0f,  0.0f),
    hostFloat ("filterKeyTrack",    "Filter Key Track",   "",          0.0f,     1.0f,     0.01f,  1.0f,  0.0f),
    hostFloat ("filterDrive",       "Filter Drive",       "",          0.0f,     5.0f,     0.01f,  1.0f,  1.0f),
    hostSwitch ("driftEnabled",     "Drift Enabled",      false),
    hostFloat ("driftAmount",       "Drift Amount",       "",          0.0f,     1.0f,     0.001f, 1.0f,  0.0f),
    hostSwitch ("filterBypass",     "Filter Bypass",      false),
    hostSwitch ("spectrumEnabled",  "Spectrum Enabled",   true),
    hostChoice ("filterMode",       "Filter Mode",        filterModeChoices),
    hostChoice ("filterModel",      "Filter Model",       filterModelChoices),
    hostChoice ("filterSlope",      "Filter Slope",       filterSlopeChoices),

    innerNamed ("waveType",     "OSC1 Wave",  waveShapes),
    innerNamed ("osc2WaveType", "OSC2 Wave",  waveShapes),
    inner ("oscMix",                   "OSC Mix",             F, 0.0f, 1.0f,  0.5f),
    inner ("pwmEnabled",               "PWM",                 B, 0.0f, 1.0f,  0.0f),
    inner ("softClipEnabled",          "Soft Clip",           B, 0.0f, 1.0f,  0.0f),
    inner ("unisonVoices",             "Unison Voices",       I, 1.0f, 8.0f,  1.0f, updateTuning),
    inner ("unisonRandomPhaseEnabled", "Unison Random Phase", B, 0.0f, 1.0f,  0.0f),
    inner ("monoMode",                 "Mono",                B, 0.0f, 1.0f,  0.0f),
    inner ("monoRetriggerMode",        "Mono Retrigger",      B, 0.0f, 1.0f,  0.0f),
    innerBits ("lfoTarget",     "LFO1 Target",   lfoDestinations),
    innerNamed ("lfoWaveform",  "LFO1 Wave",     lfoShapes),
    innerBits ("lfo2Target",    "LFO2 Target",   lfoDestinations),
    innerNamed ("lfo2Waveform", "LFO2 Wave",     lfoShapes),
    inner ("harmonyEnabled",           "Harmony",             B, 0.0f, 1.0f,  0.0f, updateHarmony),
    innerNamed ("harmonyKey",   "Harmony Key",   harmonyKeys,   updateHarmony),
    innerNamed ("harmonyScale", "Harmony Scale", harmonyScales, updateHarmony),
    inner ("harmonyNotes",             "Harmony Notes",       I, 3.0f, 5.0f,  3.0f, updateHarmony),
};
} // namespace

const SettingInfo& infoFor (Setting s) noexcept
{
    // There is no bounds check, so a Setting made with settingAt must come from an index between 0
    // and numSettings - 1. The reference stays valid for the life of the program.
    return settingTable[indexOf (s)];
}

bool findSetting (const char* id, Setting& result) noexcept
{
    for (int i = 0; i < numSettings; ++i)
    {
        // The match is exact and case-sensitive: "cutoff" is found, "Cutoff" is not. The id must
        // be a non-null, terminated string, and the result is written only on a match.
        if (std::strcmp (settingTable[i].id, id) == 0)
        {
            result = settingAt (i);
            return true;
        }
    }

    return false;
}

// Rounds up to the next supported count: 3 becomes 4, 5 becomes 6, and 7 or more becomes 8. Zero
// and negative requests give 1.
int snapUnisonVoices (int requested) noexcept
{
    if (requested < 2) return 1;
    if (requested == 2) return 2;
    if (requested <= 4) return 4;
    if (requested <= 6) return 6;
    return 8;
}

float clampForSetter (Setting s, float value) noexcept
{
    const auto& info = infoFor (s);

    // This has to come first, because std::clamp lets NaN through and the integer cast below would
    // then be undefined. The replacement is the host default, not the working one: NaN for decay
    // gives 0.3, not 0.1.
    if (! std::isfinite (value))
        return info.parameterDefault;

    switch (info.kind)
    {
        case SettingKind::switchValue:
            // Any non-zero value switches on, so 0.3 is on here but off in clampForBlockPull.
            return value != 0.0f ? 1.0f : 0.0f;

        case SettingKind::choice:
        case SettingKind::integer:
        {
            // Integer settings arrive as whole numbers; anything else is truncated.
            const auto whole = (float) (long long) std::clamp (value, -1.0e9f, 1.0e9f);

            // The row's limits can be skipped because snapping already yields 1 to 8. The clamp to
            // one billion above makes the cast to int valid.
            if (s == Setting::unisonVoices)
                return (float) snapUnisonVoices ((int) whole);

            // Truncation comes before the limits: 1.9 for filterMode gives 1, and 7.9 becomes 7
            // and then 2.
            return std::clamp (whole, info.setterMinimum, info.setterMaximum);
        }

        case SettingKind::floatValue:
            break;
    }

    // The setter limits may be tighter than the parameter range: a delayTime of 2.0 becomes 1.5
    // here, while the block pull leaves it at 2.0.
    return std::clamp (value, info.setterMinimum, info.setterMaximum);
}

float clampForBlockPull (Setting s, float plainValue) noexcept
{
    const auto& info = infoFor (s);

    if (! std::isfinite (plainValue))
        return info.parameterDefault;

    switch (info.kind)
    {
        case SettingKind::switchValue:
            // The halfway threshold matches SettingsSnapshot::isOn, so a switch reads the same
            // before and after this step.
            return plainValue >= 0.5f ? 1.0f : 0.0f;

        case SettingKind::choice:
        case SettingKind::integer:
            // The inner clamp keeps the cast within int range, and the outer one applies the
            // parameter range. Values are truncated, not rounded, so 0.9 for filterSlope stays at
            // 0. Unison snapping is not needed, as unisonVoices is not a host parameter.
            return std::clamp ((float) (int) std::clamp (plainValue, -1.0e9f, 1.0e9f), info.minimum, info.maximum);

        case SettingKind::floatValue:
            break;
    }

    return std::clamp (plainValue, info.minimum, info.maximum);
}

SettingsSnapshot constructionDefaults() noexcept
{
    SettingsSnapshot defaults;

    for (int i = 0; i < numSettings; ++i)
        defaults.values[(size_t) i] = settingTable[i].workingDefault;

    return defaults;
}

} // namespace tavlin
