// The share of one processor core the plug-in takes while a chord plays, with its editor
// window open on the desktop or without an editor: an audio thread renders 512-sample
// blocks at 48 kHz in real time, as a host's audio callback would, and the message thread
// runs the window, its timers and its repaints, as in a host. Prints the share taken by
// the whole process, by the audio thread and by everything else (the message thread).
// Linux only (it reads the process's and the thread's processor times); it needs a
// display with a window manager when the window is open.

#include "editor/TavlinAudioProcessorEditor.h"
#include "plugin/TavlinAudioProcessor.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include <sys/resource.h>
#include <time.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

double processSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (const timeval& t) { return (double) t.tv_sec + (double) t.tv_usec * 1.0e-6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

double threadSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}

/** Renders the processor in real time on its own thread, holding a chord. */
class AudioThread
{
public:
    explicit AudioThread (tavlin::TavlinAudioProcessor& p) : processor (p)
    {
        thread = std::thread ([this] { run(); });
    }

    ~AudioThread()
    {
        stop = true;
        thread.join();
    }

    /** Processor time the thread has used since the last call. */
    double takeSeconds() { return usedSeconds.exchange (0.0); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (auto note : { 48, 55, 60, 64, 67 })
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

        const auto period = std::chrono::duration<double> (blockSize / sampleRate);
        auto next = std::chrono::steady_clock::now();

        while (! stop)
        {
            const auto before = threadSeconds();
            processor.processBlock (buffer, midi);
            midi.clear();
            usedSeconds = usedSeconds + (threadSeconds() - before);

            next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
            std::this_thread::sleep_until (next);
        }
    }

    tavlin::TavlinAudioProcessor& processor;
    std::thread thread;
    std::atomic<bool> stop { false };
    std::atomic<double> usedSeconds { 0.0 };
};

struct Options
{
    double seconds = 10.0;
    int width = tavlin::designWidth, height = tavlin::designHeight;
    bool window = true;
};

bool parse (int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const auto hasValue = i + 1 < argc;

        if (arg == "--no-window")
            o.window = false;
        else if (arg == "--seconds" && hasValue)
            o.seconds = juce::jlimit (1.0, 600.0, juce::String (argv[++i]).getDoubleValue());
        else if (arg == "--size" && hasValue)
        {
            const juce::String size (argv[++i]);
            o.width = juce::jlimit (1, 8192, size.upToFirstOccurrenceOf ("x", false, true).getIntValue());
            o.height = juce::jlimit (1, 8192, size.fromFirstOccurrenceOf ("x", false, true).getIntValue());
        }
        else
            return false;
    }

    return true;
}
} // namespace

int main (int argc, char** argv)
{
    Options o;

    if (! parse (argc, argv, o))
    {
        std::cerr << "usage: tavlin_window_load [--seconds S] [--size WxH] [--no-window]" << std::endl;
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI framework;
    tavlin::TavlinAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    std::unique_ptr<juce::AudioProcessorEditor> editor;

    if (o.window)
    {
        editor.reset (processor.createEditorIfNeeded());
        editor->setSize (o.width, o.height);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowAppearsOnTaskbar);
        editor->setVisible (true);
    }

    AudioThread audio (processor);
    auto* messages = juce::MessageManager::getInstance();

    // The window maps and draws itself whole, and the sound settles.
    messages->runDispatchLoopUntil (2000);

    audio.takeSeconds();
    const auto startProcess = processSeconds();
    const auto startWall = juce::Time::getMillisecondCounterHiRes();
    messages->runDispatchLoopUntil ((int) (o.seconds * 1000.0));
    const auto wall = (juce::Time::getMillisecondCounterHiRes() - startWall) / 1000.0;
    const auto process = processSeconds() - startProcess;
    const auto audioSeconds = audio.takeSeconds();

    if (editor != nullptr)
    {
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    const auto share = [wall] (double seconds) { return juce::String (100.0 * seconds / wall, 1) + " %"; };
    std::cout << (o.window ? "window open " + juce::String (o.width) + "x" + juce::String (o.height) : juce::String ("no window"))
              << ", " << juce::String (wall, 1) << " s: process " << share (process) << ", audio thread "
              << share (audioSeconds) << ", the rest " << share (process - audioSeconds) << " of one core" << std::endl;
    return 0;
}
