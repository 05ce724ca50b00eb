#pragma once

// Checks of what a block left behind, shared by the fuzzer and the soak: each returns
// a description of the first fault found, or an empty string.

#include "plugin/TavlinAudioProcessor.h"

#include <cmath>

namespace tavlin::health
{

/** A value the engine keeps between samples: finite and, with denormals flushed on the
    audio thread, never subnormal. */
template <typename T>
inline bool isSettled (T value) noexcept
{
    return std::isfinite (value) && std::fpclassify (value) != FP_SUBNORMAL;
}

/** Every sample finite and within bound. */
inline juce::String checkOutput (const juce::AudioBuffer<float>& buffer, int numSamples, float bound)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        const auto* samples = buffer.getReadPointer (ch);

        for (int i = 0; i < numSamples; ++i)
        {
            if (! std::isfinite (samples[i]))
                return "sample " + juce::String (i) + " of channel " + juce::String (ch) + " is not finite";

            if (std::abs (samples[i]) > bound)
                return "sample " + juce::String (i) + " of channel " + juce::String (ch) + " is "
                       + juce::String (samples[i]) + ", beyond " + juce::String (bound);
        }
    }

    return {};
}

/** The state every voice carries from sample to sample, and the published feeds. */
inline juce::String checkEngineState (const SynthEngine& engine)
{
    const auto& voices = engine.getVoices().voices;

    for (size_t n = 0; n < voices.size(); ++n)
    {
        const auto& v = voices[n];
        const auto fault = [n] (const char* what) { return "voice " + juce::String ((int) n) + ": " + what; };

        for (const auto value : { v.smoothedPulseWidth, v.smoothedCutoff, v.smoothedQ, v.smoothedVoiceGain,
                                  v.smoothedAmplitude, v.dcPreviousInput, v.dcPreviousOutput, v.filter1.s1,
                                  v.filter1.s2, v.filter2.s1, v.filter2.s2, v.ladder[0], v.ladder[1], v.ladder[2],
                                  v.ladder[3], v.ladderTanh[0], v.ladderTanh[1], v.ladderTanh[2] })
            if (! isSettled (value))
                return fault ("a filter, smoother or DC blocker state is not finite or is subnormal");

        for (const auto value : { v.currentFrequency, v.targetFrequency })
            if (! std::isfinite (value))
                return fault ("a frequency is not finite");

        for (size_t i = 0; i < v.osc1Phases.size(); ++i)
            if (! std::isfinite (v.osc1Phases[i]) || ! std::isfinite (v.osc2Phases[i]))
                return fault ("an oscillator phase is not finite");

        if (v.active && (v.note < 0 || v.note > 127))
            return fault ("an active voice plays no MIDI note");
    }

    const auto& feeds = engine.feeds;

    for (const auto value : { feeds.outputPeakLeft.load(), feeds.outputPeakRight.load(), feeds.lfo1Value.load(),
                              feeds.lfo2Value.load(), feeds.modulatedCutoff.load() })
        if (! std::isfinite (value))
            return "a display feed is not finite";

    return {};
}

/** Every working copy finite and inside what its setter allows. */
inline juce::String checkSettings (const SoundSettingsAccess& p)
{
    for (int i = 0; i < numSettings; ++i)
    {
        const auto& info = infoFor (settingAt (i));
        const auto value = p.getSetting (settingAt (i));

        if (! std::isfinite (value) || value < info.setterMinimum || value > info.setterMaximum)
            return juce::String (info.id) + " is " + juce::String (value) + ", outside its range";
    }

    return {};
}

} // namespace tavlin::health
