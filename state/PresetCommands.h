#pragma once

#include "state/PresetLibrary.h"

namespace tavlin
{

/** Item IDs of the editor's preset list: factory preset i is 1000 + i, user preset i is
    2000 + i (past the thousandth user preset too). */
constexpr int factoryItemIdBase = 1000;
constexpr int userItemIdBase = 2000;

/** Selects the factory or user preset an item ID stands for. False (nothing changes) for
    IDs below 1000 and indexes past the lists. */
bool choosePreset (PresetLibrary& library, int itemId);

/** What an import did. A non-empty message is to be shown in a warning box titled
    errorTitle: on failure, or when some presets of a bank were imported and others
    failed. An empty one on failure means the failure is silent. */
struct ImportOutcome
{
    int numImported = 0;
    int numFailed = 0;   // presets of a bank that could not be written
    SoundPreset firstImported;
    juce::String errorTitle, errorMessage;

    bool succeeded() const noexcept { return numImported > 0; }
};

/** Turns every preset of a bank into a user preset: blank names become the bank file's
    name, blank categories "User", taken names get " (2)", " (3)" ... (each preset is
    written under a name no user preset has, even when another process imports at the
    same time). The first imported preset is applied; presets that could not be written
    are counted and reported. */
ImportOutcome importBank (PresetLibrary& library, const juce::File& bankFile);

/** The import command once a file was chosen: a bank (extension in any letter case) is
    imported as a bank, anything else as a single preset file. */
ImportOutcome importPresetOrBank (PresetLibrary& library, const juce::File& file);

/** "Save to Bank": the current sound, under the trimmed name and category ("User" when
    blank), added to the chosen bank file (see addPresetToBankFile). Fails, with the
    message for the user, for a blank name or a bank that was not written. */
juce::Result addCurrentSoundToBank (PresetLibrary& library, const juce::String& name, const juce::String& category,
                                    const juce::File& chosenFile);

/** The bank the save dialog offers first. */
juce::File defaultBankFile (const PresetLibrary& library);

/** Flips the current preset's favourite and returns the new state; a sound that is no
    preset (no name) is never a favourite. */
bool toggleCurrentFavourite (PresetLibrary& library);

} // namespace tavlin
