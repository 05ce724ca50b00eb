/*
 * Checks the output stage on its own and then the values the processor publishes while it plays:
 * spectrum samples, peaks, voice count, last note and envelope stage. The feed tests process
 * blocks and compare what was published with the audio those blocks returned or with values worked
 * out by hand. Reading spectrum samples removes them from the fifo, so the spectrum tests empty it
 * before the part they measure.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavlin;

TEST (EngineFeeds, OutputStageShapesAndScalesTheVoiceSum)
{
    struct Case { float drive; bool softClip; double expected; };

    // The expected curve for an input of 1. A drive factor of 1 gives about 0.807 before the gain.
    const auto shaped = [] (double driveFactor) { return std::tanh (driveFactor * 1.16 * 1.0 * 1.03) * 0.97; };
    // By hand, the second case comes to about 0.525 and the third to about 0.456, so at this input
    // both more drive and the soft clip lower the level.
    const Case cases[] = {
        { 0.0f, false, shaped (1.0) * 0.7 },                                      // about 0.57
        { 5.0f, false, shaped (0.86) * 0.7 },
        { 0.0f, true,  std::tanh (shaped (1.0) * 1.04) * 0.95 * 0.7 },
    };

    for (const auto& c : cases)
    {
        OutputStage stage;
        // Starting the glide at its target keeps the gain at 0.7, so only the shaping is measured.
        stage.smoothedGain = 0.7f;
        EXPECT_NEAR (stage.process (1.0f, c.drive, c.softClip, 0.7f), c.expected, 1.0e-6)
            << "drive " << c.drive << " soft clip " << c.softClip;
    }
}

TEST (EngineFeeds, OutputGainGlidesWithAOneInSixHundredSixtySevenTimeConstant)
{
    OutputStage stage;
    stage.smoothedGain = 0.7f;

    // The input is silence, so the gain has to move with time and not with the signal.
    for (int i = 0; i < 667; ++i)
        stage.process (0.0f, 0.0f, false, 1.0f);

    // Dividing by 0.3, the distance from 0.7 to 1, gives the share of the way covered. After one
    // time constant that is 1 - 1/e, about 0.632, or a gain near 0.89.
    EXPECT_NEAR ((stage.smoothedGain - 0.7f) / 0.3f, 1.0 - std::exp (-1.0), 0.002);
}

// The feed is the output as it leaves, after the effects: the mean of the channels, every
// sample, with no gap between blocks.
TEST (EngineFeeds, SpectrumFeedIsEveryOutputSampleAfterTheEffects)
{
    for (const auto channels : { 1, 2 })
    {
        auto p = test::makePlainProcessor (44100.0, 512, channels);
        test::applySettings (*p, { { Setting::chorusEnabled, 1.0f }, { Setting::delayEnabled, 1.0f },
                                   { Setting::delayMix, 0.6f } });
        std::vector<float> read (SpectrumFifo::maxRead);

        // Anything already waiting would come out ahead of the six blocks and shift the whole
        // comparison.
        while (p->readSpectrumSamples (read.data()) > 0) {}

        std::vector<float> expected;

        // Nothing is read until all blocks are done, so the fifo has to hold all 3072 samples.
        // Only the first block brings the note; the others carry it on, so a gap at a block edge
        // would show.
        for (int block = 0; block < 6; ++block)
        {
            const auto out = test::processBlock (*p, 512, block == 0 ? test::noteOn (60) : juce::MidiBuffer(), channels);

            for (int i = 0; i < 512; ++i)
                expected.push_back (channels == 1 ? out.getSample (0, i) : (out.getSample (0, i) + out.getSample (1, i)) / 2.0f);
        }

        std::vector<float> fed;

        // One read returns at most maxRead samples, so reading goes on until it returns 0.
        for (int n; (n = p->readSpectrumSamples (read.data())) > 0;)
            fed.insert (fed.end(), read.begin(), read.begin() + n);

        ASSERT_EQ (fed.size(), expected.size()) << channels << " channels";

        for (size_t i = 0; i < fed.size(); ++i)
            ASSERT_FLOAT_EQ (fed[i], expected[i]) << "sample " << i << ", " << channels << " channels";
    }
}

TEST (EngineFeeds, FullSpectrumFifoDropsNewSamples)
{
    auto p = test::makePlainProcessor();
    test::processBlock (*p, 512, test::noteOn (60));
    std::vector<float> drain (SpectrumFifo::maxRead);

    while (p->readSpectrumSamples (drain.data()) > 0) {}

    // Renders more than the fifo can hold while nobody reads, so it must run full.
    test::render (*p, SpectrumFifo::capacity + 4096);
    EXPECT_EQ (p->getFeeds().spectrum.numReady(), SpectrumFifo::capacity - 1) << "one slot stays free";

    int total = 0;

    for (int n; (n = p->readSpectrumSamples (drain.data())) > 0;)
    {
        EXPECT_LE (n, SpectrumFifo::maxRead);
        total += n;
    }

    // Everything reported as ready can be read back, in pieces if need be, and nothing beyond it.
    EXPECT_EQ (total, SpectrumFifo::capacity - 1);
}

TEST (EngineFeeds, SpectrumOffReadsNothingAndPushesNothing)
{
    auto p = test::makePlainProcessor();
    std::vector<float> drain (SpectrumFifo::maxRead);

    while (p->readSpectrumSamples (drain.data()) > 0) {}

    p->setSetting (Setting::spectrumEnabled, 0.0f);
    test::processBlock (*p, 512, test::noteOn (60));
    test::render (*p, 4096);
    EXPECT_EQ (p->readSpectrumSamples (drain.data()), 0);
    // A read of 0 could also mean that reading is refused while the setting is off; the empty fifo
    // shows that no samples were stored either.
    EXPECT_EQ (p->getFeeds().spectrum.numReady(), 0);

    p->setSetting (Setting::spectrumEnabled, 1.0f);
    test::render (*p, 512);
    // Exactly the one block rendered since switching on: nothing from the time it was off turns up
    // late.
    EXPECT_EQ (p->readSpectrumSamples (drain.data()), 512);
}

TEST (EngineFeeds, PeaksFollowTheBlockAndSurviveEmptyBlocks)
{
    for (const auto channels : { 1, 2 })
    {
        auto p = test::makePlainProcessor (48000.0, 512, channels);
        test::processBlock (*p, 512, test::noteOn (60), channels);
        // The peaks are compared with this second block, so they must describe the latest block
        // and not the one before.
        const auto block = test::processBlock (*p, 512, {}, channels);
        const auto left = p->getFeeds().outputPeakLeft.load();
        const auto right = p->getFeeds().outputPeakRight.load();

        EXPECT_EQ (left, block.getMagnitude (0, 0, 512)) << channels << " channels";
        // With one channel the index is 0 again, so in mono the right peak repeats the left.
        EXPECT_EQ (right, block.getMagnitude (channels - 1, 0, 512)) << channels << " channels";
        EXPECT_GT (left, 0.1f);

        test::processBlock (*p, 0, {}, channels);
        EXPECT_EQ (p->getFeeds().outputPeakLeft.load(), left) << "a zero-sample block leaves the peaks";
        EXPECT_EQ (p->getFeeds().outputPeakRight.load(), right);
    }
}

TEST (EngineFeeds, NoteAndEnvelopeFeedsFollowTheLastNote)
{
    auto p = test::makePlainProcessor();
    test::applySettings (*p, { { Setting::attack, 0.1f }, { Setting::decay, 0.1f }, { Setting::release, 0.5f } });

    test::processBlock (*p, 512, test::noteOn (69));
    EXPECT_EQ (p->getFeeds().lastNoteNumber.load(), 69);
    EXPECT_FLOAT_EQ (p->getFeeds().lastNoteFrequency.load(), 440.0f);
    EXPECT_EQ (p->getFeeds().envelopeStage.load(), stageAttack);
    // The 0.1 s attack lasts 4800 samples, of which one block has passed: 512 / 4800 is about
    // 0.107.
    EXPECT_NEAR (p->getFeeds().envelopeProgress.load(), 512.0f / 4800.0f, 1.0e-4f);

    test::processBlock (*p, 512, test::noteOn (60));
    EXPECT_EQ (p->getFeeds().lastNoteNumber.load(), 60);
    EXPECT_NEAR (p->getFeeds().lastNoteFrequency.load(), 261.6256f, 1.0e-3f);

    // Attack and decay together take 9600 samples, so 24000 is well into the sustain.
    test::render (*p, 24000);
    EXPECT_EQ (p->getFeeds().envelopeStage.load(), stageSustain);
    EXPECT_EQ (p->getFeeds().activeVoiceCount.load(), 2);

    // Only the newer note is let go. Note 69 is still held, so the release stage shows that the
    // feed follows the last note played.
    test::processBlock (*p, 512, test::noteOff (60));
    EXPECT_EQ (p->getFeeds().envelopeStage.load(), stageRelease);

    // The 0.5 s release takes 24000 samples; after 48000 the last note's envelope has ended, and
    // the stage is idle although note 69 was not released.
    test::render (*p, 48000);
    EXPECT_EQ (p->getFeeds().envelopeStage.load(), stageIdle);
}
