#pragma once

#include "engine/Voice.h"

namespace tavlin
{

/** Stage times of the envelopes, in seconds (sustain is a level). */
struct EnvelopeTimes
{
    float attack = 0.01f, decay = 0.1f, sustain = 0.8f, release = 0.2f;
};

/** Gives both envelopes of a voice the sample rate and their stored settings, as every
    note-on does before starting them. */
inline void prepareEnvelopesForNote (Voice& v, double sampleRate) noexcept
{
    v.ampEnvelope.setSampleRate (sampleRate);
    v.ampEnvelope.setParameters (v.ampSettings);
    v.filterEnvelope.setSampleRate (sampleRate);
    v.filterEnvelope.setParameters (v.filterSettings);
}

/** Gives a releasing envelope a new release time: its slope restarts from the current
    level, level / (release × sample rate). The release stage never reads the sustain
    level; a level of 1 keeps the framework's envelope from taking its rate from a sustain
    of 0 (a rate of 0, which it treats as the end of the release). */
inline void restartRelease (juce::ADSR& envelope, juce::ADSR::Parameters p) noexcept
{
    p.sustain = 1.0f;
    envelope.setParameters (p);
    envelope.noteOff();
}

/** Stores new stage times in a voice's envelopes. Attack, decay and sustain reach held
    notes at once. A released note keeps the slope its note-off gave it: the framework's
    envelope would recompute it from the sustain level, cutting a tail short at sustain 0
    and speeding it up above the level the key left it at. A new release time sets a new
    slope from the current level. Every note-on gives the envelopes their full settings. */
inline void applyEnvelopeTimes (Voice& v, const EnvelopeTimes& times) noexcept
{
    const juce::ADSR::Parameters p { times.attack, times.decay, times.sustain, times.release };
    const auto releasing = v.active && ! v.held;
    const auto releaseChanged = p.release != v.ampSettings.release;
    v.ampSettings = p;
    v.filterSettings = p;

    for (auto* envelope : { &v.ampEnvelope, &v.filterEnvelope })
    {
        if (! (releasing && envelope->isActive()))
            envelope->setParameters (p);
        else if (releaseChanged)
            restartRelease (*envelope, p);
    }
}

inline void startEnvelopes (Voice& v) noexcept
{
    v.ampEnvelope.noteOn();
    v.displayStage = stageAttack;
    v.displayProgress = 0.0f;
    v.filterEnvelope.noteOn();
}

inline void releaseEnvelopes (Voice& v) noexcept
{
    v.ampEnvelope.noteOff();
    v.filterEnvelope.noteOff();
    v.displayStage = stageRelease;
    v.displayProgress = 0.0f;
}

/** Per-sample progress of the display envelope's timed stages, worked out once a block. */
struct DisplayEnvelopeRates
{
    float attack, decay, release;

    DisplayEnvelopeRates (const EnvelopeTimes& times, float sampleRate) noexcept
        : attack (rate (times.attack, sampleRate)), decay (rate (times.decay, sampleRate)),
          release (rate (times.release, sampleRate))
    {
    }

    static float rate (float seconds, float sampleRate) noexcept { return 1.0f / (std::max (seconds, 0.0001f) * sampleRate); }
};

/** One step of the linear display envelope the editor draws; runs on its own timing. */
inline void stepDisplayEnvelope (Voice& v, const DisplayEnvelopeRates& rates) noexcept
{
    switch (v.displayStage)
    {
        case stageAttack:
            v.displayProgress += rates.attack;
            if (v.displayProgress >= 1.0f) { v.displayStage = stageDecay; v.displayProgress = 0.0f; }
            break;

        case stageDecay:
            v.displayProgress += rates.decay;
            if (v.displayProgress >= 1.0f) { v.displayStage = stageSustain; v.displayProgress = 1.0f; }
            break;

        case stageSustain:
            v.displayProgress = 1.0f;
            break;

        case stageRelease:
            v.displayProgress += rates.release;
            if (v.displayProgress >= 1.0f) { v.displayStage = stageIdle; v.displayProgress = 0.0f; }
            break;

        default:
            v.displayProgress = 0.0f;
            break;
    }
}

/** Fade gain, velocity, amplitude smoothing and DC blocking: the end of the voice chain. */
inline float applyAmplitude (Voice& v, float filtered, float envelope, float velocityToAmp) noexcept
{
    v.smoothedVoiceGain = juce::jlimit (0.0f, 1.0f, v.smoothedVoiceGain + (v.voiceGainTarget - v.smoothedVoiceGain) * 0.0008f);

    const auto target = envelope * v.smoothedVoiceGain * (velocityToAmp * v.velocity + (1.0f - velocityToAmp));
    v.smoothedAmplitude = juce::jlimit (0.0f, 1.0f, v.smoothedAmplitude + (target - v.smoothedAmplitude) * 0.002f);

    const auto x = v.smoothedAmplitude * filtered;
    const auto out = x - v.dcPreviousInput + 0.995f * v.dcPreviousOutput;
    v.dcPreviousInput = x;
    v.dcPreviousOutput = out;
    return out;
}

} // namespace tavlin
