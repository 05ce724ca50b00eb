#pragma once

#include "state/SoundPreset.h"

#include <vector>

namespace tavlin
{

/** Preset bank files: one "PRESETBANK" root with a "PRESET" child per preset. */
constexpr const char* bankFileExtension = ".bwpresetbank";
constexpr const char* bankFilePattern = "*.bwpresetbank";
constexpr const char* defaultBankFileName = "UserPresets.bwpresetbank";

extern const juce::Identifier bankElementType;   // "PRESETBANK"

/** The most presets a bank holds: banks with more are refused when read or written. */
constexpr size_t maxBankPresets = 10000;

/** Empties the list, then reads every "PRESET" child of a "PRESETBANK" tree in order
    (other children are skipped) as a user preset. Fails, with the message for the
    user, unless at least one and at most maxBankPresets presets were read. */
juce::Result readBankTree (const juce::ValueTree& bank, std::vector<SoundPreset>& presets);

/** readBankTree on a file of at most maxBankFileBytes (see readTreeFile). */
juce::Result readBankFile (const juce::File& file, std::vector<SoundPreset>& presets);

/** The presets as a bank tree, all marked as user presets. */
juce::ValueTree bankTree (const std::vector<SoundPreset>& presets);

/** Writes the presets as a bank, all marked as user presets, replacing the file only
    once the new content is complete. Fails, with the message for the user, for more
    than maxBankPresets presets or a failed write. */
juce::Result writeBankFile (const juce::File& file, const std::vector<SoundPreset>& presets);

/** True when the file's extension is the bank extension, in any letter case. */
bool hasBankExtension (const juce::File& file);

/** The chosen file with the bank extension in place of any other extension. */
juce::File withBankExtension (const juce::File& chosen);

/** Adds a preset to the bank in the file (given the bank extension first): it replaces
    the first preset of exactly the same name in place, or goes to the end. Only a
    missing or empty file starts a new bank: a file that exists but does not read as
    a bank (foreign, damaged, too large, not a regular file) is left as it is, and so
    is a full bank. Fails, with the message for the user, when the bank was not
    written. */
juce::Result addPresetToBankFile (const juce::File& chosen, const SoundPreset& preset);

} // namespace tavlin
