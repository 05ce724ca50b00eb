/*
 * Turns the command line into a WAV held in memory and writes it out as the last step. The options
 * are parsed into one struct, the notes or the MIDI file become one event sequence, and the size
 * is checked before a processor exists. The sound settings then go into the processor, which is
 * prepared, rendered through and encoded. A failure at any of these stages ends in fail(), which
 * prints the reason and supplies the exit status. Warnings about late changes or clipping leave
 * the status at 0.
 */
#include "RenderCommand.h"

#include "MidiInput.h"
#include "RenderLoop.h"
#include "SoundOptions.h"
#include "WavOutput.h"
#include "plugin/TavlinAudioProcessor.h"

#include <cmath>
#include <iostream>
#include <new>

namespace tavlin::cli
{

const char* const renderUsage =
    "tavlin render [--preset NAME|INDEX] [--state FILE] [--set ID=VALUE]...\n"
    "              (--midi FILE.mid | --note NOTE[:VELOCITY[:START_SECONDS[:LENGTH_SECONDS]]]...)\n"
    "              [--automate ID=VALUE@SECONDS]... [--seconds S] [--sample-rate HZ] [--block-size N]\n"
    "              [--channels 1|2] [--bits 16|24|32] -o OUT.wav|-\n"
    "  Renders through the plug-in's processor into a WAV file.\n"
    "  --note ...       a note: number 0..127, velocity 0..127 (default 100), start in seconds (default 0),\n"
    "                   length in seconds (default 1); repeat for chords and phrases; where one note ends\n"
    "                   as another starts, the note-off comes first (also for MIDI files)\n"
    "  --midi FILE      a standard MIDI file instead of --note (all tracks, all channels)\n"
    "  --automate ID=VALUE@SECONDS  changes a setting at that moment, on its sample, as host automation\n"
    "                   does (host parameters through the parameter, the others through their setters);\n"
    "                   VALUE as for --set; repeat for more changes (same time: in the order given)\n"
    "  --seconds S      length of the output (default: until the sound, release and effect tails included,\n"
    "                   has stayed below -96 dBFS for 100 ms after the last note or change, at most 30 s\n"
    "                   after it; while the delay runs the quiet stretch is longer by the delay time)\n"
    "  --sample-rate HZ 8000..768000 whole Hz, default 48000;  --block-size N default 512;  --channels 1|2 default 2\n"
    "  --bits 16|24|32  32-bit float (default), or 16- or 24-bit integer without dither; samples beyond\n"
    "                   full scale are clipped and reported on stderr\n"
    "  -o OUT.wav|-     the output file, written only once complete; - writes the WAV to standard output\n"
    "                   (messages then go to stderr)\n";

namespace
{
// Both bounds are inclusive. The error message is built from them, but the usage text spells them
// out by hand, so a change here needs one there too.
constexpr int minSampleRate = 8000;
constexpr int maxSampleRate = 768000;

// The defaults here hold for options that are not given. A default-constructed midiFile means that
// there was no --midi, and an empty seconds asks for the automatic length.
struct RenderOptions
{
    SoundOptions sound;
    std::vector<NoteSpec> notes;
    juce::File midiFile;
    std::vector<AutomationPoint> automation;
    std::optional<double> seconds;
    double sampleRate = 48000.0;
    int blockSize = 512;
    int channels = 2;
    int bits = 32;
    WavDestination output;
};

// Takes one option per pass: the sound options get the first look, then the render options, and
// anything else is an error. A repeated --note or --automate adds an entry, while a repeat of
// another render option replaces the earlier value. The final result is judged by whether error is
// empty, so the caller must pass in an empty string.
bool parseRenderOptions (ArgumentReader& args, RenderOptions& o, juce::String& error)
{
    while (! args.atEnd())
    {
        const auto option = args.next();
        bool handled = false;

        // A false result ends the parse, while handled tells whether the option was taken here.
        // One that was not taken goes on to the list below.
        if (! o.sound.parse (option, args, handled, error))
            return false;

        if (handled)
            continue;

        // Each name in this list takes a value, which is why the value is fetched once for all of
        // them. A new option needs an entry here and a branch below: without the branch it would
        // reach the last else and be taken as the output file.
        const juce::StringArray renderOptions { "--note", "--midi", "--automate", "--seconds", "--sample-rate",
                                                "--block-size", "--channels", "--bits", "-o" };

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
                // A relative path is resolved against the working directory; an absolute one is
                // kept as it is.
                o.midiFile = juce::File::getCurrentWorkingDirectory().getChildFile (*value);
            }
            else if (option == "--automate")
            {
                const auto point = parseAutomation (*value, error);

                if (! point)
                    return false;

                o.automation.push_back (*point);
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
                // A WAV file stores the rate as a whole number of Hz.
                const auto rate = parseNumber (*value);

                // The value is still a double here, so 44100.5 differs from its floor, 44100, and
                // is refused.
                if (! rate || *rate != std::floor (*rate) || *rate < minSampleRate || *rate > maxSampleRate)
                {
                    error = "--sample-rate needs a whole number of Hz from " + juce::String (minSampleRate) + " to "
                            + juce::String (maxSampleRate) + ", not '" + *value + "'";
                    return false;
                }

                o.sampleRate = *rate;
            }
            else if (option == "--block-size")
            {
                const auto size = parseInteger (*value);

                // The range is checked before the cast to int, so the cast cannot change the
                // value. The bound 1 << 20 is the 1048576 named in the message.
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
            else if (option == "--bits")
            {
                const auto bits = parseInteger (*value);

                if (! bits || (*bits != 16 && *bits != 24 && *bits != 32))
                {
                    error = "--bits takes 16, 24 or 32, not '" + *value + "'";
                    return false;
                }

                o.bits = (int) *bits;
            }
            else
            {
                o.output = WavDestination (*value);
            }

            continue;
        }

        auto known = soundOptionNames();
        known.addArray (renderOptions);
        error = unknownOptionError ("render", option, known);
        return false;
    }

