#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace tavlin::controlProperties
{

/** Names of the component properties the editor sets on its controls and the look and
    feel reads to pick a control's drawing. Flags are present (true) or absent; the glow
    and modulation values are numbers. */
inline constexpr const char* isPresetBrowserOpenButton = "isPresetBrowserOpenButton";
inline constexpr const char* isPanicButton = "isPanicButton";
inline constexpr const char* isInspireButton = "isInspireButton";
inline constexpr const char* isDriftButton = "isDriftButton";
inline constexpr const char* inspireGlow = "inspireGlow";
inline constexpr const char* isFxHeaderButton = "isFxHeaderButton";
inline constexpr const char* isDriftKnob = "isDriftKnob";
inline constexpr const char* modVisual = "modVisual";

/** A number property of a component: 0 when it is absent or not a finite number. */
inline double number (const juce::Component& component, const char* property)
{
    const auto value = (double) component.getProperties().getWithDefault (property, 0.0);
    return std::isfinite (value) ? value : 0.0;
}

} // namespace tavlin::controlProperties
