#include "plugin/PluginProcessor.h"

namespace tavlin
{

void PluginProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    TavlinAudioProcessor::prepareToPlay (sampleRate, maximumBlockSize);

    // The LV2 client prepares once, while the host instantiates the plug-in: the host
    // has just started listening and knows only the defaults written in the bundle.
    if (underLv2Client())
        reportAllParameterValues();
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    TavlinAudioProcessor::setStateInformation (data, sizeInBytes);

    // The setters report the floats; switches and lists only when they changed.
    if (underLv2Client())
        reportAllParameterValues();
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

void PluginProcessor::reportAllParameterValues()
{
    // The LV2 client listens to the processor and sends each reported value to the host
    // with its next block.
    for (auto* parameter : AudioProcessor::getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

} // namespace tavlin
