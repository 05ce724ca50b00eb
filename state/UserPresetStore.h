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

    /** The file a preset of this name is saved to: its file name (see presetFileNameFor)
        kept short enough for the full path to stay within the Windows path limit. */
    juce::File fileFor (const juce::String& presetName) const;
    bool exists (const juce::String& presetName) const;

    /** Writes the preset to the file for its name, replacing any existing file. */
    bool write (const SoundPreset& preset) const;

    /** Deletes a preset file of this folder; false when it is not in the folder, is no
        file or stays. */
    bool removeFile (const juce::File& presetFile) const;

    /** A user preset and the file it was read from. */
    struct Entry
    {
        SoundPreset preset;
        juce::File file;
    };

    /** Reads every "*.xml" file directly in the folder, skipping files that are no preset
        (the favourites file among them), sorted by preset name: letter case aside, numbers
        in numeric order. All come back as user presets. A missing folder gives an empty
        list and is not created. */
    std::vector<Entry> scan() const;

private:
    juce::File folder;
};

} // namespace tavlin
