/*
 * Runs the processor through random streams and stops at the first block that fails a check. run
 * picks a format, then repeats a phrase, a timed release and a quiet spell, all of which go
 * through renderBlock, where output and engine state are checked. Host actions come from a second
 * thread, or from renderBlock itself in one-thread mode. The phase ties the two together: it
 * changes only under the hostAction lock, and both sides consult it before automating an envelope
 * setting. A failed check goes through fail, whose false travels back up to run.
 */
#include "Soak.h"

#include "EngineHealth.h"
#include "state/Inspire.h"

#include <algorithm>
#include <iostream>
#include <thread>

namespace tavlin::soak
{
namespace
{
// Output far beyond any sound's level means a filter or feedback loop blew up.
constexpr float outputBound = 64.0f;

// After the envelopes end, the amplitude smoother (0.002 per sample) falls below the
// retirement level within about 3800 samples; the rest is margin.
constexpr int smootherTailSamples = 8192;

// The envelopes step down in single precision: with long releases at high sample rates
// each step rounds to a few percent less than its nominal size.
constexpr double releaseRounding = 1.05;

const double sampleRates[] = { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
const int blockSizes[] = { 16, 64, 128, 256, 512, 1024, 2048 };

// These four settings bear on how long a release lasts, so automation of them is held back while
// restUntilSilent measures one.
bool isEnvelopeSetting (Setting s) noexcept
{
    return s == Setting::attack || s == Setting::decay || s == Setting::sustain || s == Setting::release;
}

// Sorts by value, since as text "192.00" would come before "22.05". The array is taken by value,
// so the tally keeps its own order.
juce::StringArray sorted (juce::StringArray values)
{
    std::sort (values.begin(), values.end(), [] (const juce::String& a, const juce::String& b) { return a.getDoubleValue() < b.getDoubleValue(); });
    return values;
}

/** The voices still sounding and what the engine believes about keys and pedal. */
juce::String describeSounding (const TavlinAudioProcessor& processor)
{
    const auto& engine = processor.getEngine();
    const auto& keys = engine.getBookkeeping();
    juce::String s;

    // "held" is the voice's own flag, while "key down" and "sustained" come from the bookkeeping,
    // so a line with one and not the other shows where the two disagree about a key.
    for (const auto& v : engine.getVoices().voices)
        if (v.active)
            s << "\n    note " << v.note << (v.held ? " held" : "") << ", amplitude envelope "
              << (v.ampEnvelope.isActive() ? "running" : "ended") << ", level " << v.smoothedAmplitude
              << (keys.isKeyDown (v.note) ? ", key down" : "") << (keys.isSustained (v.note) ? ", sustained" : "");

    s << "\n    pedal " << (keys.isPedalDown() ? "down" : "up");

    for (const auto setting : { Setting::monoMode, Setting::monoRetriggerMode, Setting::harmonyEnabled,
                                Setting::harmonyKey, Setting::harmonyScale, Setting::harmonyNotes, Setting::sustain,
                                Setting::release })
        s << ", " << infoFor (setting).id << " " << processor.getSetting (setting);

    return s;
}
} // namespace

// folder gets a fresh name under the temporary directory, and is declared before processor, which
// is constructed from it. hostRng has its own seed, 7920 for seed 1, because the two generators
// are drawn from on different threads and mt19937_64 has no locking.
Soak::Soak (const Options& o)
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("tavlin-soak-" + juce::Uuid().toString(), {}, false)),
      processor (folder),
      options (o),
      rng (o.seed),
      hostRng (o.seed * 7919 + 1),
      seed (o.seed)
{
    // Fills savedState and saves a user preset before any host action can run, so a restore or a
    // user preset load drawn before the first state save has something to work on.
    processor.getStateInformation (savedState);
    processor.getPresets().saveCurrentSound ("Soak user preset", "", true);
}

Soak::~Soak()
{
    folder.deleteRecursively();
}

//==============================================================================
Soak::Format Soak::chooseFormat()
{
    return { sampleRates[rng() % std::size (sampleRates)], blockSizes[rng() % std::size (blockSizes)],
             rng() % 8 == 0 ? 1 : 2 };
}

void Soak::prepare (const Format& f)
{
    trace ("prepared for " + juce::String (f.sampleRate) + " Hz, " + juce::String (f.maximumBlockSize) + " samples");
    format = f;
    processor.releaseResources();

    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (f.numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    processor.setBusesLayout (layout);
    processor.setRateAndBufferSizeDetails (f.sampleRate, f.maximumBlockSize);
    processor.prepareToPlay (f.sampleRate, f.maximumBlockSize);
    player.forget();

    ++tally.formats;
    tally.monoFormats += f.numChannels == 1 ? 1 : 0;
    tally.sampleRates.addIfNotAlreadyThere (juce::String (f.sampleRate / 1000.0, 2));
    tally.blockSizes.addIfNotAlreadyThere (juce::String (f.maximumBlockSize));
}

int Soak::nextBlockSize()
{
    // Hosts mostly send full blocks, sometimes shorter ones.
    return rng() % 4 == 0 ? 1 + (int) (rng() % (uint64_t) format.maximumBlockSize) : format.maximumBlockSize;
}

void Soak::trace (const juce::String& line)
{
    if (options.traceBlocks <= 0)
        return;

    // The limit counts lines rather than blocks: a block without MIDI adds none, while a host
    // action may add its own. With a limit of 3, a fourth line pushes out the oldest.
    recent.add (line);

    if (recent.size() > options.traceBlocks)
        recent.removeRange (0, recent.size() - options.traceBlocks);
}

// Returns false in every case, so that callers can pass the result on as their own. It takes
// hostAction when tracing, and one thread cannot lock a std::mutex twice, so it must not be called
// with that lock held.
bool Soak::fail (const juce::String& what)
{
    if (options.traceBlocks > 0)
    {
        const std::lock_guard<std::mutex> lock (hostAction);
        std::cerr << "tavlin_soak: the last events, oldest first:\n  " << recent.joinIntoString ("\n  ") << std::endl;
    }

    std::cerr << "tavlin_soak: FAULT after " << tally.blocks << " blocks (" << juce::String (tally.audioSeconds, 1)
              << " s of audio) at " << format.sampleRate << " Hz, blocks of up to " << format.maximumBlockSize
              << ", seed " << (juce::int64) seed << ": " << what << std::endl;
    return false;
}

bool Soak::renderBlock (int numSamples)
{
    // The action comes before the lock below is taken, because performHostAction takes the same
    // one. The draw from rng happens only in one-thread mode, so a seed gives different sessions
    // with and without it.
    if (options.oneThread && rng() % 8 == 0)
        performHostAction (hostRng);

    if (options.traceBlocks > 0 && ! midi.isEmpty())
    {
        juce::String line ("block " + juce::String (tally.blocks) + " of " + juce::String (numSamples) + ":");

        for (const auto event : midi)
            line << " " << event.samplePosition << ":" << juce::String::toHexString (event.data, event.numBytes);

        const std::lock_guard<std::mutex> lock (hostAction);
        trace (line);
    }

    buffer.setSize (format.numChannels, numSamples, false, false, true);
    processor.processBlock (buffer, midi);
    // play and releaseEverything only add events, so anything left here would be sent again with
    // the next block.
    midi.clear();

    ++tally.blocks;
    tally.audioSeconds += numSamples / format.sampleRate;

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        tally.peak = juce::jmax (tally.peak, buffer.getMagnitude (ch, 0, numSamples));

    // Both checks run before either result is looked at. An empty string means nothing was found,
    // and the output fault is reported first if there are two.
    for (const auto& fault : { health::checkOutput (buffer, numSamples, outputBound),
                               health::checkEngineState (processor.getEngine()) })
        if (fault.isNotEmpty())
            return fail (fault);

    return true;
}

void Soak::automateOnAudioThread()
{
    // As a host does: new parameter values just before the block.
    for (auto n = rng() % 3; n > 0; --n)
    {
        const auto s = settingAt ((int) (rng() % (uint64_t) numHostParameters));

        // The phase is changed only on this thread, so it can be read here without the lock. A
        // draw that hits an envelope setting during a release is dropped, not replaced.
        if (isEnvelopeSetting (s) && ! mayChangeEnvelopes (phase))
            continue;

        const auto value = (float) (rng() % 1001) / 1000.0f;
        processor.getParameters().getParameter (infoFor (s).id)->setValue (value);
        ++tally.audioAutomation;

        if (options.traceBlocks > 0 && isEnvelopeSetting (s))
        {
            const std::lock_guard<std::mutex> lock (hostAction);
            trace (juce::String ("host automation ") + infoFor (s).id + " " + juce::String (value));
        }
    }
}

void Soak::enter (Phase next)
{
    // Waits for a host action in progress to finish; those that follow read the new phase. Without
    // the lock, an action that saw the old phase could still write an envelope setting after the
    // release has begun.
    const std::lock_guard<std::mutex> lock (hostAction);
    phase = next;
}

float Soak::releaseNowInEffect()
{
    // The working copy, or the host value the next block pull brings in.
    const auto hostValue = processor.getParameters().getRawParameterValue ("release")->load();
    // The larger value sets the time limit: with 0.5 s in the working copy and 2 s waiting at the
    // host, 2 s is allowed. The result is kept between 0.02 and 5 s.
    return juce::jlimit (0.02f, 5.0f, juce::jmax (processor.getSetting (Setting::release), hostValue));
}

bool Soak::playPhrase()
{
    const auto samples = (juce::int64) (format.sampleRate * (0.3 + (double) (rng() % 2700) / 1000.0));

    for (juce::int64 done = 0; done < samples;)
    {
        const auto n = nextBlockSize();
        player.play (midi, n);

        if (rng() % 3 == 0)
            automateOnAudioThread();

        if (! renderBlock (n))
            return false;

        done += n;
    }

    return true;
}

bool Soak::restUntilSilent()
{
    enter (Phase::releasing);   // from here on no action changes the envelope settings
    // Read after the phase change, so a knob turn or state restore that was under way is already
    // included.
    const auto release = releaseNowInEffect();

    player.releaseEverything (midi);
    trace ("everything released, release " + juce::String (release));
    const auto releaseSamples = (juce::int64) std::ceil (release * format.sampleRate);
    // At 48000 Hz with a release of 0.5 s and blocks of up to 512 samples, this is 25200 + 8192 +
    // 512 = 33904 samples. The extra block is there because voices are counted only at the end of
    // a block.
    const auto allowed = (juce::int64) std::ceil (release * format.sampleRate * releaseRounding)
                         + smootherTailSamples + format.maximumBlockSize;
    juce::int64 elapsed = 0;
    auto ok = true;

    while (ok)
    {
        if (rng() % 3 == 0)
            automateOnAudioThread();

        const auto n = nextBlockSize();
        ok = renderBlock (n);
        elapsed += n;

        if (processor.getEngine().getVoices().countActive() == 0)
        {
            // Negative when the voices ended before the release time was over: with nothing
            // sounding, a first block of 512 against 24000 gives -23488, and the worst tail, which
            // starts at 0, stays as it is.
            const auto tail = elapsed - releaseSamples;
            tally.worstTailSamples = juce::jmax (tally.worstTailSamples, tail);
            tally.worstTailSeconds = juce::jmax (tally.worstTailSeconds, tail / format.sampleRate);
            ++tally.rests;
            break;
        }

        if (elapsed > allowed)
            ok = fail (juce::String (processor.getEngine().getVoices().countActive()) + " voices still sound "
                       + juce::String (elapsed / format.sampleRate, 3) + " s after every key and the pedal were "
                       + "released, with a release time of " + juce::String (release, 3) + " s:"
                       + describeSounding (processor));
    }

    return ok;
}

bool Soak::stayQuiet()
{
    // Blocks of silence, long enough in wall-clock time for the second thread to act in
    // them (on one thread, counted in blocks so that a seed replays exactly).
    enter (Phase::quiet);
    // Gives 5 to 34, used as milliseconds with two threads and as a number of blocks with one.
    const auto milliseconds = (double) (5 + rng() % 30);
    const auto until = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    auto ok = true;

    for (int block = 0; ok && (options.oneThread ? block < (int) milliseconds
                                                 : juce::Time::getMillisecondCounterHiRes() < until); ++block)
    {
        automateOnAudioThread();
        ok = renderBlock (nextBlockSize());
    }

    enter (Phase::playing);
    return ok;
}

//==============================================================================
void Soak::performHostAction (std::mt19937_64& random)
{
    const std::lock_guard<std::mutex> lock (hostAction);
    // Read under the lock, so the phase cannot change until this action is done. Of the eight
    // draws below, 6 and 7 both fall to the default, so a knob turn is drawn twice as often as any
    // other action.
    const Phase now = phase;
    auto& presets = processor.getPresets();

    switch (random() % 8)
    {
        case 0:
        {
            const auto index = (int) (random() % presets.getFactoryPresets().size());
            presets.selectFactoryPreset (index);
            trace ("factory preset " + juce::String (index) + " loaded at block " + juce::String (tally.blocks));
            ++tally.presetLoads;
            break;
        }

        case 1:
            presets.selectUserPreset (0);
            trace ("user preset loaded");
            ++tally.presetLoads;
            break;

        case 2:
            // Inspire writes the envelope settings and then resets the engine.
            if (now != Phase::releasing)
            {
                juce::Random generator ((juce::int64) random());
                inspire (processor, anyCategoryId, generator);
                processor.requestEngineReset();
                trace ("Inspire");
                ++tally.inspires;
            }
            break;

        case 3:
            processor.getStateInformation (savedState);
            ++tally.stateSaves;
            break;

        case 4:
            if (mayChangeEnvelopes (now))
            {
                processor.setStateInformation (savedState.getData(), (int) savedState.getSize());
                trace ("state restored: monoMode " + juce::String (processor.getSetting (Setting::monoMode))
                       + ", harmonyEnabled " + juce::String (processor.getSetting (Setting::harmonyEnabled)));
                ++tally.stateRestores;
            }
            break;

        case 5:
        {
            // Mode switches and the settings only the editor changes.
            const auto s = settingAt (numHostParameters + (int) (random() % (uint64_t) (numSettings - numHostParameters)));
            const auto& info = infoFor (s);

            const auto value = info.minimum + (info.maximum - info.minimum) * (float) (random() % 1001) / 1000.0f;
            processor.setSetting (s, value);
            trace (juce::String ("set ") + info.id + " " + juce::String (value));
            ++tally.settingChanges;
            break;
        }

        default:
        {
            // A knob turned in the editor.
            const auto s = settingAt ((int) (random() % (uint64_t) numHostParameters));

            if (! isEnvelopeSetting (s) || mayChangeEnvelopes (now))
            {
                // Unlike setValue on the audio thread, this call also tells the parameter's
                // listeners, as an edit in the plug-in's own window does.
                processor.getParameters().getParameter (infoFor (s).id)->setValueNotifyingHost ((float) (random() % 1001) / 1000.0f);
                ++tally.editorAutomation;
            }

            break;
        }
    }
}

// Sleeps for up to 20 ms before each action and looks at stopHost only after it, so once the flag
// is set one more action may still run before the thread ends.
void Soak::hostThreadLoop()
{
    while (! stopHost)
    {
        std::this_thread::sleep_for (std::chrono::microseconds (hostRng() % 20000));
        performHostAction (hostRng);
    }
}

//==============================================================================
bool Soak::run (double seconds)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto deadline = start + seconds * 1000.0;
    // The thread is started in both modes and ends at once in one-thread mode, so the join below
    // needs no case of its own.
    std::thread host ([this] { if (! options.oneThread) hostThreadLoop(); });
    auto ok = true;

    // The deadline is checked between streams only, so a run goes on past it until the current one
    // to three phrases are done.
    while (ok && juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        prepare (chooseFormat());

        for (auto phrases = 1 + rng() % 3; ok && phrases > 0; --phrases)
            ok = playPhrase() && restUntilSilent() && stayQuiet();
    }

    // Reached after a fault too, since destroying a std::thread that has not been joined ends the
    // program. stopHost is not set back, so the second thread would do nothing in a further run.
    stopHost = true;
    host.join();
    tally.wallSeconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    return ok;
}

// To be called once run has returned: wallSeconds is set at its end, and the plain counters are
// written during the run without a lock.
juce::String Soak::figures() const
{
    const auto& t = tally;
    juce::String s;
    s << "soak: " << juce::String (t.audioSeconds, 1) << " s of audio in " << juce::String (t.wallSeconds, 1)
      << " s (seed " << (juce::int64) seed << "), "
      << t.blocks << " blocks in " << t.formats << " streams (" << t.monoFormats << " mono) at "
      << sorted (t.sampleRates).joinIntoString ("/") << " kHz, blocks of up to "
      << sorted (t.blockSizes).joinIntoString ("/") << " samples (sometimes shorter)\n";

    const auto& p = player.counts();
    s << "  played: " << p.noteOns << " note-ons, " << p.noteOffs << " note-offs, " << p.bursts
      << " bursts of 64 notes, " << p.pedalMoves << " pedal moves, " << p.wheelMoves << " wheel moves, "
      << p.allOffs << " all-notes/sound-off\n";
    s << "  automation: " << t.audioAutomation << " values on the audio thread, " << t.editorAutomation.load()
      << " from the editor's thread\n";
    s << "  second thread: " << t.presetLoads.load() << " preset loads, " << t.inspires.load() << " Inspire, "
      << t.settingChanges.load() << " setting and mode changes, " << t.stateSaves.load() << " state saves, "
      << t.stateRestores.load() << " state restores\n";
    s << "  checked: every block finite, within +/-" << outputBound << " (peak " << t.peak
      << ") and without subnormal voice state; " << t.rests << " releases of everything, each silent within "
      << "the release time plus at most " << t.worstTailSamples << " samples (" << juce::String (t.worstTailSeconds * 1000.0, 1)
      << " ms; allowed " << juce::String ((releaseRounding - 1.0) * 100.0, 0) << "% of the release plus "
      << smootherTailSamples << " samples plus one block)\n";
    return s;
}

} // namespace tavlin::soak
