#pragma once

#include "state/SoundPreset.h"

#include <vector>

namespace tavlin
{

/** The presets folder: one XML file per user preset, plus the favourites file and the
    default bank beside them. */
class UserPresetStore
{
public:
    explicit UserPresetStore (juce::File presetsFolder);

    /** The user's application data folder / "TavlinV2" / "Presets". */
    static juce::File defaultFolder();

    /** The folder, created (with its parents) when missing. */
    juce::File getFolder() const;

    /** The folder's path without creating it. */
    const juce::File& getFolderPath() const noexcept { return folder; }

    juce::File fileFor (const juce::String& presetName) const;
    bool exists (const juce::String& presetName) const;

    /** Writes the preset to the file for its name, replacing any existing file. */
    bool write (const SoundPreset& preset) const;

    /** Deletes the file for the name; false when there is no such file or it stays. */
    bool remove (const juce::String& presetName) const;

    /** Reads every "*.xml" file directly in the folder, in listing order, skipping files
        that are no preset (the favourites file among them). All come back as user
        presets. A missing folder gives an empty list and is not created. */
    std::vector<SoundPreset> scan() const;

private:
    juce::File folder;
};

} // namespace tavlin
