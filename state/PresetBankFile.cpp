/*
 * Reads and writes lists of presets as XML bank files. Reading goes from file to tree to list,
 * writing from list to tree to file, and both directions clear the factory mark, so a bank carries
 * user presets only. Adding one preset reads the whole bank, changes the list in memory and writes
 * everything back; a failed read returns before the write, so the file stays untouched.
 */
#include "state/PresetBankFile.h"

#include "state/FileAccess.h"
#include "state/PresetMessages.h"
#include "state/XmlTreeFile.h"

#include <algorithm>

namespace tavlin
{
const juce::Identifier bankElementType { "PRESETBANK" };

namespace
{
// A regular file of no bytes counts as missing: neither holds anything to keep.
bool isMissingOrEmpty (const juce::File& file)
{
    juce::MemoryBlock content;
    return ! file.exists() || readRegularFile (file, 0, content);
}
} // namespace

juce::Result readBankTree (const juce::ValueTree& bank, std::vector<SoundPreset>& presets)
{
    presets.clear();

    if (! bank.hasType (bankElementType))
        return juce::Result::fail (PresetMessages::bankUnreadable);

    // Counted before the first conversion, so an oversized bank costs no conversion and leaves the
    // list empty. 10000 presets pass, 10001 fail.
    const auto numPresets = std::count_if (bank.begin(), bank.end(),
                                           [] (const juce::ValueTree& child) { return child.hasType (presetElementType); });

    if (numPresets > (std::ptrdiff_t) maxBankPresets)
        return juce::Result::fail (PresetMessages::bankTooLarge);

    for (const auto& child : bank)
    {
        if (! child.hasType (presetElementType))
            continue;

        auto preset = presetFromTree (child);
        preset.isFactory = false;
        presets.push_back (std::move (preset));
    }

    return presets.empty() ? juce::Result::fail (PresetMessages::bankUnreadable) : juce::Result::ok();
}

juce::Result readBankFile (const juce::File& file, std::vector<SoundPreset>& presets)
{
    // An invalid tree has no type, so it fails the type check in readBankTree and gives
    // bankUnreadable.
    return readBankTree (readTreeFile (file, bankElementType, maxBankFileBytes), presets);
}

juce::ValueTree bankTree (const std::vector<SoundPreset>& presets)
{
    juce::ValueTree bank (bankElementType);

    // Each preset is copied, so clearing the mark does not reach the caller's list.
    for (auto preset : presets)
    {
        preset.isFactory = false;
        bank.appendChild (presetToTree (preset), nullptr);
    }

    return bank;
}

juce::Result writeBankFile (const juce::File& file, const std::vector<SoundPreset>& presets)
{
    if (presets.size() > maxBankPresets)
        return juce::Result::fail (PresetMessages::bankTooLarge);

    return writeTreeFile (bankTree (presets), file) ? juce::Result::ok() : juce::Result::fail (PresetMessages::bankNotWritten);
}

bool hasBankExtension (const juce::File& file)
{
    return file.hasFileExtension (bankFileExtension);
}

juce::File withBankExtension (const juce::File& chosen)
{
    // "Sounds.xml" becomes "Sounds.bwpresetbank", while a bank extension in capitals stays as
    // typed.
    return hasBankExtension (chosen) ? chosen : chosen.withFileExtension (bankFileExtension);
}

juce::Result addPresetToBankFile (const juce::File& chosen, const SoundPreset& preset)
{
    // Fixed first, so that the check, the read and the write all mean the same file. A bank that
    // is too large keeps its own message below; other read failures become bankNotReadable.
    const auto file = withBankExtension (chosen);
    std::vector<SoundPreset> presets;

    // What cannot be read is never replaced by a bank that lost it.
    if (! isMissingOrEmpty (file))
        if (const auto read = readBankFile (file, presets); read.failed())
            return read.getErrorMessage() == PresetMessages::bankTooLarge ? read
                                                                           : juce::Result::fail (PresetMessages::bankNotReadable);

    const auto sameName = std::find_if (presets.begin(), presets.end(),
                                        [&preset] (const SoundPreset& p) { return p.name == preset.name; });

    // Replacing comes before the size check, so a full bank still takes a new version of a preset
    // it already holds.
    if (sameName != presets.end())
        *sameName = preset;
    else if (presets.size() < maxBankPresets)
        presets.push_back (preset);
    else
        return juce::Result::fail (PresetMessages::bankFull);

    return writeBankFile (file, presets);
}

} // namespace tavlin
