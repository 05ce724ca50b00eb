// The fuzzing harness: replays the kept corpus and runs a seeded mutator against every
// entrance for outside data (state record, preset, bank and favourites XML, MIDI files,
// MIDI streams into processBlock). Built with the sanitizers, a crash, a sanitizer
// report, a hang or a broken invariant saves the input and ends the run.

#include "FuzzTargets.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>


#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <unistd.h>
#endif

#if defined (__SANITIZE_ADDRESS__)
// Every sanitizer report ends in abort(), so that the handler below saves the input.
extern "C" const char* __asan_default_options() { return "abort_on_error=1"; }
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1"; }
#endif

namespace
{
using tavlin::fuzz::Bytes;

const char* const usage =
    "tavlin_fuzz replay [TARGET...] [--corpus DIR]\n"
    "  Runs every input kept in DIR/<target>/ (default: the corpus in the source tree).\n"
    "tavlin_fuzz run [TARGET...] [--seconds S | --runs N] [--seed N] [--corpus DIR] [--crashes DIR]\n"
    "  Mutates the kept inputs and runs each target for S seconds (default 10) or N inputs.\n"
    "  An input that crashes, hangs or breaks a check is saved to DIR/<target>-<hash>.bin\n"
    "  (default: fuzz-crashes/) and the run stops with status 1; keep it in the corpus.\n"
    "tavlin_fuzz list\n"
    "  The targets.\n";

//==============================================================================
// What the crash handlers need, set before each input runs. Plain data only: the
// handlers run where nothing may allocate.
std::atomic<const Bytes*> currentInput { nullptr };
// Left empty when the input need not be saved, as in a replay, where it is already a file. The
// name is then still reported.
char currentInputPath[4096] = {};
char currentInputName[512] = {};
// Zero means that no input is running, and the watchdog then leaves the process alone.
std::atomic<juce::int64> inputStartedMs { 0 };
constexpr juce::int64 hangMilliseconds = 30000;

// An input's time is the processor time the process spent on it, so that a run sharing a
// busy machine (or started with nice) does not take a slow turn of the scheduler for a hang.
// Where the C library's clock is wall time (Windows), it is wall time.
juce::int64 processorMilliseconds() noexcept
{
    // The added 1 keeps the result from being 0, which stands for no input running. The cast comes
    // first so that the multiplication by 1000 is done in 64 bits.
    return (juce::int64) std::clock() * 1000 / CLOCKS_PER_SEC + 1;
}

// Calls write directly where it can, because a signal handler may have interrupted the standard
// library while it held its own locks.
void writeText (const char* text) noexcept
{
   #if ! JUCE_WINDOWS
    [[maybe_unused]] const auto written = ::write (2, text, std::strlen (text));
   #else
    std::fputs (text, stderr);
   #endif
}

// Reached from the signal handler, the watchdog thread and runInput, so it uses only the globals
// above and allocates nothing.
void saveCurrentInput() noexcept
{
    const auto* input = currentInput.load();

    // A crash between inputs, for example during start-up, has nothing to save.
    if (input == nullptr)
        return;

    writeText ("\ntavlin_fuzz: the input was ");
    writeText (currentInputName);
    writeText ("\n");

    if (currentInputPath[0] == 0)
        return;

   #if ! JUCE_WINDOWS
    // Does not create the folder; fuzz does that before its first input.
    const auto fd = ::open (currentInputPath, O_CREAT | O_WRONLY | O_TRUNC, 0644);

    if (fd >= 0)
    {
        [[maybe_unused]] const auto written = ::write (fd, input->data(), input->size());
        ::close (fd);
    }
   #endif

    writeText ("tavlin_fuzz: saved it as ");
    writeText (currentInputPath);
    writeText (" (keep it in the corpus once fixed)\n");
}

void onFatalSignal (int signalNumber)
{
    saveCurrentInput();
    // With the default action back in place, raising the signal again ends the process by that
    // same signal, so whoever started it sees the real cause. It also keeps a second fault from
    // coming back here.
    std::signal (signalNumber, SIG_DFL);
    std::raise (signalNumber);
}

void installCrashHandlers()
{
    for (const auto s : { SIGSEGV, SIGABRT, SIGFPE, SIGILL })
        std::signal (s, onFatalSignal);

    std::thread ([]
                 {
                     for (;;)
                     {
                         std::this_thread::sleep_for (std::chrono::seconds (1));
                         // Read once, so that the test for 0 and the subtraction use the same
                         // value. If runInput cleared it between two reads, the difference would
                         // be the whole processor time so far and could look like a hang.
                         const auto started = inputStartedMs.load();

                         if (started != 0 && processorMilliseconds() - started > hangMilliseconds)
                         {
                             writeText ("\ntavlin_fuzz: an input ran for more than 30 s");
                             saveCurrentInput();
                             // Leaves without running destructors or exit handlers, which could
                             // wait for the input that is stuck.
                             std::_Exit (1);
                         }
                     }
                 }).detach();
}

// Equal inputs get equal names, so finding the same one again overwrites its file. The product
// wraps at 64 bits, which is well defined for unsigned numbers, and the padding restores leading
// zeros that the hex text lacks.
juce::String hashOf (const Bytes& data)
{
    uint64_t h = 14695981039346656037ull;

    for (const auto b : data)
        h = (h ^ b) * 1099511628211ull;

    return juce::String::toHexString ((juce::int64) h).paddedLeft ('0', 16);
}

// The size counts the terminating zero. Longer text is cut, so the result is always terminated.
void copyInto (char* destination, size_t size, const juce::String& text)
{
    text.copyToUTF8 (destination, size);
}

/** Runs one input with the crash handlers armed. */
tavlin::fuzz::Outcome runInput (const tavlin::fuzz::Target& target, const Bytes& input, const juce::String& name,
                       const juce::File& crashFile)
{
    // Name and path are filled in before the input is set, because a handler that finds an input
    // takes both as ready. The time comes last and starts the watchdog's count.
    copyInto (currentInputName, sizeof (currentInputName), name);
    copyInto (currentInputPath, sizeof (currentInputPath), crashFile.getFullPathName());
    currentInput = &input;
    inputStartedMs = processorMilliseconds();

    const auto outcome = target.run (input);

    // The clock stops first, so the watchdog cannot report an input that has already finished.
    inputStartedMs = 0;
    currentInput = nullptr;

    if (outcome.fault.isNotEmpty())
    {
        std::cerr << "tavlin_fuzz: " << target.name << ": " << outcome.fault << std::endl;
        // Set again just for saving, since a broken check ends normally and the input was cleared
        // above.
        currentInput = &input;
        saveCurrentInput();
        currentInput = nullptr;
    }

    return outcome;
}

//==============================================================================
struct Options
{
    // Empty means all targets.
    juce::StringArray targets;
    juce::File corpus { TAVLIN_FUZZ_CORPUS };
    juce::File crashes { juce::File::getCurrentWorkingDirectory().getChildFile ("fuzz-crashes") };
    double seconds = 10.0;
    // Negative means that the time decides. From 0 up, this count alone ends the run and the
    // seconds are ignored.
    juce::int64 runs = -1;
    uint64_t seed = 1;
};

bool parseOptions (const juce::StringArray& args, Options& o)
{
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        // An option given last without its value fails its own test below, reaches the one for a
        // leading "--" and is refused.
        const auto hasValue = i + 1 < args.size();

        if (a == "--corpus" && hasValue)        o.corpus = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        else if (a == "--crashes" && hasValue)  o.crashes = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        else if (a == "--seconds" && hasValue)  o.seconds = args[++i].getDoubleValue();
        else if (a == "--runs" && hasValue)     o.runs = args[++i].getLargeIntValue();
        else if (a == "--seed" && hasValue)     o.seed = (uint64_t) args[++i].getLargeIntValue();
        else if (a.startsWith ("--"))           return false;
        else                                    o.targets.add (a);
    }

