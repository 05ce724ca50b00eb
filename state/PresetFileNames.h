#pragma once

#include <juce_core/juce_core.h>

namespace tavlin
{

/** The file name ("<name>.xml") under which a user preset of that name is stored.

    Each of \ / : * ? " < > | becomes an underscore, so two names that differ only in
    those characters share one file. Beyond that, the result is always a plain file name
    inside the presets folder that every supported file system accepts: control
    characters become underscores, leading dots (hidden files, "..") become
    underscores, an empty name becomes "_", a reserved device name such as "CON" or
    "com1" gets an underscore prefix, and a name too long for a file name is shortened
    and given a hash of the full name so that distinct long names stay distinct. */
juce::String presetFileNameFor (const juce::String& presetName);

} // namespace tavlin
