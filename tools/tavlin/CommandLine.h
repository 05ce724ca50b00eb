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
    explicit ArgumentReader (juce::StringArray arguments) : args (std::move (arguments)) {}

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
    int position = 0;
};

/** Parses a finite decimal number; the whole text must be the number. */
std::optional<double> parseNumber (const juce::String& text);

/** Parses a whole number; the whole text must be the number. */
std::optional<long long> parseInteger (const juce::String& text);

/** Parses 0/1/true/false (any letter case) and plain numbers. */
std::optional<double> parseSettingValue (const juce::String& text);

} // namespace tavlin::cli
