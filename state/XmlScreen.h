#pragma once

#include <juce_core/juce_core.h>

namespace tavlin
{

/** Decides whether XML text is safe to hand to the framework's parser, which follows
    document type declarations (reading the files they name and expanding entities
    recursively) and recurses once per nesting level.

    Accepted is plain markup: an optional declaration, elements whose attributes are
    name="value" or name='value', text, comments and CDATA sections, with only the five
    predefined entities and numeric character references, processing instructions
    before the root element only, and elements nested at most maxDepth deep. Anything
    else (a DOCTYPE or ENTITY declaration, an unknown entity, a malformed tag, a
    processing instruction inside an element, on which the parser loops for ever,
    deeper nesting) is refused.
    The walk follows the parser's own reading of the text, so an accepted document never
    makes the parser nest deeper than maxDepth. */
bool isPlainXml (const juce::String& text, int maxDepth);

} // namespace tavlin
