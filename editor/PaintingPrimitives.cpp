/*
 * Holds the colour arithmetic, the layout rounding and the shape helpers that the painting code is
 * built from. Each shape helper checks its size first, then sets its own colour or gradient and
 * draws, so callers need not set one beforehand, but the Graphics context keeps the last one set.
 */
#include "editor/PaintingPrimitives.h"

#include <cmath>

namespace tavlin::painting
{

juce::Colour atAlpha (juce::Colour colour, float fraction) noexcept
{
    // The two ends are handled first, so the cast below gets a value within a byte's range.
    if (fraction <= 0.0f)
        return colour.withAlpha ((juce::uint8) 0);

    if (fraction >= 1.0f)
        return colour.withAlpha ((juce::uint8) 255);

    return colour.withAlpha ((juce::uint8) std::nearbyint (fraction * 255.0f));
}

// A k of 1 keeps the channels and 0 gives white; k must stay within 0 to 1 for the cast to hold.
// With k = 0.625 a channel of 90 becomes 255 - 165 * 0.625 = 151.875, stored as 151.
juce::Colour tint (juce::Colour colour, float k) noexcept
{
    const auto towardsWhite = [k] (juce::uint8 channel)
    {
        return (juce::uint8) (255.0 - (255.0 - channel) * (double) k);
    };

    return juce::Colour (towardsWhite (colour.getRed()), towardsWhite (colour.getGreen()),
                         towardsWhite (colour.getBlue()));
}

int roundScaled (float v, float s) noexcept
{
    // Ties go to the even neighbour under the default rounding mode: 5 * 0.5 gives 2, but 7 * 0.5
    // gives 4.
    return (int) std::nearbyint (v * s);
}

void engrave (juce::Graphics& g, const juce::Path& path, const Emboss& e)
{
    g.setColour (e.light);
    g.strokePath (path, juce::PathStrokeType (e.thickness), juce::AffineTransform::translation (-1.0f, -1.0f));
    g.setColour (e.dark);
    g.strokePath (path, juce::PathStrokeType (e.thickness), juce::AffineTransform::translation (1.0f, 1.0f));
    // The core is stroked last, so it covers the middle where the two shifted edges overlap.
    g.setColour (e.core);
    g.strokePath (path, juce::PathStrokeType (e.coreThickness));
}

juce::ColourGradient verticalGradient (juce::Colour top, float topY, juce::Colour bottom, float bottomY)
{
    return { top, 0.0f, topY, bottom, 0.0f, bottomY, false };
}

void fillRounded (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour colour)
{
    if (area.isEmpty())
        return;

    g.setColour (colour);
    g.fillRoundedRectangle (area, std::max (corner, 0.0f));
}

void fillRounded (juce::Graphics& g, juce::Rectangle<float> area, float corner, const juce::ColourGradient& gradient)
{
    // A gradient whose two points coincide has no direction to blend along.
    if (area.isEmpty() || gradient.point1 == gradient.point2)
        return;

    g.setGradientFill (gradient);
    g.fillRoundedRectangle (area, std::max (corner, 0.0f));
}

void outlineRounded (juce::Graphics& g, juce::Rectangle<float> area, float corner, float thickness, juce::Colour colour)
{
    if (area.isEmpty() || thickness <= 0.0f)
        return;

    g.setColour (colour);
    g.drawRoundedRectangle (area, std::max (corner, 0.0f), thickness);
}

void line (juce::Graphics& g, float x1, float y1, float x2, float y2, float thickness, juce::Colour colour)
{
    if (thickness <= 0.0f)
        return;

    g.setColour (colour);
    g.drawLine (x1, y1, x2, y2, thickness);
}

void fillDiscAt (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour)
{
    if (diameter <= 0.0f)
        return;

    g.setColour (colour);
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
}

void drawText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> box,
               juce::Justification justification, juce::Colour colour)
{
    if (box.isEmpty())
        return;

    g.setFont (font);
    g.setColour (colour);
    g.drawText (text, box, justification, true);
}

} // namespace tavlin::painting
