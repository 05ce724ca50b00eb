#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tavlin
{

/** The typeface of the section titles, combo boxes and pop-up menus. */
inline constexpr const char* titleTypefaceName = "Trebuchet MS";

/** The faces embedded in the plug-in. Wherever the system has no "Trebuchet MS" (always on
    Linux) every text is drawn with them, so the window looks the same whatever fonts are
    installed: Cantarell, a humanist sans, stands in for "Trebuchet MS", and DejaVu Sans
    (close to Verdana, the framework's default face on Windows, and carrying the gear and
    star symbols) for the default sans-serif face. */
enum class EmbeddedFace
{
    title,       ///< Cantarell
    defaultSans  ///< DejaVu Sans
};

/** The family name of an embedded face. */
const char* embeddedFamilyName (EmbeddedFace face);

/** An embedded face, regular or bold. Loaded once and shared. */
juce::Typeface::Ptr embeddedTypeface (EmbeddedFace face, bool bold);

/** True where the window uses the system's fonts: on Windows with "Trebuchet MS" installed. */
bool usesSystemFonts();

/** The face the look and feel pins for a font: an embedded face for the default sans-serif
    and for "Trebuchet MS" unless the system's fonts are used, and for the embedded families
    themselves; nullptr where the framework's own choice stands. */
juce::Typeface::Ptr pinnedTypefaceFor (const juce::Font& font);

/** The section-title and list font at the given height: "Trebuchet MS" where the system
    has it, else its stand-in. styleFlags is juce::Font::plain or juce::Font::bold. */
juce::Font tavlinFont (float height, int styleFlags);

} // namespace tavlin
