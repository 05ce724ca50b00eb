/*
 * Turns note events into changes on a fixed set of voices and brings each voice back to idle once
 * it has died away. The mode setting is read on every event: the polyphonic route takes a free or
 * released voice, while the mono route works on voice 0 alone and follows the stack of held notes.
 * A note-off only starts the release, so a voice stays active until retireIfFinished finds both
 * envelopes ended and the level near zero. Starting a note follows a fixed order: state and phases
 * first, then envelope settings and increments, and the envelope start last.
 */
#include "engine/VoiceManager.h"

#include <cmath>

namespace tavlin
{
namespace
{
// Smoothed pulse width, cutoff and Q restart from the current settings.
void resetSmoothedControls (Voice& v, const SettingsSnapshot& s) noexcept
{
    v.smoothedPulseWidth = s[Setting::pulseWidth];
    v.smoothedCutoff = s[Setting::cutoff];
    v.smoothedQ = s[Setting::resonance];
}

// The cached ladder tanh values need no clearing, because processLadders compares each state with
// the one its value was taken of. The gain target is left to the caller.
void clearLevels (Voice& v) noexcept
{
    v.smoothedVoiceGain = 0.0f;
    v.smoothedAmplitude = 0.0f;
    v.dcPreviousInput = v.dcPreviousOutput = 0.0f;
    v.ladder.fill (0.0f);
}

void clearPhases (Voice& v) noexcept
{
    v.osc1Phases.fill (0.0);
    v.osc1Increments.fill (0.0);
    v.osc2Phases.fill (0.0);
    v.osc2Increments.fill (0.0);
    // No real frequency equals -1, so the zeroed increments cannot pass for up-to-date ones.
    v.incrementsFrequency = -1.0;
}

void clearEnvelopesAndFilters (Voice& v) noexcept
{
    v.ampEnvelope.reset();
    v.filterEnvelope.reset();
    v.filter1.clear();
    v.filter2.clear();
}

void startPhases (Voice& v, const VoiceContext& c) noexcept
{
    const auto randomPhase = c.settings.isOn (Setting::unisonRandomPhaseEnabled);
    const auto width = (double) c.settings[Setting::unisonPhaseWidth];

    for (int k = 0; k < maxUnisonSlots; ++k)
    {
        if (randomPhase)
        {
            // The cap keeps the draw below 1, so the phase stays below width times a full turn. A
            // draw of 0.5 at width 0.5 gives a quarter turn.
            v.osc1Phases[(size_t) k] = (double) std::min (c.random.nextFloat(), 0.9999999f) * twoPi * width;
            v.osc2Phases[(size_t) k] = (double) std::min (c.random.nextFloat(), 0.9999999f) * twoPi * width;
        }
        else
        {
            v.osc1Phases[(size_t) k] = 0.0;
            v.osc2Phases[(size_t) k] = 0.0;
        }
    }
}

void recordLastNote (int note, const VoiceContext& c) noexcept
{
    publish (c.feeds.lastNoteNumber, note);
    publish (c.feeds.lastNoteFrequency, noteFrequency (note));
}

// Callers run this before releaseEnvelopes, so that the feeds get the stage and progress at the
// moment the key was let go.
void recordRelease (const Voice& v, const VoiceContext& c) noexcept
{
    publish (c.feeds.releaseStage, v.displayStage);
    publish (c.feeds.releaseProgress, v.displayProgress);
}
} // namespace

void VoiceManager::noteOn (int note, int velocityByte, const VoiceContext& context) noexcept
{
    if (context.settings.isOn (Setting::monoMode))
        monoNoteOn (note, velocityByte, context);
    else
        polyNoteOn (note, velocityByte, context);
}

void VoiceManager::noteOff (int note, const VoiceContext& context) noexcept
{
    if (context.settings.isOn (Setting::monoMode))
        monoNoteOff (note, context);
    else
        polyNoteOff (note, context);
}

// Takes the first idle voice, otherwise the released voice with the smallest absolute level: among
// 0.2, -0.05 and 0.1 it picks -0.05. Held voices are never taken, so the result is nullptr when
// all are held.
Voice* VoiceManager::chooseVoice() noexcept
{
    for (auto& v : voices)
        if (! v.active)
            return &v;

    Voice* quietest = nullptr;

    for (auto& v : voices)
        if (! v.held && (quietest == nullptr || std::abs (v.smoothedAmplitude) < std::abs (quietest->smoothedAmplitude)))
            quietest = &v;

    return quietest;
}

void VoiceManager::polyNoteOn (int note, int velocityByte, const VoiceContext& c) noexcept
{
    recordLastNote (note, c);

    auto* chosen = chooseVoice();

    if (chosen == nullptr)
        return;   // every voice is held: the note is dropped

    auto& v = *chosen;
    // Read before active is set below, which would make every voice look stolen.
    const auto stolen = v.active;

    v.active = true;
    v.held = true;
    v.note = note;
    v.velocity = (float) velocityByte / 127.0f;
    v.baseFrequency = v.targetFrequency = noteFrequency (note);
    resetSmoothedControls (v, c.settings);
    v.voiceGainTarget = 1.0f;

    if (stolen)
    {
        clearLevels (v);
        clearEnvelopesAndFilters (v);
    }

    startPhases (v, c);
    // Polyphonic notes start on pitch, leaving glide nothing to move.
    v.currentFrequency = v.targetFrequency;
    prepareEnvelopesForNote (v, c.sampleRate);
    storeVoiceIncrements (v, c.tuning, c.sampleRate);
    startEnvelopes (v);
}

void VoiceManager::monoNoteOn (int note, int velocityByte, const VoiceContext& c) noexcept
{
    recordLastNote (note, c);
    c.monoStack.push (note);

    auto& v = voices[0];
    const auto wasActive = v.active;
    // Must be read before held and active are overwritten. A voice already in its release is not
    // held, so the new note restarts its envelopes.
    const auto legato = ! c.settings.isOn (Setting::monoRetriggerMode) && v.active && v.held;
    const auto glideTime = c.settings[Setting::glideTime];

    v.active = true;
    v.held = true;
    v.note = note;
    v.velocity = (float) velocityByte / 127.0f;
    v.baseFrequency = v.targetFrequency = noteFrequency (note);

    if (glideTime <= 0.0f)
        v.currentFrequency = v.targetFrequency;

    // A legato note changes only pitch and velocity; envelopes, phases and filters run on.
    if (legato)
        return;

    prepareEnvelopesForNote (v, c.sampleRate);

    if (wasActive)
    {
        // retireIfFinished may already have set the target to 0 while the voice was fading. Levels
        // and phases are kept, so the sound continues without a jump to zero.
        v.voiceGainTarget = 1.0f;
    }
    else
    {
        resetSmoothedControls (v, c.settings);
        clearLevels (v);
        v.voiceGainTarget = 1.0f;
        clearEnvelopesAndFilters (v);
        startPhases (v, c);
    }

    storeVoiceIncrements (v, c.tuning, c.sampleRate);
    startEnvelopes (v);
}

void VoiceManager::polyNoteOff (int note, const VoiceContext& c) noexcept
{
    for (auto& v : voices)
    {
        // Matching is by note number alone, so a note doubled on two voices is released on both.
        if (v.active && v.note == note)
        {
            recordRelease (v, c);
            v.held = false;
            releaseEnvelopes (v);
        }
    }
}

void VoiceManager::monoNoteOff (int note, const VoiceContext& c) noexcept
{
    c.monoStack.remove (note);
    auto& v = voices[0];

    // A key that is still down takes over without restarting the envelopes: with 60 and then 64
    // held, releasing 64 returns the pitch to 60.
    if (! c.monoStack.isEmpty())
    {
        v.held = true;
        v.note = c.monoStack.top();
        v.baseFrequency = v.targetFrequency = noteFrequency (v.note);

        if (c.settings[Setting::glideTime] <= 0.0f)
            v.currentFrequency = v.targetFrequency;
    }
    else if (v.active)
    {
        recordRelease (v, c);
        v.held = false;
        releaseEnvelopes (v);
    }
}

// Works over repeated calls: the gain target drops to 0 first, and the voice is retired once its
// level is below 0.0005, about -66 dB. The frequencies are kept, so a later mono note with a glide
// time starts from the last pitch.
void VoiceManager::retireIfFinished (Voice& v, const SettingsSnapshot& settings) noexcept
{
    if (v.ampEnvelope.isActive() || v.filterEnvelope.isActive())
        return;

    v.voiceGainTarget = 0.0f;

    if (std::abs (v.smoothedAmplitude) >= 0.0005f)
        return;

    v.active = false;
    v.held = false;
    v.note = -1;
    v.velocity = 1.0f;
    resetSmoothedControls (v, settings);
    clearLevels (v);
    clearPhases (v);
    v.displayStage = stageIdle;
    v.displayProgress = 0.0f;
}

void VoiceManager::resetAll (const SettingsSnapshot& settings) noexcept
{
    for (auto& v : voices)
    {
        v.active = false;
        v.held = false;
        v.note = -1;
        v.velocity = 1.0f;
        v.baseFrequency = v.currentFrequency = v.targetFrequency = 440.0;
        resetSmoothedControls (v, settings);
        clearLevels (v);
        v.voiceGainTarget = 0.0f;
        clearPhases (v);
        clearEnvelopesAndFilters (v);
    }
}

void VoiceManager::prepare (double sampleRate, const SettingsSnapshot& settings) noexcept
{
    resetAll (settings);

    for (auto& v : voices)
    {
        v.ampEnvelope.setSampleRate (sampleRate);
        v.filterEnvelope.setSampleRate (sampleRate);
        v.displayStage = stageIdle;
        v.displayProgress = 0.0f;
        // The caches compare cutoff and Q but not the sample rate, so values from the old rate
        // would be reused without this.
        v.coefficientCutoff = v.coefficientQ = v.ladderCutoff = v.ladderQ = -1.0f;
        v.filter1.mode = v.filter2.mode = lowPass;
    }
}

void VoiceManager::silenceAllButFirst() noexcept
{
    for (size_t i = 1; i < voices.size(); ++i)
    {
        auto& v = voices[i];
        v.active = false;
        v.held = false;
        v.note = -1;
        clearPhases (v);
    }
}

void VoiceManager::applyEnvelopeSettings (const EnvelopeTimes& times) noexcept
{
    for (auto& v : voices)
        applyEnvelopeTimes (v, times);
}

void VoiceManager::applyFilterSettings (int filterMode, float cutoff, float resonance, double sampleRate) noexcept
{
    const auto mode = (filterMode == bandPass || filterMode == highPass) ? filterMode : lowPass;

    // Every voice must get the same mode, since processFilterStagesSideBySide reads it from the
    // first voice only.
    for (auto& v : voices)
    {
        v.filter1.mode = v.filter2.mode = mode;
        v.coefficientCutoff = v.coefficientQ = -1.0f;   // the next refresh recomputes
        v.filterCoefficients.compute (std::min (cutoff, maxSvfCutoff (sampleRate)), std::max (resonance, 0.01f), sampleRate);
    }
}

// Needed when something other than pitch changes the increments, such as the unison tuning,
// because the stored frequency alone would still match.
void VoiceManager::invalidateIncrements() noexcept
{
    for (auto& v : voices)
        v.incrementsFrequency = -1.0;
}

// Voices in their release count too, as they stay active until retired.
int VoiceManager::countActive() const noexcept
{
    int count = 0;

    for (const auto& v : voices)
        count += v.active ? 1 : 0;

    return count;
}

} // namespace tavlin
