#pragma once

#include "state/PluginState.h"
#include "state/PresetFavourites.h"
#include "state/UserPresetStore.h"

#include <atomic>
#include <optional>
#include <vector>

namespace tavlin
{

/** The processor's preset data: the factory list, the user presets of the presets
    folder, the favourites and the current preset (name, category, factory flag, index
    and whether the sound was changed after it was loaded). All operations run on the
    message thread, except those on the current preset, which the host's state calls use
    from any thread. */
class PresetLibrary
{
public:
    /** Builds the factory list, scans the user presets and loads the favourites; selects
        nothing yet. */
    PresetLibrary (SoundSettingsAccess& processor, juce::File presetsFolder);

    const std::vector<SoundPreset>& getFactoryPresets() const noexcept { return factoryPresets; }
    const std::vector<SoundPreset>& getUserPresets() const noexcept    { return userPresets; }
    const UserPresetStore& getStore() const noexcept                   { return store; }
    PresetFavourites& getFavourites() noexcept                         { return favourites; }
    const PresetFavourites& getFavourites() const noexcept             { return favourites; }

    //==============================================================================
    /** Empty while the sound is no preset (a state saved without a preset name). */
    juce::String getCurrentPresetName() const;

    /** The name the window and the host show: the current preset's, "Untitled" for a
        sound that is no preset. */
    juce::String getCurrentPresetTitle() const;
    juce::String getCurrentPresetCategory() const;
    bool isCurrentPresetFactory() const;
    int getCurrentPresetIndex() const noexcept                { return currentIndex.load(); }

    /** Whether the sound differs from the current preset: it was changed after the preset
        was loaded or saved (by a control, Inspire or the host), or it was restored as
        changed, or it is no preset of the lists. */
    bool isCurrentPresetEdited() const;

    /** A user preset read from or saved to a file is current, so Delete has a file to delete. */
    bool canDeleteCurrentPreset() const;

    /** The current preset as the saved state names it. */
    StatePreset getStatePreset() const;

    /** After a state restore: the preset of the lists with the state's name, category and
        factory flag becomes current, with the stored index. A preset the lists lack keeps its name but counts as edited; a state without
        a preset part leaves a nameless, edited sound. The sound itself is not touched. */
    void restoreCurrentPreset (const std::optional<StatePreset>& preset, int storedIndex);

    /** The index the saved state records; stored without a range check. */
    void setCurrentPresetIndex (int index) noexcept           { currentIndex.store (index); }

    bool isCurrentPresetFavourite() const;

    //==============================================================================
    /** Makes the preset the current sound: its name and factory flag become current, its
        values go through the setters and the engine is reset. The index is unchanged. */
    void applyPreset (const SoundPreset& preset);

    /** Selects and applies a factory preset, making its index current. False (and no
        change) for an index outside the list. */
    bool selectFactoryPreset (int index);

    /** Applies a user preset; the index stays as it was. False for an index outside. */
    bool selectUserPreset (int index);

    void rescanUserPresets();
    bool userPresetExists (const juce::String& presetName) const;

    enum class SaveResult { saved, emptyName, alreadyExists, writeFailed };

    /** Saves the current sound under the trimmed name (an empty category becomes
        "User"). An existing preset of that name is replaced only when asked to. On
        success the saved preset is current, as a user preset with index -1. */
    SaveResult saveCurrentSound (const juce::String& name, const juce::String& category, bool overwrite);

    /** Deletes the file the current user preset was read from or saved to, then selects
        factory preset 0. Its favourite goes too unless another user preset still has
        its name. False, changing nothing, when a factory preset is current or no file
        went. */
    bool deleteCurrentUserPreset();

    /** Copies a preset file into the presets folder (a blank name becomes the file's
        name, a blank category "User") and applies it as the current user preset. It
        replaces the user preset of exactly its name, never one of another name. Returns the imported preset, or nothing when the file could not be imported. */
    std::optional<SoundPreset> importPresetFile (const juce::File& file);

    /** The current sound as a user preset named by the trimmed name and category (a
        blank category becomes "User"). */
    SoundPreset captureAsUserPreset (const juce::String& name, const juce::String& category) const;

    /** The file the current user preset came from (empty while a factory preset is
        current). A preset applied without a file of its own counts as the file its
        name is saved to. */
    juce::File getCurrentPresetFile() const;

    /** The current user preset's place in the user list: the entry read from the
        current file, else the first of the current name; -1 when a factory preset is
        current or neither is listed. */
    int getCurrentUserPresetIndex() const;

private:
    struct CurrentPreset
    {
        juce::String name { "Init" }, category;
        bool isFactory = true;
        juce::File file;
        bool restoredEdited = false;   // restored as changed, or as no preset of the lists
    };

    // The sound as it plays once the host parameters are taken, in preset field order.
    using PlayedSound = std::array<float, numPresetValueFields>;
    PlayedSound playedSound() const;

    void applyPreset (const SoundPreset& preset, const juce::File& file);
    void makeCurrent (CurrentPreset preset);
    void makeCurrentUserPreset (const juce::String& name, const juce::String& category, const juce::File& file);
    bool isUserPresetName (const juce::String& name) const;

    SoundSettingsAccess& processor;
    UserPresetStore store;
    PresetFavourites favourites;
    std::vector<SoundPreset> factoryPresets;
    std::vector<SoundPreset> userPresets;
    std::vector<juce::File> userPresetFiles;   // the file of each user preset, by index

    CurrentPreset current;
    PlayedSound soundWhenMadeCurrent {};
    juce::CriticalSection currentLock;   // guards current and soundWhenMadeCurrent
    std::atomic<int> currentIndex { 0 };
};

/** A blank category is stored as this. */
constexpr const char* defaultUserCategory = "User";

} // namespace tavlin
