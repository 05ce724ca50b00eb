/*
 * Feeds OutputScopeDisplay known samples and checks what comes out: curve and peak levels, the
 * fill index, grid geometry and painted pixels. Samples collect until a block of getFftSize() is
 * full, and the next push analyses that block, so the tests count pushes to know how many frames
 * have run. Each frame moves the curve 28 % of the way to the new level, while the peaks jump up
 * at once and sink slowly. Levels run from 0 to 1 over 100 dB, with 0 dB at 1. Some tests drive
 * the scope directly, one feeds it from a whole processor, and the geometry tests use static
 * functions alone.
 */
#include "AllocationCounter.h"
#include "DisplayTestHelpers.h"
#include "TestHelpers.h"

#include "components/OutputScopeDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavlin;

namespace
{
/** The level of a full-scale sine centred on a bin: half the window's sum over the
    analysis size is -6.02 dB. */
const float fullScaleSineLevel = OutputScopeDisplay::levelForDecibels (20.0f * std::log10 (0.5f));

/** 40 dB on the curve's scale. */
const float fortyDecibels = OutputScopeDisplay::levelForDecibels (-60.0f);

// On a tie the first point wins, so a curve of zeros gives 0 rather than an invalid index.
int loudestPoint (const std::array<float, OutputScopeDisplay::numPoints>& levels)
{
    return (int) (std::max_element (levels.begin(), levels.end()) - levels.begin());
}

// Each test gets its own scope with the fill index at 0 and an empty curve, so the number of
// frames follows from the pushes the test makes.
class SpectrumDisplay : public ::testing::Test
{
protected:
    /** Pushes a sine of the given amplitude, continuing its phase. */
    void pushSine (int count, float amplitude = 1.0f)
    {
        // sineIndex is a member and moves on with every sample, so calls in a row form one
        // unbroken sine whatever their lengths. Starting again at 0 in each call could put a jump
        // inside a block and spread the sine over other bins.
        for (int i = 0; i < count; ++i, ++sineIndex)
            scope.pushNextSample (amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * sineHz * (double) sineIndex
                                                                / scope.getSampleRate()));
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
    // Read from the scope while the fixture is built, so scope has to stay declared above it.
    int fftSize = scope.getFftSize();

    // Centred on bin 186 of the 8192-point analysis at 44.1 kHz: about 1001 Hz.
    double sineHz = 186.0 * 44100.0 / 8192.0;
    long sineIndex = 0;
};
} // namespace

// A block is analysed by the push after the one that fills it. The index reaches 8192 and stays
// there until the next push, which runs the frame and stores its own sample at the start, leaving
// the index at 1.
TEST_F (SpectrumDisplay, FramesFollowEveryAnalysisBlock)
{
    ASSERT_EQ (fftSize, 8192) << "about 0.19 s at 44.1 kHz";
    pushSine (fftSize);
    EXPECT_TRUE (allZero (scope.getSpectrumLevels())) << "no frame after one block of pushes";
    EXPECT_EQ (scope.getFifoIndex(), fftSize);

    pushSine (1);
    const auto first = scope.getSpectrumLevels();
    const auto sinePoint = loudestPoint (first);
    // The first frame starts from 0, so it shows 0.28 * 0.94, about 0.26.
    EXPECT_GT (first[(size_t) sinePoint], 0.2f) << "first frame on the push after the block";
    EXPECT_EQ (scope.getFifoIndex(), 1);

    // The index stands at 1, so these pushes only fill the block; the frame waits for one more.
    pushSine (fftSize - 1);
    EXPECT_EQ (scope.getSpectrumLevels(), first) << "no frame before the next block is stored";

    pushSine (1);
    // The second frame gives 0.72 * 0.26 + 0.26, about 0.45.
    EXPECT_GT (scope.getSpectrumLevels()[(size_t) sinePoint], first[(size_t) sinePoint]) << "second frame";
}

