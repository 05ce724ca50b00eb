#pragma once

#include "CommandLine.h"
#include "state/SoundSettingsAccess.h"

namespace tavlin::cli
{

/** `tavlin settings`: every sound setting from the settings table, one line each. */
int runSettings (ArgumentReader& args);

/** The table `tavlin settings` prints, one line per setting; with values, a VALUE
    column shows each setting's value there. */
void printSettingsTable (const SoundSettingsAccess* values);

/** What the values of a setting mean: its choice names, bit names or allowed values;
    empty for a plain number. */
juce::String valueMeanings (Setting setting);

/** A setting's value from the command line: a number, a switch word, a choice name or
    bit names joined by '+'. Sets error (saying what is allowed) when the text is none of these. */
std::optional<float> parseSettingText (Setting setting, const juce::String& text, juce::String& error);

extern const char* const settingsUsage;

} // namespace tavlin::cli
