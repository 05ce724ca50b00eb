#pragma once

#include "components/Knob.h"
#include "state/SoundSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** A knob with the caption above it. */
struct KnobUnit
{
    Knob knob;
    juce::Label caption;
};

/** Every knob of the window: the setting it shows, the component name the look and feel
    reads for its accent, its caption and the title a screen reader announces. */
struct KnobSpec
{
    Setting setting;
    const char* componentName;
    const char* caption;   // nullptr: the knob has no caption
    const char* title;
    bool attached;         // bound to its host parameter through an attachment
};

inline constexpr KnobSpec knobTable[] = {
    { Setting::gain,              "",                 "Vol",         "Volume",             true },
    { Setting::cutoff,            "cutoff",           "Cutoff",      "Cutoff",             true },
    { Setting::resonance,         "reso",             "Resonance",   "Resonance",          true },
    { Setting::lfoDepth,          "",                 "LFO1 Depth",  "LFO1 Depth",         true },
    { Setting::lfo2Depth,         "",                 "LFO2 Depth",  "LFO2 Depth",         true },
    { Setting::lfoRate,           "",                 "Rate",        "LFO1 Rate",          true },
    { Setting::lfo2Rate,          "",                 "Rate",        "LFO2 Rate",          true },
    { Setting::filterEnvAmount,   "",                 "Filter Env",  "Filter envelope",    true },
    { Setting::oscMix,            "",                 "OSC Mix",     "Oscillator mix",     false },
    { Setting::osc1Coarse,        "osc1Coarse",       "OSC1 Coarse", "OSC1 Coarse",        true },
    { Setting::osc1Fine,          "osc1Fine",         "OSC1 Fine",   "OSC1 Fine",          true },
    { Setting::osc2Coarse,        "osc2Coarse",       "OSC2 Coarse", "OSC2 Coarse",        true },
    { Setting::osc2Fine,          "osc2Fine",         "OSC2 Fine",   "OSC2 Fine",          true },
    { Setting::unisonSpread,      "unisonSpread",     "Spread",      "Unison spread",      true },
    { Setting::unisonPhaseWidth,  "unisonPhaseWidth", "Width",       "Unison phase width", true },
    { Setting::pulseWidth,        "pwm",              "PW",          "Pulse width",        true },
    { Setting::filterKeyTrack,    "",                 "Key Track",   "Key tracking",       true },
    { Setting::filterDrive,       "",                 "Drive",       "Drive",              true },
    { Setting::driftAmount,       "drift",            nullptr,       "Drift amount",       true },
};

inline constexpr int numKnobs = (int) (sizeof (knobTable) / sizeof (knobTable[0]));

/** The component ID of a knob and of its caption: "knob.cutoff", "caption.cutoff"; the
    drift knob is "knob.drift". */
inline juce::String knobComponentId (const KnobSpec& spec)
{
    return spec.setting == Setting::driftAmount ? juce::String ("knob.drift")
                                                : "knob." + juce::String (infoFor (spec.setting).id);
}

inline juce::String captionComponentId (const KnobSpec& spec)
{
    return "caption." + juce::String (infoFor (spec.setting).id);
}

} // namespace tavlin
