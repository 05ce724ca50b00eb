#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace tavlin
{

/** Where a knob sits inside its rotary area: the drawing scale (1 for a 72 x 64 area),
    the centre and the body radius. */
struct KnobGeometry
{
    float scale = 1.0f;
    juce::Point<float> centre;
    float radius = 1.0f;
};

/** The geometry for a rotary area. Normal knobs keep a strip at the bottom for the caption
    below them; the drift knob has none. */
KnobGeometry knobGeometry (juce::Rectangle<float> area, bool isDriftKnob);

/** What a knob's drawing depends on besides its position. */
struct KnobLook
{
    std::optional<juce::Colour> accent; ///< none for knobs without an accent colour
    bool isDriftKnob = false;
    bool hovered = false;
    bool dragging = false;
    double modulation = 0.0; ///< position of the modulation marker, 0..1
};

/** The accent colour a knob's component name selects, if any. */
std::optional<juce::Colour> knobAccentForName (const juce::String& componentName);

/** The drift knob's colour for its value: violet at 0, pink at 0.5, cyan at 1. */
juce::Colour driftKnobAccent (double value);

/** Reads the look from the slider: its name, the mouse, and for a Knob its style and its
    modulation marker. */
KnobLook knobLookFor (const juce::Slider& slider);

/** Draws the knob in the rotary area at the proportional position (0..1) between the
    start and end angles (radians, clockwise from twelve o'clock): its base, then the
    layers that move. */
void paintKnob (juce::Graphics& g, juce::Rectangle<float> area, float position,
                float startAngle, float endAngle, const KnobLook& look);

/** The knob's layers that do not follow its position or its modulation: scale ticks,
    body, cap, accent and hover rings, track. (The drift knob's accent follows its value.) */
void paintKnobBase (juce::Graphics& g, juce::Rectangle<float> area, float startAngle, float endAngle,
                    const KnobLook& look);

/** The layers over the base that follow the position and the modulation: value arc,
    modulation marker, pointer, centre dot. */
void paintKnobMotion (juce::Graphics& g, juce::Rectangle<float> area, float position,
                      float startAngle, float endAngle, const KnobLook& look);

} // namespace tavlin
