/*
 * Runs the synthesiser from settings and MIDI to finished samples. Each block's host events pass
 * through the pedal filter and, if enabled, the harmony pass. The render pass then cuts the block
 * into segments at the events, so a note or bend takes effect at its own sample. Within a segment
 * all active voices advance together, sample by sample, and their sum goes through the output
 * stage; effects and metering follow once per block. Setting changes become update bits that
 * refresh derived state such as tuning ratios and filter coefficients, so prepare must have set
 * the sample rate first.
 */
#include "engine/SynthEngine.h"

namespace tavlin
{

SynthEngine::SynthEngine()
{
    // The ratio tables start out as zeros, which would give increments of 0 and oscillators that
    // stand still, so they are filled from the default settings at once.
    retune();
    filterSettings.update (settings, sampleRate);
}

VoiceContext SynthEngine::voiceContext() noexcept
{
    return { settings, sampleRate, tuning, random, bookkeeping.monoStack, feeds };
}

void SynthEngine::prepare (double newSampleRate, int maximumBlockSize, int numOutputChannels)
{
    // Comes first because the LFO rates, voices, noise filter and effects below are all computed
    // from it.
    sampleRate = newSampleRate;
    publish (feeds.sampleRate, newSampleRate);
    // A requested path counts if runsHere accepts it; with no request, or a refused one, the
    // choice falls to fastestVoicePath.
    voicePath = requestedPath.has_value() && runsHere (*requestedPath) ? *requestedPath : fastestVoicePath();

    // With a seed set, every start repeats the same random sequences. The noise source gets the
    // neighbouring seed so that it does not replay the draws made from the engine's own generator.
    if (randomSeed.has_value())
    {
        random.setSeed (*randomSeed);
        noise.setSeed (*randomSeed + 1);
    }

    // Starts at the target gain. The output stage closes only 0.0015 of the remaining gap per
    // sample, so any other start would be heard as a fade.
    output.smoothedGain = settings[Setting::gain];
    bookkeeping.reset();

    lfo1.restart();
    lfo2.restart();
    lfo1.setRate (settings[Setting::lfoRate], sampleRate);
    lfo2.setRate (settings[Setting::lfo2Rate], sampleRate);

    // 8192 is the centre of the 14-bit wheel range, hence an offset of 0. Both are set before the
    // tuning update below, which reads the offset.
    rawBend = 8192;
    bendOffset = 0.0f;
    publish (feeds.activeVoiceCount, 0);

    // Nothing sounds after a new start: every voice is idle, so no chord note is either.
    voiceManager.prepare (sampleRate, settings);
    harmony.reset();
    noise.prepare (sampleRate, settings[Setting::noiseFilterCutoff]);
    // LFO rates and noise cutoff were set directly above, so their bits are left out. The effects
    // bit waits until the effects have been prepared.
    applyUpdates (updateEnvelopes | updateFilter | updateTuning);
    effects.prepare (sampleRate, maximumBlockSize, numOutputChannels);
    applyUpdates (updateEffects);
}

// Folds coarse, fine, unison detune and the current bend into the shared ratios. Voices cache
// increments for their frequency, and a sounding note keeps its frequency when the tuning changes,
// so without the invalidation it would go on at the old pitch.
void SynthEngine::retune() noexcept
{
    tuning.update (settings.integer (Setting::unisonVoices), settings[Setting::unisonSpread],
                   settings[Setting::osc1Coarse], bendOffset, settings[Setting::osc1Fine],
                   settings[Setting::osc2Coarse], settings[Setting::osc2Fine]);
    voiceManager.invalidateIncrements();
}

// Brings derived state in line with the settings, one branch per bit. The new values must already
// be in the settings member, since the branches read them from there.
void SynthEngine::applyUpdates (uint32_t updates) noexcept
{
    if ((updates & updateEnvelopes) != 0)
        voiceManager.applyEnvelopeSettings ({ settings[Setting::attack], settings[Setting::decay],
                                              settings[Setting::sustain], settings[Setting::release] });

    if ((updates & updateTuning) != 0)
        retune();

    if ((updates & updateNoiseFilter) != 0)
        noise.setCutoff (settings[Setting::noiseFilterCutoff]);

    if ((updates & updateLfo1Rate) != 0)
        lfo1.setRate (settings[Setting::lfoRate], sampleRate);

    if ((updates & updateLfo2Rate) != 0)
        lfo2.setRate (settings[Setting::lfo2Rate], sampleRate);

    if ((updates & updateEffects) != 0)
        effects.applySettings (settings);

    if ((updates & updateFilter) != 0)
        voiceManager.applyFilterSettings (settings.integer (Setting::filterMode), settings[Setting::cutoff],
                                          settings[Setting::resonance], sampleRate);

    if ((updates & updateHarmony) != 0)
    {
        // The tables are about to forget which notes the chords hold: those notes are
        // released now, or the keys' later note-offs, which then build their chords from
        // the new settings, would leave them sounding.
        releaseHarmonyNotes();
        harmony.reset();
    }
}

// Walks the harmony tables, so it must run before they are reset. The note-offs go straight to the
// voice manager and are not held back by a pressed sustain pedal.
void SynthEngine::releaseHarmonyNotes() noexcept
{
    harmony.forEachSoundingNote ([this] (int note) { voiceManager.noteOff (note, voiceContext()); });
}

void SynthEngine::takeSettings (const SettingsSnapshot& next, bool resetRequested) noexcept
{
    uint32_t updates = updateNone;

    // Collects the bits of all changed values before anything is applied, so changing coarse and
    // fine tuning in one snapshot leads to one retune, not two.
    for (size_t i = 0; i < next.values.size(); ++i)
        if (next.values[i] != settings.values[i])
            updates |= infoFor (settingAt ((int) i)).updates;

    // Must be worked out before the assignment below; afterwards both sides would be equal and the
    // switch would go unnoticed. A snapshot with mono mode already on leaves the held notes alone.
    const auto enteredMono = next.isOn (Setting::monoMode) && ! settings.isOn (Setting::monoMode);
    settings = next;

    if (resetRequested)
        resetEngine();

    if (enteredMono)
    {
        bookkeeping.monoStack.clear();
        voiceManager.silenceAllButFirst();
    }

    applyUpdates (updates);
}

// The full reset: besides the sound it clears the pedal, key and harmony tables. The render pass
// calls resetSound instead, because by then those tables may describe later events.
void SynthEngine::resetEngine() noexcept
{
    bookkeeping.reset();
    harmony.reset();
    resetSound();
}

void SynthEngine::resetSound() noexcept
{
    // The pedal pass does not touch this stack at an all-notes-off, so it is emptied here, when
    // the render pass reaches the event.
    bookkeeping.monoStack.clear();
    effects.reset();
    publish (feeds.outputPeakLeft, 0.0f);
    publish (feeds.outputPeakRight, 0.0f);
    publish (feeds.envelopeStage, 0);
    publish (feeds.envelopeProgress, 0.0f);
    publish (feeds.releaseStage, 0);
    voiceManager.resetAll (settings);
}

void SynthEngine::process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi) noexcept
{
    const auto numSamples = buffer.getNumSamples();
    filterSettings.update (settings, sampleRate);

    const auto harmonyOn = settings.isOn (Setting::harmonyEnabled);
    const HarmonySettings chords { settings.integer (Setting::harmonyKey), settings.integer (Setting::harmonyScale),
                                   settings.integer (Setting::harmonyNotes) };

    // The host's events go through the passes in pieces that fit the event lists, so none
    // is ever dropped; the passes keep their state from piece to piece, and the rendering
    // goes on from the last event of the piece before.
    auto next = midi.cbegin();
    int position = 0;

    // The body runs at least once, so a block without MIDI still passes through with empty lists.
    // With room for 100 events, 250 used ones take three rounds. The list needs room for at least
    // one event, or the iterator would not advance.
    do
    {
        next = readHostEvents (next, midi.cend(), numSamples, hostEvents);
        bookkeeping.filterPedal (hostEvents, pedalFiltered, settings.isOn (Setting::monoMode));

        // Expanding after the pedal pass lets the note-offs it creates when the pedal rises reach
        // the whole chord, not just the played key.
        if (harmonyOn)
            harmony.expand (pedalFiltered, harmonised, chords);

        position = renderEvents (buffer, harmonyOn ? harmonised : pedalFiltered, position);
    }
    while (next != midi.cend());

    // Renders what follows the last event. In a block of 512 with note events at 100 and 300, the
    // segments start at 0, 100 and 300 and this one is 212 samples long. An event clamped to 512
    // leaves no tail.
    if (position < numSamples)
        renderSegment (buffer, position, numSamples - position);

    publish (feeds.activeVoiceCount, voiceManager.countActive());

    // The metering reads channel 0 unconditionally, so a buffer without channels must not get
    // there.
    if (buffer.getNumChannels() >= 1 && numSamples >= 1)
    {
        effects.process (buffer, numSamples, settings);
        measureOutput (buffer, numSamples);
    }
}

