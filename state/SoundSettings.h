#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavlin
{

/** Every value the sound depends on: the 47 host parameters in host order, then the
    settings that live only inside the processor. The enumerator names are the parameter
    IDs, preset attribute names and command-line identifiers. */
enum class Setting : int
{
    gain, attack, decay, sustain, release, cutoff, resonance,
    osc1Coarse, osc1Fine, osc2Coarse, osc2Fine,
    unisonSpread, unisonPhaseWidth,
    lfoRate, lfoDepth, lfo2Rate, lfo2Depth,
    pulseWidth, whiteNoiseMix, pinkNoiseMix, noiseColor, noiseFilterCutoff,
    velocityToAmp, velocityToFilter, glideTime,
    chorusRate, chorusEnabled, chorusDepth, chorusMix,
    delayTime, delayEnabled, delayFeedback, delayMix,
    reverbSize, reverbEnabled, reverbDamp, reverbMix,
    filterEnvAmount, filterKeyTrack, filterDrive,
    driftEnabled, driftAmount, filterBypass, spectrumEnabled,
    filterMode, filterModel, filterSlope,

    waveType, osc2WaveType, oscMix, pwmEnabled, softClipEnabled,
    unisonVoices, unisonRandomPhaseEnabled, monoMode, monoRetriggerMode,
    lfoTarget, lfoWaveform, lfo2Target, lfo2Waveform,
    harmonyEnabled, harmonyKey, harmonyScale, harmonyNotes
};

constexpr int numSettings = static_cast<int> (Setting::harmonyNotes) + 1;
constexpr int numHostParameters = static_cast<int> (Setting::filterSlope) + 1;

constexpr int indexOf (Setting s) noexcept { return static_cast<int> (s); }
constexpr Setting settingAt (int index) noexcept { return static_cast<Setting> (index); }
constexpr bool isHostParameter (Setting s) noexcept { return indexOf (s) < numHostParameters; }

enum class SettingKind : uint8_t { floatValue, switchValue, choice, integer };

/** Engine recomputations a change of a setting asks for. The audio thread runs each
    once, at the start of the first block whose settings differ in a setting that asks
    for it. */
enum EngineUpdate : uint32_t
{
    updateNone        = 0,
    updateEnvelopes   = 1u << 0,
    updateFilter      = 1u << 1,
    updateTuning      = 1u << 2,
    updateEffects     = 1u << 3,
    updateNoiseFilter = 1u << 4,
    updateLfo1Rate    = 1u << 5,
    updateLfo2Rate    = 1u << 6,
    updateHarmony     = 1u << 7   // the harmony generator's notes are released, its tables and chord name rebuilt
};

struct SettingInfo
{
    const char* id;
    const char* displayName;    // the host's parameter name; for the others the editor's label
    const char* unit;           // "s", "Hz", "semitones", "cents" or empty
    SettingKind kind;
    float minimum, maximum;     // parameter range (host) or value range (non-host)
    float step, skew;           // host float parameters only
    float parameterDefault;     // host default (non-host: same as workingDefault)
    float workingDefault;       // working copy at construction
    float setterMinimum, setterMaximum;  // the setter's clamp (usually the range)
    uint32_t updates;           // EngineUpdate bits a change asks for
    const char* const* choices; // names of the values 0, 1, ... (choices and shapes), or nullptr
    int numChoices;
    const char* const* bitNames; // names of bits 0, 1, ... of a bit mask, or nullptr
    int numBits;
};

const SettingInfo& infoFor (Setting s) noexcept;

/** Looks an identifier up; returns false when no setting has that name. */
bool findSetting (const char* id, Setting& result) noexcept;

/** Clamps (and for `unisonVoices`, `harmonyNotes` snaps) a value the way the setter of
    the setting does. A NaN or infinite value becomes the setting's parameter default. */
float clampForSetter (Setting s, float value) noexcept;

/** Clamps a host parameter's plain value the way the block pull does: to the parameter
    range, switches on from 0.5, choices truncated. Non-finite values give the default. */
float clampForBlockPull (Setting s, float plainValue) noexcept;

/** Snaps a requested unison count to 1, 2, 4, 6 or 8. */
int snapUnisonVoices (int requested) noexcept;

/** A plain copy of every setting, taken once per block for the audio thread. */
struct SettingsSnapshot
{
    std::array<float, numSettings> values {};

    float operator[] (Setting s) const noexcept        { return values[(size_t) indexOf (s)]; }
    float& operator[] (Setting s) noexcept             { return values[(size_t) indexOf (s)]; }
    int integer (Setting s) const noexcept             { return static_cast<int> ((*this)[s]); }
    bool isOn (Setting s) const noexcept               { return (*this)[s] >= 0.5f; }
};

/** The working defaults of every setting. */
SettingsSnapshot constructionDefaults() noexcept;

} // namespace tavlin
