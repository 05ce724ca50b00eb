#include "state/XmlTreeFile.h"

namespace tavlin
{

juce::ValueTree readTreeFile (const juce::File& file, const juce::Identifier& rootType)
{
    if (file == juce::File() || ! file.existsAsFile())
        return {};

    const auto xml = juce::parseXML (file);

    if (xml == nullptr)
        return {};

    auto tree = juce::ValueTree::fromXml (*xml);
    return tree.hasType (rootType) ? tree : juce::ValueTree();
}

bool writeTreeFile (const juce::ValueTree& tree, const juce::File& file)
{
    const auto xml = tree.createXml();

    if (xml == nullptr || file == juce::File() || file.isDirectory()
        || ! file.getParentDirectory().createDirectory())
        return false;

    // XmlElement::writeTo (File) writes through a TemporaryFile in the same folder.
    return xml->writeTo (file);
}

} // namespace tavlin