// The render pass: renders up to each event's position and dispatches it. Returns the
// position reached.
int SynthEngine::renderEvents (juce::AudioBuffer<float>& buffer, const MidiEventList& events, int position) noexcept
{
    for (const auto& e : events)
    {
        if (e.isMonoKeyUpUnderPedal())
        {
            // Nothing the rendering reads changes, so the segment goes on across it.
            bookkeeping.monoStack.remove (e.data1);
            continue;
        }

        if (e.isAllNotesOrSoundOff())
        {
            // The pedal pass and the harmony pass already cleared their tables at this
            // event, and later events of the block have filled them since.
            resetSound();
        }
        else
        {
            // Renders up to the event with the state from before it. Further events at the same
            // position find nothing left to render and are dispatched back to back.
            if (position < e.position)
                renderSegment (buffer, position, e.position - position);

            dispatch (e);
        }

        position = e.position;
    }

    return position;
}

void SynthEngine::dispatch (const MidiEvent& e) noexcept
{
    if (e.isNoteOn())
    {
        voiceManager.noteOn (e.data1, e.data2, voiceContext());
    }
    else if (e.isNoteOff())
    {
        voiceManager.noteOff (e.data1, voiceContext());
    }
    else if (e.isPitchWheel())
    {
        // The second data byte holds the upper seven bits. Bytes 0 and 96 give 12288, so (12288 -
        // 8192) / 8192 = 0.5, an upward bend of half the range; 0 gives the full range downwards.
        rawBend = e.data2 * 128 + e.data1;
        bendOffset = (float) (rawBend - 8192) / 8192.0f * bendRangeSemitones;
        retune();
    }
}

