/*
 * Plays audio on a second thread while the main thread works the same processor, and checks both
 * what the audio thread produced and what the main thread could read. The first test mixes
 * setters, host parameters, engine resets and display reads; the second swaps two presets and
 * looks for a block that saw parts of both. The threads share the processor, a running flag and
 * atomic counters. Each audio thread only counts what it sees, and the expectations follow once it
 * has been stopped and joined. Both loops run for a fixed time, so the number of blocks differs
 * from run to run.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace tavlin;

// One thread plays the audio callback with notes while this thread acts as the editor and
// the preset code: setters (mode switches included), host automation, reset requests and
// every display read. Run under ThreadSanitizer to find data races.
TEST (ThreadSafety, SettersResetsAndFeedReadersRaceTheAudioCallback)
{
    auto p = test::makePlainProcessor (48000.0, 256);
    // The plain sound turns these effects off, so they are turned on again here to take part.
    // Chorus and reverb are also switched at random below, while the delay stays on throughout.
    test::applySettings (*p, { { Setting::chorusEnabled, 1.0f }, { Setting::chorusMix, 0.4f },
                               { Setting::delayEnabled, 1.0f }, { Setting::delayMix, 0.3f },
                               { Setting::reverbEnabled, 1.0f }, { Setting::reverbMix, 0.3f } });

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 }, nonFiniteBlocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        int step = 0;

        while (running.load())
        {
            midi.clear();
            // 7 and 60 share no factor, so sixty steps strike each note from 36 to 95 once. The
            // note-off runs nine steps ahead in the same cycle: step 0 strikes 36 and lifts 39,
            // which is struck at step 9 and lifted at step 60.
            const auto note = 36 + (step * 7) % 60;
            // The position stays below 200, so the note-on comes before the note-off at 220 and
            // both fit in the 256-sample block.
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), step % 200);
            midi.addEvent (juce::MidiMessage::noteOff (1, 36 + ((step + 9) * 7) % 60), 220);

            if (step % 16 == 0)  midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 10);
            if (step % 16 == 8)  midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 0), 30);
            if (step % 50 == 25) midi.addEvent (juce::MidiMessage::allNotesOff (1), 100);
            // The remainder keeps the wheel in its 14-bit range: step 13 gives 12701, step 23
            // gives 22471 - 16384 = 6087.
            if (step % 10 == 3)  midi.addEvent (juce::MidiMessage::pitchWheel (1, (step * 977) % 16384), 40);

            p->processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                    {
                        nonFiniteBlocks.fetch_add (1);
                        // Ends the channel loop as well as the sample loop, so a bad block counts
                        // once however many bad samples it has.
                        ch = 2;
                        break;
                    }

            blocks.fetch_add (1);
            ++step;
        }
    });

    const Setting switched[] = { Setting::monoMode, Setting::harmonyEnabled, Setting::monoRetriggerMode,
                                 Setting::chorusEnabled, Setting::reverbEnabled, Setting::driftEnabled,
                                 Setting::filterBypass, Setting::spectrumEnabled, Setting::pwmEnabled };
    const Setting continuous[] = { Setting::cutoff, Setting::resonance, Setting::attack, Setting::release,
                                   Setting::osc1Coarse, Setting::unisonSpread, Setting::lfoRate, Setting::gain,
                                   Setting::chorusRate, Setting::reverbSize, Setting::noiseFilterCutoff,
                                   Setting::glideTime, Setting::filterDrive };
    const Setting stepped[] = { Setting::harmonyKey, Setting::harmonyScale, Setting::harmonyNotes,
                                Setting::unisonVoices, Setting::filterMode, Setting::filterModel, Setting::filterSlope,
                                Setting::waveType, Setting::lfoTarget, Setting::lfoWaveform };

    // The fixed seed repeats the sequence of values; how the two threads interleave still varies.
    juce::Random random (42);
    std::vector<float> spectrum (SpectrumFifo::maxRead);
    int readsOutOfRange = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (2);

    while (std::chrono::steady_clock::now() < end)
    {
        for (const auto s : switched)
            p->setSetting (s, random.nextBool() ? 1.0f : 0.0f);

        for (const auto s : continuous)
        {
            const auto& info = infoFor (s);
            // Each value is drawn from the setting's own range, so the extremes of every listed
            // setting can come up.
            p->setSetting (s, info.minimum + random.nextFloat() * (info.maximum - info.minimum));
        }

        // Draws whole numbers from -1 to 15 for every setting here, however many choices it has.
        for (const auto s : stepped)
            p->setSetting (s, (float) random.nextInt (17) - 1.0f);

        // The host route takes a normalised value from 0 to 1. The filter model is also set
        // directly above, so one setting is written by both routes.
        p->getParameters().getParameter ("filterModel")->setValueNotifyingHost (random.nextFloat());
        p->getParameters().getParameter ("delayTime")->setValueNotifyingHost (random.nextFloat());

        if (random.nextInt (5) == 0)
            p->requestEngineReset();

        const auto& feeds = p->getFeeds();
        const auto peak = feeds.outputPeakLeft.load() + feeds.outputPeakRight.load();
        const auto voices = feeds.activeVoiceCount.load();
        const auto chord = p->getChordName();
        const auto phases = p->lfo1Phase() + p->lfo2Phase();
        // A single NaN or infinity makes the whole sum non-finite, so one check covers all ten
        // values.
        const auto positions = feeds.cutoffPosition.load() + feeds.pitchPosition.load() + feeds.pulseWidthPosition.load()
                             + feeds.resonancePosition.load() + feeds.modulatedCutoff.load() + feeds.lfo1Value.load()
                             + feeds.lfo2Value.load() + feeds.envelopeProgress.load() + feeds.releaseProgress.load()
                             + feeds.lastNoteFrequency.load();
        const auto stages = feeds.envelopeStage.load() + feeds.releaseStage.load() + feeds.lastNoteNumber.load();
        const auto read = p->readSpectrumSamples (spectrum.data());

        // The limits apply to sums: two peaks or two phases of at most 1 each give at most 2, and
        // the stages with the note number may come to -1 but no lower.
        if (peak < 0.0f || peak > 2.0f || voices < 0 || voices > numVoices || chord.isEmpty() || chord.length() > 31
            || phases < 0.0f || phases > 2.0f || ! std::isfinite (positions) || stages < -1 || read < 0
            || read > SpectrumFifo::maxRead)
            ++readsOutOfRange;
    }

    // The flag must fall before the join, or the audio loop would never end. The thread uses this
    // function's locals by reference, so it has to finish before they go.
    running.store (false);
    audio.join();

    // Without this the test could pass with an audio thread that hardly ran.
    EXPECT_GT (blocks.load(), 10);
    EXPECT_EQ (nonFiniteBlocks.load(), 0);
    EXPECT_EQ (readsOutOfRange, 0);
}

// Preset loads on this thread while the audio thread plays: every block plays one preset
// or the other, never a mix of the two.
TEST (ThreadSafety, PresetLoadsReachTheAudioThreadWhole)
{
    auto p = test::makeProcessor (48000.0, 256);
    const auto& factory = p->getPresets().getFactoryPresets();
    const SoundPreset* presets[] = { &factory[16], &factory[77] };

    // What a block plays once each preset is loaded.
    std::array<SettingsSnapshot, 2> expected;

    // Runs before the audio thread exists, so the engine can be read here directly. A block must
    // be processed after each load, because the engine's settings are compared as a block leaves
    // them.
    for (size_t i = 0; i < 2; ++i)
    {
        p->getPresets().applyPreset (*presets[i]);
        test::processBlock (*p, 256);
        expected[i] = p->getEngine().getSettings();
    }

    // Two equal presets could not be told apart, and a mix of them would go unseen.
    ASSERT_NE (expected[0].values, expected[1].values);

    std::atomic<bool> running { true };
    std::atomic<int> mixed { 0 }, first { 0 }, second { 0 };

    std::thread audio ([&]
    {
        while (running.load())
        {
            test::processBlock (*p, 256, test::noteOn (60));
            // Read on the thread that has just run the block, so the values are those this block
            // played.
            const auto& playing = p->getEngine().getSettings().values;
            (playing == expected[0].values ? first : playing == expected[1].values ? second : mixed).fetch_add (1);
        }
    });

    // Short pauses: the loads take microseconds, the blocks must both meet them half way
    // and get their turn between them.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (1);

    for (int i = 0; std::chrono::steady_clock::now() < end; ++i)
    {
        p->getPresets().applyPreset (*presets[i % 2]);
        std::this_thread::sleep_for (std::chrono::microseconds (20));
    }

    running.store (false);
    audio.join();

    EXPECT_EQ (mixed.load(), 0);
    // The set-up loop leaves the second preset loaded, so the first is counted only if a load made
    // during playback got through.
    EXPECT_GT (first.load(), 0);
    EXPECT_GT (second.load(), 0);
}
