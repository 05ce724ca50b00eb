/*
 * Runs a stereo signal through chorus, feedback delay and reverb in place, each stage taking the
 * previous one's output. Chorus and reverb render fully wet into a shared two-channel scratch
 * buffer, which is then crossfaded into the signal, while the delay writes straight to the buffer.
 * prepare must come first, since it sizes the scratch. applySettings carries the chorus and reverb
 * parameters to the effects, whereas process reads the delay settings and all three mix amounts
 * from the snapshot itself.
 */
#include "engine/EffectsChain.h"

namespace tavlin
{

EffectsChain::EffectsChain()
{
    reverbParameters.roomSize = 0.5f;
    reverbParameters.damping = 0.5f;
    reverbParameters.wetLevel = 0.33f;
    reverbParameters.dryLevel = 0.4f;
    reverbParameters.width = 1.0f;
    reverbParameters.freezeMode = 0.0f;
}

void EffectsChain::prepare (double newSampleRate, int maximumBlockSize, int numChannels)
{
    juce::ignoreUnused (numChannels);
    sampleRate = newSampleRate;
    // At least 1, because process takes an empty scratch to mean that prepare has not run.
    const auto pieceSize = juce::jmax (1, maximumBlockSize);

    // The chorus only ever runs on the two scratch channels; each delay line carries one channel.
    chorus.prepare ({ newSampleRate, (juce::uint32) pieceSize, 2 });
    chorus.reset();
    const juce::dsp::ProcessSpec lineSpec { newSampleRate, (juce::uint32) pieceSize, 1 };
    delayLeft.prepare (lineSpec);
    delayLeft.reset();
    delayRight.prepare (lineSpec);
    delayRight.reset();
    reverb.setSampleRate (newSampleRate);
    reverb.reset();
    scratch.setSize (2, pieceSize);
}

// Clears the effects' sound history but keeps their settings. The scratch needs no clearing, as it
// is overwritten before each use.
void EffectsChain::reset() noexcept
{
    chorus.reset();
    delayLeft.reset();
    delayRight.reset();
    reverb.reset();
}

void EffectsChain::applySettings (const SettingsSnapshot& s) noexcept
{
    const auto chorusOn = s.isOn (Setting::chorusEnabled);
    chorus.setRate (s[Setting::chorusRate]);
    chorus.setDepth (s[Setting::chorusDepth]);
    // Fully wet when on, because processPiece applies the user's mix in its crossfade; a lower
    // value here would apply the mix twice.
    chorus.setMix (chorusOn ? 1.0f : 0.0f);

    const auto reverbOn = s.isOn (Setting::reverbEnabled);
    reverbParameters.damping = s[Setting::reverbDamp];
    reverbParameters.roomSize = reverbOn ? s[Setting::reverbSize] : 0.0f;
    reverbParameters.wetLevel = reverbOn ? 1.0f : 0.0f;
    // No dry signal from the reverb: the dry part is still in the main buffer and comes back in
    // the crossfade.
    reverbParameters.dryLevel = 0.0f;
    reverbParameters.width = 1.0f;
    reverbParameters.freezeMode = 0.0f;
    reverb.setParameters (reverbParameters);
}

void EffectsChain::copyToScratch (const juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept
{
    for (int ch = 0; ch < 2; ++ch)
        scratch.copyFrom (ch, 0, buffer, ch, start, numSamples);
}

void EffectsChain::crossfadeWithScratch (juce::AudioBuffer<float>& buffer, int start, int numSamples, float mix) noexcept
{
    for (int ch = 0; ch < 2; ++ch)
    {
        auto* out = buffer.getWritePointer (ch, start);
        const auto* wet = scratch.getReadPointer (ch);

        // Linear blend: with mix 0.25, a dry 0.8 and a wet 0.4 give 0.6 + 0.1 = 0.7.
        for (int i = 0; i < numSamples; ++i)
            out[i] = (1.0f - mix) * out[i] + mix * wet[i];
    }
}

void EffectsChain::process (juce::AudioBuffer<float>& buffer, int numSamples, const SettingsSnapshot& s) noexcept
{
    // Every effect runs sample by sample, so a block longer than the prepared size is
    // processed in prepared-size pieces: the same sound, and nothing to allocate.
    // Before prepare there is no scratch and the effects are not ready: nothing runs.
    const auto pieceSize = scratch.getNumSamples();

    if (buffer.getNumChannels() < 1 || numSamples < 1 || pieceSize < 1)
        return;

    // With a prepared size of 480, a block of 1000 runs as pieces of 480, 480 and 40.
    for (int start = 0; start < numSamples; start += pieceSize)
        processPiece (buffer, start, juce::jmin (pieceSize, numSamples - start), s);
}

void EffectsChain::processPiece (juce::AudioBuffer<float>& buffer, int start, int numSamples,
                                 const SettingsSnapshot& s) noexcept
{
    const auto numChannels = buffer.getNumChannels();
    const auto chorusMix = s[Setting::chorusMix];

    // Chorus and reverb need two channels, so a mono buffer gets only the delay.
    if (s.isOn (Setting::chorusEnabled) && chorusMix > 0.001f && numChannels >= 2)
    {
        copyToScratch (buffer, start, numSamples);
        juce::dsp::AudioBlock<float> block (scratch.getArrayOfWritePointers(), 2, (size_t) numSamples);
        chorus.process (juce::dsp::ProcessContextReplacing<float> (block));
        crossfadeWithScratch (buffer, start, numSamples, chorusMix);
    }

    const auto delayMix = s[Setting::delayMix];

    if (s.isOn (Setting::delayEnabled) && delayMix > 0.001f)
    {
        // 0.5 s at 48 kHz gives 24000 samples. The minimum is 1 because each sample is read before
        // the current one is pushed.
        const auto delaySamples = juce::jlimit (1.0f, (float) (maxDelaySamples - 1),
                                                (float) sampleRate * s[Setting::delayTime]);
        const auto feedback = s[Setting::delayFeedback];
        delayLeft.setDelay (delaySamples);
        delayRight.setDelay (delaySamples);

        auto runLine = [&] (auto& line, int channel)
        {
            auto* data = buffer.getWritePointer (channel, start);

            for (int i = 0; i < numSamples; ++i)
            {
                const auto x = data[i];
                const auto delayed = line.popSample (0);
                // The echo is fed back before the mix is applied, so delayMix scales the echoes
                // without changing how fast they decay.
                line.pushSample (0, x + feedback * delayed);
                // The echo is added to the full dry signal, not crossfaded with it.
                data[i] = x + delayMix * delayed;
            }
        };

        runLine (delayLeft, 0);

        if (numChannels >= 2)
            runLine (delayRight, 1);
    }

    const auto reverbMix = s[Setting::reverbMix];

    if (s.isOn (Setting::reverbEnabled) && reverbMix > 0.001f && numChannels >= 2)
    {
        // Copied again here so that the reverb hears the chorus and delay output.
        copyToScratch (buffer, start, numSamples);
        reverb.processStereo (scratch.getWritePointer (0), scratch.getWritePointer (1), numSamples);
        crossfadeWithScratch (buffer, start, numSamples, reverbMix);
    }
}

} // namespace tavlin
