#include "state/PresetFileNames.h"

#include "state/PresetFavourites.h"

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

juce::StringArray reservedDeviceNames()
{
    juce::StringArray names { "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$" };

    // COM0 to COM9 and COM¹ to COM³, the same for LPT.
    const auto digits = juce::String ("0123456789") + juce::String (juce::CharPointer_UTF8 ("\xc2\xb9\xc2\xb2\xc2\xb3"));

    for (const auto* port : { "COM", "LPT" })
        for (auto d = digits.getCharPointer(); ! d.isEmpty(); ++d)
            names.add (port + juce::String::charToString (*d));

    return names;
}

bool isReservedDeviceName (const juce::String& baseName)
{
    static const auto reserved = reservedDeviceNames();

    // "con.txt" and "CON " name the device as well.
    const auto stem = baseName.upToFirstOccurrenceOf (".", false, false).trimEnd();
    return reserved.contains (stem, true);
}

// The favourites file lives beside the presets: no preset may take its name, in any
// letter case (Windows and macOS compare names that way).
bool isFavouritesFileName (const juce::String& baseName)
{
    return (baseName + extension).equalsIgnoreCase (PresetFavourites::fileName);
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

juce::String presetFileNameFor (const juce::String& presetName, int maxFileNameLength, int copy)
{
    auto base = replaceControlCharacters (presetName.replaceCharacters ("\\/:*?\"<>|", "_________"));

    const auto leadingDots = base.length() - base.trimCharactersAtStart (".").length();
    base = juce::String::repeatedString ("_", leadingDots) + base.substring (leadingDots);

    // A leading '~' would make the framework read the file name as a home folder path
    // ("~name" is user name's home), which puts the file outside the presets folder.
    if (base.startsWithChar ('~'))
        base = "_" + base.substring (1);

    if (base.isEmpty() || isReservedDeviceName (base) || isFavouritesFileName (base))
        base = "_" + base;

    const auto ending = (copy > 1 ? " (" + juce::String (copy) + ")" : juce::String()) + extension;
    const auto maxBaseLength = maxFileNameLength - utf16Length (ending);

    if (base.getNumBytesAsUTF8() > maxBaseNameBytes || utf16Length (base) > maxBaseLength)
    {
        const auto hash = "~" + juce::String::toHexString ((juce::int64) presetName.hashCode64()).paddedLeft ('0', 16);
        base = shortenTo (base, shortenedBaseNameBytes, maxBaseLength - hash.length()) + hash;
    }

    return base + ending;
}

} // namespace tavlin
