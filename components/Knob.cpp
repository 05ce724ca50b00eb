/*
 * Paints a rotary slider as a base that the cache may reuse and moving layers drawn afresh over
 * it. One look, read per paint, feeds the cache key and both layers, so they agree on accent and
 * mouse state. Other slider styles go straight to the framework's painting.
 */
#include "components/Knob.h"

#include "components/RepaintingValue.h"

#include <utility>

namespace tavlin
{
namespace
{
/** Everything a knob's base depends on besides its bounds. */
std::uint64_t baseKey (const KnobLook& look)
{
    // Bit 32 records that an accent exists, so a knob without one never shares a key with an
    // accent whose ARGB is 0. Modulation stays out: the base doesn't draw it.
    const auto accent = look.accent.has_value() ? (std::uint64_t) look.accent->getARGB() : 0;
    return accent | (std::uint64_t) look.accent.has_value() << 32 | (std::uint64_t) look.isDriftKnob << 33
           | (std::uint64_t) look.hovered << 34 | (std::uint64_t) look.dragging << 35;
}
} // namespace

void Knob::setDriftStyle (bool isDrift)
{
    if (std::exchange (drift, isDrift) != isDrift)
        repaint();
}

bool Knob::setModulationPosition (float position)
{
    return setDrawnValue (*this, modulation, position);
}

juce::String Knob::getTooltip()
{
    if (getTextBoxPosition() != NoTextBox)
        return Slider::getTooltip();

    return getTitle() + ": " + getTextFromValue (getValue());
}

void Knob::paint (juce::Graphics& g)
{
    if (! isRotary())
    {
        juce::Slider::paint (g);
        return;
    }

    // As the framework's slider draws a rotary style, through the look and feel's layout.
    const auto area = getLookAndFeel().getSliderLayout (*this).sliderBounds.toFloat();
    const auto rotary = getRotaryParameters();
    const auto position = (float) valueToProportionOfLength (getValue());
    const auto look = knobLookFor (*this);

    // The empty interior means the base is kept only over a known backdrop; otherwise the cache
    // calls the lambda directly.
    baseLayers.paint (g, *this, {}, baseKey (look), [&] (juce::Graphics& base)
    {
        paintKnobBase (base, area, rotary.startAngleRadians, rotary.endAngleRadians, look);
    });

    paintKnobMotion (g, area, position, rotary.startAngleRadians, rotary.endAngleRadians, look);
}

} // namespace tavlin
