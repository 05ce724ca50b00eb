#include "state/PresetBankFile.h"

#include "state/XmlTreeFile.h"

#include <algorithm>

namespace tavlin
{
const juce::Identifier bankElementType { "PRESETBANK" };

bool readBankTree (const juce::ValueTree& bank, std::vector<SoundPreset>& presets)
{
    presets.clear();

    if (! bank.hasType (bankElementType))
        return false;

    for (const auto& child : bank)
    {
        if (! child.hasType (presetElementType))
            continue;

        auto preset = presetFromTree (child);
        preset.isFactory = false;
        presets.push_back (std::move (preset));
    }

    return ! presets.empty();
}

bool readBankFile (const juce::File& file, std::vector<SoundPreset>& presets)
{
    return readBankTree (readTreeFile (file, bankElementType, maxBankFileBytes), presets);
}

juce::ValueTree bankTree (const std::vector<SoundPreset>& presets)
{
    juce::ValueTree bank (bankElementType);

    for (auto preset : presets)
    {
        preset.isFactory = false;
        bank.appendChild (presetToTree (preset), nullptr);
    }

    return bank;
}

bool writeBankFile (const juce::File& file, const std::vector<SoundPreset>& presets)
{
    return writeTreeFile (bankTree (presets), file);
}

bool hasBankExtension (const juce::File& file)
{
    return file.hasFileExtension (bankFileExtension);
}

juce::File withBankExtension (const juce::File& chosen)
{
    return hasBankExtension (chosen) ? chosen : chosen.withFileExtension (bankFileExtension);
}

bool addPresetToBankFile (const juce::File& chosen, const SoundPreset& preset)
{
    const auto file = withBankExtension (chosen);
    std::vector<SoundPreset> presets;
    readBankFile (file, presets);   // anything but a bank counts as an empty one

    const auto sameName = std::find_if (presets.begin(), presets.end(),
                                        [&preset] (const SoundPreset& p) { return p.name == preset.name; });

    if (sameName != presets.end())
        *sameName = preset;
    else
        presets.push_back (preset);

    return writeBankFile (file, presets);
}

} // namespace tavlin
