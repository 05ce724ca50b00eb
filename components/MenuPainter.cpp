/*
 * Draws a combo box, a pop-up menu's background and the menu's rows with functions that keep no
 * state: what they need comes in as arguments and goes straight to the Graphics. Layers are
 * painted back to front, so the order of the calls decides what covers what. The combo box and the
 * rows with a sub-menu share one chevron helper. The insets used to paint a row and the width
 * measured for it have to agree, or the text is cut short.
 */
#include "components/MenuPainter.h"
#include "components/Palette.h"

#include <cmath>

namespace tavlin
{
namespace
{

void strokeChevron (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                    juce::Colour colour, float thickness)
{
    juce::Path chevron;
    chevron.startNewSubPath (a);
    chevron.lineTo (b);
    chevron.lineTo (c);
    g.setColour (colour);
    g.strokePath (chevron, { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
}
} // namespace

void paintComboBox (juce::Graphics& g, int width, int height, bool active)
{
    // The box starts at 0.75 and ends 0.75 before the far edge: a width of 100 gives w = 98.5,
    // from 0.75 to 99.25. Below 1.5 the size stays at zero instead of turning negative.
    const auto w = juce::jmax (0.0f, (float) width - 1.5f);
    const auto h = juce::jmax (0.0f, (float) height - 1.5f);
    const juce::Rectangle<float> box (0.75f, 0.75f, w, h);

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) (active ? 0x87 : 0x5f)));
    // The shadow has the box's size but lies 1.2 further right and 1.8 lower. It comes first so
    // that the box covers all but its right and bottom rim.
    g.fillRoundedRectangle (1.95f, 2.55f, w, h, 7.0f);

    const auto base = active ? palette::menu::activeBase : palette::menu::inactiveBase;
    // Both points share one x, so the gradient runs straight down from the box's top to its
    // bottom.
    g.setGradientFill ({ base.brighter (active ? 0.18f : 0.1f), w / 2.0f + 0.75f, 0.75f,
                         base.darker (active ? 0.12f : 0.2f), w / 2.0f + 0.75f, h + 0.75f, false });
    g.fillRoundedRectangle (box, 7.0f);

    const auto sheenLeft = 4.75f, sheenRight = w + 0.75f - 4.0f;
    // The highlight keeps 4 pixels from the box's sides, so there is one only when w is above 8.
    if (sheenRight > sheenLeft)
    {
        g.setColour (juce::Colours::white.withAlpha (active ? 0.13f : 0.08f));
        g.fillRect (juce::Rectangle<float> (sheenLeft, 1.0f, sheenRight - sheenLeft, 1.0f));
    }

    if (active)
    {
        // This ring runs 1.7 outside the box on each side, from -0.95 to w + 2.45.
        g.setColour (palette::withOpacity (palette::menuPink, 0x38));
        g.drawRoundedRectangle (-0.95f, -0.95f, w + 3.4f, h + 3.4f, 8.0f, 2.0f);
    }

    g.setColour (palette::menuPink.withAlpha (active ? 0.86f : 0.42f));
    g.drawRoundedRectangle (box, 7.0f, active ? 1.35f : 1.15f);

    g.setColour (juce::Colours::white.withAlpha (active ? 0.11f : 0.07f));
    g.drawRoundedRectangle (1.75f, 1.75f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f), 6.0f, 0.7f);

    const auto right = (float) width, middle = (float) height / 2.0f;
    // The offsets count from the right edge and do not scale: at a width of 100 the chevron spans
    // 85 to 91 with its tip at 88.
    strokeChevron (g, { right - 15.0f, middle - 1.2f }, { right - 12.0f, middle + 2.0f }, { right - 9.0f, middle - 1.2f },
                   palette::menuPink.withAlpha (active ? 1.0f : 0.72f), active ? 1.75f : 1.45f);
}

void paintPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (palette::menu::background);

    g.setColour (palette::withOpacity (palette::menuPink, 0x61));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, (float) width - 1.0f), juce::jmax (0.0f, (float) height - 1.0f), 7.0f, 1.2f);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x12));
    g.drawRoundedRectangle (1.5f, 1.5f, juce::jmax (0.0f, (float) width - 3.0f), juce::jmax (0.0f, (float) height - 3.0f), 6.0f, 0.7f);
}

void paintPopupMenuItem (juce::Graphics& g, juce::Rectangle<int> area, bool isSeparator, bool isActive,
                         bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                         const juce::Font& font)
{
    if (isSeparator)
    {
        // The line keeps 7 pixels from both sides, so a row 14 pixels wide or less draws none.
        const auto left = area.getX() + 7, right = area.getRight() - 7;
        if (left < right)
        {
            g.setColour (palette::withOpacity (palette::menuPink, 0x38));
            g.fillRect (left, area.getY() + area.getHeight() / 2, right - left, 1);
        }
        return;
    }

    const juce::Rectangle<int> r (area.getX() + 4, area.getY() + 2,
                                  juce::jmax (0, area.getWidth() - 8), juce::jmax (0, area.getHeight() - 4));
    const auto cy = r.getY() + r.getHeight() / 2;

    // An inactive row under the mouse gets no highlight, and its text keeps the inactive colour
    // below.
    if (isHighlighted && isActive)
    {
        g.setGradientFill ({ palette::withOpacity (palette::menuPink, 0x47), r.getTopLeft().toFloat(),
                             palette::withOpacity (palette::menuPink, 0x1c), r.getBottomRight().toFloat(), false });
        g.fillRoundedRectangle (r.toFloat(), 5.0f);
        g.setColour (palette::withOpacity (palette::menuPink, 0xc2));
        g.drawRoundedRectangle (r.toFloat(), 5.0f, 1.05f);
    }

    // Both circles are centred 8 pixels into r at cy; the larger ends 13 pixels in, clear of the
    // text, which starts 18 pixels in.
    if (isTicked)
    {
        g.setColour (palette::withOpacity (palette::menuPink, 0x2e));
        g.fillEllipse ((float) r.getX() + 3.0f, (float) cy - 5.0f, 10.0f, 10.0f);
        g.setColour (palette::withOpacity (palette::menuPink, 0xfa));
        g.fillEllipse ((float) r.getX() + 5.0f, (float) cy - 3.0f, 6.0f, 6.0f);
    }

    g.setFont (font);
    g.setColour (! isActive ? palette::menu::inactiveText
                            : (isHighlighted ? juce::Colours::white.withAlpha ((juce::uint8) 0xf5) : palette::menu::text));
    // An area 130 wide gives r 122; the text starts 18 into it, which leaves 104, less 4 at the
    // right: 100. With a sub-menu 18 go to the chevron instead, which leaves 86.
    const auto textWidth = juce::jmax (0, juce::jmax (0, r.getWidth() - 18) - (hasSubMenu ? 18 : 4));
    g.drawText (text, juce::Rectangle<int> (area.getX() + 22, r.getY(), textWidth, r.getHeight()),
                juce::Justification::centredLeft, true);

    if (hasSubMenu)
    {
        const auto right = (float) r.getRight(), y = (float) cy;
        strokeChevron (g, { right - 11.0f, y - 5.0f }, { right - 5.0f, y }, { right - 11.0f, y + 5.0f },
                       palette::withOpacity (palette::menuPink, 0xd9), 1.6f);
    }
}

int popupMenuItemWidthFor (const juce::Font& font, const juce::String& text)
{
    // Rounded up so that a fraction of a pixel does not shorten the text: 99.2 gives 100 + 30 =
    // 130, for which paintPopupMenuItem() leaves exactly 100 in an item without a sub-menu.
    return (int) std::ceil (font.getStringWidthFloat (text)) + 22 + 8;
}

} // namespace tavlin
