#pragma once

#include <juce_core/juce_core.h>

namespace tavlin
{

/** Longest full path Windows accepts without long-path support: 260 characters
    including the terminating null. */
constexpr int maxPathLength = 259;

/** The longest file name (in UTF-16 units, the unit of Windows paths) that keeps a file
    in this folder within maxPathLength. */
int maxFileNameLengthIn (const juce::File& folder);

/** The file name ("<name>.xml", or "<name> (<copy>).xml" from copy 2 on) under which a
    user preset of that name is stored.

    Each of \ / : * ? " < > | becomes an underscore, so two names that differ only in
    those characters start from one file name; the store then gives the second one the
    next copy number (see UserPresetStore). Beyond that, the result is always a plain
    file name inside the presets folder that every supported file system accepts:
    control characters become underscores, leading dots (hidden files, "..") and a
    leading '~' (a home folder) become underscores, an empty name becomes "_", a reserved Windows device name ("CON",
    "com1", "COM¹", "CONIN$" ...) or the favourites file's name
    ("PresetFavourites", in any letter case) gets an underscore prefix, and a name too
    long for a file name (over 200 bytes of UTF-8, or over maxFileNameLength UTF-16
    units with the ending) is shortened and given a hash of the full name so that
    distinct long names stay distinct. */
juce::String presetFileNameFor (const juce::String& presetName, int maxFileNameLength, int copy = 1);

} // namespace tavlin