void SynthEngine::renderSegment (juce::AudioBuffer<float>& buffer, int start, int count) noexcept
{
    const auto& s = settings;

    // Display values: segment-start values, then whatever the last active voice wrote.
    int envelopeStage = 0, lastNote = feeds.lastNoteNumber.load (std::memory_order_relaxed);
    float envelopeProgress = 0.0f;
    float cutoffShown = s[Setting::cutoff];
    // Maps -24 to +24 semitones onto 0 to 1: no offset shows as 0.5, +12 as 0.75.
    float pitchPosition = (s[Setting::osc1Fine] / 100.0f + s[Setting::osc1Coarse] + 24.0f) / 48.0f;
    float pulseWidthPosition = (s[Setting::pulseWidth] - 0.05f) / 0.9f;
    float resonancePosition = (s[Setting::resonance] - 0.01f) / 1.99f;
    float modulatedCutoff = feeds.modulatedCutoff.load (std::memory_order_relaxed);
    bool voiceRendered = false;

    publish (feeds.envelopeStage, 0);
    publish (feeds.envelopeProgress, 0.0f);
    publish (feeds.releaseStage, 0);
    publish (feeds.releaseProgress, 0.0f);
    publish (feeds.cutoffPosition, cutoffDisplayPosition (cutoffShown));
    publish (feeds.pitchPosition, pitchPosition);
    publish (feeds.pulseWidthPosition, pulseWidthPosition);
    publish (feeds.resonancePosition, resonancePosition);

    if (count < 1)
        return;

    const auto numChannels = buffer.getNumChannels();
    const auto fs = sampleRate;
    const auto n = tuning.numSlots;
    // The oscillators return the mean of their slots, and this factor lowers the level further as
    // voices are added: 0.75 for one, 0.375 for four.
    const auto unisonGain = s.integer (Setting::unisonVoices) >= 2 ? 0.75f / std::sqrt ((float) s.integer (Setting::unisonVoices))
                                                                   : 0.75f;
    const auto lfo1Shape = s.integer (Setting::lfoWaveform), lfo2Shape = s.integer (Setting::lfo2Waveform);
    const auto lfo1Target = s.integer (Setting::lfoTarget), lfo2Target = s.integer (Setting::lfo2Target);
    const auto lfo1Depth = s[Setting::lfoDepth], lfo2Depth = s[Setting::lfo2Depth];
    const auto driftOn = s.isOn (Setting::driftEnabled);
    const auto driftAmount = s[Setting::driftAmount];
    const auto pitchModulated = ((lfo1Target | lfo2Target) & toPitch) != 0 || driftOn;
    // The same sum retune uses, minus detune. Modulated ratios are built from scratch, not on top
    // of the stored ones, so the bend and oscillator 1's tuning must be included here.
    const auto baseOffset = (double) bendOffset + (double) s[Setting::osc1Coarse] + (double) s[Setting::osc1Fine] / 100.0;
    const auto pwm = s.isOn (Setting::pwmEnabled);
    const auto pulseWidth = s[Setting::pulseWidth];
    const auto shape1 = s.integer (Setting::waveType), shape2 = s.integer (Setting::osc2WaveType);
    const auto oscMix = s[Setting::oscMix];
    const auto glideTime = s[Setting::glideTime];
    const auto velocityToAmp = s[Setting::velocityToAmp];
    const DisplayEnvelopeRates displayRates ({ s[Setting::attack], s[Setting::decay], s[Setting::sustain], s[Setting::release] },
                                             (float) fs);
    const NoiseSource::Levels noiseLevels { s[Setting::whiteNoiseMix], s[Setting::pinkNoiseMix],
                                            s[Setting::noiseColor] * 1.5f + 0.25f };
    const auto filterDrive = s[Setting::filterDrive];
    const auto softClip = s.isOn (Setting::softClipEnabled);
    const auto gain = s[Setting::gain];

    std::array<double, maxUnisonSlots> modulatedRatios1 {}, modulatedRatios2 {};
    // The increment pointers below point into these arrays, so they must stay alive and unchanged
    // until both oscillators are rendered.
    std::array<std::array<double, maxUnisonSlots>, numVoices> modulated1, modulated2;   // per rendered voice
    float lfo1Value = 0.0f, lfo2Value = 0.0f, driftValue = 0.0f;

    // This sample's active voices in voice order, their oscillators' increments and
    // outputs, filter inputs and envelope values.
    std::array<Voice*, numVoices> rendered;
    std::array<const double*, numVoices> increments1, increments2;
    std::array<float, numVoices> osc1, osc2, samples, ampEnvelopes, noiseSamples;

    // Voices start only between segments and retire only after their output is summed.
    int numActive = voiceManager.countActive();

    for (int i = 0; i < count; ++i)
    {
        const auto lastSample = i == count - 1;   // its LFO values are published
        // The phase advances even when the value is skipped, so an LFO that gets a target later is
        // where it would have been anyway.
        lfo1Value = lfo1.step (lfo1Shape, random, lfo1Target != 0 || lastSample);
        lfo2Value = lfo2.step (lfo2Shape, random, lfo2Target != 0 || lastSample);
        const auto d = drift.step (driftOn, driftAmount, fs);
        driftValue = d;

        float pulseTarget = pulseWidth;

        if (pwm)
        {
            // At full depth an LFO moves the width by up to 0.25. The sum may leave the valid
            // range, as in 0.9 + 0.25 = 1.15; the pulse oscillator clamps it to 0.95.
            if ((lfo1Target & toPulseWidth) != 0) pulseTarget += lfo1Value * lfo1Depth * 0.25f;
            if ((lfo2Target & toPulseWidth) != 0) pulseTarget += lfo2Value * lfo2Depth * 0.25f;
        }

        double pitchOffset = 0.0;
        float modulatedPitchPosition = 0.0f;

        if (pitchModulated)
        {
            const auto m = ((lfo1Target & toPitch) != 0 ? lfo1Value * lfo1Depth * 0.5f : 0.0f)
                         + ((lfo2Target & toPitch) != 0 ? lfo2Value * lfo2Depth * 0.5f : 0.0f);
            pitchOffset = baseOffset + (double) m + (double) (Drift::pitchSemitonesPerUnit * d);
            // The costly powers of two are taken once per slot and sample here; each voice then
            // merely multiplies them by its own frequency.
            tuning.modulatedRatios (pitchOffset, modulatedRatios1, modulatedRatios2);
            modulatedPitchPosition = (float) ((pitchOffset + 24.0) / 48.0);
        }

        // The shared noise source steps once per active voice, in voice order. Its steps
        // form one chain, so they are taken together ahead of the voices' own work.
        for (int j = 0; j < numActive; ++j)
            noiseSamples[(size_t) j] = std::clamp (noise.nextSample (noiseLevels), -1.0f, 1.0f) * 0.09f;

        // Counts from the segment start, so a voice started by the event just dispatched gets
        // coefficients on its first sample. A ten-sample segment refreshes at 0, 4 and 8.
        const auto refreshCoefficients = (i % 4) == 0 && filterSettings.usesStateVariableFilter();
        const auto filterModulation = filterSettings.modulation (lfo1Value, lfo2Value, d);
        int numRendered = 0;

        for (auto& v : voiceManager.voices)
        {
            if (! v.active)
                continue;

            VoiceManager::glide (v, glideTime, fs);

            // Must follow the glide, which may have moved the frequency. A steady note skips the
            // work; a gliding one recomputes as it moves.
            if (v.currentFrequency != v.incrementsFrequency)
                storeVoiceIncrements (v, tuning, fs);

            const auto j = (size_t) numRendered;
            increments1[j] = v.osc1Increments.data();
            increments2[j] = v.osc2Increments.data();

            if (pitchModulated)
            {
                computeIncrements (modulatedRatios1, modulatedRatios2, n, v.currentFrequency, fs, modulated1[j], modulated2[j]);
                increments1[j] = modulated1[j].data();
                increments2[j] = modulated2[j].data();
                pitchPosition = modulatedPitchPosition;
            }

            ampEnvelopes[j] = v.ampEnvelope.getNextSample();
            stepDisplayEnvelope (v, displayRates);

            if (v.note == lastNote)
            {
                envelopeStage = v.displayStage;
                envelopeProgress = v.displayProgress;
            }

            const auto filterEnvelope = v.filterEnvelope.getNextSample();

            stepFilterTargets (v, filterSettings, filterModulation, filterEnvelope);
            resonancePosition = filterModulation.shapedResonance;

            if (refreshCoefficients)
                refreshFilterCoefficients (v, numRendered > 0 ? rendered[j - 1] : nullptr, filterSettings);

            modulatedCutoff = v.smoothedCutoff;
            rendered[j] = &v;
            ++numRendered;
        }

        // Each oscillator for all voices at once: one choice of shape per sample, not per voice.
        const PulseWidthContext pulse { pulseTarget, &pulseWidthPosition };
        // Both calls share each voice's smoothed pulse width, so when both shapes are pulse,
        // oscillator 2 carries on from the width oscillator 1 left.
        renderOscillators (shape1, rendered.data(), numRendered, &Voice::osc1Phases, increments1.data(), n, pulse, osc1.data());
        renderOscillators (shape2, rendered.data(), numRendered, &Voice::osc2Phases, increments2.data(), n, pulse, osc2.data());

        for (size_t j = 0; j < (size_t) numRendered; ++j)
            samples[j] = (noiseSamples[j] + (osc2[j] * oscMix + osc1[j] * (1.0f - oscMix)) * 0.85f) * 0.75f;

        processFilterStages (rendered.data(), samples.data(), numRendered, filterSettings, voicePath);
        float sum = 0.0f;

        for (int j = 0; j < numRendered; ++j)
        {
            auto& v = *rendered[(size_t) j];
            sum += unisonGain * applyAmplitude (v, samples[(size_t) j], ampEnvelopes[(size_t) j], velocityToAmp);
            VoiceManager::retireIfFinished (v, s);
            // Keeps the count equal to the voices the next sample will render, so the noise source
            // takes exactly one step for each.
            numActive -= v.active ? 0 : 1;
        }

        voiceRendered = voiceRendered || numRendered > 0;

        // Runs even when no voice sounds, so the gain keeps moving towards its setting during
        // silence.
        const auto out = output.process (sum, filterDrive, softClip, gain);

        for (int ch = 0; ch < numChannels; ++ch)
            buffer.setSample (ch, start + i, out);
    }

    publish (feeds.lfo1Value, lfo1Value);
    publish (feeds.lfo2Value, lfo2Value);
    publish (feeds.lfo1PhaseRadians, lfo1.phase);
    publish (feeds.lfo2PhaseRadians, lfo2.phase);
    publish (feeds.driftValue, driftValue);
    publish (feeds.envelopeStage, envelopeStage);
    publish (feeds.envelopeProgress, envelopeProgress);
    publish (feeds.pulseWidthPosition, pulseWidthPosition);

    // Without a rendered voice the values published at the segment start stay, and the modulated
    // cutoff keeps the one last heard.
    if (voiceRendered)
    {
        publish (feeds.cutoffPosition, cutoffDisplayPosition (modulatedCutoff));
        publish (feeds.modulatedCutoff, modulatedCutoff);
        publish (feeds.pitchPosition, pitchPosition);
        publish (feeds.resonancePosition, resonancePosition);
    }
}

void SynthEngine::measureOutput (juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    const auto numChannels = buffer.getNumChannels();
    const auto* left = buffer.getReadPointer (0);
    // A mono buffer has no channel 1; the index becomes 0 and both peaks show the same channel.
    const auto* right = buffer.getReadPointer (std::min (1, numChannels - 1));
    float peakLeft = 0.0f, peakRight = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        peakLeft = std::max (peakLeft, std::abs (left[i]));
        peakRight = std::max (peakRight, std::abs (right[i]));
    }

    // The analyser sees the output as it leaves, after the effects: the mean of the
    // channels, every sample, one continuous stream.
    if (settings.isOn (Setting::spectrumEnabled))
    {
        const auto scale = 1.0f / (float) numChannels;

        for (int i = 0; i < numSamples; ++i)
        {
            float sum = 0.0f;

            for (int ch = 0; ch < numChannels; ++ch)
                sum += buffer.getReadPointer (ch)[i];

            feeds.spectrum.push (sum * scale);
        }
    }

    publish (feeds.outputPeakLeft, std::min (peakLeft, 1.0f));
    publish (feeds.outputPeakRight, std::min (peakRight, 1.0f));
}

} // namespace tavlin
