#include "RenderCommand.h"

#include "MidiInput.h"
#include "ProgressBar.h"
#include "SoundOptions.h"
#include "WavOutput.h"
#include "engine/TavlinAudioProcessor.h"

#include <iostream>

namespace tavlin::cli
{

const char* const renderUsage =
    "tavlin render [--preset NAME|INDEX] [--state FILE] [--set ID=VALUE]...\n"
    "              (--midi FILE.mid | --note NOTE[:VELOCITY[:START_SECONDS[:LENGTH_SECONDS]]]...)\n"
    "              [--seconds S] [--sample-rate HZ] [--block-size N] [--channels 1|2] -o OUT.wav\n"
    "  Renders through the plug-in's processor into a 32-bit float WAV file.\n"
    "  --note ...       a note: number 0..127, velocity 0..127 (default 100), start in seconds (default 0),\n"
    "                   length in seconds (default 1); repeat for chords and phrases; where one note ends\n"
    "                   as another starts, the note-off comes first (also for MIDI files)\n"
    "  --midi FILE      a standard MIDI file instead of --note (all tracks, all channels)\n"
    "  --seconds S      length of the output (default: end of the last note + 2 s)\n"
    "  --sample-rate HZ default 48000;  --block-size N default 512;  --channels 1|2 default 2\n";

namespace
{
struct RenderOptions
{
    SoundOptions sound;
    std::vector<NoteSpec> notes;
    juce::File midiFile;
    std::optional<double> seconds;
    double sampleRate = 48000.0;
    int blockSize = 512;
    int channels = 2;
    juce::File output;
};

bool parseRenderOptions (ArgumentReader& args, RenderOptions& o, juce::String& error)
{
    while (! args.atEnd())
    {
        const auto option = args.next();
        bool handled = false;

        if (! o.sound.parse (option, args, handled, error))
            return false;

        if (handled)
            continue;

        const juce::StringArray renderOptions { "--note", "--midi", "--seconds", "--sample-rate",
                                                "--block-size", "--channels", "-o" };

        if (renderOptions.contains (option))
        {
            const auto value = args.valueFor (option, error);

            if (! value)
                return false;

            if (option == "--note")
            {
                const auto note = parseNoteSpec (*value, error);

                if (! note)
                    return false;

                o.notes.push_back (*note);
            }
            else if (option == "--midi")
            {
                o.midiFile = juce::File::getCurrentWorkingDirectory().getChildFile (*value);
            }
            else if (option == "--seconds")
            {
                o.seconds = parseNumber (*value);

                if (! o.seconds || *o.seconds <= 0.0)
                {
                    error = "--seconds needs a positive number, not '" + *value + "'";
                    return false;
                }
            }
            else if (option == "--sample-rate")
            {
                const auto rate = parseNumber (*value);

                if (! rate || *rate <= 0.0 || *rate > 1.0e6)
                {
                    error = "--sample-rate needs a positive number of Hz up to 1000000, not '" + *value + "'";
                    return false;
                }

                o.sampleRate = *rate;
            }
            else if (option == "--block-size")
            {
                const auto size = parseInteger (*value);

                if (! size || *size <= 0 || *size > 1 << 20)
                {
                    error = "--block-size needs a positive whole number up to 1048576, not '" + *value + "'";
                    return false;
                }

                o.blockSize = (int) *size;
            }
            else if (option == "--channels")
            {
                const auto count = parseInteger (*value);

                if (! count || (*count != 1 && *count != 2))
                {
                    error = "--channels takes 1 or 2, not '" + *value + "'";
                    return false;
                }

                o.channels = (int) *count;
            }
            else
            {
                o.output = juce::File::getCurrentWorkingDirectory().getChildFile (*value);
            }

            continue;
        }

        auto known = soundOptionNames();
        known.addArray (renderOptions);
        error = unknownOptionError ("render", option, known);
        return false;
    }

    const auto hasMidi = o.midiFile != juce::File();

    if (o.output == juce::File())
        error = "render needs an output file: -o OUT.wav";
    else if (o.notes.empty() && ! hasMidi)
        error = "render needs something to play: one or more --note NOTE[:VELOCITY[:START[:LENGTH]]], or --midi FILE.mid";
    else if (! o.notes.empty() && hasMidi)
        error = "render plays either --note or --midi, not both";

    return error.isEmpty();
}

void prepareProcessor (TavlinAudioProcessor& processor, const RenderOptions& o)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (o.channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    processor.setBusesLayout (layout);
    processor.setRateAndBufferSizeDetails (o.sampleRate, o.blockSize);
    processor.prepareToPlay (o.sampleRate, o.blockSize);
}

juce::AudioBuffer<float> render (TavlinAudioProcessor& processor, const juce::MidiMessageSequence& events,
                                 const RenderOptions& o, int totalSamples)
{
    const auto positionOf = [&o] (const juce::MidiMessageSequence& sequence, int index)
    { return juce::roundToInt (sequence.getEventPointer (index)->message.getTimeStamp() * o.sampleRate); };

    juce::AudioBuffer<float> result (o.channels, totalSamples);
    juce::AudioBuffer<float> block (o.channels, o.blockSize);
    juce::MidiBuffer midi;
    ProgressBar progress (totalSamples);
    int nextEvent = 0;

    for (int start = 0; start < totalSamples; start += o.blockSize)
    {
        const auto length = juce::jmin (o.blockSize, totalSamples - start);
        midi.clear();

        const auto firstEvent = nextEvent;

        while (nextEvent < events.getNumEvents() && positionOf (events, nextEvent) < start + length)
            ++nextEvent;

        // Note-offs first: the buffer keeps the order of events at one sample position, and a
        // note that starts where another on the same key ends must not be cut off by it.
        for (const auto noteOffs : { true, false })
            for (int i = firstEvent; i < nextEvent; ++i)
                if (const auto& message = events.getEventPointer (i)->message; message.isNoteOff() == noteOffs)
                    midi.addEvent (message, juce::jmax (0, positionOf (events, i) - start));

        block.setSize (o.channels, length, false, false, true);
        processor.processBlock (block, midi);

        for (int ch = 0; ch < o.channels; ++ch)
            result.copyFrom (ch, start, block, ch, 0, length);

        progress.update (start + length);
    }

    return result;
}

void printSummary (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    float peak = 0.0f;
    double sumOfSquares = 0.0;

    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        peak = juce::jmax (peak, audio.getMagnitude (ch, 0, audio.getNumSamples()));
        const auto rms = (double) audio.getRMSLevel (ch, 0, audio.getNumSamples());
        sumOfSquares += rms * rms;
    }