TEST_F (SpectrumDisplay, BinCentredFullScaleSineReadsMinusSixDecibels)
{
    pushSine (fftSize + 1);
    const auto sinePoint = (size_t) loudestPoint (scope.getPeakLevels());

    // One frame is enough for the peaks, as they take the level unsmoothed: -6.02 dB on a 100 dB
    // scale is 0.94.
    EXPECT_NEAR (scope.getPeakLevels()[sinePoint], fullScaleSineLevel, 0.002f) << "about 0.94";
    EXPECT_NEAR (scope.getSpectrumLevels()[sinePoint], 0.28f * fullScaleSineLevel, 0.001f) << "smoothed from 0";

    // Forty more frames leave 0.72 to the power of 41 of the starting error, about a millionth, so
    // the curve can be held to the same tolerance as the peaks.
    pushSine (40 * fftSize);
    EXPECT_NEAR (scope.getSpectrumLevels()[sinePoint], fullScaleSineLevel, 0.002f) << "settled";
    EXPECT_LT (scope.getSpectrumLevels()[0], 0.5f) << "far from the sine the level stays low";
}

// Sines peak where the grid puts their frequency, at the usual sample rates, and nothing
// else on the curve comes within 40 dB of the peak: the points that do form one run around it.
TEST (SpectrumDisplayFrames, SinesPeakAtTheirGridPositionAndNothingElseRises)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (const auto hz : { 100.0, 440.0, 5000.0 })
        {
            OutputScopeDisplay scope;
            scope.setSampleRate (rate);

            // The <= pushes one sample more than twelve blocks, which is what runs the twelfth
            // frame. The curve has then covered 1 - 0.72^12 of its way, about 98 %.
            for (long i = 0; i <= 12L * scope.getFftSize(); ++i)
                scope.pushNextSample (0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * hz * (double) i / rate));

            const auto& levels = scope.getSpectrumLevels();
            const auto peak = loudestPoint (levels);
            const auto where = "at " + std::to_string (hz) + " Hz, " + std::to_string (rate) + " Hz sampling";

            // 440 Hz belongs at log10 (440 / 20) / 3, about 0.447 of the width.
            EXPECT_NEAR ((float) peak / (OutputScopeDisplay::numPoints - 1), OutputScopeDisplay::frequencyPosition ((float) hz),
                         0.02f) << where;

            const auto floor = levels[(size_t) peak] - fortyDecibels;
            // The run grows from the peak to both sides until a point is at or below the floor. A
            // second rise elsewhere is cut off from it and fails the loop below, however high it
            // is.
            int runStart = peak, runEnd = peak;

            while (runStart > 0 && levels[(size_t) runStart - 1] > floor) --runStart;
            while (runEnd < OutputScopeDisplay::numPoints - 1 && levels[(size_t) runEnd + 1] > floor) ++runEnd;

            for (int i = 0; i < OutputScopeDisplay::numPoints; ++i)
            {
                if (i < runStart || i > runEnd)
                {
                    ASSERT_LE (levels[(size_t) i], floor) << "point " << i << " " << where;
                }
            }

            // The width covers three decades, so 0.06 of it is a frequency ratio of about 1.5
            // between the ends of the run.
            EXPECT_LT ((float) (runEnd - runStart) / (OutputScopeDisplay::numPoints - 1), 0.06f) << "a narrow peak " << where;
        }
    }
}

// A held A4 sine through the engine, its feed read as the editor's timer reads it.
TEST (SpectrumDisplayFrames, HeldSineNoteShowsOnePeakAt440Hz)
{
    for (const auto rate : { 44100.0, 96000.0 })
    {
        auto p = test::makePlainProcessor (rate);
        test::applySettings (*p, { { Setting::velocityToAmp, 1.0f } });
        OutputScopeDisplay scope;
        scope.setSampleRate (p->getFeeds().sampleRate.load());
        std::vector<float> samples (SpectrumFifo::maxRead);

        // Twelve frames need one sample more than twelve blocks; the extra 1024 samples leave room
        // above that.
        for (int block = 0; block * 512 < 12 * scope.getFftSize() + 1024; ++block)
        {
            // The note-on goes into the first block only and no note-off follows, so the note
            // sounds to the end.
            test::processBlock (*p, 512, block == 0 ? test::noteOn (69, 40) : juce::MidiBuffer());

            // One read returns at most maxRead samples, so reading goes on until nothing is left
            // before the next block is processed.
            for (int n; (n = p->readSpectrumSamples (samples.data())) > 0;)
                for (int i = 0; i < n; ++i)
                    scope.pushNextSample (samples[(size_t) i]);
        }

        const auto& levels = scope.getSpectrumLevels();
        const auto peak = loudestPoint (levels);
        EXPECT_NEAR ((float) peak / (OutputScopeDisplay::numPoints - 1), OutputScopeDisplay::frequencyPosition (440.0f), 0.02f)
            << rate;

        // Gives the nearest point on a curve whose last index is 511. The G sharp at 415.3 Hz
        // lands on 224 and the A sharp at 466.2 Hz on 233, with A4 near 229 between them.
        const auto aSemitoneAway = [] (float hz) { return (int) std::lround (OutputScopeDisplay::frequencyPosition (hz) * 511.0f); };

        for (int i = 0; i < OutputScopeDisplay::numPoints; ++i)
        {
            if (i < aSemitoneAway (415.3f) || i > aSemitoneAway (466.2f))
            {
                ASSERT_LT (levels[(size_t) i], levels[(size_t) peak] - fortyDecibels) << "point " << i << " at " << rate;
            }
        }
    }
}

