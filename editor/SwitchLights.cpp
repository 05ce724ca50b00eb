// The lights of the switches: a soft halo around a lit switch, and an LED under it.
// The halo's sizes are pixels; the LED scales with s within fixed limits.

#include "editor/EditorPainting.h"
#include "components/Palette.h"
#include "editor/PaintingPrimitives.h"

namespace tavlin
{
using namespace painting;

namespace
{
// The uint8 type picks Colour::withAlpha's 0 to 255 overload; the float one takes 0 to 1.
constexpr juce::uint8 haloFillAlpha = 0x24, haloRingAlpha = 0x14, ledGlowAlpha = 0x38;

juce::Point<float> ledCentre (juce::Rectangle<int> switchBounds, float s)
{
    const auto b = switchBounds.toFloat();
    // The drop below the switch is 7 pixels at s = 1, but 4 at s = 0.5 and 10 at s = 2.
    return { b.getX() + b.getWidth() / 2.0f, b.getBottom() + juce::jlimit (4.0f, 10.0f, 7.0f * s) };
}

// The LED's widest disc is its glow.
constexpr float largestLedDiameter = 14.0f;
} // namespace

juce::Rectangle<int> haloFootprint (juce::Rectangle<int> switchBounds)
{
    // Must cover the ring of drawSwitchHalo: 2.8 out plus its 1.2 line is at most 4.
    return switchBounds.expanded (5);
}

juce::Rectangle<int> ledFootprint (juce::Rectangle<int> switchBounds, float s)
{
    // Sized for the largest glow whatever s is, with 2 pixels to spare per side; rounded outwards
    // because the centre can be fractional.
    return juce::Rectangle<float> (largestLedDiameter + 4.0f, largestLedDiameter + 4.0f)
        .withCentre (ledCentre (switchBounds, s))
        .getSmallestIntegerContainer();
}

void drawSwitchHalo (juce::Graphics& g, juce::Rectangle<int> switchBounds, bool lit, juce::Colour colour)
{
    if (! lit)
        return;

    const auto b = switchBounds.toFloat();
    fillRounded (g, { b.getX() - 2.0f, b.getY() - 1.5f, b.getWidth() + 4.0f, b.getHeight() + 3.0f }, 5.5f,
                 colour.withAlpha (haloFillAlpha));
    outlineRounded (g, { b.getX() - 2.8f, b.getY() - 2.3f, b.getWidth() + 5.6f, b.getHeight() + 4.6f }, 6.5f, 1.2f,
                    colour.withAlpha (haloRingAlpha));
}

void drawSwitchLed (juce::Graphics& g, juce::Rectangle<int> switchBounds, bool lit, juce::Colour colour, float s)
{
    const auto centre = ledCentre (switchBounds, s);

    fillDiscAt (g, centre, juce::jlimit (8.0f, 10.0f, 10.0f * s), palette::panel::ledBezel);
    // Drawn over the bezel, leaving a 1.5 pixel rim of it at s = 1.
    fillDiscAt (g, centre, juce::jlimit (5.5f, 7.0f, 7.0f * s), lit ? colour : palette::panel::darkLamp);

    // Translucent, so it tints the bezel and lamp beneath; ledFootprint relies on its upper limit.
    if (lit)
        fillDiscAt (g, centre, juce::jlimit (11.0f, largestLedDiameter, 14.0f * s), colour.withAlpha (ledGlowAlpha));

    const auto d = juce::jlimit (2.0f, 2.4f, 2.4f * s);
    g.setColour (palette::withOpacity (palette::white, 0x59));
    // The highlight sits above the centre and mostly left of it: at s = 1, from 2 pixels left to
    // 0.4 right.
    g.fillEllipse (centre.x - 0.83f * d, centre.y - d, d, d);
}

} // namespace tavlin
