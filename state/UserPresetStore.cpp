/*
 * Finds, writes, deletes and lists user presets kept as files in one folder. Lookups and writes go
 * through locate, which walks the numbered file names of a preset name and reads the files it
 * meets; a FolderIndex remembers the findings for as long as the caller keeps it. A write then
 * replaces the file holding the name, or renames a finished temporary file to a free name and goes
 * back to locate if that name was just taken. Scanning goes by the directory listing instead.
 */
#include "state/UserPresetStore.h"

#include "state/ExclusiveFileAccess.h"
#include "state/FileAccess.h"
#include "state/PresetFileNames.h"

#include <algorithm>

namespace tavlin
{
namespace
{
// Far more copies of one file name than collisions produce; a bound for a folder that
// claims every name exists.
constexpr int maxCopies = 100000;
constexpr int maxAttempts = 1000;

bool isTaken (const juce::File& file)
{
    // A symbolic link whose target is missing does not exist by the first test, yet its name is in
    // use, so it counts as taken.
    return file.exists() || file.isSymbolicLink();
}

// Writes the preset completely beside the target, then gives it the target's name if
// that is still free.
NewNameResult writeAsNewFile (const SoundPreset& preset, const juce::File& target)
{
    const auto temporary = temporaryFileFor (target);
    const auto result = writePresetFile (preset, temporary) ? moveToNewName (temporary, target) : NewNameResult::failed;

    // A failed or refused attempt leaves no temporary file behind; a retry by the caller writes
    // the preset again.
    if (result != NewNameResult::moved)
        temporary.deleteFile();

    return result;
}
} // namespace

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

UserPresetStore::Slot UserPresetStore::locate (const juce::String& presetName, FolderIndex& index) const
{
    if (const auto known = index.fileOfName.find (presetName); known != index.fileOfName.end())
        return { known->second, true };

    const auto maxLength = maxFileNameLengthIn (folder);
    // A reference into the map, so the loop moves the stored position itself. A new entry starts
    // at 0 and is raised to 1. If copies 1 and 2 hold other names and 3 is free, 3 is returned and
    // stays stored, and the next search of this run begins there.
    auto& copy = index.nextCopy[presetFileNameFor (presetName, maxLength)];

    for (copy = juce::jmax (1, copy); copy <= maxCopies; ++copy)
    {
        const auto file = folder.getChildFile (presetFileNameFor (presetName, maxLength, copy));

        if (! isTaken (file))
            return { file, false };

        SoundPreset held;

        // A taken file that does not read as a preset is passed over, so it is neither returned
        // nor overwritten.
        if (! readPresetFile (file, held))
            continue;

        index.fileOfName.emplace (held.name, file);

        if (held.name == presetName)
        {
            // Its name is indexed now, so a later search of this run can begin after it.
            ++copy;
            return { file, true };
        }
    }

    return { {}, false };
}

juce::File UserPresetStore::fileFor (const juce::String& presetName) const
{
    FolderIndex index;
    return locate (presetName, index).file;
}

bool UserPresetStore::exists (const juce::String& presetName) const
{
    FolderIndex index;
    return locate (presetName, index).holdsName;
}

UserPresetStore::WriteResult UserPresetStore::write (const SoundPreset& preset, bool replaceSameName,
                                                     FolderIndex& index) const
{
    for (int attempt = 0; attempt < maxAttempts; ++attempt)
    {
        // Looked up afresh on each attempt: the file that won the race may hold this very name,
        // which turns the write into a replacement or nameTaken.
        const auto slot = locate (preset.name, index);

        if (slot.file == juce::File())
            break;

        if (slot.holdsName)
        {
            if (! replaceSameName)
                return { WriteStatus::nameTaken, slot.file };

            return { writePresetFile (preset, slot.file) ? WriteStatus::written : WriteStatus::failed, slot.file };
        }

        switch (writeAsNewFile (preset, slot.file))
        {
            case NewNameResult::moved:
                index.fileOfName[preset.name] = slot.file;
                return { WriteStatus::written, slot.file };

            case NewNameResult::failed:
                return { WriteStatus::failed, {} };

            case NewNameResult::taken:   // by another process a moment ago: look again
                break;
        }
    }

    return { WriteStatus::failed, {} };
}

UserPresetStore::WriteResult UserPresetStore::write (const SoundPreset& preset, bool replaceSameName) const
{
    FolderIndex index;
    return write (preset, replaceSameName, index);
}

bool UserPresetStore::removeFile (const juce::File& presetFile) const
{
    // deleteFile also reports success for a file that is not there, hence the check before it.
    return presetFile.getParentDirectory() == folder && presetFile.existsAsFile() && presetFile.deleteFile();
}

std::vector<UserPresetStore::Entry> UserPresetStore::scan() const
{
    std::vector<Entry> presets;
    removeStaleTemporaryFiles (folder);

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
        // std::sort does not keep the order of equal elements, so without the tie-break "Bass" and
        // "bass" could come out either way round.
        return byName != 0 ? byName < 0 : a.file.getFileName() < b.file.getFileName();
    });

    return presets;
}

} // namespace tavlin
