#include "state/PresetFileNames.h"

namespace tavlin
{
namespace
{
// Well inside the 255-byte (UTF-8) and 255-unit (UTF-16) name limits of the common
// file systems, with room for ".xml".
constexpr size_t maxBaseNameBytes = 200;
constexpr size_t shortenedBaseNameBytes = 180;
const juce::String extension (".xml");

int utf16Length (const juce::String& text)
{
    return (int) (juce::CharPointer_UTF16::getBytesRequiredFor (text.getCharPointer()) / 2);
}

bool isReservedDeviceName (const juce::String& baseName)
{
    static const juce::StringArray reserved { "CON", "PRN", "AUX", "NUL",
                                              "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
                                              "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9" };

    // "con.txt" and "CON " name the device as well.
    const auto stem = baseName.upToFirstOccurrenceOf (".", false, false).trimEnd();
    return reserved.contains (stem, true);
}

juce::String replaceControlCharacters (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto t = text.getCharPointer(); ! t.isEmpty(); ++t)
    {
        const auto c = *t;
        result << ((c < 0x20 || c == 0x7f) ? (juce::juce_wchar) '_' : c);
    }

    return result;
}

// The longest start of text within both limits.
juce::String shortenTo (const juce::String& text, size_t maxBytes, int maxUnits)
{
    juce::String result;

    for (auto t = text.getCharPointer(); ! t.isEmpty(); ++t)
    {
        const auto next = result + juce::String::charToString (*t);

        if (next.getNumBytesAsUTF8() > maxBytes || utf16Length (next) > maxUnits)
            break;

        result = next;
    }

    return result;
}
} // namespace

int maxFileNameLengthIn (const juce::File& folder)
{
    const auto folderPath = folder.getFullPathName();
    const auto separator = folderPath.endsWith (juce::File::getSeparatorString()) ? 0 : 1;
    return maxPathLength - utf16Length (folderPath) - separator;
}

juce::String presetFileNameFor (const juce::String& presetName, int maxFileNameLength)
{
    auto base = replaceControlCharacters (presetName.replaceCharacters ("\\/:*?\"<>|", "_________"));

    const auto leadingDots = base.length() - base.trimCharactersAtStart (".").length();
    base = juce::String::repeatedString ("_", leadingDots) + base.substring (leadingDots);

    if (base.isEmpty() || isReservedDeviceName (base))
        base = "_" + base;

    const auto maxBaseLength = maxFileNameLength - utf16Length (extension);

    if (base.getNumBytesAsUTF8() > maxBaseNameBytes || utf16Length (base) > maxBaseLength)
    {
        const auto hash = "~" + juce::String::toHexString ((juce::int64) presetName.hashCode64()).paddedLeft ('0', 16);
        base = shortenTo (base, shortenedBaseNameBytes, maxBaseLength - hash.length()) + hash;
    }

    return base + extension;
}

} // namespace tavlin
