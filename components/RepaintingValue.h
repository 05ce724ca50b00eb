#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace tavlin
{

/** Sets a number a component draws (anything not a finite number counts as 0) and
    repaints the component when it changed; returns whether it did. */
inline bool setDrawnValue (juce::Component& component, float& value, float newValue)
{
    if (! std::isfinite (newValue))
        newValue = 0.0f;

    if (newValue == value)
        return false;

    value = newValue;
    component.repaint();
    return true;
}

} // namespace tavlin
