/*
 * Drives the processor and the editor's timer callback from one sample count instead of a clock,
 * so playback does not wait for real time. The processor is prepared first, then blocks and ticks
 * alternate.
 */
#include "SnapshotPlayback.h"

#include "editor/TavlinAudioProcessorEditor.h"
#include "plugin/TavlinAudioProcessor.h"

namespace tavlin::cli
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double editorTickSeconds = 0.016;
} // namespace

void playBeforeSnapshot (TavlinAudioProcessor& processor, TavlinAudioProcessorEditor& editor,
                         const std::vector<NoteSpec>& heldNotes, double seconds)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), blockSize);
    juce::MidiBuffer midi;

    for (const auto& n : heldNotes)
        midi.addEvent (juce::MidiMessage::noteOn (1, n.note, (juce::uint8) n.velocity), 0);

    const auto totalSamples = (juce::int64) std::llround (seconds * sampleRate);
    auto nextEditorTick = editorTickSeconds;

    // Whole blocks only: 1 second is 48000 samples and takes 94 blocks, slightly more than asked.
    for (juce::int64 done = 0; done < totalSamples; done += blockSize)
    {
        processor.processBlock (buffer, midi);
        // The note-ons belong to the first block only; left in place they would strike again in
        // every block. No note-off follows, so the notes stay held.
        midi.clear();
        const auto now = (double) (done + blockSize) / sampleRate;

        // A block lasts about 10.7 ms and a tick 16 ms, so the first block fires none and the
        // second, ending at 21.3 ms, fires one.
        for (; nextEditorTick <= now; nextEditorTick += editorTickSeconds)
            editor.timerCallback();
    }
}

} // namespace tavlin::cli
