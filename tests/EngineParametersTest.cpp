/*
 * Follows settings along their two ways in: the processor's own setter, and a host parameter that
 * the engine picks up when it processes a block. The setter corrects a value and passes the result
 * on to the host parameter, so the next block must not undo the correction; that is why several
 * checks are repeated after a processBlock call. Values set by the host reach the engine only with
 * a block and can meet looser limits than the setter's.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavlin;

namespace
{
// Reads the parameter in its own units, not as the normalised 0 to 1 value. The id must exist, as
// an unknown one yields a null pointer.
float hostPlainValue (TavlinAudioProcessor& p, const char* id)
{
    return p.getParameters().getRawParameterValue (id)->load();
}

constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();
} // namespace

TEST (EngineParameters, SettersClampAndSnap)
{
    struct Case { Setting setting; float value; float expected; };

    // Unison counts snap to 1, 2, 4, 6 or 8, and those in between go up: 3 becomes 4, 5 becomes 6.
    // Elsewhere in the table, values outside a range move to its nearest end.
    const Case cases[] = {
        { Setting::unisonVoices, 3.0f, 4.0f },   { Setting::unisonVoices, 0.0f, 1.0f },
        { Setting::unisonVoices, -5.0f, 1.0f },  { Setting::unisonVoices, 100.0f, 8.0f },
        { Setting::unisonVoices, 2.0f, 2.0f },   { Setting::unisonVoices, 5.0f, 6.0f },
        { Setting::unisonVoices, 7.0f, 8.0f },
        { Setting::harmonyNotes, 2.0f, 3.0f },   { Setting::harmonyNotes, 6.0f, 5.0f },
        { Setting::harmonyKey, 12.0f, 11.0f },   { Setting::harmonyScale, -1.0f, 0.0f },
        { Setting::lfoTarget, 16.0f, 15.0f },    { Setting::lfoTarget, 5.0f, 5.0f },
        { Setting::lfoWaveform, 6.0f, 5.0f },    { Setting::waveType, 5.0f, 4.0f },
        { Setting::osc2WaveType, -1.0f, 0.0f },  { Setting::oscMix, 1.5f, 1.0f },
        { Setting::delayTime, 2.0f, 1.5f },      { Setting::delayTime, 0.0f, 0.01f },
        { Setting::chorusRate, 0.0f, 0.01f },    { Setting::cutoff, 5.0f, 20.0f },
        { Setting::filterMode, 7.0f, 2.0f },     { Setting::filterSlope, -3.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        auto p = test::makePlainProcessor();
        p->setSetting (c.setting, c.value);
        EXPECT_EQ (p->getSetting (c.setting), c.expected) << infoFor (c.setting).id << " set to " << c.value;

        test::processBlock (*p, 64);
        // The block reads the host parameter again, so this fails if the setter corrected only the
        // engine's side.
        EXPECT_EQ (p->getSetting (c.setting), c.expected) << infoFor (c.setting).id << " after the block pull";
    }
}

TEST (EngineParameters, BlockPullClampsToTheParameterRangeOnly)
{
    auto p = test::makePlainProcessor();
    // Both values lie outside the setter's limits, where delayTime ends at 1.5 and chorusRate
    // starts at 0.01, yet they pass unchanged when they come from the host.
    test::setHostParameter (*p, "delayTime", 2.0f);
    test::setHostParameter (*p, "chorusRate", 0.0f);
    test::processBlock (*p, 64);

    EXPECT_FLOAT_EQ (p->getSetting (Setting::delayTime), 2.0f);
    EXPECT_FLOAT_EQ (p->getSetting (Setting::chorusRate), 0.0f);

    p->setSetting (Setting::delayTime, 2.0f);
    EXPECT_FLOAT_EQ (p->getSetting (Setting::delayTime), 1.5f);
    EXPECT_NEAR (hostPlainValue (*p, "delayTime"), 1.5f, 1.0e-6f) << "the host sees the clamped value";
    test::processBlock (*p, 64);
    EXPECT_NEAR (p->getSetting (Setting::delayTime), 1.5f, 1.0e-6f);
}

TEST (EngineParameters, HostAutomationReachesTheEngine)
{
    auto p = test::makePlainProcessor();
    // The note starts before the change, so the new values have to reach a voice that is already
    // sounding.
    test::processBlock (*p, 512, test::noteOn (60));

    test::setHostParameter (*p, "release", 1.5f);
    test::setHostParameter (*p, "osc1Coarse", 12.0f);
    test::processBlock (*p, 64);

    const auto& v = p->getEngine().getVoices().voices[0];
    EXPECT_FLOAT_EQ (v.ampSettings.release, 1.5f) << "a sounding note follows envelope changes";
    EXPECT_FLOAT_EQ (v.filterSettings.release, 1.5f);

    // Note 60 at 261.63 Hz, doubled by 12 semitones and turned into radians per sample: about
    // 0.0685.
    const auto expected = 2.0 * 261.6255653005986 * 2.0 * juce::MathConstants<double>::pi / 48000.0;
    EXPECT_NEAR (v.osc1Increments[0], expected, 1.0e-9) << "tuning changes retune held notes";
}

TEST (EngineParameters, LadderSetterForcesLowPassEverywhere)
{
    auto p = test::makePlainProcessor();
    // The mode is set first, so that choosing the ladder model has something to overrule.
    p->setSetting (Setting::filterMode, 1.0f);
    p->setSetting (Setting::filterModel, 1.0f);

    EXPECT_EQ (p->getSetting (Setting::filterMode), 0.0f);
    EXPECT_EQ (hostPlainValue (*p, "filterMode"), 0.0f);
    test::processBlock (*p, 64);
    EXPECT_EQ (p->getSetting (Setting::filterMode), 0.0f);
    EXPECT_EQ (p->getSetting (Setting::filterModel), 1.0f);
}

TEST (EngineParameters, LadderAutomationForcesOnlyTheWorkingMode)
{
    auto p = test::makePlainProcessor();
    test::setHostParameter (*p, "filterMode", 2.0f);
    test::processBlock (*p, 64);
    ASSERT_EQ (p->getSetting (Setting::filterMode), 2.0f);

    test::setHostParameter (*p, "filterModel", 1.0f);
    test::processBlock (*p, 64);

    EXPECT_EQ (p->getSetting (Setting::filterModel), 1.0f);
    EXPECT_EQ (p->getSetting (Setting::filterMode), 0.0f) << "the engine filters low-pass";
    // Unlike the setter, the block corrects only the engine's copy, so the two differ from here
    // on: 0 in the engine, 2 at the host.
    EXPECT_EQ (hostPlainValue (*p, "filterMode"), 2.0f) << "the host parameter still shows HP";
}

TEST (EngineParameters, NonFiniteValuesBecomeTheDefault)
{
    struct Case { Setting setting; float value; float expected; };

    // Non-finite values are replaced by the default, not clamped: an infinite harmonyNotes becomes
    // 3, where clamping would give 5.
    const Case cases[] = {
        { Setting::cutoff, notANumber, 2000.0f },     { Setting::gain, infinity, 0.7f },
        { Setting::delayTime, -infinity, 0.4f },    { Setting::resonance, notANumber, 0.7f },
        { Setting::oscMix, notANumber, 0.5f },        { Setting::unisonVoices, notANumber, 1.0f },
        { Setting::harmonyNotes, infinity, 3.0f },  { Setting::filterMode, notANumber, 0.0f },
        { Setting::spectrumEnabled, notANumber, 1.0f },
    };

    for (const auto& c : cases)
    {
        auto p = test::makePlainProcessor();
        p->setSetting (c.setting, c.value);
        EXPECT_EQ (p->getSetting (c.setting), c.expected) << infoFor (c.setting).id << " from the setter";
        test::processBlock (*p, 64);
        EXPECT_EQ (p->getSetting (c.setting), c.expected) << infoFor (c.setting).id << " after the block pull";
    }

    // A host that sends a non-finite normalised value.
    for (const auto& c : cases)
    {
        if (! isHostParameter (c.setting) || infoFor (c.setting).kind != SettingKind::floatValue)
            continue;

        auto p = test::makePlainProcessor();
        // The value goes in as a normalised one, so the table's expected result is not used; the
        // test asks only for a finite number within the setting's range.
        p->getParameters().getParameter (infoFor (c.setting).id)->setValueNotifyingHost (c.value);
        test::processBlock (*p, 64);
        const auto value = p->getSetting (c.setting);
        EXPECT_TRUE (std::isfinite (value)) << infoFor (c.setting).id << " from the host";
        EXPECT_GE (value, infoFor (c.setting).minimum) << infoFor (c.setting).id;
        EXPECT_LE (value, infoFor (c.setting).maximum) << infoFor (c.setting).id;
    }
}
