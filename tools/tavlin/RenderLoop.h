#pragma once

#include "Automation.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>
#include <optional>
#include <vector>

namespace tavlin::cli
{

/** How a render runs once the processor is prepared. */
struct RenderPlan
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    int channels = 2;

    /** A length in samples, or nothing for the automatic length: the render goes on after
        the last event until the output has stayed below quietLevelDecibels for
        quietSeconds (longer by the delay time while the delay runs, so that an echo
        after a silent gap is not cut), at most maxTailSeconds. */
    std::optional<int> fixedLength;
};

constexpr float quietLevelDecibels = -96.0f;
constexpr double quietSeconds = 0.1;
constexpr double maxTailSeconds = 30.0;

/** The largest number of samples a render holds. */
constexpr int maxRenderSamples = std::numeric_limits<int>::max() / 2;

/** A time in seconds as a sample position, clamped to 0 .. maxRenderSamples. */
int samplePosition (double seconds, double sampleRate);

/** Renders the MIDI events (time stamps in seconds) through the processor in blocks of
    at most the plan's block size, split where an automation point falls so that each
    change lands on its sample. The points come in time order (see sortByTime) and are
    applied between blocks on this thread; points past a fixed length are never reached. */
juce::AudioBuffer<float> renderThrough (TavlinAudioProcessor& processor, const juce::MidiMessageSequence& events,
                                        const std::vector<AutomationPoint>& automation, const RenderPlan& plan);

} // namespace tavlin::cli
