#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace tavlin
{

/** The plug-in's host parameters as LV2 control input ports, one per parameter in the
    processor's order, numbered after the framework's own ports. A host keeps, saves and
    automates the values of control ports itself; the framework's LV2 client knows only
    patch properties, whose values some hosts never read back from the plug-in.

    A port value the host changes reaches the processor's parameter at the start of the
    next block. The values the ports hold when the first block runs, and after each state
    restore, are taken as they are: the processor's own values (its first preset, or the
    restored state) stand, and the host saw the same values in the description's defaults
    or saved them with the state. */
class Lv2ParameterPorts
{
public:
    explicit Lv2ParameterPorts (juce::AudioProcessor&);

    /** The index of the first parameter port: the framework numbers its audio ports first,
        then its five others (events in and out, latency, free-wheeling, enabled). */
    static uint32_t firstIndexFor (const juce::AudioProcessor&);

    /** Keeps the host's buffer when the port is a parameter port; false otherwise. */
    bool connect (uint32_t port, void* data) noexcept;

    /** The next block takes the ports' values as they are. */
    void resynchronise() noexcept { resyncRequested.store (true); }

    /** On the audio thread, before the block: passes on the values the host changed. */
    void apply() noexcept;

private:
    std::vector<juce::RangedAudioParameter*> parameters;
    std::vector<const float*> buffers;
    std::vector<float> lastValues;
    uint32_t firstIndex;
    std::atomic<bool> resyncRequested { true };
};

} // namespace tavlin
