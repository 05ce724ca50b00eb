/*
 * Holds the factory and user preset lists and remembers which preset the playing sound came from.
 * Loading, saving, importing and restoring all end in makeCurrent, which stores the preset's
 * identity together with the sound as played at that moment. A sound counts as edited once the
 * played values differ from that copy, so the values must be set before makeCurrent runs. The
 * identity and the copy share currentLock, while the index is a separate atomic. Operations that
 * add or remove a preset file rescan the folder before they make another preset current.
 */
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
    const auto name = getCurrentPresetName();
    // A sound without a name is no preset, so it is no favourite either.
    return name.isNotEmpty() && favourites.isFavourite (name, isCurrentPresetFactory());
}

juce::String PresetLibrary::getCurrentPresetName() const
{
    const juce::ScopedLock lock (currentLock);
    return current.name;
}

juce::String PresetLibrary::getCurrentPresetTitle() const
{
    const auto name = getCurrentPresetName();
    return name.isEmpty() ? juce::String ("Untitled") : name;
}

juce::String PresetLibrary::getCurrentPresetCategory() const
{
    const juce::ScopedLock lock (currentLock);
    return current.category;
}

bool PresetLibrary::isCurrentPresetFactory() const
{
    const juce::ScopedLock lock (currentLock);
    return current.isFactory;
}

juce::File PresetLibrary::getCurrentPresetFile() const
{
    const juce::ScopedLock lock (currentLock);
    return current.file;
}

bool PresetLibrary::canDeleteCurrentPreset() const
{
    const juce::ScopedLock lock (currentLock);
    // The file is empty for a factory preset and also for a restored user preset that the list
    // lacks; neither can be deleted.
    return ! current.isFactory && current.file != juce::File();
}

PresetLibrary::PlayedSound PresetLibrary::playedSound() const
{
    PlayedSound sound {};

    // Position i is the same field in each PlayedSound, so two of them can be compared directly
    // with !=.
    for (size_t i = 0; i < sound.size(); ++i)
        sound[i] = processor.getPlayedSetting (presetValueFields()[i].setting);

    return sound;
}

bool PresetLibrary::isCurrentPresetEdited() const
{
    // The lock spans the whole test, so the name and the reference sound come from the same
    // makeCurrent. The values are compared exactly: a control put back to precisely its old value
    // makes a named preset unedited again, unless it was restored as edited.
    const juce::ScopedLock lock (currentLock);
    return current.restoredEdited || current.name.isEmpty() || playedSound() != soundWhenMadeCurrent;
}

StatePreset PresetLibrary::getStatePreset() const
{
    // isCurrentPresetEdited takes this lock a second time, which works because
    // juce::CriticalSection is re-entrant. Holding it here keeps the name and the edited flag from
    // different presets apart.
    const juce::ScopedLock lock (currentLock);
    return { current.name, current.category, current.isFactory, isCurrentPresetEdited() };
}

// The sound as it is now is the preset's own: changes from here on mark it edited.
void PresetLibrary::makeCurrent (CurrentPreset preset)
{
    const juce::ScopedLock lock (currentLock);
    current = std::move (preset);
    soundWhenMadeCurrent = playedSound();
}

void PresetLibrary::restoreCurrentPreset (const std::optional<StatePreset>& restored, int storedIndex)
{
    // A record without the preset part keeps stepping from its stored factory index.
    const auto preset = restored.value_or (StatePreset { {}, {}, true, true });
    // The lists may hold a factory and a user preset of one name; the flag decides which list is
    // searched. With equal name and category the first entry wins.
    const auto& list = preset.isFactory ? factoryPresets : userPresets;
    const auto match = std::find_if (list.begin(), list.end(), [&preset] (const SoundPreset& p)
                                     { return p.name == preset.name && p.category == preset.category; });
    const auto found = preset.name.isNotEmpty() && match != list.end();
    // Equals the list's size when nothing matched, so it may be used as an index only when found
    // is true.
    const auto index = (size_t) std::distance (list.begin(), match);

    currentIndex.store (storedIndex);
    makeCurrent ({ preset.name, preset.category, preset.isFactory,
                   found && ! preset.isFactory ? userPresetFiles[index] : juce::File(),
                   preset.edited || ! found });
}

//==============================================================================
void PresetLibrary::applyPreset (const SoundPreset& preset)
{
    applyPreset (preset, preset.isFactory ? juce::File() : store.fileFor (preset.name));
}

