#pragma once

#include "CommandLine.h"
#include "state/SoundSettingsAccess.h"

#include <vector>

namespace tavlin::cli
{

/** The sound given on the command line: settings applied through their setters, in the
    order given, as a host restores a project before playback. */
struct SoundOptions
{
    std::vector<std::pair<Setting, float>> settings;

    /** Takes `--set ID=VALUE` when option is --set; returns false on bad input (error
        set) and leaves unknown options to the caller (handled = false). */
    bool parse (const juce::String& option, ArgumentReader& args, bool& handled, juce::String& error);

    void applyTo (SoundSettingsAccess& target) const;
};

} // namespace tavlin::cli
