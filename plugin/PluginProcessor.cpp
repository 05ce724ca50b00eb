#include "plugin/PluginProcessor.h"

#include <utility>

namespace tavlin
{
namespace
{
thread_local PluginProcessor* createdOnThisThread = nullptr;
} // namespace

PluginProcessor::PluginProcessor()
{
    createdOnThisThread = this;
}

PluginProcessor::~PluginProcessor()
{
    if (createdOnThisThread == this)
        createdOnThisThread = nullptr;
}

PluginProcessor* PluginProcessor::takeCreatedOnThisThread() noexcept
{
    return std::exchange (createdOnThisThread, nullptr);
}

void PluginProcessor::setNonRealtime (bool offline) noexcept
{
    if (underLv2Client() && offline && ! isNonRealtime())
        restartRequested.store (true);

    TavlinAudioProcessor::setNonRealtime (offline);
}

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Only ever on the first block of offline processing, where there is no deadline to
    // keep: preparing allocates the effects' memory anew.
    if (restartRequested.exchange (false))
        TavlinAudioProcessor::prepareToPlay (getSampleRate(), getBlockSize());

    TavlinAudioProcessor::processBlock (buffer, midi);
}

} // namespace tavlin
