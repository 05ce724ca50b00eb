#include "CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace tavlin::cli
{

std::optional<double> parseNumber (const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();

    if (utf8.empty())
        return std::nullopt;

    char* end = nullptr;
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

    if (end == nullptr || *end != 0 || errno == ERANGE)
        return std::nullopt;

    return value;
}

std::optional<double> parseSettingValue (const juce::String& text)
{
    if (text.equalsIgnoreCase ("true"))
        return 1.0;

    if (text.equalsIgnoreCase ("false"))
        return 0.0;

    return parseNumber (text);
}

} // namespace tavlin::cli
