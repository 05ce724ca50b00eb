/*
 * Draws the parts the live displays share, from panel and grid to curve strokes and frame, and
 * works out the sizes they rest on. It holds no state; the drawing functions work from their
 * arguments and leave the Graphics colour or fill changed. The background goes first and
 * drawDisplayFrame last, since its translucent gloss and shade tint whatever lies beneath. Where
 * margins exceed the component, sizes become zero instead of negative.
 */
#include "components/DisplayPanel.h"
#include "components/Palette.h"

namespace tavlin
{

juce::Colour withAlphaFraction (juce::Colour colour, float fraction) noexcept
{
    // The limit comes before the cast, as a fraction of 1.2 gives 306, which would wrap to 50 in a
    // byte. The colour's old alpha is replaced, not scaled.
    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt (fraction * 255.0f)));
}

juce::Font displayFont (float height, bool bold)
{
    const auto style = bold ? juce::Font::bold : juce::Font::plain;
   #if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions (height, style));
   #else
    return juce::Font (height, style);
   #endif
}

float displayTitleFontHeight (float k) noexcept
{
    return juce::jlimit (8.5f, 12.5f, 10.0f * k);
}

void drawDisplayPanelBackground (juce::Graphics& g, float w, float h, juce::Colour border)
{
    constexpr float corner = 6.0f;

    g.setColour (palette::withOpacity (palette::display::well, 0x96));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);

    // Light top and left edges, dark bottom and right edges: only the rounded corners
    // keep them once the opaque gradient below is drawn.
    g.setColour (palette::withOpacity (palette::white, 0x2d));
    g.drawLine (1.5f, 1.0f, w - 1.5f, 1.0f, 1.0f);
    g.drawLine (1.0f, 1.5f, 1.0f, h - 1.5f, 1.0f);
    g.setColour (palette::withOpacity (palette::black, 0x96));
    g.drawLine (1.5f, h - 1.0f, w - 1.5f, h - 1.0f, 1.0f);
    g.drawLine (w - 1.0f, 1.5f, w - 1.0f, h - 1.5f, 1.0f);

    g.setGradientFill (juce::ColourGradient (palette::display::top, w / 2.0f, 0.0f,
                                             palette::display::bottom, w / 2.0f, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);

    g.setColour (border);
    // The half-pixel inset centres the one-pixel stroke on the outermost row and column, so none
    // of it falls outside the panel.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f), corner, 1.0f);
}

juce::Rectangle<int> displayPanelInterior (int width, int height) noexcept
{
    constexpr int cornerRows = 8;
    // Eight rows clear the corner radius of 6 in drawDisplayPanelBackground, so a larger radius
    // there needs more rows here. A 200 by 100 panel gives x 0, y 8, width 199 and height 84.
    return { 0, cornerRows, std::max (0, width - 1), std::max (0, height - 2 * cornerRows) };
}

void drawDisplayFrame (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, float strength, float k)
{
    const auto x = r.getX(), y = r.getY(), rw = r.getWidth(), rh = r.getHeight();

    g.setColour (withAlphaFraction (colour, strength));
    g.drawRoundedRectangle (x + 2.0f, y + 2.0f, std::max (0.0f, rw - 4.0f), std::max (0.0f, rh - 4.0f), 6.0f,
                            juce::jlimit (1.0f, 2.0f, 1.4f * k));

    g.setColour (withAlphaFraction (colour, 0.35f * strength));
    g.drawRoundedRectangle (x + 1.0f, y + 1.0f, std::max (0.0f, rw - 2.0f), std::max (0.0f, rh - 2.0f), 6.5f,
                            juce::jlimit (2.0f, 4.0f, 2.8f * k));

    // A gradient needs two distinct end points; a frame without height has nothing to fill.
    if (rh <= 0.0f)
        return;

    const auto glossHeight = 0.32f * rh;
    juce::Path gloss;
    gloss.addRoundedRectangle (x + 4.0f, y + 4.0f, std::max (0.0f, rw - 8.0f), glossHeight, 5.0f);
    g.setGradientFill (juce::ColourGradient (palette::withOpacity (palette::white, 0x46), x, y + 4.0f,
                                             palette::withOpacity (palette::white, 0x00), x, y + 4.0f + glossHeight, false));
    g.fillPath (gloss);

    const auto inner = std::max (0.0f, rh - 6.0f);
    // At height 100, inner is 94 and the shade runs from y + 58 to y + 97. Below a height of about
    // 13.3, inner is the smaller value, so no shade is left and the empty check returns before a
    // gradient with equal end points is made.
    const auto shadeTop = std::min (inner, 0.55f * rh);
    const juce::Rectangle<float> shade (x + 3.0f, y + 3.0f + shadeTop, std::max (0.0f, rw - 6.0f), inner - shadeTop);

    if (shade.isEmpty())
        return;

    g.setGradientFill (juce::ColourGradient (palette::withOpacity (palette::black, 0x00), x, shade.getY(),
                                             palette::withOpacity (palette::black, 0x37), x, shade.getBottom(), false));
    g.fillRoundedRectangle (shade, 5.5f);
}

void drawDisplayGrid (juce::Graphics& g, juce::Rectangle<float> plot)
{
    g.setColour (palette::withOpacity (palette::white, 0x12));

    // Counting up to and including 3 draws the plot's top and bottom edges too; a height of 66
    // gives lines at 0, 22, 44 and 66.
    for (int i = 0; i <= 3; ++i)
    {
        const auto y = plot.getY() + (float) i * plot.getHeight() / 3.0f;
        g.drawLine (plot.getX(), y, plot.getRight(), y, 1.0f);
    }

    for (int i = 0; i <= 4; ++i)
    {
        const auto x = plot.getX() + (float) i * plot.getWidth() / 4.0f;
        g.drawLine (x, plot.getY(), x, plot.getBottom(), 1.0f);
    }
}

void strokeRounded (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width)
{
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void strokePinkCurve (juce::Graphics& g, const juce::Path& path)
{
    strokeRounded (g, path, palette::withOpacity (palette::display::lfo1Glow, 0x32), 5.0f);
    strokeRounded (g, path, palette::lilac, 2.2f);
}

void fillDisc (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
}

TitledPlotLayout titledPlotLayout (float w, float h) noexcept
{
    const auto iw = std::max (0.0f, w - 20.0f);
    const auto hh = std::max (0.0f, h - 16.0f);
    const auto t = std::min (14.0f, hh);
    // The title takes its height first. At 200 by 100, t is 14, the title ends at y 22 and the
    // plot covers y 24 to 90; at height 20, t is 4 and the plot has no height left.
    return { { 10.0f, 8.0f, iw, t }, { 12.0f, t + 10.0f, std::max (0.0f, iw - 4.0f), std::max (0.0f, hh - t - 4.0f) } };
}

} // namespace tavlin
