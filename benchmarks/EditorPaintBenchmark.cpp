// The cost of the open editor with the software renderer: one frame drawn whole (as
// when the window opens or is resized), one frame of the running window (the timer's
// tick and the repaint of what it asks for, as a window repaints it), and opening and
// closing the editor. A chord plays, both LFOs swing the modulated knobs, and every
// switch that can be lit at once is lit, so the displays, the knobs' markers, the halos
// and the LEDs all have something to draw.

#include "editor/TavlinAudioProcessorEditor.h"
#include "plugin/TavlinAudioProcessor.h"
#include "tests/RepaintRecorder.h"

#include <benchmark/benchmark.h>

namespace
{
using tavlin::Setting;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double tickSeconds = 0.016, meterSeconds = 0.033;

// Every switch on; the state-variable 24 dB low-pass lights "LP", "SVF" and "24 dB".
const std::pair<Setting, float> allSwitchesLit[] = {
    { Setting::harmonyEnabled, 1.0f }, { Setting::softClipEnabled, 1.0f }, { Setting::lfoTarget, 15.0f },
    { Setting::lfo2Target, 15.0f }, { Setting::driftEnabled, 1.0f }, { Setting::pwmEnabled, 1.0f },
    { Setting::monoMode, 1.0f }, { Setting::monoRetriggerMode, 1.0f }, { Setting::unisonRandomPhaseEnabled, 1.0f },
    { Setting::chorusEnabled, 1.0f }, { Setting::delayEnabled, 1.0f }, { Setting::reverbEnabled, 1.0f },
    { Setting::filterBypass, 1.0f }, { Setting::filterModel, 0.0f }, { Setting::filterMode, 0.0f },
    { Setting::filterSlope, 1.0f }, { Setting::spectrumEnabled, 1.0f },
    { Setting::cutoff, 1000.0f }, { Setting::lfoDepth, 0.5f }, { Setting::lfo2Depth, 0.5f },
};

/** An open editor of the given size over a processor playing a chord, advanced one timer
    tick at a time: the audio of that tick is rendered, then the editor's tick runs (and
    the meter's 33 ms update when one is due), as in the running plug-in. The regions
    the editor asks to repaint are collected as a window would collect them. */
class PlayingEditor
{
public:
    PlayingEditor (int width, int height, float displayScale, std::initializer_list<int> chord = { 48, 55, 60, 64, 67 })
    {
        for (const auto& [s, v] : allSwitchesLit)
            processor.setSetting (s, v);

        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        editor.reset (dynamic_cast<tavlin::TavlinAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        editor->setSize (width, height);
        meter = dynamic_cast<tavlin::OutputMeterDisplay*> (editor->findChildWithID ("display.OutputMeterDisplay"));
        editor->setVisible (true);
        editor->setCachedComponentImage (recorder = new tavlin::test::RepaintRecorder (*editor));
        recorder->setDisplayScale (displayScale);
        frame = juce::Image (juce::Image::ARGB, juce::roundToInt ((float) width * displayScale),
                             juce::roundToInt ((float) height * displayScale), true, juce::SoftwareImageType());

        for (auto note : chord)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

        // Past the attack, with a spectrum frame and the meter's ballistics under way.
        for (int i = 0; i < 60; ++i)
        {
            render();
            tick();
        }
    }

    ~PlayingEditor()
    {
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    /** The audio the next tick would have seen. */
    void render()
    {
        for (; renderedSeconds < elapsedSeconds + tickSeconds; renderedSeconds += blockSize / sampleRate)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
        }
    }

    /** The editor's tick, and the meter's update when one is due. */
    void tick()
    {
        elapsedSeconds += tickSeconds;
        editor->timerCallback();

        for (; meter != nullptr && nextMeterSeconds <= elapsedSeconds; nextMeterSeconds += meterSeconds)
        {
            meter->updateLevels();
            meter->repaint();
        }
    }

    tavlin::test::RepaintRecorder& repaints() { return *recorder; }
    juce::Image frame; // the window's physical pixels

private:
    tavlin::TavlinAudioProcessor processor;
    std::unique_ptr<tavlin::TavlinAudioProcessorEditor> editor;
    tavlin::OutputMeterDisplay* meter = nullptr;
    tavlin::test::RepaintRecorder* recorder = nullptr; // owned by the editor
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    double elapsedSeconds = 0.0, renderedSeconds = 0.0, nextMeterSeconds = meterSeconds;
};

PlayingEditor playingEditorFor (const benchmark::State& state)
{
    return { (int) state.range (0), (int) state.range (1), (float) state.range (2) };
}

// The whole window drawn after a tick.
void fullFrame (benchmark::State& state)
{
    auto playing = playingEditorFor (state);
    auto& frame = playing.frame;
    playing.repaints().paintOpeningFrame (frame);

    for (auto _ : state)
    {
        state.PauseTiming();
        playing.render();
        playing.tick();
        state.ResumeTiming();

        playing.repaints().paintWhole (frame);
    }
}

// One frame of the running window: the tick, then the repaint of the regions it asked
// for, drawn over the previous frame as a window draws them.
void runTickFrames (benchmark::State& state, PlayingEditor& playing)
{
    auto& frame = playing.frame;
    playing.repaints().paintOpeningFrame (frame);

    juce::int64 pixels = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        playing.render();
        state.ResumeTiming();

        playing.tick();
        pixels += playing.repaints().paintAskedRegions (frame);
    }

    state.counters["repainted_pixels"] = benchmark::Counter ((double) pixels, benchmark::Counter::kAvgIterations);
}

void tickFrame (benchmark::State& state)
{
    auto playing = playingEditorFor (state);
    runTickFrames (state, playing);
}

// The same with nothing playing: what an open window costs while the user does not play.
void silentTickFrame (benchmark::State& state)
{
    PlayingEditor playing ((int) state.range (0), (int) state.range (1), (float) state.range (2), {});
    runTickFrames (state, playing);
}

// Window width and height in window pixels, then the display scale: the design size, twice
// the design size, the design size on a display of scale 2 (the same physical pixels), and
// a size between.
void windowSizes (benchmark::internal::Benchmark* b)
{
    b->Args ({ 1328, 792, 1 })->Args ({ 2656, 1584, 1 })->Args ({ 1328, 792, 2 })->Args ({ 1100, 656, 1 });
}

void openAndClose (benchmark::State& state)
{
    tavlin::TavlinAudioProcessor processor;

    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        benchmark::DoNotOptimize (editor.get());
        processor.editorBeingDeleted (editor.get());
    }
}
} // namespace

BENCHMARK (fullFrame)->Apply (windowSizes)->Unit (benchmark::kMillisecond);
BENCHMARK (tickFrame)->Apply (windowSizes)->Unit (benchmark::kMillisecond);
BENCHMARK (silentTickFrame)->Apply (windowSizes)->Unit (benchmark::kMillisecond);
BENCHMARK (openAndClose)->Unit (benchmark::kMillisecond);
