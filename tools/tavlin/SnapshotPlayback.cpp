#include "SnapshotPlayback.h"

#include "editor/TavlinAudioProcessorEditor.h"

namespace tavlin::cli
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double editorTickSeconds = 0.016;
constexpr double meterTickSeconds = 0.033;
} // namespace

void playBeforeSnapshot (TavlinAudioProcessorEditor& editor, const std::vector<NoteSpec>& heldNotes, double seconds)
{
    auto& processor = editor.getProcessor();
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    auto* meter = dynamic_cast<OutputMeterDisplay*> (editor.findChildWithID ("display.OutputMeterDisplay"));
    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), blockSize);
    juce::MidiBuffer midi;

    for (const auto& n : heldNotes)
        midi.addEvent (juce::MidiMessage::noteOn (1, n.note, (juce::uint8) n.velocity), 0);

    const auto totalSamples = (juce::int64) std::llround (seconds * sampleRate);
    auto nextEditorTick = editorTickSeconds, nextMeterTick = meterTickSeconds;

    for (juce::int64 done = 0; done < totalSamples; done += blockSize)
    {
        processor.processBlock (buffer, midi);
        midi.clear();
        const auto now = (double) (done + blockSize) / sampleRate;

        for (; nextEditorTick <= now; nextEditorTick += editorTickSeconds)
            editor.timerCallback();

        for (; meter != nullptr && nextMeterTick <= now; nextMeterTick += meterTickSeconds)
            meter->updateLevels();
    }
}

} // namespace tavlin::cli
