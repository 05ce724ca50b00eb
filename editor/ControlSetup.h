#pragma once

#include "editor/KnobTable.h"

namespace tavlin
{

/** Gives a control the component ID the tests, the snapshot tool and the layout find it
    by, and the title a screen reader announces. */
void nameControl (juce::Component& control, const juce::String& componentId, const juce::String& title);

/** Shapes a knob and its caption as every knob of the window is, and names both after
    its table row (see knobComponentId). */
void setUpKnobUnit (KnobUnit& unit, const KnobSpec& spec);

/** The value box, the tooltip and a screen reader show the value with its unit, as the
    host does; a typed text that is no value of the setting leaves the value as it is.
    Called after the knob's attachment, which installs the parameter's own texts. */
void showValueWithUnit (juce::Slider& knob, Setting s);

/** A switch's text. */
inline const char* onOffText (bool on) { return on ? "ON" : "OFF"; }

void colourButton (juce::TextButton& button, juce::Colour off, juce::Colour on, juce::Colour textOff, juce::Colour textOn);

} // namespace tavlin
