#pragma once

#include "state/SoundSettings.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace tavlin
{

/** The text of a float setting's value with its unit, as the window's value boxes, their
    tooltips and the host show it: times in ms below a second ("350 ms", "1.25 s"),
    frequencies in kHz from 1000 Hz ("440 Hz", "2.00 kHz"), tuning signed in semitones and
    cents ("−7 st", "+5 ct"), shares of a whole in percent ("43 %"); a value without unit
    as a plain number with the decimals of its step ("0.70"). */
juce::String settingValueText (Setting, float value);

/** The value a typed text means: the forms settingValueText gives (other letter case,
    spaces, "-" or "−", "k" for kHz also accepted) or a bare number in the setting's own
    unit (seconds, Hz, ...; a share as 0 to 1). Nothing for a text that is not a number or
    names a unit the setting does not have. The value is not clamped. */
std::optional<float> settingValueFromText (Setting, const juce::String& text);

} // namespace tavlin
