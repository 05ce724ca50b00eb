/*
 * Host values move from the port buffers to the processor's parameters here, and only when they
 * count as changed. connect stores one buffer pointer per parameter, and apply compares each
 * buffer with the value it recorded in an earlier block. valuesSeen writes those records as text;
 * restored reads such text back and makes the next apply compare with it instead.
 */
#include "plugin/lv2/Lv2ParameterPorts.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace tavlin
{

Lv2ParameterPorts::Lv2ParameterPorts (juce::AudioProcessor& processor)
    : firstIndex (firstIndexFor (processor))
{
    // A parameter of another type leaves a null entry, so port offsets still match the processor's
    // order.
    for (auto* parameter : processor.getParameters())
        parameters.push_back (dynamic_cast<juce::RangedAudioParameter*> (parameter));

    buffers.resize (parameters.size(), nullptr);
    lastValues = std::make_unique<std::atomic<float>[]> (parameters.size());
    valuesAtSave.resize (parameters.size(), std::numeric_limits<float>::quiet_NaN());
}

uint32_t Lv2ParameterPorts::firstIndexFor (const juce::AudioProcessor& processor)
{
    // With two inputs and two outputs the first parameter port is 2 + 2 + 5 = 9.
    constexpr int frameworkPortsAfterAudio = 5;
    return (uint32_t) (processor.getTotalNumInputChannels() + processor.getTotalNumOutputChannels()
                       + frameworkPortsAfterAudio);
}

juce::String Lv2ParameterPorts::exactText (float value)
{
    // The shortest text that reads back as the same float, whatever the host's locale.
    char text[32];
    const auto written = std::to_chars (std::begin (text), std::end (text), value);
    return juce::String (text, (size_t) (written.ptr - text));
}

bool Lv2ParameterPorts::connect (uint32_t port, void* data) noexcept
{
    if (port < firstIndex || port - firstIndex >= buffers.size())
        return false;

    buffers[port - firstIndex] = static_cast<const float*> (data);
    return true;
}

juce::String Lv2ParameterPorts::valuesSeen() const
{
    juce::StringArray values;

    for (size_t i = 0; i < parameters.size(); ++i)
        values.add (exactText (lastValues[i].load()));

    return values.joinIntoString (" ");
}

void Lv2ParameterPorts::restored (const juce::String& valuesSeenAtSave)
{
    const auto values = juce::StringArray::fromTokens (valuesSeenAtSave, " ", {});
    std::vector<float> read;

    for (const auto& text : values)
    {
        const auto utf8 = text.toStdString();
        float value = 0.0f;

        if (std::from_chars (utf8.data(), utf8.data() + utf8.size(), value).ec == std::errc())
            read.push_back (value);
    }

    // A dropped or extra value could shift the rest onto the wrong parameters, so a different
    // count discards them all.
    const auto known = read.size() == valuesAtSave.size();

    for (size_t i = 0; i < valuesAtSave.size(); ++i)
        valuesAtSave[i] = known ? read[i] : std::numeric_limits<float>::quiet_NaN();

    resyncRequested.store (true);
}

void Lv2ParameterPorts::apply() noexcept
{
    // The exchange clears the flag, so one block alone compares with valuesAtSave.
    const auto restoring = resyncRequested.exchange (false);

    for (size_t i = 0; i < buffers.size(); ++i)
    {
        if (buffers[i] == nullptr || parameters[i] == nullptr)
            continue;

        const auto value = *buffers[i];

        // NaN differs from everything, itself included, and would count as a change in every
        // block.
        if (! std::isfinite (value))
            continue;

        // After a restore with 0.5 saved, a port at 0.5 is left alone and one at 0.7 is passed on.
        const auto changed = restoring ? ! (std::isnan (valuesAtSave[i]) || value == valuesAtSave[i])
                                       : value != lastValues[i].load (std::memory_order_relaxed);
        // Recorded even when not passed on, so the next block has the right value to compare with.
        lastValues[i].store (value, std::memory_order_relaxed);

        if (! changed)
            continue;

        // The same call the framework's client makes for a host's patch:Set message.
        const auto normalised = parameters[i]->convertTo0to1 (value);

        if (normalised != parameters[i]->getValue())
            parameters[i]->setValueNotifyingHost (normalised);
    }
}

} // namespace tavlin
