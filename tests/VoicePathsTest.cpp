// The voice paths (scalar, four lanes, eight lanes) against each other: the lanes do the
// scalar code's operations in the same order, so every render is the same bit for bit.

#include "TestHelpers.h"

#include "engine/VoicePath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace tavlin;
using namespace tavlin::test;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 160;   // not a power of two: segments of every length
// 1.25 s, or 375 whole blocks. The last notes lift at 45600, which leaves 14400 samples; with the
// plain sound's 0.2 s release, releaseAndTailSamples gives about 13700, so those voices end within
// the render.
constexpr int renderLength = 60000;

// Sixteen notes struck 30 ms apart, so every count of voices from 1 to 16 is rendered, then
// released in two halves: voices retire in the middle of the voice order too. A bend half
// way retunes the voices.
std::vector<TimedMessage> performance()
{
    const int notes[] { 48, 55, 60, 64, 67, 36, 72, 43, 76, 52, 79, 40, 59, 71, 83, 47 };
    std::vector<TimedMessage> messages;

    // 1440 samples are 30 ms at 48 kHz, so the last note starts at 21600 and all sixteen are held
    // until 33600.
    for (int k = 0; k < 16; ++k)
        messages.push_back (pressAt (k * 1440, notes[k]));

    // Falls while all sixteen notes are held, and 80 samples into its block (162 * 160 = 25920),
    // so the bend takes effect in the middle of a block. 11000 lies above the wheel's centre of
    // 8192 and bends upwards.
    messages.push_back ({ 26000, juce::MidiMessage::pitchWheel (1, 11000) });

    // Even entries lift at 0.7 s and odd ones at 0.95 s. The list is therefore not in time order,
    // which is fine because perform searches all of it for every block.
    for (int k = 0; k < 16; ++k)
        messages.push_back (liftAt (k % 2 == 0 ? 33600 : 45600, notes[k]));

    return messages;
}

/** Channel 0 of the performance on a processor with seeded random generators, through the
    path, after set-up gives it its sound. */
std::vector<float> renderThrough (VoicePath path, const std::function<void (TavlinAudioProcessor&)>& setUp)
{
    // Every render starts from a new processor, so no voice, effect tail or generator state
    // carries over from the one before.
    TavlinAudioProcessor p;
    // Noise, random phases and drift would differ between two renders without a common seed, and
    // the bitwise comparison would fail for that reason alone.
    p.getEngine().setRandomSeed (20240611);
    // Must come before prepareToPlay, which is where the engine takes up the requested path.
    p.getEngine().requestVoicePath (path);
    p.setRateAndBufferSizeDetails (sampleRate, blockSize);
    p.prepareToPlay (sampleRate, blockSize);
    // If another path were in use, the comparison could match without having tested the path it
    // names.
    EXPECT_EQ (p.getEngine().getVoicePath(), path);

    setUp (p);
    return perform (p, performance(), 0, renderLength, blockSize);
}

// Leaves out the paths this machine cannot run, so the comparisons cover fewer paths there instead
// of failing.
std::vector<VoicePath> lanePathsThatRunHere()
{
    std::vector<VoicePath> paths;

    for (auto path : { VoicePath::sse2, VoicePath::avx2 })
        if (runsHere (path))
            paths.push_back (path);

    return paths;
}

const char* nameOf (VoicePath path)
{
    // Indexed by the enumerator's number, so the names must stay in the order of VoicePath, and a
    // new path needs its name here.
    static constexpr const char* names[] { "plain", "SSE2", "AVX2" };
    return names[(int) path];
}

/** Renders through every lane path and compares each with the plain path's render sample
    by sample. Returns the plain render. */
std::vector<float> expectEveryPathAlike (const std::function<void (TavlinAudioProcessor&)>& setUp)
{
    // The plain render is made once and serves as the reference for every lane path.
    const auto plain = renderThrough (VoicePath::plain, setUp);

    for (const auto path : lanePathsThatRunHere())
    {
        const auto lanes = renderThrough (path, setUp);
        size_t i = 0;

        // Compares bit patterns, not values: == would let 0.0 pass for -0.0 and would call two
        // identical NaNs different. Both renders are renderLength samples long, so the plain size
        // bounds both.
        while (i < plain.size() && std::memcmp (&plain[i], &lanes[i], sizeof (float)) == 0)
            ++i;

        // The index reaches the full size only if no sample differed; otherwise it stands at the
        // first difference, which the message reports with both values.
        EXPECT_EQ (i, plain.size()) << nameOf (path) << " differs first at sample " << i << ": "
                                    << (i < plain.size() ? plain[i] : 0.0f) << " plain, "
                                    << (i < lanes.size() ? lanes[i] : 0.0f) << " on the lanes";
    }

    return plain;
}

using Patch = std::vector<std::pair<Setting, float>>;

// A patch lists only what departs from the plain sound. It has to be applied second, or the plain
// sound would overwrite it.
void apply (TavlinAudioProcessor& p, const Patch& patch)
{
    applyPlainSound (p);

    for (const auto& [setting, value] : patch)
        p.setSetting (setting, value);
}
} // namespace

TEST (VoicePaths, PrepareTakesTheWidestPathUnlessAnotherIsAsked)
{
    TavlinAudioProcessor p;
    p.prepareToPlay (sampleRate, blockSize);
    // SSE2 is the narrowest path expected by default; the plain path is used only on request.
    EXPECT_EQ (p.getEngine().getVoicePath(), runsHere (VoicePath::avx2) ? VoicePath::avx2 : VoicePath::sse2);

    p.getEngine().requestVoicePath (VoicePath::plain);
    // A second prepare is needed for the request to take effect.
    p.prepareToPlay (sampleRate, blockSize);
    EXPECT_EQ (p.getEngine().getVoicePath(), VoicePath::plain);
}

