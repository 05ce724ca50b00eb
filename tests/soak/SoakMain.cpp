// tavlin_soak [--seconds S] [--seed N] [--one-thread] [--trace BLOCKS]
// Plays the processor with random MIDI, automation, preset loads and state calls from
// a second thread for S seconds (default 60), checking every block; prints what it
// played and exits with status 1 at the first fault.
//   --one-thread        the second thread's actions run between blocks: a seed replays
//   --trace BLOCKS      on a fault, prints the MIDI and actions of the last blocks

#include "Soak.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI framework;
    double seconds = 60.0;
    tavlin::soak::Soak::Options options;
    options.seed = (uint64_t) juce::Time::currentTimeMillis();

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);

        if (arg == "--seconds" && i + 1 < argc)
            seconds = juce::String (argv[++i]).getDoubleValue();
        else if (arg == "--seed" && i + 1 < argc)
            options.seed = (uint64_t) juce::String (argv[++i]).getLargeIntValue();
        else if (arg == "--trace" && i + 1 < argc)
            options.traceBlocks = juce::String (argv[++i]).getIntValue();
        else if (arg == "--one-thread")
            options.oneThread = true;
        else
        {
            std::cerr << "usage: tavlin_soak [--seconds S] [--seed N] [--one-thread] [--trace BLOCKS]"
                      << std::endl;
            return 2;
        }
    }

    tavlin::soak::Soak soak (options);
    const auto ok = soak.run (seconds);
    std::cout << soak.figures() << std::flush;
    return ok ? 0 : 1;
}
