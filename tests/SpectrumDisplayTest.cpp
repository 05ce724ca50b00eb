#include "AllocationCounter.h"
#include "DisplayTestHelpers.h"
#include "TestHelpers.h"

#include "components/OutputScopeDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavlin;

namespace
{
constexpr int fftSize = OutputScopeDisplay::fftSize;

// Display point 256 shows FFT bin 132: (1 - 0.5^0.2) * 1024 = 132.56.
constexpr int sinePoint = 256;
constexpr int sineBin = 132;

/** The level of a full-scale sine centred on a bin: half the window's sum over the FFT
    size is -6.02 dB, on a 100 dB scale. */
const float fullScaleSineLevel = 1.0f + 20.0f * std::log10 (0.5f) / 100.0f;

class SpectrumDisplay : public ::testing::Test
{
protected:
    /** Pushes a full-scale sine centred on sineBin, continuing its phase. */
    void pushSine (int count)
    {
        for (int i = 0; i < count; ++i, ++sineIndex)
            scope.pushNextSample ((float) std::sin (juce::MathConstants<double>::twoPi * sineBin * sineIndex / fftSize));
    }

    void pushSilence (int count)
    {
        for (int i = 0; i < count; ++i)
            scope.pushNextSample (0.0f);
    }

    bool allZero (const std::array<float, OutputScopeDisplay::numPoints>& levels) const
    {
        return std::all_of (levels.begin(), levels.end(), [] (float v) { return v == 0.0f; });
    }

    OutputScopeDisplay scope;
    long sineIndex = 0;
};
} // namespace

TEST_F (SpectrumDisplay, FramesFollowEvery2048StoredSamples)
{
    pushSine (fftSize);
    EXPECT_TRUE (allZero (scope.getSpectrumLevels())) << "no frame after 2048 pushes";
    EXPECT_EQ (scope.getFifoIndex(), fftSize);

    pushSine (1);
    const auto first = scope.getSpectrumLevels();
    EXPECT_GT (first[sinePoint], 0.2f) << "first frame on the 2049th push";
    EXPECT_EQ (scope.getFifoIndex(), 1);

    pushSine (fftSize - 1);
    EXPECT_EQ (scope.getSpectrumLevels(), first) << "no frame before the next 2048 are stored";

    pushSine (1);
    EXPECT_GT (scope.getSpectrumLevels()[sinePoint], first[sinePoint]) << "second frame on push 4097";
}

TEST_F (SpectrumDisplay, BinCentredFullScaleSineReadsMinusSixDecibels)
{
    ASSERT_EQ (OutputScopeDisplay::binForPoint (sinePoint), sineBin);
    pushSine (fftSize + 1);

    EXPECT_NEAR (scope.getPeakLevels()[sinePoint], fullScaleSineLevel, 0.002f) << "about 0.94";
    EXPECT_NEAR (scope.getSpectrumLevels()[sinePoint], 0.28f * fullScaleSineLevel, 0.001f) << "smoothed from 0";

    pushSine (40 * fftSize);
    EXPECT_NEAR (scope.getSpectrumLevels()[sinePoint], fullScaleSineLevel, 0.002f) << "settled";
    EXPECT_LT (scope.getSpectrumLevels()[0], 0.5f) << "far from the sine the level stays low";
}

TEST_F (SpectrumDisplay, SilenceDecaysTheCurveAndThePeaks)
{
    pushSine (fftSize);
    pushSilence (1);   // the frame holding the sine
    const auto curve = scope.getSpectrumLevels()[sinePoint], peak = scope.getPeakLevels()[sinePoint];
    ASSERT_GT (curve, 0.2f);

    for (int frame = 1; frame <= 3; ++frame)
    {
        pushSilence (fftSize);
        EXPECT_NEAR (scope.getSpectrumLevels()[sinePoint], curve * std::pow (0.72f, (float) frame), 1e-6f) << frame;
        EXPECT_NEAR (scope.getPeakLevels()[sinePoint], peak * std::pow (0.985f, (float) frame), 1e-6f) << frame;
    }
}

