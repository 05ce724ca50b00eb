#include "state/PresetCommands.h"

#include "state/PresetBankFile.h"
#include "state/PresetMessages.h"

namespace tavlin
{
namespace
{
juce::String firstFreeUserPresetName (const PresetLibrary& library, const juce::String& name)
{
    auto candidate = name;

    for (int counter = 2; library.userPresetExists (candidate); ++counter)
        candidate = name + " (" + juce::String (counter) + ")";

    return candidate;
}

ImportOutcome bankError (const char* message)
{
    ImportOutcome outcome;
    outcome.errorTitle = PresetMessages::bankErrorTitle;
    outcome.errorMessage = message;
    return outcome;
}
} // namespace

bool choosePreset (PresetLibrary& library, int itemId)
{
    if (itemId >= factoryItemIdBase && itemId < userItemIdBase)
        return library.selectFactoryPreset (itemId - factoryItemIdBase);

    if (itemId >= userItemIdBase && itemId < itemIdLimit)
        return library.selectUserPreset (itemId - userItemIdBase);

    return false;
}

ImportOutcome importBank (PresetLibrary& library, const juce::File& bankFile)
{
    std::vector<SoundPreset> presets;

    if (bankFile.isDirectory() || ! readBankFile (bankFile, presets))
        return bankError (PresetMessages::bankUnreadable);

    ImportOutcome outcome;

    for (auto& preset : presets)
    {
        // The bank's own name, without folder and extension, on every platform.
        const auto name = preset.name.trim().isEmpty() ? bankFile.getFileNameWithoutExtension() : preset.name.trim();

        if (preset.category.trim().isEmpty())
            preset.category = defaultUserCategory;

        preset.isFactory = false;
        preset.name = firstFreeUserPresetName (library, name);

        if (library.getStore().write (preset) && outcome.numImported++ == 0)
            outcome.firstImported = preset;
    }

    if (! outcome.succeeded())
        return bankError (PresetMessages::bankNothingImported);

    library.rescanUserPresets();
    library.applyPreset (outcome.firstImported);
    return outcome;
}

ImportOutcome importPresetOrBank (PresetLibrary& library, const juce::File& file)
{
    if (hasBankExtension (file))
        return importBank (library, file);

    ImportOutcome outcome;

    if (auto imported = library.importPresetFile (file))
    {
        outcome.numImported = 1;
        outcome.firstImported = std::move (*imported);
    }

    return outcome;
}

bool addCurrentSoundToBank (PresetLibrary& library, const juce::String& name, const juce::String& category,
                            const juce::File& chosenFile)
{
    const auto preset = library.captureAsUserPreset (name, category);
    return preset.name.isNotEmpty() && addPresetToBankFile (chosenFile, preset);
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

    const auto on = ! library.isCurrentPresetFavourite();
    library.getFavourites().setFavourite (library.getCurrentPresetName(), library.isCurrentPresetFactory(), on);
    return library.isCurrentPresetFavourite();
}

} // namespace tavlin