    // Rules that involve several options wait until all arguments are read, since the options may
    // come in any order. Only the first broken rule is reported.
    const auto hasMidi = o.midiFile != juce::File();

    if (! o.output.isSet())
        error = "render needs an output file: -o OUT.wav (or -o - for standard output)";
    else if (o.notes.empty() && ! hasMidi)
        error = "render needs something to play: one or more --note NOTE[:VELOCITY[:START[:LENGTH]]], or --midi FILE.mid";
    else if (! o.notes.empty() && hasMidi)
        error = "render plays either --note or --midi, not both";

    return error.isEmpty();
}

// The bus layout, rate and block size are set before prepareToPlay, where a JUCE processor expects
// to find them settled. The block size is an upper bound: renderThrough also passes shorter
// blocks.
void prepareProcessor (TavlinAudioProcessor& processor, const RenderOptions& o)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (o.channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    processor.setBusesLayout (layout);
    processor.setRateAndBufferSizeDetails (o.sampleRate, o.blockSize);
    processor.prepareToPlay (o.sampleRate, o.blockSize);
}

// Silence would be minus infinity, so the scale stops at -150 dB. A level of 0.5 gives "-6.0 dBFS"
// and a level of 0 gives "-150.0 dBFS".
juce::String decibels (double level)
{
    return juce::String (juce::Decibels::gainToDecibels (level, -150.0), 1) + " dBFS";
}

// Peak and RMS are measured on the rendered float buffer, not on the encoded bytes, so the peak
// can be above 1.
void printSummary (std::ostream& out, const RenderOptions& o, const juce::AudioBuffer<float>& audio)
{
    float peak = 0.0f;
    double sumOfSquares = 0.0;

    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        peak = juce::jmax (peak, audio.getMagnitude (ch, 0, audio.getNumSamples()));
        const auto rms = (double) audio.getRMSLevel (ch, 0, audio.getNumSamples());
        sumOfSquares += rms * rms;
    }

    // Channels are combined through their squares, as RMS requires: levels of 0.6 and 0.8 give
    // sqrt ((0.36 + 0.64) / 2), about 0.707, not the plain average 0.7. The jmax avoids a division
    // by zero for a buffer without channels.
    const auto rms = std::sqrt (sumOfSquares / juce::jmax (1, audio.getNumChannels()));

    const auto format = o.bits == 32 ? juce::String ("32-bit float") : juce::String (o.bits) + "-bit";

    out << "wrote " << o.output.describe() << ": " << juce::String (audio.getNumSamples() / o.sampleRate, 2) << " s, "
        << audio.getNumChannels() << " ch, " << o.sampleRate << " Hz, " << format << ", peak " << peak << " ("
        << decibels (peak) << "), RMS " << rms << " (" << decibels (rms) << ")" << std::endl;
}

// The longest the render can run: its fixed length, or its last note or change plus the
// longest tail.
double longestSeconds (const RenderOptions& o, const juce::MidiMessageSequence& events)
{
    if (o.seconds)
        return *o.seconds;

    auto end = lastEventSeconds (events);

    // The size check runs before the points are sorted, so every point is compared instead of
    // trusting the last one. With the last note event at 2 s and a change at 5 s, the result is 5
    // + 30 = 35 s.
    for (const auto& point : o.automation)
        end = juce::jmax (end, point.seconds);

    return end + maxTailSeconds;
}

// Seconds to a thousandth, without trailing zeros.
juce::String secondsText (double seconds)
{
    // Three decimals are always printed, so the point stops the trimming before it reaches the
    // whole part: 30.000 becomes "30." and then "30", and 2.500 becomes "2.5".
    return juce::String (seconds, 3).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
}

juce::String gigabytes (double bytes)
{
    return juce::String (bytes / (1024.0 * 1024.0 * 1024.0), 1) + " GiB";
}

