#include "state/UserPresetStore.h"

#include "state/PresetFileNames.h"

#include <algorithm>

namespace tavlin
{

UserPresetStore::UserPresetStore (juce::File presetsFolder)
    : folder (std::move (presetsFolder))
{
}

juce::File UserPresetStore::defaultFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("TavlinV2")
        .getChildFile ("Presets");
}

juce::File UserPresetStore::getFolder() const
{
    folder.createDirectory();
    return folder;
}

juce::File UserPresetStore::fileFor (const juce::String& presetName) const
{
    return folder.getChildFile (presetFileNameFor (presetName, maxFileNameLengthIn (folder)));
}

bool UserPresetStore::exists (const juce::String& presetName) const
{
    return fileFor (presetName).existsAsFile();
}

bool UserPresetStore::write (const SoundPreset& preset) const
{
    return writePresetFile (preset, fileFor (preset.name));
}

bool UserPresetStore::removeFile (const juce::File& presetFile) const
{
    return presetFile.getParentDirectory() == folder && presetFile.existsAsFile() && presetFile.deleteFile();
}

std::vector<UserPresetStore::Entry> UserPresetStore::scan() const
{
    std::vector<Entry> presets;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.xml", juce::File::findFiles))
    {
        SoundPreset preset;

        if (readPresetFile (entry.getFile(), preset))
        {
            preset.isFactory = false;
            presets.push_back ({ std::move (preset), entry.getFile() });
        }
    }

    // By name as a person sorts them: letter case aside, numbers by their value ("Bass 2"
    // before "Bass 10"); the file name settles a tie.
    std::sort (presets.begin(), presets.end(), [] (const Entry& a, const Entry& b)
    {
        const auto byName = a.preset.name.compareNatural (b.preset.name);
        return byName != 0 ? byName < 0 : a.file.getFileName() < b.file.getFileName();
    });

    return presets;
}

} // namespace tavlin
