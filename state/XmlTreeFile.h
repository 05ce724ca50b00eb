#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace tavlin
{

/** Largest file read as a single preset or as the favourites list. */
constexpr size_t maxPresetFileBytes = 1 << 20;

/** Largest file read as a preset bank. */
constexpr size_t maxBankFileBytes = 64 << 20;

/** Deepest element nesting accepted in any of these files (they use two levels). */
constexpr int maxXmlDepth = 16;

/** Parses XML held in memory as a value tree. Returns an invalid tree for text that
    does not parse, that the parser must not see (a document type or entity
    declaration, nesting deeper than maxXmlDepth; see isPlainXml) or whose root is of
    another type. Nothing outside the given bytes is ever read. */
juce::ValueTree parseTree (const juce::MemoryBlock& data, const juce::Identifier& rootType);

/** Reads a regular file of at most maxBytes into memory and parses it as parseTree
    does. An empty path, a directory, a FIFO or device, a missing or larger file gives
    an invalid tree. */
juce::ValueTree readTreeFile (const juce::File& file, const juce::Identifier& rootType, size_t maxBytes);

/** A tree as the text of an XML file (declaration header, lines wrapped at 60
    characters, CR LF); empty for an invalid tree. */
juce::MemoryBlock treeFileBytes (const juce::ValueTree& tree);

/** Writes a tree as treeFileBytes gives it, creating the folder when needed, through
    replaceFileContent: a failed write leaves the previous file as it was and returns
    false. */
bool writeTreeFile (const juce::ValueTree& tree, const juce::File& file);

} // namespace tavlin
