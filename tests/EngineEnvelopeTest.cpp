#include "TestHelpers.h"

#include <gtest/gtest.h>

using namespace tavlin;

namespace
{
constexpr double fs = 48000.0;
constexpr int blockSize = 64;

const Voice& firstVoice (const TavlinAudioProcessor& p) { return p.getEngine().getVoices().voices[0]; }

/** Samples until the envelope ends, stepping a copy of it. */
int samplesToEnd (juce::ADSR envelope)
{
    int n = 0;

    while (envelope.isActive() && n < 10 * (int) fs)
    {
        envelope.getNextSample();
        ++n;
    }

    return n;
}
} // namespace

// A released note keeps the slope its note-off gave it while envelope settings change
// (by a setter or by automation); only a new release time gives it a new slope, from
// its current level: level / (release × sample rate), so the tail then lasts the new
// release time.
TEST (EngineEnvelope, ReleasingNoteKeepsItsSlopeUntilTheReleaseTimeChanges)
{
    struct Case
    {
        const char* what;
        float attack, decay, sustain;
        int heldSamples;        // from note-on to note-off
        Setting changed;
        float value;
        bool byAutomation;
    };

    constexpr float release = 0.5f;

    const Case cases[] = {
        { "attack, sustain 0, released in the decay", 0.003f, 2.0f, 0.0f, 9600, Setting::attack, 0.5f, false },
        { "decay by automation, sustain 1, released at 0.2", 2.0f, 0.1f, 1.0f, 19200, Setting::decay, 1.0f, true },
        { "sustain", 0.003f, 0.1f, 0.8f, 9600, Setting::sustain, 0.1f, false },
        { "longer release", 0.003f, 0.1f, 0.5f, 9600, Setting::release, 2.0f, false },
        { "shorter release by automation, sustain 0", 0.003f, 2.0f, 0.0f, 9600, Setting::release, 0.1f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto p = test::makePlainProcessor (fs, blockSize);
        test::applySettings (*p, { { Setting::attack, c.attack }, { Setting::decay, c.decay },
                                   { Setting::sustain, c.sustain }, { Setting::release, release } });
        test::processBlock (*p, blockSize, test::noteOn (60));
        test::render (*p, c.heldSamples - blockSize, blockSize);
        test::processBlock (*p, blockSize, test::noteOff (60));
        test::render (*p, 4800 - blockSize, blockSize);   // 0.1 s into the release

        if (c.byAutomation)
            test::setHostParameter (*p, infoFor (c.changed).id, c.value);
        else
            p->setSetting (c.changed, c.value);

        test::processBlock (*p, blockSize);

        const auto expected = c.changed == Setting::release ? c.value * fs - blockSize
                                                            : release * fs - 4800 - blockSize;
        // The envelope steps its level down by a float rate: the sum drifts by a fraction
        // of a percent.
        EXPECT_NEAR (samplesToEnd (firstVoice (*p).ampEnvelope), expected, 0.005 * expected);
        EXPECT_NEAR (samplesToEnd (firstVoice (*p).filterEnvelope), expected, 0.005 * expected);
    }
}

TEST (EngineEnvelope, AutomationEveryBlockLeavesTheReleaseWhole)
{
    auto p = test::makePlainProcessor (fs, blockSize);
    test::applySettings (*p, { { Setting::sustain, 0.0f }, { Setting::decay, 2.0f }, { Setting::release, 0.5f } });
    test::processBlock (*p, blockSize, test::noteOn (60));
    test::render (*p, 9600, blockSize);
    test::processBlock (*p, blockSize, test::noteOff (60));

    int samples = blockSize;

    for (int block = 0; firstVoice (*p).ampEnvelope.isActive(); ++block, samples += blockSize)
    {
        test::setHostParameter (*p, "attack", block % 2 == 0 ? 0.2f : 0.1f);
        test::processBlock (*p, blockSize);
    }

    EXPECT_NEAR (samples, 0.5 * fs, blockSize);
}

// Changes of attack, decay and sustain still reach a held note at once.
TEST (EngineEnvelope, HeldNoteFollowsTheSustainLevel)
{
    auto p = test::makePlainProcessor (fs, blockSize);
    test::processBlock (*p, blockSize, test::noteOn (60));
    test::render (*p, 9600, blockSize);
    p->setSetting (Setting::sustain, 0.3f);
    test::processBlock (*p, blockSize);

    auto envelope = firstVoice (*p).ampEnvelope;
    EXPECT_FLOAT_EQ (envelope.getNextSample(), 0.3f);
}
