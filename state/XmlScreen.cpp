#include "state/XmlScreen.h"

namespace tavlin
{
namespace
{
using Text = juce::String::CharPointerType;

// The parser's own name characters: letters, digits and _ - : .
bool isNameCharacter (juce::juce_wchar c) noexcept
{
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
}

bool startsWith (Text t, const char* prefix) noexcept
{
    for (; *prefix != 0; ++prefix, ++t)
        if (*t != (juce::juce_wchar) (unsigned char) *prefix)
            return false;

    return true;
}

/** Moves t past the next occurrence of the terminator; false if there is none. */
bool skipPast (Text& t, const char* terminator) noexcept
{
    const auto at = t.indexOf (juce::CharPointer_ASCII (terminator));

    if (at < 0)
        return false;

    t += at + (int) std::strlen (terminator);
    return true;
}

void skipWhitespace (Text& t) noexcept
{
    t.incrementToEndOfWhitespace();
}

/** t is at '&': moves past a predefined entity or a numeric character reference, the
    only references the parser expands without a document type. */
bool skipReference (Text& t) noexcept
{
    ++t;

    for (const auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
    {
        if (t.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (name), (int) std::strlen (name)) == 0)
        {
            t += (int) std::strlen (name);
            return true;
        }
    }

    if (*t != '#')
        return false;

    ++t;
    const auto hex = *t == 'x' || *t == 'X';

    if (hex)
        ++t;

    int digits = 0;

    for (; hex ? juce::CharacterFunctions::getHexDigitValue (*t) >= 0 : (*t >= '0' && *t <= '9'); ++t)
        if (++digits > (hex ? 8 : 12))
            return false;

    if (digits == 0 || *t != ';')
        return false;

    ++t;
    return true;
}

/** t is after the opening quote: moves past the closing one. */
bool skipQuotedValue (Text& t, juce::juce_wchar quote) noexcept
{
    for (;;)
    {
        const auto c = *t;

        if (c == 0)
            return false;

        if (c == quote)
        {
            ++t;
            return true;
        }

        if (c == '&')
        {
            if (! skipReference (t))
                return false;
        }
        else
        {
            ++t;
        }
    }
}

enum class Tag { opens, empty, refused };

/** t is at the first character of the element name: reads the name and the attributes
    up to '>' (opens a level) or "/>" (empty element). */
Tag readStartTag (Text& t) noexcept
{
    while (isNameCharacter (*t))
        ++t;

    for (;;)
    {
        skipWhitespace (t);

        if (*t == '/' && t[1] == '>')
        {
            t += 2;
            return Tag::empty;
        }

        if (*t == '>')
        {
            ++t;
            return Tag::opens;
        }

        if (! isNameCharacter (*t))
            return Tag::refused;

        while (isNameCharacter (*t))
            ++t;

        skipWhitespace (t);

        if (*t != '=')
            return Tag::refused;

        ++t;
        skipWhitespace (t);
        const auto quote = *t;

        if (quote != '"' && quote != '\'')
            return Tag::refused;

        ++t;

        if (! skipQuotedValue (t, quote))
            return Tag::refused;
    }
}

/** t is after '<': moves past a comment, CDATA section, processing instruction or tag
    and adds the markup's effect on the nesting depth. */
bool readMarkup (Text& t, int& depth, bool& rootSeen) noexcept
{
    // Inside an element, the parser loops for ever on a processing instruction that
    // text follows: they are accepted only before the root element.
    if (*t == '?')
        return ! rootSeen && skipPast (t, "?>");

    if (startsWith (t, "!--"))
        return skipPast (t, "-->");

    if (startsWith (t, "![CDATA["))
        return skipPast (t, "]]>");

    if (*t == '!')
        return false;   // <!DOCTYPE, <!ENTITY and any other declaration

    if (*t == '/')
    {
        // Past the root the parser stops reading: keep counting from 0 rather than below.
        depth = juce::jmax (0, depth - 1);
        return skipPast (t, ">");
    }

    if (! isNameCharacter (*t))
        return false;

    rootSeen = true;

    switch (readStartTag (t))
    {
        case Tag::opens:   ++depth; return true;
        case Tag::empty:   return true;
        case Tag::refused: return false;
    }

    return false;
}
} // namespace

bool isPlainXml (const juce::String& text, int maxDepth)
{
    int depth = 0;
    bool rootSeen = false;

    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto c = *t;

        if (c == '<')
        {
            ++t;

            if (! readMarkup (t, depth, rootSeen) || depth > maxDepth)
                return false;
        }
        else if (c == '&')
        {
            if (! skipReference (t))
                return false;
        }
        else
        {
            ++t;
        }
    }

    return true;
}

} // namespace tavlin
