#pragma once

#include "engine/TavlinAudioProcessor.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

namespace tavlin::test
{

/** A processor prepared for a stream, ready for blocks of audio. */
inline std::unique_ptr<TavlinAudioProcessor> makeProcessor (double sampleRate = 48000.0, int blockSize = 512,
                                                            int numChannels = 2)
{
    auto p = std::make_unique<TavlinAudioProcessor>();

    if (numChannels == 1)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (juce::AudioChannelSet::mono());
        p->setBusesLayout (layout);
    }

    p->setRateAndBufferSizeDetails (sampleRate, blockSize);
    p->prepareToPlay (sampleRate, blockSize);
    return p;
}

/** Runs one block with the given MIDI and returns the buffer. */
inline juce::AudioBuffer<float> processBlock (TavlinAudioProcessor& p, int numSamples,
                                              const juce::MidiBuffer& midi = {}, int numChannels = 2)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    auto events = midi;
    p.processBlock (buffer, events);
    return buffer;
}

/** Renders numSamples in blocks of blockSize, appending channel 0 to the result. */
inline std::vector<float> render (TavlinAudioProcessor& p, int numSamples, int blockSize = 512)
{
    std::vector<float> out;
    out.reserve ((size_t) numSamples);

    for (int done = 0; done < numSamples; done += blockSize)
    {
        const auto n = std::min (blockSize, numSamples - done);
        const auto buffer = processBlock (p, n);
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
    }

    return out;
}

inline juce::MidiBuffer noteOn (int note, int velocity = 100, int position = 0, int channel = 1)
{
    juce::MidiBuffer m;
    m.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity), position);
    return m;
}

inline juce::MidiBuffer noteOff (int note, int position = 0, int channel = 1)
{
    juce::MidiBuffer m;
    m.addEvent (juce::MidiMessage::noteOff (channel, note), position);
    return m;
}

} // namespace tavlin::test
