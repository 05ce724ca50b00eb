#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include "engine/StateVariableFilter.h"

#include <array>

namespace tavlin
{

constexpr int numVoices = 16;
constexpr int maxUnisonSlots = 16;

/** Display-only envelope stages, as the editor draws them. */
enum DisplayStage : int { stageIdle = 0, stageAttack = 1, stageDecay = 2, stageSustain = 3, stageRelease = 4 };

/** One synthesis voice: a plain record the voice manager and the renderer work on. */
struct Voice
{
    bool active = false;
    bool held = false;
    int note = -1;
    float velocity = 1.0f;

    double baseFrequency = 440.0;
    double currentFrequency = 440.0;
    double targetFrequency = 440.0;

    float smoothedPulseWidth = 0.25f;
    float smoothedCutoff = 2000.0f;
    float smoothedQ = 0.7f;
    float smoothedVoiceGain = 0.0f;
    float voiceGainTarget = 0.0f;
    float smoothedAmplitude = 0.0f;

    float dcPreviousInput = 0.0f;
    float dcPreviousOutput = 0.0f;

    std::array<float, 4> ladder {};

    // tanh (1.04 s) of the first three ladder states, with the state it was taken of: each
    // stage's output is the next sample's feedback term of that stage while the state holds.
    std::array<float, 3> ladderTanhState {}, ladderTanh {};

    std::array<double, maxUnisonSlots> osc1Phases {};
    std::array<double, maxUnisonSlots> osc1Increments {};
    std::array<double, maxUnisonSlots> osc2Phases {};
    std::array<double, maxUnisonSlots> osc2Increments {};

    juce::ADSR ampEnvelope;
    juce::ADSR::Parameters ampSettings;
    juce::ADSR filterEnvelope;
    juce::ADSR::Parameters filterSettings;

    SvfCoefficients filterCoefficients;  // shared by both state-variable filters
    SvfState filter1;
    SvfState filter2;

    int displayStage = stageIdle;
    float displayProgress = 0.0f;

    // The frequency the stored increments were last computed from; lets the renderer
    // skip recomputing identical increments while the pitch stands still.
    double incrementsFrequency = -1.0;

    // Inputs the filter's derived values were last computed from, so that a value whose
    // inputs did not change is reused instead of recomputed.
    float coefficientCutoff = -1.0f, coefficientQ = -1.0f;
    float ladderCutoff = -1.0f, ladderAlpha = 0.0f;
    float ladderQ = -1.0f, ladderFeedback = 0.0f;
    int keyTrackNote = -1;
    float keyTrackAmount = -1.0f, keyTrackFactor = 1.0f;
};

} // namespace tavlin
