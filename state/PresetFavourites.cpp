/*
 * Keeps the list of favourite presets as text keys in memory and in an XML file shared between
 * instances. A change takes the lock, reads the file again, alters one key and writes the whole
 * list back, in that order. The check for a favourite uses the memory only, so it sees another
 * instance's changes after the next load or change made here.
 */
#include "state/PresetFavourites.h"

#include "state/ExclusiveFileAccess.h"
#include "state/XmlTreeFile.h"

namespace tavlin
{
namespace
{
const juce::Identifier favouriteType { "FAVOURITE" };
const juce::Identifier idProperty { "id" };
} // namespace

const juce::Identifier PresetFavourites::rootType { "PRESETFAVOURITES" };

PresetFavourites::PresetFavourites (juce::File favouritesFile)
    : file (std::move (favouritesFile))
{
}

juce::String PresetFavourites::keyFor (const juce::String& presetName, bool isFactory)
{
    // The prefix keeps a factory and a user preset of the same name apart: " Lead " gives "F:Lead"
    // or "U:Lead". A blank name would give a bare prefix, so callers in this class rule it out
    // first.
    return (isFactory ? "F:" : "U:") + presetName.trim();
}

juce::StringArray PresetFavourites::keysFrom (const juce::ValueTree& tree)
{
    juce::StringArray result;

    if (! tree.hasType (rootType))
        return result;

    for (const auto& child : tree)
    {
        if (! child.hasType (favouriteType))
            continue;

        const auto key = child[idProperty].toString().trim();

        if (key.isNotEmpty())
            result.addIfNotAlreadyThere (key);
    }

    return result;
}

void PresetFavourites::load()
{
    keys = keysFrom (readTreeFile (file, rootType, maxPresetFileBytes));
}

bool PresetFavourites::isFavourite (const juce::String& presetName, bool isFactory) const
{
    return presetName.trim().isNotEmpty() && keys.contains (keyFor (presetName, isFactory));
}

// Returns whether the file may be written now. False, for a directory or a failed move, makes
// setFavourite skip the save.
bool PresetFavourites::readAgain()
{
    if (! file.exists())
        return true;

    if (file.isDirectory())
        return false;

    const auto tree = readTreeFile (file, rootType, maxPresetFileBytes);

    if (tree.isValid())
    {
        keys = keysFrom (tree);
        return true;
    }

    // Never replaced by a list that lost what it held: kept aside, the list in memory
    // starts the new file.
    const auto aside = file.getParentDirectory().getNonexistentChildFile (setAsideName, setAsideExtension, true);
    return file.moveFileTo (aside);
}

bool PresetFavourites::setFavourite (const juce::String& presetName, bool isFactory, bool on)
{
    if (presetName.trim().isEmpty())
        return false;

    // Another process changing the file between the reading and the writing would lose
    // its change: both happen under the lock.
    const auto folder = file.getParentDirectory();
    // The lock file lies in this folder, so the folder must exist before the lock is taken.
    folder.createDirectory();
    // Held until the function returns, and so during save() as well.
    const ScopedFileLock lock (folder.getChildFile (lockFileName), lockTimeoutMs);
    // Without the lock the file is not even read. The key is changed only after this step, because
    // readAgain can replace the whole list and would drop an earlier change.
    const auto readable = lock.isLocked() && readAgain();
    const auto key = keyFor (presetName, isFactory);

    if (on)
        keys.addIfNotAlreadyThere (key);
    else
        keys.removeString (key);

    return readable && save();
}

bool PresetFavourites::save() const
{
    juce::ValueTree tree (rootType);

    for (const auto& key : keys)
        tree.appendChild (juce::ValueTree (favouriteType, { { idProperty, key } }), nullptr);

    return writeTreeFile (tree, file);
}

} // namespace tavlin
