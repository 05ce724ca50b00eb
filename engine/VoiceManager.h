#pragma once

#include "engine/DisplayFeeds.h"
#include "engine/Envelopes.h"
#include "engine/MidiBookkeeping.h"
#include "engine/Oscillator.h"
#include "state/SoundSettings.h"

namespace tavlin
{

/** What note handling reads from the engine around it. */
struct VoiceContext
{
    const SettingsSnapshot& settings;
    double sampleRate;
    const UnisonTuning& tuning;
    juce::Random& random;
    HeldNoteStack& monoStack;
    DisplayFeeds& feeds;
};

/** The 16 voices and everything that decides which voice plays which note. */
class VoiceManager
{
public:
    std::array<Voice, numVoices> voices;

    void noteOn (int note, int velocityByte, const VoiceContext& context) noexcept;
    void noteOff (int note, const VoiceContext& context) noexcept;

    /** One glide step: moves the current frequency toward the target. */
    static void glide (Voice& v, float glideTime, double sampleRate) noexcept
    {
        if (glideTime <= 0.0f)
        {
            if (std::abs (v.currentFrequency - v.targetFrequency) <= 0.001)
                v.currentFrequency = v.targetFrequency;
            else
                v.currentFrequency += (v.targetFrequency - v.currentFrequency) * 0.08;

            return;
        }

        const auto step = (v.targetFrequency - v.currentFrequency) / std::max ((double) glideTime * sampleRate, 1.0);
        v.currentFrequency += step;

        if ((step > 0.0 && v.currentFrequency > v.targetFrequency) || (step < 0.0 && v.currentFrequency < v.targetFrequency))
            v.currentFrequency = v.targetFrequency;
    }

    /** Retires a voice whose envelopes have ended and whose level has died away. */
    static void retireIfFinished (Voice& v, const SettingsSnapshot& settings) noexcept;

    /** Voice reset of the engine reset: every voice idle, envelopes and filters cleared. */
    void resetAll (const SettingsSnapshot& settings) noexcept;

    /** Voice reset for a new stream: every voice idle, its envelopes at 0 and on the new
        rate, its filters cleared and low-pass. */
    void prepare (double sampleRate, const SettingsSnapshot& settings) noexcept;

    /** Entering mono mode: voices 1 to 15 fall silent at once. */
    void silenceAllButFirst() noexcept;

    void applyEnvelopeSettings (const EnvelopeTimes& times) noexcept;
    void applyFilterSettings (int filterMode, float cutoff, float resonance, double sampleRate) noexcept;

    /** Marks every voice's increments for recomputation from its current frequency. */
    void invalidateIncrements() noexcept;

    int countActive() const noexcept;

private:
    void polyNoteOn (int note, int velocityByte, const VoiceContext& context) noexcept;
    void monoNoteOn (int note, int velocityByte, const VoiceContext& context) noexcept;
    void polyNoteOff (int note, const VoiceContext& context) noexcept;
    void monoNoteOff (int note, const VoiceContext& context) noexcept;
    Voice* chooseVoice() noexcept;
};

} // namespace tavlin