// Refuses up front a render that a WAV file cannot store, or whose samples and their
// encoding would take more than half of this machine's memory.
juce::String checkRenderFits (const RenderOptions& o, const juce::MidiMessageSequence& events)
{
    // The arithmetic stays in double, so a huge length can be compared with the limits without
    // overflowing an int first.
    const auto seconds = longestSeconds (o, events);
    const auto samples = std::ceil (seconds * o.sampleRate);
    const auto maxSamples = juce::jmin ((double) maxRenderSamples,
                                        (double) (maxWavDataBytes / wavDataBytes (1, o.channels, o.bits)));
    // For an automatic length the tail is taken off again to name the last event: a longest length
    // of 35 s reads as ending at 5 s, with a render of up to 35 s.
    const auto what = (o.seconds ? juce::String ("a render of ")
                                 : "the last note or change ends at " + secondsText (seconds - maxTailSeconds)
                                       + " s; with its tail, a render of up to ")
                      + secondsText (seconds) + " s";

    // The negated comparison also refuses a length that is not a number, which would pass a plain
    // samples > maxSamples.
    if (! (samples <= maxSamples))
        return what + " does not fit in a WAV file: at most " + secondsText (std::floor (maxSamples / o.sampleRate))
               + " s at " + secondsText (o.sampleRate) + " Hz, " + juce::String (o.channels) + " channel(s) of "
               + juce::String (o.bits) + " bits";

    // The float buffer and the encoded bytes exist at the same time, so both are counted. One
    // second at 48000 Hz in stereo with 24 bits takes 48000 * 2 * (4 + 3) = 672000 bytes.
    const auto memory = samples * o.channels * (double) (sizeof (float) + (size_t) o.bits / 8);
    // This is already half of the physical memory, which is why the message doubles it to name the
    // whole.
    const auto available = (double) juce::SystemStats::getMemorySizeInMegabytes() * 1024.0 * 1024.0 / 2.0;

    if (memory > available)
        return what + " needs " + gigabytes (memory) + " of memory, more than half of this machine's "
               + gigabytes (2.0 * available);

    return {};
}

int fail (const juce::String& error)
{
    std::cerr << "tavlin render: " << error << std::endl;
    return badInputStatus;
}
} // namespace

int runRender (ArgumentReader& args)
{
    RenderOptions o;
    juce::String error;
    juce::MidiMessageSequence events;

    // The chain stops at the first failure, so the output is checked before a MIDI file is read.
    // The comma expression fills the sequence from the notes and then counts as true, because that
    // branch has no result to test.
    if (! parseRenderOptions (args, o, error) || ! o.output.canWrite (error)
        || ! (o.notes.empty() ? readMidiFile (o.midiFile, events, error) : (notesToSequence (o.notes, events), true)))
        return fail (error);

    if (error = checkRenderFits (o, events); error.isNotEmpty())
        return fail (error);

    RenderPlan plan { o.sampleRate, o.blockSize, o.channels, std::nullopt };

    // A length is at least one sample: 0.00001 s at 48000 Hz rounds to 0 and is raised to 1.
    if (o.seconds)
        plan.fixedLength = juce::jmax (1, samplePosition (*o.seconds, o.sampleRate));

    // renderThrough walks the points once from front to back and takes the last one as the latest,
    // so the order must be right before the call.
    sortByTime (o.automation);

    // A render of n samples covers positions 0 to n - 1, so a change exactly at the end is already
    // too late. With --seconds 1 at 48000 Hz, a change at 1 s falls on position 48000 and draws
    // the warning.
    for (const auto& point : o.automation)
        if (plan.fixedLength && samplePosition (point.seconds, o.sampleRate) >= *plan.fixedLength)
            std::cerr << "tavlin render: warning: the change of " << infoFor (point.setting).id << " at "
                      << point.seconds << " s is past the end of the render and has no effect" << std::endl;

    TavlinAudioProcessor processor (args.presetsFolder());

    // The settings are in place before the processor is prepared and the first block runs, so a
    // note at time 0 already sounds with them.
    if (! o.sound.applyTo (processor, error))
        return fail (error);

    prepareProcessor (processor, o);
    juce::AudioBuffer<float> audio;
    juce::MemoryBlock wav;
    Clipping clipping;

    try
    {
        audio = renderThrough (processor, events, o.automation, plan);

        if (! encodeWav (audio, o.sampleRate, o.bits, wav, clipping))
            return fail ("cannot encode the WAV data");
    }
    catch (const std::bad_alloc&)
    {
        // The memory was counted up front; this is for a machine already short of it.
        return fail ("not enough memory for a render of " + secondsText (longestSeconds (o, events)) + " s");
    }

    // Reached only after rendering and encoding have succeeded, so a failure in either leaves the
    // output unwritten.
    if (! o.output.write (wav, error))
        return fail (error);

    if (clipping.numSamples > 0)
        std::cerr << "tavlin render: warning: " << clipping.numSamples << " samples beyond full scale were clipped to "
                  << o.bits << " bits (peak " << clipping.peak << ", " << decibels (clipping.peak) << ")" << std::endl;

    // The destination chooses the stream, which keeps this text out of WAV data sent to standard
    // output.
    printSummary (o.output.messages(), o, audio);
    return 0;
}

} // namespace tavlin::cli