TEST_F (SpectrumDisplay, SwitchingOffClearsAndIgnoresPushes)
{
    pushSine (3 * fftSize + 100);
    ASSERT_FALSE (allZero (scope.getSpectrumLevels()));

    scope.setSpectrumEnabled (true);
    EXPECT_EQ (scope.getFifoIndex(), 100) << "switching to the same state does nothing";

    scope.setSpectrumEnabled (false);
    EXPECT_FALSE (scope.isSpectrumEnabled());
    pushSine (3 * fftSize);
    EXPECT_TRUE (allZero (scope.getSpectrumLevels()));
    EXPECT_TRUE (allZero (scope.getPeakLevels()));
    EXPECT_EQ (scope.getFifoIndex(), 0) << "pushes while off change nothing";

    scope.setSpectrumEnabled (true);
    EXPECT_TRUE (allZero (scope.getSpectrumLevels())) << "on again starts empty";
    EXPECT_EQ (scope.getFifoIndex(), 0);

    pushSine (fftSize);
    EXPECT_TRUE (allZero (scope.getSpectrumLevels())) << "nothing left over from before";
    pushSine (1);
    EXPECT_NEAR (scope.getPeakLevels()[sinePoint], fullScaleSineLevel, 0.002f);
}

TEST_F (SpectrumDisplay, PushingAndAnalysingAllocatesNothing)
{
    if (! test::allocationCountingAvailable)
        GTEST_SKIP() << "allocation counting is off in sanitizer builds";

    EXPECT_EQ (test::allocationsDuring ([this] { pushSine (5 * fftSize + 17); }), 0);
    scope.setSpectrumEnabled (false);
    EXPECT_EQ (test::allocationsDuring ([this] { pushSine (100); }), 0);
}

TEST (SpectrumDisplayGeometry, PointsCrowdTheLowBins)
{
    const struct { int point, bin; } cases[] { { 0, 0 }, { 1, 0 }, { 256, 132 }, { 511, 729 } };

    for (const auto& c : cases)
        EXPECT_EQ (OutputScopeDisplay::binForPoint (c.point), c.bin) << c.point;

    for (int i = 1; i < OutputScopeDisplay::numPoints; ++i)
        ASSERT_GE (OutputScopeDisplay::binForPoint (i), OutputScopeDisplay::binForPoint (i - 1));
}

TEST (SpectrumDisplayGeometry, GridPositions)
{
    const struct { float hz, position; } cases[] {
        { 20.0f, 0.0f }, { 10.0f, 0.0f }, { 100.0f, std::log10 (5.0f) / 3.0f }, { 1000.0f, std::log10 (50.0f) / 3.0f },
        { 5000.0f, std::log10 (250.0f) / 3.0f }, { 10000.0f, std::log10 (500.0f) / 3.0f }, { 20000.0f, 1.0f },
        { 40000.0f, 1.0f }
    };

    for (const auto& c : cases)
        EXPECT_NEAR (OutputScopeDisplay::frequencyPosition (c.hz), c.position, 1e-6f) << c.hz;

    EXPECT_EQ (OutputScopeDisplay::plotArea (400, 200), juce::Rectangle<float> (34.0f, 24.0f, 332.0f, 152.0f));
    EXPECT_EQ (OutputScopeDisplay::plotArea (50, 40), juce::Rectangle<float> (34.0f, 24.0f, 0.0f, 0.0f));
}

TEST_F (SpectrumDisplay, PaintsTheCurveOrSpectrumOff)
{
    constexpr int w = 400, h = 200;
    const auto plot = OutputScopeDisplay::plotArea (w, h);
    const auto offText = juce::Rectangle<int> (150, 90, 100, 20);   // the middle of the plot
    const auto countTextPixels = [&] (const juce::Image& image)
    {
        int count = 0;

        for (int y = offText.getY(); y < offText.getBottom(); ++y)
            for (int x = offText.getX(); x < offText.getRight(); ++x)
                count += image.getPixelAt (x, y).getBrightness() > 0.3f ? 1 : 0;

        return count;
    };

    auto image = test::paintToImage (scope, w, h);
    EXPECT_EQ (countTextPixels (image), 0) << "an empty spectrum lies on the plot's floor";

    pushSine (20 * fftSize);
    image = test::paintToImage (scope, w, h);

    const auto x = juce::roundToInt (plot.getX() + plot.getWidth() * sinePoint / 511.0f);
    const auto curveY = juce::roundToInt (plot.getBottom() - scope.getSpectrumLevels()[sinePoint] * plot.getHeight());
    EXPECT_GT (image.getPixelAt (x, curveY).getBrightness(), 0.7f) << "the bright curve at the sine's level";

    scope.setSpectrumEnabled (false);
    image = test::paintToImage (scope, w, h);
    EXPECT_GT (countTextPixels (image), 20) << "SPECTRUM OFF";
    EXPECT_LT (image.getPixelAt (x, curveY).getBrightness(), 0.3f) << "no curve";

    // Sizes where the plot vanishes still paint.
    for (const auto& [tw, th] : { std::pair { 1, 1 }, std::pair { 60, 30 } })
        EXPECT_EQ (test::paintToImage (scope, tw, th).getHeight(), th);
}
