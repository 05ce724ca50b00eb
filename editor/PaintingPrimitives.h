#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin::painting
{

/** The colour with its alpha byte set from a fraction: 0 at or below 0, 255 at or above 1,
    else fraction × 255 rounded to the nearest integer, ties to even (0.3 gives 76). */
juce::Colour atAlpha (juce::Colour colour, float fraction) noexcept;

/** The opaque colour whose channels are each 255 − (255 − channel) × k, truncated:
    the colour moved towards white. */
juce::Colour tint (juce::Colour colour, float k) noexcept;

constexpr float lightTint = 0.625f;
constexpr float paleTint = 0.7407407f;

/** v × s rounded to the nearest integer, ties to even: the layout's rounding. */
int roundScaled (float v, float s) noexcept;

/** An engraved line: the path stroked with a light edge shifted up and left, a dark edge
    shifted down and right, then a thinner core in place. */
struct Emboss
{
    juce::Colour light, dark, core;
    float thickness, coreThickness;
};

void engrave (juce::Graphics&, const juce::Path&, const Emboss&);

/** A vertical gradient from top at y = topY to bottom at y = bottomY. */
juce::ColourGradient verticalGradient (juce::Colour top, float topY, juce::Colour bottom, float bottomY);

// Shapes with the default stroke style. Each draws nothing when its size, thickness or
// gradient length comes out zero or negative, so shrinking windows never draw inverted shapes.
void fillRounded (juce::Graphics&, juce::Rectangle<float> area, float corner, juce::Colour);
void fillRounded (juce::Graphics&, juce::Rectangle<float> area, float corner, const juce::ColourGradient&);
void outlineRounded (juce::Graphics&, juce::Rectangle<float> area, float corner, float thickness, juce::Colour);
void line (juce::Graphics&, float x1, float y1, float x2, float y2, float thickness, juce::Colour);
void fillDiscAt (juce::Graphics&, juce::Point<float> centre, float diameter, juce::Colour);

/** Text in the given font and colour, with an ellipsis when too long; nothing in an empty box. */
void drawText (juce::Graphics&, const juce::String&, const juce::Font&, juce::Rectangle<float> box,
               juce::Justification, juce::Colour);

} // namespace tavlin::painting
