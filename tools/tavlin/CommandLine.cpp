/*
 * Reads numbers and on/off words strictly from command-line text, and words the hints for mistyped
 * input. The parsers return nothing rather than a partial or default value, which leaves the error
 * message to the caller. The hints rest on an edit distance: the nearest candidate within a limit
 * set by the typed word's length is offered, and unknownOptionError places that hint inside its
 * message.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tavlin::cli
{

std::optional<double> parseNumber (const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();

    if (utf8.empty())
        return std::nullopt;

    char* end = nullptr;
    // strtod reports overflow through errno but does not clear it on success, so a stale ERANGE
    // would reject a good number.
    errno = 0;
    const auto value = std::strtod (utf8.c_str(), &end);

    if (end == nullptr || *end != 0 || errno == ERANGE || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

std::optional<long long> parseInteger (const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();

    if (utf8.empty())
        return std::nullopt;

    char* end = nullptr;
    errno = 0;
    const auto value = std::strtoll (utf8.c_str(), &end, 10);

    // Text left after the digits, as in 12.5 or 12x, keeps end short of the terminator and is
    // refused.
    if (end == nullptr || *end != 0 || errno == ERANGE)
        return std::nullopt;

    return value;
}

std::optional<double> parseSettingValue (const juce::String& text)
{
    if (text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("on"))
        return 1.0;

    if (text.equalsIgnoreCase ("false") || text.equalsIgnoreCase ("off"))
        return 0.0;

    return parseNumber (text);
}

namespace
{
// Edits (insertions, deletions, substitutions) between two words, ignoring letter case.
int editDistance (const juce::String& a, const juce::String& b)
{
    const auto x = a.toLowerCase(), y = b.toLowerCase();
    std::vector<int> previous ((size_t) y.length() + 1), current (previous.size());

    // Turning an empty word into the first j letters takes j insertions. Two rows are enough, as
    // each row needs just the one before it.
    for (size_t j = 0; j < previous.size(); ++j)
        previous[j] = (int) j;

    for (int i = 1; i <= x.length(); ++i)
    {
        current[0] = i;

        for (int j = 1; j <= y.length(); ++j)
            current[(size_t) j] = std::min ({ previous[(size_t) j] + 1, current[(size_t) j - 1] + 1,
                                              previous[(size_t) j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1) });

        std::swap (previous, current);
    }

    return previous.back();
}
} // namespace

juce::String suggestionFor (const juce::String& typed, const juce::StringArray& candidates)
{
    // A slip is a few edits, fewer for short words, so unrelated words are not offered.
    const auto allowed = juce::jlimit (1, 3, typed.length() / 3);
    juce::String best;
    // Starting one past the limit lets the strict comparison below admit distances up to it: rendr
    // has 5 letters, so 1 edit is allowed and render, 1 away, is offered. Of equally near
    // candidates the first is kept.
    auto bestDistance = allowed + 1;

    for (const auto& candidate : candidates)
    {
        const auto distance = editDistance (typed, candidate);

        if (distance < bestDistance)
        {
            best = candidate;
            bestDistance = distance;
        }
    }

    return best.isEmpty() ? juce::String() : " (did you mean '" + best + "'?)";
}

juce::String unknownOptionError (const juce::String& command, const juce::String& option,
                                 const juce::StringArray& options)
{
    return "unknown option for " + command + ": " + option + suggestionFor (option, options) + "; tavlin " + command
           + " --help lists the options";
}

} // namespace tavlin::cli
