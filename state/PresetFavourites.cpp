#include "state/PresetFavourites.h"

#include "state/XmlTreeFile.h"

namespace tavlin
{
namespace
{
const juce::Identifier rootType { "PRESETFAVOURITES" };
const juce::Identifier favouriteType { "FAVOURITE" };
const juce::Identifier idProperty { "id" };
} // namespace

PresetFavourites::PresetFavourites (juce::File favouritesFile)
    : file (std::move (favouritesFile))
{
}

juce::String PresetFavourites::keyFor (const juce::String& presetName, bool isFactory)
{
    return (isFactory ? "F:" : "U:") + presetName.trim();
}

void PresetFavourites::load()
{
    keys.clear();
    const auto tree = readTreeFile (file, rootType);

    for (const auto& child : tree)
    {
        if (! child.hasType (favouriteType))
            continue;

        const auto key = child[idProperty].toString().trim();

        if (key.isNotEmpty())
            keys.addIfNotAlreadyThere (key);
    }
}

bool PresetFavourites::isFavourite (const juce::String& presetName, bool isFactory) const
{
    return presetName.trim().isNotEmpty() && keys.contains (keyFor (presetName, isFactory));
}

bool PresetFavourites::setFavourite (const juce::String& presetName, bool isFactory, bool on)
{
    if (presetName.trim().isEmpty())
        return false;

    const auto key = keyFor (presetName, isFactory);

    if (on)
        keys.addIfNotAlreadyThere (key);
    else
        keys.removeString (key);

    return save();
}

bool PresetFavourites::save() const
{
    juce::ValueTree tree (rootType);

    for (const auto& key : keys)
        tree.appendChild (juce::ValueTree (favouriteType, { { idProperty, key } }), nullptr);

    return writeTreeFile (tree, file);
}

} // namespace tavlin