    return true;
}

// Sorted because the order in which a folder lists its files may differ between machines, and a
// seeded run picks its inputs by index. A missing folder gives an empty list.
std::vector<std::pair<juce::File, Bytes>> loadCorpus (const juce::File& folder)
{
    std::vector<std::pair<juce::File, Bytes>> inputs;
    auto files = folder.findChildFiles (juce::File::findFiles, false);
    files.sort();

    for (const auto& f : files)
    {
        juce::MemoryBlock block;
        f.loadFileAsData (block);
        const auto* bytes = static_cast<const uint8_t*> (block.getData());
        inputs.emplace_back (f, Bytes (bytes, bytes + block.getSize()));
    }

    return inputs;
}

// Goes through all inputs even after a fault, so one replay shows every broken check. A crash
// still ends the process.
int replay (const tavlin::fuzz::Target& target, const Options& o)
{
    int faults = 0;
    const auto inputs = loadCorpus (o.corpus.getChildFile (target.name));

    for (const auto& [file, bytes] : inputs)
        if (runInput (target, bytes, file.getFullPathName(), {}).fault.isNotEmpty())
            ++faults;

    std::cout << target.name << ": replayed " << inputs.size() << " inputs, " << faults << " faults" << std::endl;
    return faults;
}

int fuzz (const tavlin::fuzz::Target& target, const Options& o)
{
    std::vector<Bytes> corpus;

    for (auto& [file, bytes] : loadCorpus (o.corpus.getChildFile (target.name)))
        corpus.push_back (std::move (bytes));

    // One empty input gives the mutator something to start from and keeps the remainder below from
    // dividing by zero.
    if (corpus.empty())
        corpus.emplace_back();

    o.crashes.createDirectory();
    // Each target gets its own mutator started from the same seed, so its inputs do not depend on
    // which targets ran before it.
    tavlin::fuzz::Mutator mutator (o.seed, target.tokens, target.maxSize);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto deadline = start + o.seconds * 1000.0;
    juce::int64 count = 0, accepted = 0;
    juce::String fault;

    while (fault.isEmpty() && (o.runs >= 0 ? count < o.runs : juce::Time::getMillisecondCounterHiRes() < deadline))
    {
        // The starting input is drawn from the mutator's own generator, so this choice too follows
        // from the seed.
        const auto input = mutator.mutate (corpus[(size_t) (mutator.random()() % corpus.size())], corpus);
        const auto name = juce::String (target.name) + " input " + juce::String (++count) + " (seed "
                          + juce::String ((juce::int64) o.seed) + ")";
        // Worked out before the input runs, because the crash handlers cannot build a path
        // themselves.
        const auto crashFile = o.crashes.getChildFile (juce::String (target.name) + "-" + hashOf (input) + ".bin");
        const auto outcome = runInput (target, input, name, crashFile);
        accepted += outcome.accepted ? 1 : 0;
        fault = outcome.fault;
    }

    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    std::cout << target.name << ": " << count << " inputs (" << accepted << " taken, the rest refused) in "
              << juce::String (seconds, 1) << " s, seed " << (juce::int64) o.seed << ", "
              << (fault.isEmpty() ? "no faults" : "stopped at a fault") << std::endl;
    return fault.isEmpty() ? 0 : 1;
}

