#pragma once

#include "state/SoundPreset.h"

#include <map>
#include <vector>

namespace tavlin
{

/** The presets folder: one XML file per user preset, plus the favourites file and the
    default bank beside them.

    A preset's file is the first of its file names (presetFileNameFor with copy 1, 2,
    3 ...) that holds a preset of exactly its name; a new preset goes to the first of
    them that is free. A file that holds another name, or anything that is no preset,
    is never replaced, so two names never share a file, whether they differ in
    characters a file name cannot hold or only in letter case on a file system that
    ignores it. */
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

    /** What the writes of one operation have learnt about the folder: the preset name
        each file read holds, and how far each run of file names is known to be taken.
        Kept across the writes of a bank import, it lets each file be read at most once,
        so the import's cost grows with the number of presets, not with its square. */
    class FolderIndex
    {
        friend class UserPresetStore;
        std::map<juce::String, juce::File> fileOfName;
        std::map<juce::String, int> nextCopy;   // by the first file name of the run
    };

    /** The file holding the user preset of exactly this name, or else the file a preset
        of this name would be saved to now. Empty when no file name is left. */
    juce::File fileFor (const juce::String& presetName) const;

    /** Whether a file of the folder holds a user preset of exactly this name. */
    bool exists (const juce::String& presetName) const;

    enum class WriteStatus { written, nameTaken, failed };

    struct WriteResult
    {
        WriteStatus status;
        juce::File file;   // the file written or holding the name

        explicit operator bool() const noexcept { return status == WriteStatus::written; }
    };

    /** Writes the preset under its exact name. A file holding that name is replaced
        when replaceSameName is set (else nameTaken). A new preset takes the first free
        file name in one step, so that a writer in another process can never take the
        same file: when one does first, the next name is tried. */
    WriteResult write (const SoundPreset& preset, bool replaceSameName, FolderIndex& index) const;
    WriteResult write (const SoundPreset& preset, bool replaceSameName = true) const;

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
    struct Slot
    {
        juce::File file;
        bool holdsName;
    };

    Slot locate (const juce::String& presetName, FolderIndex& index) const;

    juce::File folder;
};

} // namespace tavlin
