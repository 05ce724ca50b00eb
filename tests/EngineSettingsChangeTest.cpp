#include "TestHelpers.h"

#include "state/SoundPreset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace tavlin;

namespace
{
constexpr double fs = 48000.0;

const Voice& firstVoice (const TavlinAudioProcessor& p) { return p.getEngine().getVoices().voices[0]; }

int unisonSlotsSounding (const Voice& v)
{
    return (int) std::count_if (v.osc1Increments.begin(), v.osc1Increments.end(), [] (double i) { return i != 0.0; });
}

juce::MemoryBlock stateOf (TavlinAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

/** Forwards to a processor and, after a number of setter calls, runs what the audio
    thread or a host may do at that moment of a change of many settings. */
class InterruptedChange : public SoundSettingsAccess
{
public:
    InterruptedChange (TavlinAudioProcessor& p, int setterCalls, std::function<void()> what)
        : processor (p), interruptAfter (setterCalls), interruption (std::move (what))
    {
    }

    float getSetting (Setting s) const noexcept override { return processor.getSetting (s); }
    void requestEngineReset() noexcept override { processor.requestEngineReset(); }
    void beginSettingsChange() override { processor.beginSettingsChange(); }
    void endSettingsChange() override { processor.endSettingsChange(); }

    void setSetting (Setting s, float value) override
    {
        processor.setSetting (s, value);

        if (++calls == interruptAfter)
            interruption();
    }

private:
    TavlinAudioProcessor& processor;
    int calls = 0, interruptAfter;
    std::function<void()> interruption;
};
} // namespace

// A block that runs while a change is being made keeps the previous settings; the next
// one takes the new value together with what it needs recomputed (here the unison
// layout, which sets the level: 9 dB between one and eight copies).
TEST (EngineSettingsChange, ValueAndItsRecomputationArriveInTheSameBlock)
{
    struct Case { float from, to; };

    for (const auto c : { Case { 1.0f, 8.0f }, Case { 8.0f, 1.0f } })
    {
        auto p = test::makePlainProcessor (fs);
        p->setSetting (Setting::unisonVoices, c.from);
        test::processBlock (*p, 512, test::noteOn (69));

        {
            const ScopedSettingsChange change (*p);
            p->setSetting (Setting::unisonVoices, c.to);
            test::processBlock (*p, 512);
            EXPECT_EQ (p->getEngine().getSettings()[Setting::unisonVoices], c.from);
            EXPECT_EQ (unisonSlotsSounding (firstVoice (*p)), (int) c.from);
        }

        test::processBlock (*p, 512);
        EXPECT_EQ (p->getEngine().getSettings()[Setting::unisonVoices], c.to);
        EXPECT_EQ (unisonSlotsSounding (firstVoice (*p)), (int) c.to);
    }
}

// Leaving mono resets the engine once: a note started in the block that takes the change
// keeps sounding in the blocks after it.
TEST (EngineSettingsChange, LeavingMonoResetsOnce)
{
    auto p = test::makePlainProcessor (fs);
    p->setSetting (Setting::monoMode, 1.0f);
    test::processBlock (*p, 512, test::noteOn (60));

    {
        const ScopedSettingsChange change (*p);
        p->setSetting (Setting::monoMode, 0.0f);
        test::processBlock (*p, 512);
        EXPECT_TRUE (firstVoice (*p).active && firstVoice (*p).note == 60) << "still the old settings";
    }

    test::processBlock (*p, 512, test::noteOn (64, 100, 100));
    test::processBlock (*p, 512);
    test::processBlock (*p, 512);

    EXPECT_EQ (p->getEngine().getVoices().countActive(), 1);
    EXPECT_TRUE (firstVoice (*p).held && firstVoice (*p).note == 64);
}

// A preset load is one change: a block during it plays the old sound, including the old
// notes, and a host saving the state meanwhile, from another thread, saves the new one.
TEST (EngineSettingsChange, PresetLoadIsSeenWholeByTheAudioThreadAndTheSavedState)
{
    auto p = test::makeProcessor (fs);
    test::processBlock (*p, 512, test::noteOn (60));
    const auto oldSettings = p->getEngine().getSettings();
    const auto oldRecord = stateOf (*p);

    SettingsSnapshot settingsDuringLoad;
    int voicesDuringLoad = 0;
    juce::MemoryBlock savedDuringLoad;
    std::thread host;

    InterruptedChange halfWay (*p, 30, [&]
    {
        test::processBlock (*p, 512);
        settingsDuringLoad = p->getEngine().getSettings();
        voicesDuringLoad = p->getEngine().getVoices().countActive();

        host = std::thread ([&] { p->getStateInformation (savedDuringLoad); });
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    });

    applyPresetSound (p->getPresets().getFactoryPresets()[40], halfWay);
    host.join();
    const auto newRecord = stateOf (*p);

    EXPECT_EQ (settingsDuringLoad.values, oldSettings.values);
    EXPECT_EQ (voicesDuringLoad, 1);
    EXPECT_NE (newRecord, oldRecord);
    EXPECT_EQ (savedDuringLoad, newRecord);

    test::processBlock (*p, 512);

    for (int i = 0; i < numSettings; ++i)
        EXPECT_EQ (p->getEngine().getSettings()[settingAt (i)], p->getSetting (settingAt (i))) << infoFor (settingAt (i)).id;

    EXPECT_EQ (p->getEngine().getVoices().countActive(), 0) << "the reset comes with the new sound";
}
