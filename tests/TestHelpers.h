#pragma once

#include "plugin/TavlinAudioProcessor.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <initializer_list>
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

inline juce::MidiBuffer controller (int number, int value, int position = 0, int channel = 1)
{
    juce::MidiBuffer m;
    m.addEvent (juce::MidiMessage::controllerEvent (channel, number, value), position);
    return m;
}

inline juce::MidiBuffer pitchWheel (int value, int position = 0, int channel = 1)
{
    juce::MidiBuffer m;
    m.addEvent (juce::MidiMessage::pitchWheel (channel, value), position);
    return m;
}

/** All events of the given buffers in one buffer. */
inline juce::MidiBuffer combine (std::initializer_list<juce::MidiBuffer> parts)
{
    juce::MidiBuffer m;

    for (const auto& part : parts)
        m.addEvents (part, 0, -1, 0);

    return m;
}

/** A MIDI message at a sample position counted from the start of a performance. */
struct TimedMessage
{
    int position;
    juce::MidiMessage message;
};

inline TimedMessage pressAt (int position, int note, int channel = 1)
{
    return { position, juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100) };
}

inline TimedMessage liftAt (int position, int note, int channel = 1)
{
    return { position, juce::MidiMessage::noteOff (channel, note) };
}

inline TimedMessage pedalAt (int position, bool down)
{
    return { position, juce::MidiMessage::controllerEvent (1, 64, down ? 127 : 0) };
}

/** Samples within which a voice ends after its note-off: the release, then the amplitude
    smoother's fall below the retirement level (about 3800 samples). */
inline int releaseAndTailSamples (float release, double sampleRate)
{
    return (int) std::ceil (release * sampleRate) + 4096;
}

/** Renders samples [from, to) of a performance in blocks that start at multiples of
    blockSize, each with the messages that fall in it. Returns channel 0. */
inline std::vector<float> perform (TavlinAudioProcessor& p, const std::vector<TimedMessage>& messages, int from,
                                   int to, int blockSize)
{
    std::vector<float> out;

    for (int start = from; start < to;)
    {
        const auto end = std::min (to, (start / blockSize + 1) * blockSize);
        juce::MidiBuffer midi;

        for (const auto& m : messages)
            if (m.position >= start && m.position < end)
                midi.addEvent (m.message, m.position - start);

        const auto buffer = processBlock (p, end - start, midi);
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + (end - start));
        start = end;
    }

    return out;
}

/** Calls the setter for each (setting, value) pair in order. */
inline void applySettings (TavlinAudioProcessor& p, std::initializer_list<std::pair<Setting, float>> values)
{
    for (const auto& [setting, value] : values)
        p.setSetting (setting, value);
}

/** A plain, known sound for engine tests, whatever preset the processor starts on: sine
    oscillators, 12 dB low-pass at 2 kHz, no drive, noise, modulation or effects. */
inline void applyPlainSound (TavlinAudioProcessor& p)
{
    applySettings (p, { { Setting::gain, 0.7f }, { Setting::attack, 0.01f }, { Setting::decay, 0.1f },
                        { Setting::sustain, 0.8f }, { Setting::release, 0.2f }, { Setting::cutoff, 2000.0f },
                        { Setting::resonance, 0.7f }, { Setting::filterDrive, 0.0f }, { Setting::filterMode, 0.0f },
                        { Setting::filterModel, 0.0f }, { Setting::filterSlope, 0.0f }, { Setting::filterBypass, 0.0f },
                        { Setting::filterEnvAmount, 0.0f }, { Setting::filterKeyTrack, 0.0f },
                        { Setting::velocityToAmp, 0.0f }, { Setting::velocityToFilter, 0.0f },
                        { Setting::waveType, 0.0f }, { Setting::osc2WaveType, 0.0f }, { Setting::oscMix, 0.5f },
                        { Setting::osc1Coarse, 0.0f }, { Setting::osc1Fine, 0.0f }, { Setting::osc2Coarse, 0.0f },
                        { Setting::osc2Fine, 0.0f }, { Setting::unisonVoices, 1.0f }, { Setting::unisonSpread, 0.0f },
                        { Setting::unisonRandomPhaseEnabled, 0.0f }, { Setting::pulseWidth, 0.5f },
                        { Setting::pwmEnabled, 0.0f }, { Setting::softClipEnabled, 0.0f },
                        { Setting::whiteNoiseMix, 0.0f }, { Setting::pinkNoiseMix, 0.0f },
                        { Setting::lfoDepth, 0.0f }, { Setting::lfo2Depth, 0.0f }, { Setting::lfoTarget, 0.0f },
                        { Setting::lfo2Target, 0.0f }, { Setting::driftEnabled, 0.0f }, { Setting::glideTime, 0.0f },
                        { Setting::chorusEnabled, 0.0f }, { Setting::delayEnabled, 0.0f }, { Setting::reverbEnabled, 0.0f },
                        { Setting::monoMode, 0.0f }, { Setting::monoRetriggerMode, 0.0f }, { Setting::harmonyEnabled, 0.0f } });
}

/** A prepared processor playing the plain sound. */
inline std::unique_ptr<TavlinAudioProcessor> makePlainProcessor (double sampleRate = 48000.0, int blockSize = 512,
                                                                 int numChannels = 2)
{
    auto p = makeProcessor (sampleRate, blockSize, numChannels);
    applyPlainSound (*p);
    return p;
}

/** Moves a host parameter to a plain value the way host automation does. */
inline void setHostParameter (TavlinAudioProcessor& p, const juce::String& id, float plainValue)
{
    auto* parameter = p.getParameters().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

/** Root-mean-square of samples [from, to) of a rendered signal. */
inline double rms (const std::vector<float>& signal, size_t from, size_t to)
{
    double sum = 0.0;

    for (auto i = from; i < to; ++i)
        sum += (double) signal[i] * (double) signal[i];

    return std::sqrt (sum / (double) (to - from));
}

} // namespace tavlin::test
