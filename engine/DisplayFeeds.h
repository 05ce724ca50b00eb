#pragma once

#include "engine/HarmonyGenerator.h"
#include "engine/SpectrumFifo.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace tavlin
{

/** The values the audio thread publishes for the editor's displays. Each is a relaxed
    atomic: readers may see values from different samples, which only affects drawing. */
struct DisplayFeeds
{
    std::atomic<float> outputPeakLeft { 0.0f }, outputPeakRight { 0.0f };
    std::atomic<int> activeVoiceCount { 0 };
    std::atomic<int> lastNoteNumber { -1 };
    std::atomic<float> lastNoteFrequency { 0.0f };
    std::atomic<float> lfo1Value { 0.0f }, lfo2Value { 0.0f };
    std::atomic<float> driftValue { 0.0f };   // the drift generator's output, for the filter at rest
    std::atomic<double> lfo1PhaseRadians { 0.0 }, lfo2PhaseRadians { 0.0 };
    std::atomic<int> envelopeStage { 0 };
    std::atomic<float> envelopeProgress { 0.0f };
    std::atomic<int> releaseStage { 0 };
    std::atomic<float> releaseProgress { 0.0f };
    std::atomic<float> cutoffPosition { 0.0f }, pitchPosition { 0.0f };
    std::atomic<float> pulseWidthPosition { 0.0f }, resonancePosition { 0.0f };
    std::atomic<float> modulatedCutoff { 2000.0f };
    std::atomic<double> sampleRate { 44100.0 };   // the engine's rate, set by prepare

    SpectrumFifo spectrum;
};

/** An LFO's published phase as a fraction of its cycle, 0 to 1. */
inline float cycleFraction (const std::atomic<double>& phaseRadians) noexcept
{
    return (float) (phaseRadians.load (std::memory_order_relaxed) / (2.0 * juce::MathConstants<double>::pi));
}

/** Stores a feed value without ordering: the readers only draw it. */
template <typename T, typename V>
inline void publish (std::atomic<T>& feed, V value) noexcept
{
    feed.store (static_cast<T> (value), std::memory_order_relaxed);
}

} // namespace tavlin
