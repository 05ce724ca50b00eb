/*
 * Checks the plugin as a host sees it: a fresh processor answers for its identity and buses, then
 * one note is played through its whole life. The note test is a fixed sequence, as each step
 * relies on the voice state left by the one before.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

using namespace tavlin;

TEST (PluginShell, IdentityAndBusLayouts)
{
    TavlinAudioProcessor p;
    EXPECT_EQ (p.getName(), "TavlinV2");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getProgramName (0), "Init");
    EXPECT_EQ (p.getTotalNumInputChannels(), 0);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");

    for (const auto& [set, accepted] : { std::pair { juce::AudioChannelSet::mono(), true },
                                         std::pair { juce::AudioChannelSet::stereo(), true },
                                         std::pair { juce::AudioChannelSet::createLCR(), false },
                                         std::pair { juce::AudioChannelSet::quadraphonic(), false } })
    {
        juce::AudioProcessor::BusesLayout layout;
        // The layout gets no input bus because the bus counts must match too, so an added input
        // would be refused whatever the channel set.
        layout.outputBuses.add (set);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), accepted) << set.getDescription();
    }
}

TEST (PluginShell, NoteSoundsAndStops)
{
    auto p = test::makeProcessor();
    test::processBlock (*p, 512, test::noteOn (60));
    const auto held = test::render (*p, 48000);
    const auto peak = *std::max_element (held.begin(), held.end());
    EXPECT_GT (peak, 0.1f);

    test::processBlock (*p, 512, test::noteOff (60));
    // A released voice may still be fading, so 96000 samples are rendered before the count is
    // read.
    test::render (*p, 48000 * 2);
    EXPECT_EQ (p->getFeeds().activeVoiceCount.load(), 0);
}
