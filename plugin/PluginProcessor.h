#pragma once

#include "plugin/TavlinAudioProcessor.h"

#include <atomic>

namespace tavlin
{

/** The processor as the framework's plug-in clients create it. Under the VST3 client it
    is the plain processor. Under the LV2 client it makes up for the client ignoring the
    host's deactivate and activate calls, which reset a VST3 plug-in (hosts flush plug-ins
    that way before an export): the client's only per-block signal is the free-wheeling
    port, which an export switches on, so entering offline processing restarts the engine
    as a fresh prepareToPlay would. */
class PluginProcessor : public TavlinAudioProcessor
{
public:
    PluginProcessor();
    ~PluginProcessor() override;

    void setNonRealtime (bool offline) noexcept override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using TavlinAudioProcessor::processBlock;

    /** The processor created last on the calling thread, once: the LV2 entry layer finds
        the processor the framework's client has just made for an instance this way. */
    static PluginProcessor* takeCreatedOnThisThread() noexcept;

private:
    bool underLv2Client() const noexcept { return wrapperType == wrapperType_LV2; }

    std::atomic<bool> restartRequested { false };
};

} // namespace tavlin