    const auto rms = std::sqrt (sumOfSquares / juce::jmax (1, audio.getNumChannels()));
    const auto dB = [] (double level) { return juce::String (juce::Decibels::gainToDecibels (level, -150.0), 1) + " dBFS"; };

    std::cout << "wrote " << file.getFullPathName() << ": " << juce::String (audio.getNumSamples() / sampleRate, 2)
              << " s, " << audio.getNumChannels() << " ch, " << sampleRate << " Hz, peak " << peak << " ("
              << dB (peak) << "), RMS " << rms << " (" << dB (rms) << ")" << std::endl;
}
} // namespace

int runRender (ArgumentReader& args)
{
    RenderOptions o;
    juce::String error;
    juce::MidiMessageSequence events;

    if (! parseRenderOptions (args, o, error) || ! canWriteTo (o.output, error)
        || ! (o.notes.empty() ? readMidiFile (o.midiFile, events, error) : (notesToSequence (o.notes, events), true)))
    {
        std::cerr << "tavlin render: " << error << std::endl;
        return badInputStatus;
    }

    const auto seconds = o.seconds.value_or (lastEventSeconds (events) + 2.0);
    const auto totalSamples = (int) juce::jlimit (1.0, (double) std::numeric_limits<int>::max() / 2.0,
                                                  std::ceil (seconds * o.sampleRate));

    TavlinAudioProcessor processor (args.presetsFolder());

    if (! o.sound.applyTo (processor, error))
    {
        std::cerr << "tavlin render: " << error << std::endl;
        return badInputStatus;
    }

    prepareProcessor (processor, o);
    const auto audio = render (processor, events, o, totalSamples);

    if (! writeFloatWav (o.output, audio, o.sampleRate, error))
    {
        std::cerr << "tavlin render: " << error << std::endl;
        return badInputStatus;
    }

    printSummary (o.output, audio, o.sampleRate);
    return 0;
}

} // namespace tavlin::cli
