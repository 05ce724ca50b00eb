#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace tavlin
{

/** Reads an XML file as a value tree. Returns an invalid tree for an empty path, a
    directory, a missing file, text that does not parse or a root of another type. */
juce::ValueTree readTreeFile (const juce::File& file, const juce::Identifier& rootType);

/** Writes a tree as XML (declaration header, lines wrapped at 60 characters, CR LF),
    creating the folder when needed. The new text goes to a temporary file beside the
    target, which replaces the target only once it is complete: a failed write leaves
    the previous file as it was and returns false. */
bool writeTreeFile (const juce::ValueTree& tree, const juce::File& file);

} // namespace tavlin
