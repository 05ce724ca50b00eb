// Real-time factors of documented patches at 48 kHz in blocks of 16, 64 and 512 samples.
// Every block is timed on its own: "x_realtime" is seconds of audio per second spent in
// the blocks, "slowest_block_us" the slowest block of the run, "median_block_us" the
// median of the blocks without MIDI events and "slowest_over_median" their ratio;
// "event_block_us" is the median of the blocks with events (chord changes), and
// "event_over_median" its ratio to the quiet blocks' median.
//
// The engine runs the widest voice path the processor has; TAVLIN_VOICE_PATH=plain, sse2 or
// avx2 in the environment asks for another, to compare the paths in one build.

#include "BlockTimes.h"
#include "ChordSchedule.h"
#include "plugin/TavlinAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace
{
using tavlin::Setting;
using Patch = std::vector<std::pair<Setting, float>>;

constexpr double sampleRate = 48000.0;

// Past the attack, the decay and the fade-in, into the state that is measured.
constexpr int warmUpSamples = 48000;

/** A patch and what is played on it. */
struct Performance
{
    Patch patch;
    std::vector<std::vector<int>> chords;   // struck in turn at every change
    int changeEvery = 0;                    // samples between chord changes; 0: held throughout
};

/** The voice path asked for in the environment, if any. */
std::optional<tavlin::VoicePath> requestedVoicePath()
{
    const auto name = juce::SystemStats::getEnvironmentVariable ("TAVLIN_VOICE_PATH", {});
    const juce::StringArray names { "plain", "sse2", "avx2" };
    const auto index = names.indexOf (name);
    return index >= 0 ? std::optional<tavlin::VoicePath> ((tavlin::VoicePath) index) : std::nullopt;
}

void play (benchmark::State& state, const Performance& performance)
{
    const auto blockSize = (int) state.range (0);
    tavlin::TavlinAudioProcessor processor;

    if (const auto path = requestedVoicePath())
        processor.getEngine().requestVoicePath (*path);

    for (const auto& [setting, value] : performance.patch)
        processor.setSetting (setting, value);

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    ChordSchedule schedule (performance.chords, performance.changeEvery);

    for (int i = 0; i < warmUpSamples / blockSize; ++i)
    {
        schedule.fillNextBlock (midi, blockSize);
        processor.processBlock (buffer, midi);
    }

    BlockTimes times;

    for (auto _ : state)
    {
        schedule.fillNextBlock (midi, blockSize);
        state.SetIterationTime (times.time (midi.isEmpty(), [&] { processor.processBlock (buffer, midi); }));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const auto slowest = times.slowestSeconds(), median = times.medianQuietSeconds();
    const auto eventMedian = times.medianEventSeconds();
    state.counters["x_realtime"] = benchmark::Counter ((double) blockSize / sampleRate,
                                                       benchmark::Counter::kIsIterationInvariantRate);
    state.counters["slowest_block_us"] = slowest * 1.0e6;
    state.counters["median_block_us"] = median * 1.0e6;
    state.counters["slowest_over_median"] = median > 0.0 ? slowest / median : 0.0;
    state.counters["event_block_us"] = eventMedian * 1.0e6;
    state.counters["event_over_median"] = median > 0.0 ? eventMedian / median : 0.0;
    state.counters["voices"] = processor.getFeeds().activeVoiceCount.load();
    state.counters["voice_path"] = (double) processor.getEngine().getVoicePath();   // 0 plain, 1 SSE2, 2 AVX2
}

const std::vector<int> sixteenNotes { 36, 40, 43, 47, 48, 52, 55, 59, 60, 64, 67, 71, 72, 76, 79, 83 };

const std::vector<int> sixteenNotesAFourthUp { 41, 45, 48, 52, 53, 57, 60, 64, 65, 69, 72, 76, 77, 81, 84, 88 };

const Patch sawsBothOscillators { { Setting::waveType, 3.0f }, { Setting::osc2WaveType, 3.0f } };

// The filter wide open: state-variable low-pass at 20 kHz, resonance 0.01, 24 dB, drive 0.
const Patch openFilter { { Setting::filterModel, 0.0f }, { Setting::filterMode, 0.0f }, { Setting::cutoff, 20000.0f },
                         { Setting::resonance, 0.01f }, { Setting::filterSlope, 1.0f }, { Setting::filterDrive, 0.0f } };

// A state-variable low-pass at 800 Hz, 24 dB, opened by the filter envelope and by key
// tracking: every voice's cutoff is its own, and moves after each note-on until the
// envelope reaches its sustain.
const Patch filterEnvelopeAndKeyTracking { { Setting::filterModel, 0.0f }, { Setting::filterMode, 0.0f },
                                           { Setting::cutoff, 800.0f }, { Setting::resonance, 0.6f },
                                           { Setting::filterSlope, 1.0f }, { Setting::filterEnvAmount, 0.6f },
                                           { Setting::filterKeyTrack, 0.5f }, { Setting::decay, 0.3f },
                                           { Setting::sustain, 0.5f } };

const Patch eightUnisonVoices { { Setting::unisonVoices, 8.0f }, { Setting::unisonSpread, 20.0f } };

Patch join (std::initializer_list<Patch> parts)
{
    Patch result;

    for (const auto& p : parts)
        result.insert (result.end(), p.begin(), p.end());

    return result;
}

void oneSineNote (benchmark::State& state)
{
    play (state, { { { Setting::waveType, 0.0f }, { Setting::osc2WaveType, 0.0f } }, { { 60 } } });
}

void sixteenUnisonSawsWithPitchLfoAndDrift (benchmark::State& state)
{
    play (state, { join ({ sawsBothOscillators, eightUnisonVoices,
                           { { Setting::lfoTarget, 1.0f }, { Setting::lfoDepth, 0.5f }, { Setting::driftEnabled, 1.0f },
                             { Setting::driftAmount, 0.5f } } }),
                   { sixteenNotes } });
}

void sixteenPlainSawsOpenFilter (benchmark::State& state)
{
    play (state, { join ({ sawsBothOscillators, openFilter, { { Setting::unisonVoices, 1.0f } } }), { sixteenNotes } });
}

void heaviestPatch (benchmark::State& state)
{
    play (state, { join ({ sawsBothOscillators, eightUnisonVoices,
                           { { Setting::filterModel, 1.0f }, { Setting::filterDrive, 5.0f }, { Setting::cutoff, 3000.0f },
                             { Setting::resonance, 1.0f },
                             { Setting::lfoTarget, 15.0f }, { Setting::lfoDepth, 0.5f },
                             { Setting::lfo2Target, 15.0f }, { Setting::lfo2Depth, 0.5f }, { Setting::lfo2Rate, 0.7f },
                             { Setting::pwmEnabled, 1.0f },
                             { Setting::driftEnabled, 1.0f }, { Setting::driftAmount, 0.5f },
                             { Setting::whiteNoiseMix, 0.3f }, { Setting::pinkNoiseMix, 0.3f },
                             { Setting::chorusEnabled, 1.0f }, { Setting::chorusMix, 0.4f },
                             { Setting::delayEnabled, 1.0f }, { Setting::delayMix, 0.3f },
                             { Setting::reverbEnabled, 1.0f }, { Setting::reverbMix, 0.3f } } }),
                   { sixteenNotes } });
}

// The chord struck again every 100 ms: each note-on restarts the filter envelope, so the
// filter coefficients are recomputed while it decays.
void sixteenSawsRetriggeredFilterEnvelopeKeyTracking (benchmark::State& state)
{
    play (state, { join ({ sawsBothOscillators, filterEnvelopeAndKeyTracking, { { Setting::unisonVoices, 1.0f } } }),
                   { sixteenNotes }, 4800 });
}

// The worst block: while a chord of 16 notes of 8 unison voices is held, it is let go and
// another 16-note chord struck in one block, every 250 ms. Every voice is taken over and
// misses its cached key tracking and filter coefficients. The median is the held chord's.
void noteStorm (benchmark::State& state)
{
    play (state, { join ({ sawsBothOscillators, eightUnisonVoices, filterEnvelopeAndKeyTracking }),
                   { sixteenNotes, sixteenNotesAFourthUp }, 12000 });
}
} // namespace

#define TAVLIN_REAL_TIME_BENCHMARK(name) \
    BENCHMARK (name)->ArgName ("block")->Arg (16)->Arg (64)->Arg (512)->UseManualTime()->Unit (benchmark::kMicrosecond)

TAVLIN_REAL_TIME_BENCHMARK (oneSineNote);
TAVLIN_REAL_TIME_BENCHMARK (sixteenUnisonSawsWithPitchLfoAndDrift);
TAVLIN_REAL_TIME_BENCHMARK (sixteenPlainSawsOpenFilter);
TAVLIN_REAL_TIME_BENCHMARK (heaviestPatch);
TAVLIN_REAL_TIME_BENCHMARK (sixteenSawsRetriggeredFilterEnvelopeKeyTracking);
TAVLIN_REAL_TIME_BENCHMARK (noteStorm);
