#include "state/PresetLibrary.h"

#include "state/FactoryPresets.h"

#include <algorithm>

namespace tavlin
{

PresetLibrary::PresetLibrary (SoundSettingsAccess& p, juce::File presetsFolder)
    : processor (p),
      store (presetsFolder),
      favourites (presetsFolder.getChildFile (PresetFavourites::fileName)),
      factoryPresets (createFactoryPresets())
{
    rescanUserPresets();
    favourites.load();
}

bool PresetLibrary::isCurrentPresetFavourite() const
{
    return favourites.isFavourite (currentName, currentIsFactory);
}

//==============================================================================
void PresetLibrary::applyPreset (const SoundPreset& preset)
{
    applyPreset (preset, preset.isFactory ? juce::File() : store.fileFor (preset.name));
}

void PresetLibrary::applyPreset (const SoundPreset& preset, const juce::File& file)
{
    currentName = preset.name;
    currentIsFactory = preset.isFactory;
    currentFile = file;
    applyPresetSound (preset, processor);
}

bool PresetLibrary::selectFactoryPreset (int index)
{
    if (! juce::isPositiveAndBelow (index, factoryPresets.size()))
        return false;

    // The saved state holds the index and the sound of the same preset.
    const ScopedSettingsChange change (processor);
    currentIndex.store (index);
    applyPreset (factoryPresets[(size_t) index]);
    return true;
}

bool PresetLibrary::selectUserPreset (int index)
{
    if (! juce::isPositiveAndBelow (index, userPresets.size()))
        return false;

    applyPreset (userPresets[(size_t) index], userPresetFiles[(size_t) index]);
    return true;
}

void PresetLibrary::rescanUserPresets()
{
    userPresets.clear();
    userPresetFiles.clear();

    for (auto& entry : store.scan())
    {
        userPresets.push_back (std::move (entry.preset));
        userPresetFiles.push_back (entry.file);
    }
}

bool PresetLibrary::isUserPresetName (const juce::String& name) const
{
    return std::any_of (userPresets.begin(), userPresets.end(), [&name] (const SoundPreset& p) { return p.name == name; });
}

bool PresetLibrary::userPresetExists (const juce::String& presetName) const
{
    return store.exists (presetName);
}

void PresetLibrary::makeCurrentUserPreset (const juce::String& name)
{
    rescanUserPresets();
    currentIndex.store (-1);
    currentIsFactory = false;
    currentName = name;
    currentFile = store.fileFor (name);
}

//==============================================================================
PresetLibrary::SaveResult PresetLibrary::saveCurrentSound (const juce::String& name, const juce::String& category,
                                                           bool overwrite)
{
    const auto preset = captureAsUserPreset (name, category);

    if (preset.name.isEmpty())
        return SaveResult::emptyName;

    if (! overwrite && store.exists (preset.name))
        return SaveResult::alreadyExists;

    if (! store.write (preset))
        return SaveResult::writeFailed;

    makeCurrentUserPreset (preset.name);
    return SaveResult::saved;
}

bool PresetLibrary::deleteCurrentUserPreset()
{
    if (currentIsFactory || currentName.isEmpty() || ! store.removeFile (currentFile))
        return false;

    rescanUserPresets();

    // Favourites go by name: a copy of the preset under another file keeps it.
    if (! isUserPresetName (currentName))
        favourites.setFavourite (currentName, false, false);

    currentIsFactory = true;
    currentFile = juce::File();

    if (! selectFactoryPreset (0))
    {
        currentIndex.store (-1);
        currentName = {};
    }

    return true;
}

SoundPreset PresetLibrary::captureAsUserPreset (const juce::String& name, const juce::String& category) const
{
    auto preset = captureSound (processor);
    preset.name = name.trim();
    preset.category = category.trim().isEmpty() ? juce::String (defaultUserCategory) : category.trim();
    return preset;
}

std::optional<SoundPreset> PresetLibrary::importPresetFile (const juce::File& file)
{
    SoundPreset preset;

    if (file.isDirectory() || ! readPresetFile (file, preset))
        return {};

    // The file's own name, without folder and extension, on every platform.
    if (preset.name.trim().isEmpty())
        preset.name = file.getFileNameWithoutExtension();

    if (preset.category.trim().isEmpty())
        preset.category = defaultUserCategory;

    preset.isFactory = false;

    if (! store.write (preset))
        return {};

    makeCurrentUserPreset (preset.name);
    applyPreset (preset);
    return preset;
}

} // namespace tavlin
