/*
 * Carries out the preset commands of the editor on a PresetLibrary: choosing from the list,
 * importing, saving to a bank and marking favourites. A bank import reads all presets first,
 * writes them one by one through the store, and only then rescans the library and applies the
 * first one written. Problems come back as messages in the outcome or result; nothing is shown
 * here.
 */
#include "state/PresetCommands.h"

#include "state/PresetBankFile.h"
#include "state/PresetMessages.h"

#include <map>

namespace tavlin
{
namespace
{
ImportOutcome bankError (const juce::String& message)
{
    ImportOutcome outcome;
    outcome.errorTitle = PresetMessages::bankErrorTitle;
    outcome.errorMessage = message;
    return outcome;
}

/** Writes the preset under the first free name of name, "name (2)", "name (3)" ...
    Counters holds the counter to try next for each name: a later preset of the same
    name goes on from there instead of trying the taken names again. */
bool writeUnderFreeName (const UserPresetStore& store, SoundPreset& preset, const juce::String& name,
                         std::map<juce::String, int>& counters, UserPresetStore::FolderIndex& folderIndex)
{
    // The counter is a reference into the map, so it outlives the call. A new name starts at 0,
    // which stands for the plain name, then goes to 2, 3 and so on. If a bank holds "Lead" twice
    // and the name is free, the first is written as "Lead" and leaves 2, and the second starts
    // with "Lead (2)".
    for (auto& counter = counters[name];; counter = juce::jmax (2, counter + 1))
    {
        preset.name = counter < 2 ? name : name + " (" + juce::String (counter) + ")";
        const auto written = store.write (preset, false, folderIndex);

        // Only a taken name is tried again; another failure would repeat for each counter, so it
        // ends the loop.
        if (written.status != UserPresetStore::WriteStatus::nameTaken)
        {
            // Returning skips the loop's own step, so the counter is moved on here.
            counter = juce::jmax (2, counter + 1);
            return (bool) written;
        }
    }
}
} // namespace

bool choosePreset (PresetLibrary& library, int itemId)
{
    // ID 1005 is factory preset 5 and ID 2000 is user preset 0. An index past the list is left to
    // the library to turn down.
    if (itemId >= factoryItemIdBase && itemId < userItemIdBase)
        return library.selectFactoryPreset (itemId - factoryItemIdBase);

    if (itemId >= userItemIdBase)
        return library.selectUserPreset (itemId - userItemIdBase);

    return false;
}

ImportOutcome importBank (PresetLibrary& library, const juce::File& bankFile)
{
    std::vector<SoundPreset> presets;

    if (bankFile.isDirectory())
        return bankError (PresetMessages::bankUnreadable);

    if (const auto read = readBankFile (bankFile, presets); read.failed())
        return bankError (read.getErrorMessage());

    ImportOutcome outcome;
    std::map<juce::String, int> counters;
    UserPresetStore::FolderIndex folderIndex;

    for (auto& preset : presets)
    {
        // The bank's own name, without folder and extension, on every platform.
        const auto name = preset.name.trim().isEmpty() ? bankFile.getFileNameWithoutExtension() : preset.name.trim();

        if (preset.category.trim().isEmpty())
            preset.category = defaultUserCategory;

        preset.isFactory = false;

        // The preset is passed by reference, so firstImported gets the name it was really stored
        // under, such as "Lead (2)". The post-increment is 0 only for the first success.
        if (! writeUnderFreeName (library.getStore(), preset, name, counters, folderIndex))
            ++outcome.numFailed;
        else if (outcome.numImported++ == 0)
            outcome.firstImported = preset;
    }

    // Returns before the rescan and the apply, so the current sound stays as it was.
    if (! outcome.succeeded())
    {
        auto failed = bankError (PresetMessages::bankNothingImported);
        failed.numFailed = outcome.numFailed;
        return failed;
    }

    // Still a success, with a warning beside it: 2 failures among 5 presets start the message with
    // "2 of 5".
    if (outcome.numFailed > 0)
    {
        outcome.errorTitle = PresetMessages::bankErrorTitle;
        outcome.errorMessage = juce::String (outcome.numFailed) + " of " + juce::String ((int) presets.size()) + " "
                               + PresetMessages::bankPartlyImported;
    }

    library.rescanUserPresets();
    library.applyPreset (outcome.firstImported);
    return outcome;
}

ImportOutcome importPresetOrBank (PresetLibrary& library, const juce::File& file)
{
    if (hasBankExtension (file))
        return importBank (library, file);

    ImportOutcome outcome;

    // A failed import leaves the outcome without a message, which makes the failure silent.
    if (auto imported = library.importPresetFile (file))
    {
        outcome.numImported = 1;
        outcome.firstImported = std::move (*imported);
    }

    return outcome;
}

juce::Result addCurrentSoundToBank (PresetLibrary& library, const juce::String& name, const juce::String& category,
                                    const juce::File& chosenFile)
{
    const auto preset = library.captureAsUserPreset (name, category);

    // Checked before the bank file is touched.
    if (preset.name.isEmpty())
        return juce::Result::fail (PresetMessages::enterName);

    return addPresetToBankFile (chosenFile, preset);
}

juce::File defaultBankFile (const PresetLibrary& library)
{
    return library.getStore().getFolder().getChildFile (defaultBankFileName);
}

bool toggleCurrentFavourite (PresetLibrary& library)
{
    // A sound that is no preset has nothing to mark.
    if (library.getCurrentPresetName().isEmpty())
        return false;

    // Worked out before the change. The state returned is asked for again afterwards; a failed
    // write does not undo the change in the favourites list.
    const auto on = ! library.isCurrentPresetFavourite();
    library.getFavourites().setFavourite (library.getCurrentPresetName(), library.isCurrentPresetFactory(), on);
    return library.isCurrentPresetFavourite();
}

} // namespace tavlin
