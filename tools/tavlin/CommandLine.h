#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tavlin::cli
{

/** Exit status for bad input: one line on stderr, nothing written. */
constexpr int badInputStatus = 2;

/** The arguments after the subcommand, consumed left to right. */
class ArgumentReader
{
public:
    ArgumentReader (juce::StringArray arguments, juce::File presetsFolderToUse)
        : args (std::move (arguments)), folder (std::move (presetsFolderToUse)) {}

    /** The presets folder the command's processor keeps its user presets and favourites in. */
    const juce::File& presetsFolder() const noexcept { return folder; }

    bool atEnd() const noexcept { return position >= args.size(); }
    juce::String next() { return args[position++]; }

    /** The value following an option; sets error when it is missing. */
    std::optional<juce::String> valueFor (const juce::String& option, juce::String& error)
    {
        if (atEnd())
        {
            error = "option " + option + " needs a value";
            return std::nullopt;
        }

        return next();
    }

private:
    juce::StringArray args;
    juce::File folder;
    int position = 0;
};

/** Parses a finite decimal number; the whole text must be the number. */
std::optional<double> parseNumber (const juce::String& text);

/** Parses a whole number; the whole text must be the number. */
std::optional<long long> parseInteger (const juce::String& text);

/** Parses 0/1, true/false, on/off (any letter case) and plain numbers. */
std::optional<double> parseSettingValue (const juce::String& text);

/** The candidate closest to a mistyped word, as " (did you mean 'x'?)", or an empty
    string when none is close enough to be a likely typing slip. */
juce::String suggestionFor (const juce::String& typed, const juce::StringArray& candidates);

/** "unknown option for COMMAND: OPTION", a suggestion if one is close, and where the
    command's options are listed. */
juce::String unknownOptionError (const juce::String& command, const juce::String& option,
                                 const juce::StringArray& options);

} // namespace tavlin::cli