TEST_F (SpectrumDisplay, SilenceDecaysTheCurveAndThePeaks)
{
    // The sine fills the block exactly, so the single silent sample both triggers its frame and
    // becomes the first sample of the next block. Every later block is silent throughout.
    pushSine (fftSize);
    pushSilence (1);   // the frame holding the sine
    const auto sinePoint = (size_t) loudestPoint (scope.getSpectrumLevels());
    const auto curve = scope.getSpectrumLevels()[sinePoint], peak = scope.getPeakLevels()[sinePoint];
    ASSERT_GT (curve, 0.2f);

    for (int frame = 1; frame <= 3; ++frame)
    {
        // One block's length of pushes runs exactly one frame, because the index is at 1 before
        // and after it.
        pushSilence (fftSize);
        // With silence the new level is 0 and only the decay is left: the curve goes 0.26, 0.19,
        // 0.14, 0.10, while the peak falls from 0.94 to just 0.90.
        EXPECT_NEAR (scope.getSpectrumLevels()[sinePoint], curve * std::pow (0.72f, (float) frame), 1e-6f) << frame;
        EXPECT_NEAR (scope.getPeakLevels()[sinePoint], peak * std::pow (0.985f, (float) frame), 1e-6f) << frame;
    }
}

TEST_F (SpectrumDisplay, SwitchingOffClearsAndIgnoresPushes)
{
    pushSine (3 * fftSize + 100);
    ASSERT_FALSE (allZero (scope.getSpectrumLevels()));

    // Three frames have run and 100 samples wait in the fourth block. A call that cleared
    // regardless of the current state would lose them.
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

    // A full block without a frame shows that the index really restarted: any samples kept from
    // before would have brought the frame forward into these pushes.
    pushSine (fftSize);
    EXPECT_TRUE (allZero (scope.getSpectrumLevels())) << "nothing left over from before";
    pushSine (1);
    EXPECT_NEAR (scope.getPeakLevels()[(size_t) loudestPoint (scope.getPeakLevels())], fullScaleSineLevel, 0.002f);
}

TEST_F (SpectrumDisplay, PushingAndAnalysingAllocatesNothing)
{
    if (! test::allocationCountingAvailable)
        GTEST_SKIP() << "allocation counting is off in sanitizer builds";

    // The count covers five whole frames and not just the storing of samples. The second count
    // below takes the path with the spectrum off.
    EXPECT_EQ (test::allocationsDuring ([this] { pushSine (5 * fftSize + 17); }), 0);
    scope.setSpectrumEnabled (false);
    EXPECT_EQ (test::allocationsDuring ([this] { pushSine (100); }), 0);
}

TEST (SpectrumDisplayGeometry, GridPositions)
{
    // Positions follow log10 (hz / 20) / 3, held to 0 below 20 Hz and to 1 above 20 kHz.
    const struct { float hz, position; } cases[] {
        { 20.0f, 0.0f }, { 10.0f, 0.0f }, { 100.0f, std::log10 (5.0f) / 3.0f }, { 1000.0f, std::log10 (50.0f) / 3.0f },
        { 5000.0f, std::log10 (250.0f) / 3.0f }, { 10000.0f, std::log10 (500.0f) / 3.0f }, { 20000.0f, 1.0f },
        { 40000.0f, 1.0f }
    };

    for (const auto& c : cases)
        EXPECT_NEAR (OutputScopeDisplay::frequencyPosition (c.hz), c.position, 1e-6f) << c.hz;

    // The plot keeps 34 pixels free on the left and right and 24 above and below: 400 - 68 = 332
    // and 200 - 48 = 152. Sizes too small for that give a width and height of 0, never negative
    // ones.
    EXPECT_EQ (OutputScopeDisplay::plotArea (400, 200), juce::Rectangle<float> (34.0f, 24.0f, 332.0f, 152.0f));
    EXPECT_EQ (OutputScopeDisplay::plotArea (50, 40), juce::Rectangle<float> (34.0f, 24.0f, 0.0f, 0.0f));
}

