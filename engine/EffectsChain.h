#pragma once

#include "state/SoundSettings.h"

#include <juce_dsp/juce_dsp.h>

namespace tavlin
{

/** Chorus, feedback delay and reverb, run in that order over each rendered block. */
class EffectsChain
{
public:
    static constexpr int maxDelaySamples = 192000;

    EffectsChain();

    void prepare (double sampleRate, int maximumBlockSize, int numChannels);
    void reset() noexcept;

    /** Pushes the chorus and reverb settings into the effects. */
    void applySettings (const SettingsSnapshot& s) noexcept;

    /** Processes the first two channels of the block in place, in pieces of at most the
        prepared block size; nothing allocates. */
    void process (juce::AudioBuffer<float>& buffer, int numSamples, const SettingsSnapshot& s) noexcept;

private:
    void processPiece (juce::AudioBuffer<float>& buffer, int start, int numSamples, const SettingsSnapshot& s) noexcept;
    void crossfadeWithScratch (juce::AudioBuffer<float>& buffer, int start, int numSamples, float mix) noexcept;
    void copyToScratch (const juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept;

    double sampleRate = 44100.0;
    juce::dsp::Chorus<float> chorus;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delayLeft { maxDelaySamples };
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delayRight { maxDelaySamples };
    juce::Reverb reverb;
    juce::Reverb::Parameters reverbParameters;
    juce::AudioBuffer<float> scratch;
};

} // namespace tavlin
