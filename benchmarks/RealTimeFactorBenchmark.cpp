// Real-time factor (seconds of audio rendered per CPU second) of documented patches at
// 48 kHz in blocks of 512, reported as the "x_realtime" counter.

#include "plugin/TavlinAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
using tavlin::Setting;
using Patch = std::vector<std::pair<Setting, float>>;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

void runPatch (benchmark::State& state, const Patch& patch, const std::vector<int>& notes)
{
    tavlin::TavlinAudioProcessor processor;

    for (const auto& [setting, value] : patch)
        processor.setSetting (setting, value);

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi, empty;

    for (auto note : notes)
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

    processor.processBlock (buffer, midi);

    // Past the attack and the fade-in, into the steady state that is measured.
    for (int i = 0; i < 200; ++i)
        processor.processBlock (buffer, empty);

    for (auto _ : state)
    {
        processor.processBlock (buffer, empty);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["x_realtime"] = benchmark::Counter ((double) blockSize / sampleRate,
                                                       benchmark::Counter::kIsIterationInvariantRate);
    state.counters["voices"] = processor.getFeeds().activeVoiceCount.load();
}

const std::vector<int> sixteenNotes { 36, 40, 43, 47, 48, 52, 55, 59, 60, 64, 67, 71, 72, 76, 79, 83 };

const Patch sawsBothOscillators { { Setting::waveType, 3.0f }, { Setting::osc2WaveType, 3.0f } };

// The filter wide open: state-variable low-pass at 20 kHz, resonance 0.01, 24 dB, drive 0.
const Patch openFilter { { Setting::filterModel, 0.0f }, { Setting::filterMode, 0.0f }, { Setting::cutoff, 20000.0f },
                         { Setting::resonance, 0.01f }, { Setting::filterSlope, 1.0f }, { Setting::filterDrive, 0.0f } };

Patch join (std::initializer_list<Patch> parts)
{
    Patch result;

    for (const auto& p : parts)
        result.insert (result.end(), p.begin(), p.end());

    return result;
}

void oneSineNote (benchmark::State& state)
{
    runPatch (state, { { Setting::waveType, 0.0f }, { Setting::osc2WaveType, 0.0f } }, { 60 });
}

void sixteenUnisonSawsWithPitchLfoAndDrift (benchmark::State& state)
{
    runPatch (state,
              join ({ sawsBothOscillators,
                      { { Setting::unisonVoices, 8.0f }, { Setting::unisonSpread, 20.0f }, { Setting::lfoTarget, 1.0f },
                        { Setting::lfoDepth, 0.5f }, { Setting::driftEnabled, 1.0f }, { Setting::driftAmount, 0.5f } } }),
              sixteenNotes);
}

void sixteenPlainSawsOpenFilter (benchmark::State& state)
{
    runPatch (state, join ({ sawsBothOscillators, openFilter, { { Setting::unisonVoices, 1.0f } } }), sixteenNotes);
}

void heaviestPatch (benchmark::State& state)
{
    runPatch (state,
              join ({ sawsBothOscillators,
                      { { Setting::unisonVoices, 8.0f }, { Setting::unisonSpread, 20.0f },
                        { Setting::filterModel, 1.0f }, { Setting::filterDrive, 5.0f }, { Setting::cutoff, 3000.0f },
                        { Setting::resonance, 1.0f },
                        { Setting::lfoTarget, 15.0f }, { Setting::lfoDepth, 0.5f },
                        { Setting::lfo2Target, 15.0f }, { Setting::lfo2Depth, 0.5f }, { Setting::lfo2Rate, 0.7f },
                        { Setting::pwmEnabled, 1.0f },
                        { Setting::driftEnabled, 1.0f }, { Setting::driftAmount, 0.5f },
                        { Setting::whiteNoiseMix, 0.3f }, { Setting::pinkNoiseMix, 0.3f },
                        { Setting::chorusEnabled, 1.0f }, { Setting::chorusMix, 0.4f },
                        { Setting::delayEnabled, 1.0f }, { Setting::delayMix, 0.3f },
                        { Setting::reverbEnabled, 1.0f }, { Setting::reverbMix, 0.3f } } }),
              sixteenNotes);
}
} // namespace

BENCHMARK (oneSineNote)->Unit (benchmark::kMillisecond);
BENCHMARK (sixteenUnisonSawsWithPitchLfoAndDrift)->Unit (benchmark::kMillisecond);
BENCHMARK (sixteenPlainSawsOpenFilter)->Unit (benchmark::kMillisecond);
BENCHMARK (heaviestPatch)->Unit (benchmark::kMillisecond);
