#pragma once

#include "state/SoundSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavlin
{

/** The 47 host parameters, in host order, built from the settings table. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

/** The normalised (0..1) value a host parameter takes for a plain value, snapped to
    the parameter's interval. */
float normalisedValueFor (Setting s, float plainValue);

} // namespace tavlin
