#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// The noise source sample by sample against its formulas, worked out here in double
// precision from a generator with the same seed: two white draws, the three-pole pink
// filter on the second, the clamped pink and the white blended by their mixes and
// scaled by the colour level, then the state-variable low-pass at the noise cutoff.
TEST (EngineNoise, SamplesFollowTheirFormulas)
{
    struct Case { float white, pink, colour, cutoff; double sampleRate; };

    const Case cases[] = {
        { 1.0f, 0.0f, 0.5f, 8000.0f, 48000.0 },
        { 0.0f, 1.0f, 1.0f, 2000.0f, 48000.0 },
        { 0.3f, 0.7f, 0.0f, 500.0f, 44100.0 },
        { 0.5f, 0.5f, 0.25f, 20000.0f, 96000.0 },
    };

    constexpr juce::int64 seed = 1234;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("white " + std::to_string (c.white) + ", pink " + std::to_string (c.pink));
        NoiseSource noise (seed);
        noise.prepare (c.sampleRate, c.cutoff);
        const NoiseSource::Levels levels { c.white, c.pink, c.colour * 1.5f + 0.25f };

        juce::Random random (seed);
        const auto white = [&random] { return 2.0 * std::min (random.nextFloat(), 0.9999999f) - 1.0; };
        double b0 = 0.0, b1 = 0.0, b2 = 0.0, s1 = 0.0, s2 = 0.0;
        const auto g = std::tan (juce::MathConstants<double>::pi * c.cutoff / c.sampleRate);
        const auto r2 = 1.0 / 0.7, h = 1.0 / (1.0 + r2 * g + g * g);

        for (int i = 0; i < 4000; ++i)
        {
            const auto w1 = white(), w2 = white();
            b0 = 0.99765 * b0 + 0.099046 * w2;
            b1 = 0.963 * b1 + 0.2965164 * w2;
            b2 = 0.57 * b2 + 1.0526913 * w2;
            const auto pink = (b0 + b1 + b2 + 0.1848 * w2) * 0.2;
            const auto in = (std::clamp (pink, -1.0, 1.0) * c.pink + w1 * c.white) * (c.colour * 1.5 + 0.25);

            const auto hp = h * (in - (g + r2) * s1 - s2);
            const auto bp = hp * g + s1;
            s1 = bp + hp * g;
            const auto lp = bp * g + s2;
            s2 = lp + bp * g;

            ASSERT_NEAR (noise.nextSample (levels), lp, 2.0e-5) << "sample " << i;
        }
    }
}
