#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavlin
{

/** The plug-in's host parameters as LV2 control input ports, one per parameter in the
    processor's order, numbered after the framework's own ports. A host keeps, saves and
    automates the values of control ports itself; the framework's LV2 client knows only
    patch properties, whose values some hosts never read back from the plug-in.

    A port value the host changes reaches the processor's parameter at the start of the
    next block. The values the ports hold when the first block runs are taken as they are:
    the host starts from the description's defaults, the values the processor holds. After
    a state restore, a port that holds the value it had when the state was saved is taken
    as it is (the restored state is as new: a change made in the plug-in's own window, say,
    that the host's port never saw), and one that differs is passed on (the host changed it
    after the plug-in last ran). */
class Lv2ParameterPorts
{
public:
    explicit Lv2ParameterPorts (juce::AudioProcessor&);

    /** The index of the first parameter port: the framework numbers its audio ports first,
        then its five others (events in and out, latency, free-wheeling, enabled). */
    static uint32_t firstIndexFor (const juce::AudioProcessor&);

    /** A port value as text that reads back as the same float (C number syntax). */
    static juce::String exactText (float value);

    /** Keeps the host's buffer when the port is a parameter port; false otherwise. */
    bool connect (uint32_t port, void* data) noexcept;

    /** The port values of the last block, as text to save with the plug-in's state. */
    juce::String valuesSeen() const;

    /** After a state restore, with the text valuesSeen gave when the state was saved (empty
        or unreadable: every port is taken as it is). Not while a block runs. */
    void restored (const juce::String& valuesSeenAtSave);

    /** On the audio thread, before the block: passes on the values the host changed. */
    void apply() noexcept;

private:
    std::vector<juce::RangedAudioParameter*> parameters;
    std::vector<const float*> buffers;
    std::unique_ptr<std::atomic<float>[]> lastValues;
    std::vector<float> valuesAtSave;   // NaN where not known
    uint32_t firstIndex;
    std::atomic<bool> resyncRequested { true };
};

} // namespace tavlin
