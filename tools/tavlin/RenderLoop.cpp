/*
 * Drives the processor forward block by block and collects its output in one buffer. Each pass
 * applies the automation that is due, ends the block no later than the next point, hands over the
 * MIDI events before that end and copies the result. For an automatic length, QuietTail then
 * inspects the block and may shorten the loop. Events and points are consumed through indices that
 * only move forward, so both must arrive in time order.
 */
#include "RenderLoop.h"

#include "MidiInput.h"
#include "ProgressBar.h"
#include "plugin/TavlinAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace tavlin::cli
{
namespace
{
// Watches the output after the last event for the quiet stretch that ends a render of
// automatic length.
class QuietTail
{
public:
    QuietTail (int endOfEventsToUse, double sampleRateToUse)
        : endOfEvents (endOfEventsToUse), sampleRate (sampleRateToUse) {}

    /** The render's length when the stretch completes within this block, else nothing. */
    std::optional<int> check (const TavlinAudioProcessor& processor, const juce::AudioBuffer<float>& block,
                              int blockStart)
    {
        // The delay is looked up again for each block, since automation may switch it or change
        // its time during the render. A delay of 0.5 s at 48000 Hz makes the stretch (0.1 + 0.5) *
        // 48000 = 28800 samples.
        const auto delayRuns = processor.getSetting (Setting::delayEnabled) >= 0.5f
                               && processor.getSetting (Setting::delayMix) > 0.001f;
        const auto needed = (int) std::ceil (
            (quietSeconds + (delayRuns ? (double) processor.getSetting (Setting::delayTime) : 0.0)) * sampleRate);

        // Silence before the last event does not count. With that event at 1000 and a block
        // starting at 900, the scan begins at index 100; in later blocks it begins at 0.
        for (int i = juce::jmax (0, endOfEvents - blockStart); i < block.getNumSamples(); ++i)
        {
            auto peak = 0.0f;

            for (int ch = 0; ch < block.getNumChannels(); ++ch)
                peak = juce::jmax (peak, std::abs (block.getSample (ch, i)));

            // One loud sample in any channel starts the count again. The count is a member, so a
            // quiet stretch can span several blocks.
            quietRun = peak < quietLevel ? quietRun + 1 : 0;

            if (quietRun >= needed)
                return blockStart + i + 1;
        }

        return std::nullopt;
    }

private:
    const int endOfEvents;
    const double sampleRate;
    const float quietLevel = juce::Decibels::decibelsToGain (quietLevelDecibels);
    int quietRun = 0;
};
} // namespace

int samplePosition (double seconds, double sampleRate)
{
    // The clamp works on the double because converting a value outside the range of int would be
    // undefined.
    return (int) juce::jlimit (0.0, (double) maxRenderSamples, std::round (seconds * sampleRate));
}

juce::AudioBuffer<float> renderThrough (TavlinAudioProcessor& processor, const juce::MidiMessageSequence& events,
                                        const std::vector<AutomationPoint>& automation, const RenderPlan& plan)
{
    const auto eventPosition = [&] (int index)
    { return samplePosition (events.getEventPointer (index)->message.getTimeStamp(), plan.sampleRate); };
    const auto pointPosition = [&] (size_t index)
    { return samplePosition (automation[index].seconds, plan.sampleRate); };

    const auto endOfEvents = juce::jmax (samplePosition (lastEventSeconds (events), plan.sampleRate),
                                         automation.empty() ? 0 : pointPosition (automation.size() - 1));
    const auto limit = plan.fixedLength.value_or (
        (int) juce::jmin ((juce::int64) maxRenderSamples,
                          endOfEvents + (juce::int64) samplePosition (maxTailSeconds, plan.sampleRate)));
    // Starts at the longest possible length and drops only when the quiet stretch is found.
    auto length = limit;

    // A fixed length is known; an automatic one grows from a guess.
    juce::AudioBuffer<float> result (plan.channels, plan.fixedLength ? limit : juce::jmin (limit, endOfEvents + 1));
    juce::AudioBuffer<float> block (plan.channels, plan.blockSize);
    juce::MidiBuffer midi;
    ProgressBar progress (limit);
    QuietTail tail (endOfEvents, plan.sampleRate);
    int nextEvent = 0;
    size_t nextPoint = 0;

    for (int start = 0; start < length;)
    {
        // Points on the same sample are all applied before the block, so the later one wins for a
        // shared setting. Afterwards the next point lies beyond start, which guarantees a block of
        // at least one sample.
        while (nextPoint < automation.size() && pointPosition (nextPoint) <= start)
            applyAutomation (processor, automation[nextPoint++]);

        auto end = juce::jmin (start + plan.blockSize, length);

        // With blocks of 512 and start at 512, a point at 700 cuts this block to 188 samples; the
        // next pass begins at 700 and applies it.
        if (nextPoint < automation.size())
            end = juce::jmin (end, pointPosition (nextPoint));

        const auto numSamples = end - start;
        const auto firstEvent = nextEvent;
        midi.clear();

        while (nextEvent < events.getNumEvents() && eventPosition (nextEvent) < end)
            ++nextEvent;

        // Note-offs first: the buffer keeps the order of events at one sample position, and a
        // note that starts where another on the same key ends must not be cut off by it.
        for (const auto noteOffs : { true, false })
            for (int i = firstEvent; i < nextEvent; ++i)
                if (const auto& message = events.getEventPointer (i)->message; message.isNoteOff() == noteOffs)
                    midi.addEvent (message, juce::jmax (0, eventPosition (i) - start));

        block.setSize (plan.channels, numSamples, false, false, true);
        processor.processBlock (block, midi);

        // At least doubling the buffer, up to the limit, keeps the number of copies small in a
        // long render. The last argument preserves the audio so far.
        if (end > result.getNumSamples())
            result.setSize (plan.channels, juce::jmin (limit, juce::jmax (end, 2 * result.getNumSamples())), true);

        for (int ch = 0; ch < plan.channels; ++ch)
            result.copyFrom (ch, start, block, ch, 0, numSamples);

        if (! plan.fixedLength)
            if (const auto stop = tail.check (processor, block, start))
                length = *stop;

        start = end;
        progress.update (start);
    }

    // The bar is measured against the limit, which an automatic render may not reach, so it is
    // filled here. The resize then cuts off what the last block rendered past the stop.
    progress.update (limit);
    result.setSize (plan.channels, length, true);
    return result;
}

} // namespace tavlin::cli
