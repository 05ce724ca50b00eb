#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavlin
{

/** Rewrites the bundle description the framework's LV2 client wrote next to the library
    so that the host parameters are control input ports (see Lv2ParameterPorts) instead
    of patch properties: the parameter subjects, the plug-in's patch:writable and
    patch:readable lists and the patch messages of its event output go; a port per parameter joins the plug-in's ports, its default
    the value the given fresh processor holds (its first preset), so a host that starts
    a new instance from the defaults leaves its sound as it is; the preset the host lists
    for the single program sets those ports instead of a state property. */
juce::Result describeParameterPorts (juce::AudioProcessor& freshProcessor, const juce::File& library);

} // namespace tavlin
