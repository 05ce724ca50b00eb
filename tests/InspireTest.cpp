/*
 * Presses the inspire function on a processor that works on a temporary folder, and checks the
 * sound it leaves behind. The first test looks at the category code that inspire returns, the
 * others at the settings afterwards. Since the results are random, they are tested as counts,
 * ranges and dependencies between settings, over many presses. The tests in the fixture draw from
 * a generator with a fixed seed, so a run can be repeated.
 */
#include "StateTestHelpers.h"

#include "state/Inspire.h"

#include <map>

using namespace tavlin;

namespace
{
class Inspire : public ::testing::Test
{
protected:
    test::ProcessorWithFolder setup;
    // Refers into setup, so setup must be declared, and thereby constructed, before it.
    TavlinAudioProcessor& processor = *setup.processor;
    juce::Random random { 8675309 };
};
} // namespace

TEST_F (Inspire, AnyCoversEveryCategoryEvenly)
{
    std::map<int, int> counts;
    const int presses = 4000;

    for (int i = 0; i < presses; ++i)
        ++counts[inspire (processor, anyCategoryId, random)];

    // Together with the lowest and highest code below, eight different codes prove that exactly 2
    // to 9 occur.
    ASSERT_EQ (counts.size(), 8u);
    EXPECT_EQ (counts.begin()->first, 2);
    EXPECT_EQ (counts.rbegin()->first, 9);

    // 1/8 each: 500 expected, standard deviation about 21.
    for (const auto& [code, count] : counts)
        EXPECT_NEAR (count, presses / 8, 90) << code;
}

TEST_F (Inspire, PressesKeepPresetAndUntouchedSettings)
{
    // Set before and after the preset is selected, because selecting loads the preset's own
    // values. spectrumEnabled is left out the second time: its 0 has to survive both the selection
    // and the presses.
    test::setSettings (processor, { { Setting::monoMode, 1 }, { Setting::glideTime, 0.3f }, { Setting::pulseWidth, 0.8f },
                                    { Setting::filterSlope, 1 }, { Setting::velocityToAmp, 0.6f }, { Setting::lfoWaveform, 3 },
                                    { Setting::driftEnabled, 1 }, { Setting::spectrumEnabled, 0 } });
    setup.presets().selectFactoryPreset (7);
    test::setSettings (processor, { { Setting::monoMode, 1 }, { Setting::glideTime, 0.3f }, { Setting::pulseWidth, 0.8f },
                                    { Setting::filterSlope, 1 }, { Setting::velocityToAmp, 0.6f }, { Setting::lfoWaveform, 3 },
                                    { Setting::driftEnabled, 1 } });

    for (int code = 2; code <= 9; ++code)
    {
        // Switched on again before each press, so that the 0 afterwards proves that this press
        // switched it off, in the setting and in the host's parameter.
        processor.setSetting (Setting::filterBypass, 1.0f);
        ASSERT_EQ (inspire (processor, code, random), code);

        EXPECT_EQ (processor.getSetting (Setting::filterBypass), 0.0f);
        EXPECT_EQ (processor.getParameters().getParameter ("filterBypass")->getValue(), 0.0f);
        EXPECT_EQ (processor.getSetting (Setting::monoMode), 1.0f) << code;
        EXPECT_EQ (processor.getSetting (Setting::glideTime), 0.3f);
        EXPECT_EQ (processor.getSetting (Setting::pulseWidth), 0.8f);
        EXPECT_EQ (processor.getSetting (Setting::filterSlope), 1.0f);
        EXPECT_EQ (processor.getSetting (Setting::velocityToAmp), 0.6f);
        EXPECT_EQ (processor.getSetting (Setting::lfoWaveform), 3.0f);
        EXPECT_EQ (processor.getSetting (Setting::driftEnabled), 1.0f);
        EXPECT_EQ (processor.getSetting (Setting::spectrumEnabled), 0.0f);
        EXPECT_EQ (processor.getSetting (Setting::monoRetriggerMode), 0.0f);
        EXPECT_EQ (setup.presets().getCurrentPresetName(), "Dark Ladder");
        EXPECT_EQ (setup.presets().getCurrentPresetIndex(), 7);
        test::expectSettingsInRange (processor);
    }
}

TEST_F (Inspire, CategoryShapes)
{
    // One press can satisfy a range by luck; 200 presses of each category give a value outside it
    // many chances to appear.
    for (int i = 0; i < 200; ++i)
    {
        inspire (processor, 7, random);   // Drone
        const auto voices = processor.getSetting (Setting::unisonVoices);
        EXPECT_TRUE (voices == 4.0f || voices == 8.0f);
        EXPECT_GE (processor.getSetting (Setting::unisonPhaseWidth), 0.4f);
        EXPECT_LE (processor.getSetting (Setting::unisonSpread), 26.0f);
        EXPECT_EQ (processor.getSetting (Setting::chorusEnabled), 1.0f);
        EXPECT_EQ (processor.getParameters().getParameter ("chorusEnabled")->getValue(), 1.0f);

        inspire (processor, 2, random);   // Bass: phase width only with two voices
        // With a single voice there is nothing to spread, so both phase settings must be off.
        if (processor.getSetting (Setting::unisonVoices) == 1.0f)
        {
            EXPECT_EQ (processor.getSetting (Setting::unisonPhaseWidth), 0.0f);
            EXPECT_EQ (processor.getSetting (Setting::unisonRandomPhaseEnabled), 0.0f);
        }

        EXPECT_LE (processor.getSetting (Setting::waveType), 3.0f);
        EXPECT_LE (processor.getSetting (Setting::cutoff), 1850.0f);

        inspire (processor, 4, random);   // Pad
        EXPECT_GE (processor.getSetting (Setting::unisonPhaseWidth), 0.25f);
        EXPECT_EQ (processor.getSetting (Setting::reverbEnabled), 1.0f);
    }
}
