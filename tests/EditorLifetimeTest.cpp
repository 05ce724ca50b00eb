// The window opened and closed again and again while the audio callback plays notes and
// host automation and preset loads arrive: nothing leaks (the address sanitizer run) and
// nothing races the audio thread (the thread sanitizer run).

#include "EditorTestHelpers.h"

#include <atomic>
#include <thread>

namespace tavlin::test
{
namespace
{
void openAndCloseWhileNotesPlay (int openings)
{
    ProcessorWithFolder host;
    auto& p = *host.processor;
    p.setRateAndBufferSizeDetails (48000.0, 256);
    p.prepareToPlay (48000.0, 256);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        for (int step = 0; running.load(); ++step)
        {
            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (1, 40 + (step * 5) % 40, (juce::uint8) 100), step % 128);
            midi.addEvent (juce::MidiMessage::noteOff (1, 40 + ((step + 3) * 5) % 40), 200);
            p.processBlock (buffer, midi);
            blocks.fetch_add (1);
        }
    });

    juce::Random random (7);
    auto* cutoff = p.getParameters().getParameter ("cutoff");
    auto* chorus = p.getParameters().getParameter ("chorusEnabled");

    for (int i = 0; i < openings; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
        auto& tavlinEditor = dynamic_cast<TavlinAudioProcessorEditor&> (*editor);
        editor->setSize (664 + random.nextInt (1993), 396 + random.nextInt (1189));

        for (int tick = 0; tick < 3; ++tick)
        {
            cutoff->setValueNotifyingHost (random.nextFloat());
            chorus->setValueNotifyingHost (random.nextBool() ? 1.0f : 0.0f);
            tavlinEditor.timerCallback();
        }

        if (i % 10 == 0)
        {
            p.getPresets().selectFactoryPreset (random.nextInt ((int) p.getPresets().getFactoryPresets().size()));
            tavlinEditor.refreshFromProcessor();
        }

        p.editorBeingDeleted (editor.get());
    }

    running.store (false);
    audio.join();
    EXPECT_GT (blocks.load(), 0);
}
} // namespace

TEST (EditorLifetime, OpensAndCloses100TimesWhileNotesPlay)
{
    openAndCloseWhileNotesPlay (100);
}

// The same under the thread sanitizer, which runs the thread-safety tests only.
TEST (ThreadSafety, EditorOpensAndClosesWhileTheAudioCallbackRuns)
{
    openAndCloseWhileNotesPlay (20);
}

} // namespace tavlin::test
