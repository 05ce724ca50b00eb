#include "TestHelpers.h"

#include <gtest/gtest.h>

using namespace tavlin;

namespace
{
std::vector<float> renderWithNoise (float white, float pink)
{
    auto p = test::makePlainProcessor();
    test::applySettings (*p, { { Setting::whiteNoiseMix, white }, { Setting::pinkNoiseMix, pink },
                               { Setting::noiseColor, 1.0f }, { Setting::noiseFilterCutoff, 8000.0f } });
    test::processBlock (*p, 512, test::noteOn (60));
    return test::render (*p, 8192);
}
} // namespace

TEST (EngineNoise, ZeroMixContributesNothing)
{
    // Each processor draws from its own randomly seeded generator: only silent noise makes
    // two renders identical.
    EXPECT_EQ (renderWithNoise (0.0f, 0.0f), renderWithNoise (0.0f, 0.0f));
    EXPECT_NE (renderWithNoise (0.5f, 0.0f), renderWithNoise (0.5f, 0.0f));
    EXPECT_NE (renderWithNoise (0.0f, 0.5f), renderWithNoise (0.0f, 0.5f));
}

TEST (EngineNoise, EveryVoiceTakesItsOwnNoiseSample)
{
    // Two voices on the same note differ only by their noise.
    for (const auto white : { 0.0f, 1.0f })
    {
        auto p = test::makePlainProcessor();
        p->setSetting (Setting::whiteNoiseMix, white);
        test::processBlock (*p, 512, test::combine ({ test::noteOn (60), test::noteOn (60) }));
        test::render (*p, 2048);

        const auto& voices = p->getEngine().getVoices().voices;
        ASSERT_TRUE (voices[0].active && voices[1].active);

        if (white > 0.0f)
            EXPECT_NE (voices[0].dcPreviousOutput, voices[1].dcPreviousOutput);
        else
            EXPECT_EQ (voices[0].dcPreviousOutput, voices[1].dcPreviousOutput);
    }
}
