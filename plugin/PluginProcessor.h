#pragma once

#include "engine/TavlinAudioProcessor.h"

#include <atomic>

namespace tavlin
{

/** The processor as the framework's plug-in clients create it. Under the VST3 client it
    is the plain processor. Under the LV2 client it makes up for two things that client
    leaves out:

    - The client tells the host a parameter's value (a patch:Set message) only when the
      plug-in reports a change, and never answers a host's request for the values. So the
      processor reports every value after instantiation and after each state restore.
    - The client ignores the host's deactivate and activate calls, which reset a VST3
      plug-in (hosts flush plug-ins that way before an export). Its only per-block signal
      is the free-wheeling port, which an export switches on; so entering offline
      processing restarts the engine as a fresh prepareToPlay would. */
class PluginProcessor : public TavlinAudioProcessor
{
public:
    PluginProcessor() = default;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void setNonRealtime (bool offline) noexcept override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using TavlinAudioProcessor::processBlock;

private:
    bool underLv2Client() const noexcept { return wrapperType == wrapperType_LV2; }
    void reportAllParameterValues();

    std::atomic<bool> restartRequested { false };
};

} // namespace tavlin