void PresetLibrary::applyPreset (const SoundPreset& preset, const juce::File& file)
{
    // One change, so a state saved meanwhile holds the sound and the name together.
    const ScopedSettingsChange change (processor);
    // The sound goes first because makeCurrent records what is playing as the reference. The other
    // way round, the previous sound would be recorded and the new preset would show as edited at
    // once.
    applyPresetSound (preset, processor);
    makeCurrent ({ preset.name, preset.category, preset.isFactory, file, false });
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

    // Passes the file the entry was read from instead of deriving one from the name, since several
    // files can hold presets of the same name.
    applyPreset (userPresets[(size_t) index], userPresetFiles[(size_t) index]);
    return true;
}

void PresetLibrary::rescanUserPresets()
{
    // Both vectors are cleared and filled in step, so one index means the same preset in each.
    // References into either list do not survive a rescan.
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
    // Copies the current preset under the lock, so the searches below work on one consistent state
    // without holding it.
    const auto now = [this] { const juce::ScopedLock lock (currentLock); return current; }();

    if (now.isFactory)
        return -1;

    // Several files may hold presets of one name: the file tells them apart.
    const auto byFile = std::find (userPresetFiles.begin(), userPresetFiles.end(), now.file);

    // An empty file identifies no entry, so such a preset is looked up by name instead.
    if (byFile != userPresetFiles.end() && now.file != juce::File())
        return (int) std::distance (userPresetFiles.begin(), byFile);

    const auto byName = std::find_if (userPresets.begin(), userPresets.end(),
                                      [&now] (const SoundPreset& p) { return p.name == now.name; });
    return byName != userPresets.end() ? (int) std::distance (userPresets.begin(), byName) : -1;
}

bool PresetLibrary::userPresetExists (const juce::String& presetName) const
{
    return store.exists (presetName);
}

// Only the identity changes here: the saved sound is already playing, so no values are applied.
void PresetLibrary::makeCurrentUserPreset (const juce::String& name, const juce::String& category, const juce::File& file)
{
    rescanUserPresets();
    currentIndex.store (-1);
    makeCurrent ({ name, category, false, file, false });
}

//==============================================================================
PresetLibrary::SaveResult PresetLibrary::saveCurrentSound (const juce::String& name, const juce::String& category,
                                                           bool overwrite)
{
    // The name is trimmed during the capture, so a name of spaces alone is caught by the check
    // below.
    const auto preset = captureAsUserPreset (name, category);

    if (preset.name.isEmpty())
        return SaveResult::emptyName;

    const auto written = store.write (preset, overwrite);

    // Tested ahead of the general failure so that a taken name gets its own result. Either failure
    // returns before the current preset is touched.
    if (written.status == UserPresetStore::WriteStatus::nameTaken)
        return SaveResult::alreadyExists;

    if (! written)
        return SaveResult::writeFailed;

    makeCurrentUserPreset (preset.name, preset.category, written.file);
    return SaveResult::saved;
}

bool PresetLibrary::deleteCurrentUserPreset()
{
    // Kept now because the name is still needed after another preset has become current.
    const auto deleted = getCurrentPresetName();

    // The file is removed last, only after the other conditions hold, so a refusal leaves the
    // lists and favourites as they were.
    if (! canDeleteCurrentPreset() || deleted.isEmpty() || ! store.removeFile (getCurrentPresetFile()))
        return false;

    // Must come before the name check below, which reads the list: a stale list would still
    // contain the deleted preset and its favourite would stay.
    rescanUserPresets();

    // Favourites go by name: a copy of the preset under another file keeps it.
    if (! isUserPresetName (deleted))
        favourites.setFavourite (deleted, false, false);

    // Fails only when the factory list is empty. The sound then stays as it is and becomes a
    // nameless one, which counts as edited because of its empty name.
    if (! selectFactoryPreset (0))
    {
        currentIndex.store (-1);
        makeCurrent ({ {}, {}, true, {}, false });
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

    // Only a wholly blank name or category is replaced; spaces around other text stay, unlike in
    // captureAsUserPreset.
    if (preset.category.trim().isEmpty())
        preset.category = defaultUserCategory;

    // applyPreset copies this flag into the current preset, where true would rule out Delete and
    // make getCurrentUserPresetIndex return -1.
    preset.isFactory = false;

    // Replaces the user preset of exactly this name, and no other.
    const auto written = store.write (preset, true);

    // Leaves before the rescan, so a failed import changes neither the lists nor the playing
    // sound.
    if (! written)
        return {};

    rescanUserPresets();
    currentIndex.store (-1);
    applyPreset (preset, written.file);
    return preset;
}

} // namespace tavlin
