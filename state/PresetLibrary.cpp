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

int PresetLibrary::getCurrentUserPresetIndex() const
{
    if (currentIsFactory)
        return -1;

    // Several files may hold presets of one name: the file tells them apart.
    const auto byFile = std::find (userPresetFiles.begin(), userPresetFiles.end(), currentFile);

    if (byFile != userPresetFiles.end() && currentFile != juce::File())
        return (int) std::distance (userPresetFiles.begin(), byFile);

    const auto byName = std::find_if (userPresets.begin(), userPresets.end(),
                                      [this] (const SoundPreset& p) { return p.name == currentName; });
    return byName != userPresets.end() ? (int) std::distance (userPresets.begin(), byName) : -1;
}

bool PresetLibrary::userPresetExists (const juce::String& presetName) const
{
    return store.exists (presetName);
}

void PresetLibrary::makeCurrentUserPreset (const juce::String& name, const juce::File& file)
{
    rescanUserPresets();
    currentIndex.store (-1);
    currentIsFactory = false;
    currentName = name;
    currentFile = file;
}

//==============================================================================
PresetLibrary::SaveResult PresetLibrary::saveCurrentSound (const juce::String& name, const juce::String& category,
                                                           bool overwrite)
{
    const auto preset = captureAsUserPreset (name, category);

    if (preset.name.isEmpty())
        return SaveResult::emptyName;

    const auto written = store.write (preset, overwrite);

    if (written.status == UserPresetStore::WriteStatus::nameTaken)
        return SaveResult::alreadyExists;

    if (! written)
        return SaveResult::writeFailed;

    makeCurrentUserPreset (preset.name, written.file);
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

    // Replaces the user preset of exactly this name, and no other.
    const auto written = store.write (preset, true);

    if (! written)
        return {};

    makeCurrentUserPreset (preset.name, written.file);
    applyPreset (preset, written.file);
    return preset;
}

} // namespace tavlin
