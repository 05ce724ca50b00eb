#include "components/TavlinFonts.h"

#include "TavlinFontData.h"

namespace tavlin
{
namespace
{
juce::Typeface::Ptr load (const char* data, int size)
{
    // The font files are static data, so the faces may refer to them for the whole run.
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}
} // namespace

const char* embeddedFamilyName (EmbeddedFace face)
{
    return face == EmbeddedFace::title ? "Cantarell" : "DejaVu Sans";
}

juce::Typeface::Ptr embeddedTypeface (EmbeddedFace face, bool bold)
{
    using namespace TavlinFontData;
    static const juce::Typeface::Ptr faces[2][2] {
        { load (CantarellRegular_otf, CantarellRegular_otfSize), load (CantarellBold_otf, CantarellBold_otfSize) },
        { load (DejaVuSans_ttf, DejaVuSans_ttfSize), load (DejaVuSansBold_ttf, DejaVuSansBold_ttfSize) },
    };
    return faces[face == EmbeddedFace::title ? 0 : 1][bold ? 1 : 0];
}

bool usesSystemFonts()
{
   #if JUCE_WINDOWS
    static const bool hasTitleTypeface = juce::Font::findAllTypefaceNames().contains (titleTypefaceName);
    return hasTitleTypeface;
   #else
    return false;
   #endif
}

juce::Typeface::Ptr pinnedTypefaceFor (const juce::Font& font)
{
    const auto& name = font.getTypefaceName();
    const bool standIns = ! usesSystemFonts();

    for (auto face : { EmbeddedFace::title, EmbeddedFace::defaultSans })
    {
        const auto& replaced = face == EmbeddedFace::title ? juce::String (titleTypefaceName)
                                                           : juce::Font::getDefaultSansSerifFontName();
        if (name == embeddedFamilyName (face) || (standIns && name == replaced))
            return embeddedTypeface (face, font.isBold());
    }

    return nullptr;
}

juce::Font tavlinFont (float height, int styleFlags)
{
    if (usesSystemFonts())
        return { titleTypefaceName, height, styleFlags };

    // Built from the face itself, so the text does not depend on which look and feel
    // resolves typeface names in this process.
    return juce::Font (embeddedTypeface (EmbeddedFace::title, (styleFlags & juce::Font::bold) != 0)).withHeight (height);
}

} // namespace tavlin