TEST (VoicePaths, FactoryPresetsRenderAlikeOnEveryPath)
{
    // A temporary processor that lives only for this statement supplies the count.
    const auto numPresets = (int) TavlinAudioProcessor().getPresets().getFactoryPresets().size();
    // With no presets the loop below would pass without comparing anything.
    ASSERT_GT (numPresets, 0);

    for (int i = 0; i < numPresets; ++i)
    {
        SCOPED_TRACE ("factory preset " + std::to_string (i));
        // The set-up runs once for each render, so every path's new processor selects the preset
        // itself.
        const auto plain = expectEveryPathAlike ([i] (TavlinAudioProcessor& p) { p.getPresets().selectFactoryPreset (i); });
        // Silent renders would match on every path, so the preset must also be heard.
        EXPECT_GT (rms (plain, 0, plain.size()), 1.0e-4);
    }
}

// The benchmark's patches and every branch of the filter stages: models, modes, slopes,
// bypass, drive, unison counts that leave a vector part full, modulation and noise.
TEST (VoicePaths, PatchesRenderAlikeOnEveryPath)
{
    // Choices such as model, mode and slope are given as numbers. What a patch leaves out keeps
    // its plain value: "ladder without drive" names no drive because applyPlainSound has set it to
    // 0.
    const std::vector<std::pair<const char*, Patch>> patches {
        { "saws, open 24 dB low-pass", { { Setting::waveType, 3.0f }, { Setting::osc2WaveType, 3.0f },
                                         { Setting::cutoff, 20000.0f }, { Setting::resonance, 0.01f },
                                         { Setting::filterSlope, 1.0f } } },
        { "8 unison saws, pitch LFO, drift", { { Setting::waveType, 3.0f }, { Setting::osc2WaveType, 3.0f },
                                               { Setting::unisonVoices, 8.0f }, { Setting::unisonSpread, 20.0f },
                                               { Setting::lfoTarget, 1.0f }, { Setting::lfoDepth, 0.5f },
                                               { Setting::driftEnabled, 1.0f }, { Setting::driftAmount, 0.5f } } },
        { "heaviest: ladder, full drive, everything modulated",
          { { Setting::waveType, 3.0f }, { Setting::osc2WaveType, 4.0f }, { Setting::unisonVoices, 8.0f },
            { Setting::unisonSpread, 20.0f }, { Setting::filterModel, 1.0f }, { Setting::filterDrive, 5.0f },
            { Setting::cutoff, 3000.0f }, { Setting::resonance, 1.0f }, { Setting::lfoTarget, 15.0f },
            { Setting::lfoDepth, 0.5f }, { Setting::lfo2Target, 15.0f }, { Setting::lfo2Depth, 0.5f },
            { Setting::lfo2Rate, 0.7f }, { Setting::pwmEnabled, 1.0f }, { Setting::driftEnabled, 1.0f },
            { Setting::driftAmount, 0.5f }, { Setting::whiteNoiseMix, 0.3f }, { Setting::pinkNoiseMix, 0.3f },
            { Setting::chorusEnabled, 1.0f }, { Setting::delayEnabled, 1.0f }, { Setting::reverbEnabled, 1.0f } } },
        { "filter envelope and key tracking", { { Setting::waveType, 3.0f }, { Setting::cutoff, 800.0f },
                                                { Setting::resonance, 0.6f }, { Setting::filterSlope, 1.0f },
                                                { Setting::filterEnvAmount, 0.6f }, { Setting::filterKeyTrack, 0.5f },
                                                { Setting::velocityToFilter, 0.5f }, { Setting::decay, 0.3f },
                                                { Setting::sustain, 0.5f } } },
        { "resonant band-pass 12 dB, drive", { { Setting::waveType, 1.0f }, { Setting::filterMode, 1.0f },
                                               { Setting::resonance, 1.8f }, { Setting::filterDrive, 3.0f } } },
        { "high-pass 24 dB, random LFO on cutoff and resonance",
          { { Setting::waveType, 2.0f }, { Setting::filterMode, 2.0f }, { Setting::filterSlope, 1.0f },
            { Setting::cutoff, 600.0f }, { Setting::lfoWaveform, 5.0f }, { Setting::lfoRate, 8.0f },
            { Setting::lfoTarget, 12.0f }, { Setting::lfoDepth, 0.7f } } },
        { "bypassed filter with drive", { { Setting::waveType, 3.0f }, { Setting::filterBypass, 1.0f },
                                          { Setting::filterDrive, 4.0f } } },
        { "bypassed filter, no drive, white noise", { { Setting::filterBypass, 1.0f }, { Setting::whiteNoiseMix, 0.5f } } },
        { "ladder without drive", { { Setting::waveType, 3.0f }, { Setting::filterModel, 1.0f },
                                    { Setting::cutoff, 1200.0f }, { Setting::resonance, 1.5f } } },
        { "3 unison pulses, random phases, glide", { { Setting::waveType, 4.0f }, { Setting::unisonVoices, 3.0f },
                                                     { Setting::unisonSpread, 35.0f },
                                                     { Setting::unisonRandomPhaseEnabled, 1.0f },
                                                     { Setting::unisonPhaseWidth, 1.0f }, { Setting::glideTime, 0.05f } } },
    };

    for (const auto& [name, patch] : patches)
    {
        SCOPED_TRACE (name);
        // The init-capture gives the lambda a reference of its own, since C++17 does not let a
        // lambda capture a structured binding directly. The patch list outlives the call.
        const auto plain = expectEveryPathAlike ([&patch = patch] (TavlinAudioProcessor& p) { apply (p, patch); });
        EXPECT_GT (rms (plain, 0, plain.size()), 1.0e-4);
    }
}