// The units, the 0 dB label and the frequency labels keep apart at every size; at a
// roomy size every label shows.
TEST (SpectrumDisplayGeometry, GridLabelsNeverCollide)
{
    // The pointer leads into the caller's labels, so it lasts only as long as they do. The cast on
    // the last return gives both returns the same type, which the lambda's deduced return type
    // requires.
    const auto find = [] (const OutputScopeDisplay::GridLabels& labels, const juce::String& text)
    {
        for (int i = 0; i < labels.count; ++i)
            if (text == labels.labels[(size_t) i].text)
                return &labels.labels[(size_t) i];

        return (const OutputScopeDisplay::GridLabel*) nullptr;
    };

    for (int w = 60; w <= 1000; w += 7)
    {
        for (int h = 40; h <= 600; h += 23)
        {
            const auto labels = OutputScopeDisplay::gridLabels (w, h);

            for (int i = 0; i < labels.count; ++i)
                for (int j = i + 1; j < labels.count; ++j)
                    ASSERT_FALSE (labels.labels[(size_t) i].box.intersects (labels.labels[(size_t) j].box))
                        << labels.labels[(size_t) i].text << " and " << labels.labels[(size_t) j].text << " at " << w << "x" << h;

            // These three have to show even at the smallest size; other labels may be left out
            // where room is short.
            for (const auto* text : { "dB", "0", "Hz" })
                ASSERT_NE (find (labels, text), nullptr) << text << " at " << w << "x" << h;
        }
    }

    const auto roomy = OutputScopeDisplay::gridLabels (600, 400);
    // The levels go in steps of 20 dB, which makes five: 2 + 5 + 6 = 13.
    EXPECT_EQ (roomy.count, 13) << "two units, 0 to -80 dB, six frequencies";

    // The level labels stand at the curve's levels: -40 dB at 60 % of the plot's height.
    const auto plot = OutputScopeDisplay::plotArea (600, 400);
    EXPECT_NEAR (find (roomy, "-40")->box.getCentreY(), plot.getBottom() - 0.6f * plot.getHeight(), 1.0f);
}

TEST_F (SpectrumDisplay, PaintsTheCurveOrSpectrumOff)
{
    constexpr int w = 400, h = 200;
    const auto plot = OutputScopeDisplay::plotArea (w, h);
    // Centred on (200, 100), the centre of the 332 by 152 plot that starts at (34, 24).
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

    // The last block is full but not yet analysed, so 19 frames have run and the curve is within
    // 0.2 % of its final level.
    pushSine (20 * fftSize);
    image = test::paintToImage (scope, w, h);

    const auto sinePoint = loudestPoint (scope.getSpectrumLevels());
    const auto x = juce::roundToInt (plot.getX() + plot.getWidth() * sinePoint / 511.0f);
    // Level 0 lies on the plot's bottom edge and 1 on its top. At about 0.94 the sine reaches up
    // to y = 33, well clear of the text area.
    const auto curveY = juce::roundToInt (plot.getBottom() - scope.getSpectrumLevels()[(size_t) sinePoint] * plot.getHeight());
    EXPECT_GT (image.getPixelAt (x, curveY).getBrightness(), 0.7f) << "the bright curve at the sine's level";

    scope.setSpectrumEnabled (false);
    image = test::paintToImage (scope, w, h);
    EXPECT_GT (countTextPixels (image), 20) << "SPECTRUM OFF";
    EXPECT_LT (image.getPixelAt (x, curveY).getBrightness(), 0.3f) << "no curve";

    // Sizes where the plot vanishes still paint.
    for (const auto& [tw, th] : { std::pair { 1, 1 }, std::pair { 60, 30 } })
        EXPECT_EQ (test::paintToImage (scope, tw, th).getHeight(), th);
}
