#include "state/XmlTreeFile.h"

#include "state/FileAccess.h"
#include "state/XmlScreen.h"

namespace tavlin
{
namespace
{
/** The element as a tree: attributes become string properties, child elements child
    trees, text is left out. Unlike the framework's conversion, an attribute whose name
    starts with "base64:" stays an attribute: decoded, a forged size prefix makes it
    allocate without bound. */
juce::ValueTree treeFromXml (const juce::XmlElement& xml)
{
    juce::ValueTree tree (xml.getTagName());

    for (int i = 0; i < xml.getNumAttributes(); ++i)
        tree.setProperty (xml.getAttributeName (i), xml.getAttributeValue (i), nullptr);

    for (const auto* child : xml.getChildIterator())
        if (! child->isTextElement())
            tree.appendChild (treeFromXml (*child), nullptr);

    return tree;
}
} // namespace

juce::ValueTree parseTree (const juce::MemoryBlock& data, const juce::Identifier& rootType)
{
    if (data.getSize() == 0 || data.getSize() > (size_t) std::numeric_limits<int>::max())
        return {};

    // A byte order mark alone is an empty document (the framework's decoder would read the
    // byte after it).
    if (data.getSize() == 3 && juce::CharPointer_UTF8::isByteOrderMark (data.getData()))
        return {};

    // Decoded the way the parser decodes a file: byte order marks, else UTF-8.
    const auto text = juce::String::createStringFromData (data.getData(), (int) data.getSize());

    if (! isPlainXml (text, maxXmlDepth))
        return {};

    // Parsed from the text alone: the document has no way to reach any other file.
    const auto xml = juce::XmlDocument (text).getDocumentElement();

    if (xml == nullptr)
        return {};

    return xml->hasTagName (rootType.toString()) ? treeFromXml (*xml) : juce::ValueTree();
}

juce::ValueTree readTreeFile (const juce::File& file, const juce::Identifier& rootType, size_t maxBytes)
{
    juce::MemoryBlock data;
    return readRegularFile (file, maxBytes, data) ? parseTree (data, rootType) : juce::ValueTree();
}

juce::MemoryBlock treeFileBytes (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream text;

    if (const auto xml = tree.createXml())
        xml->writeTo (text);

    return text.getMemoryBlock();
}

bool writeTreeFile (const juce::ValueTree& tree, const juce::File& file)
{
    const auto bytes = treeFileBytes (tree);

    if (bytes.isEmpty() || file == juce::File() || ! file.getParentDirectory().createDirectory())
        return false;

    return replaceFileContent (file, bytes);
}

} // namespace tavlin