// Returns 2 for a wrong command line, 1 if any target had a fault and 0 otherwise.
int run (const juce::StringArray& args)
{
    if (args.isEmpty())
    {
        std::cout << usage;
        return 2;
    }

    // The chosen list below holds pointers to its targets, so it has to live until the last one
    // has run.
    tavlin::fuzz::TargetSet targets;

    if (args[0] == "list")
    {
        for (const auto& t : targets.all())
            std::cout << t.name << '\n';

        return 0;
    }

    Options o;
    auto rest = args;
    rest.remove (0);

    if ((args[0] != "replay" && args[0] != "run") || ! parseOptions (rest, o))
    {
        std::cerr << usage;
        return 2;
    }

    std::vector<const tavlin::fuzz::Target*> chosen;

    for (const auto& t : targets.all())
        if (o.targets.isEmpty() || o.targets.contains (t.name))
            chosen.push_back (&t);

    // Refuses the whole command before anything runs, even if other names given are known.
    for (const auto& name : o.targets)
    {
        if (targets.find (name) == nullptr)
        {
            std::cerr << "tavlin_fuzz: no target " << name << " (tavlin_fuzz list shows them)" << std::endl;
            return 2;
        }
    }

    installCrashHandlers();
    int failures = 0;

    // A fault found by a check does not keep the next target from running; it only adds to the
    // count. A crash or a hang ends the process at once.
    for (const auto* t : chosen)
        failures += args[0] == "replay" ? replay (*t, o) : fuzz (*t, o);

    return failures > 0 ? 1 : 0;
}
} // namespace

int main (int argc, char* argv[])
{
    // Comes first and lasts until run has returned, so the framework is set up for as long as the
    // targets exist.
    const juce::ScopedJuceInitialiser_GUI framework;
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    return run (args);
}
