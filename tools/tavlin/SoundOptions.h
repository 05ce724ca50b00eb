#pragma once

#include "CommandLine.h"
#include "state/SoundSettings.h"

#include <vector>

namespace tavlin
{
class PresetLibrary;
class TavlinAudioProcessor;
}

namespace tavlin::cli
{

/** The sound given on the command line, applied as a host restores a project before
    playback: the preset first, then the state record, then each setting through its
    setter in the order given. */
struct SoundOptions
{
    juce::String preset;       // list index or exact name; empty for the start-up sound
    juce::File presetFile;     // a preset or bank file read in place of --preset; none when not given
    juce::String presetInBank; // the preset's name inside presetFile; empty for its only preset
    juce::File stateFile;      // a state record for setStateInformation; none when default
    std::vector<std::pair<Setting, float>> settings;

    /** Takes --set, --preset, --preset-file and --state; handled says whether option was one of them.
        Returns false on bad input, with error set. */
    bool parse (const juce::String& option, ArgumentReader& args, bool& handled, juce::String& error);

    /** Applies everything to a fresh processor; false (error set) when the preset or the
        state file cannot be found or read. */
    bool applyTo (TavlinAudioProcessor& processor, juce::String& error) const;

private:
    void setPresetFile (const juce::String& text);
};

/** ID=VALUE as --set takes it: a setting's identifier and a value by number or by name.
    Returns nothing (error set, naming option and suggesting a close identifier) on bad input. */
std::optional<std::pair<Setting, float>> parseSettingAssignment (const juce::String& text, const juce::String& option,
                                                                juce::String& error);

/** The catalogue index (as tavlin presets list numbers it) of the preset named exactly
    so, or else of the list index the text is; nothing (error set) when neither exists. */
std::optional<int> findPresetIndex (const PresetLibrary& library, const juce::String& nameOrIndex, juce::String& error);

/** The options SoundOptions::parse takes, for suggestions on a mistyped option. */
juce::StringArray soundOptionNames();

/** Text of the options above for the help pages. */
extern const char* const soundOptionsUsage;

} // namespace tavlin::cli
