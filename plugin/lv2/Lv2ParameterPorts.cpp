#include "plugin/lv2/Lv2ParameterPorts.h"

#include <cmath>

namespace tavlin
{

Lv2ParameterPorts::Lv2ParameterPorts (juce::AudioProcessor& processor)
    : firstIndex (firstIndexFor (processor))
{
    for (auto* parameter : processor.getParameters())
        parameters.push_back (dynamic_cast<juce::RangedAudioParameter*> (parameter));

    buffers.resize (parameters.size(), nullptr);
    lastValues.resize (parameters.size(), 0.0f);
}

uint32_t Lv2ParameterPorts::firstIndexFor (const juce::AudioProcessor& processor)
{
    constexpr int frameworkPortsAfterAudio = 5;
    return (uint32_t) (processor.getTotalNumInputChannels() + processor.getTotalNumOutputChannels()
                       + frameworkPortsAfterAudio);
}

bool Lv2ParameterPorts::connect (uint32_t port, void* data) noexcept
{
    if (port < firstIndex || port - firstIndex >= buffers.size())
        return false;

    buffers[port - firstIndex] = static_cast<const float*> (data);
    return true;
}

void Lv2ParameterPorts::apply() noexcept
{
    const auto takeAsTheyAre = resyncRequested.exchange (false);

    for (size_t i = 0; i < buffers.size(); ++i)
    {
        if (buffers[i] == nullptr || parameters[i] == nullptr)
            continue;

        const auto value = *buffers[i];

        if (! std::isfinite (value) || value == lastValues[i])
            continue;

        lastValues[i] = value;

        if (takeAsTheyAre)
            continue;

        // The same call the framework's client makes for a host's patch:Set message.
        const auto normalised = parameters[i]->convertTo0to1 (value);

        if (normalised != parameters[i]->getValue())
            parameters[i]->setValueNotifyingHost (normalised);
    }
}

} // namespace tavlin
