#include "CommandLine.h"
#include "PresetCommands.h"
#include "RenderCommand.h"
#include "SnapshotCommand.h"
#include "SoundOptions.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
void printHelp()
{
    std::cout << "tavlin: command-line companion of the TavlinV2 synthesizer\n\n"
              << "Usage:\n" << tavlin::cli::renderUsage << tavlin::cli::soundOptionsUsage << "\n"
              << tavlin::cli::presetsUsage << "\n" << tavlin::cli::stateUsage << "\n"
              << tavlin::cli::snapshotUsage << "\n"
              << "tavlin --help\n  This text.\n\n"
              << "Bad input (unknown option or setting, bad number, unreadable file, unwritable output)\n"
              << "prints one line on stderr and exits with status 2 without writing any output.\n";
}
} // namespace

int main (int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI framework;
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help")
    {
        printHelp();
        return args.isEmpty() ? tavlin::cli::badInputStatus : 0;
    }

    const auto command = args[0];
    args.remove (0);
    tavlin::cli::ArgumentReader reader (args);

    if (command == "render")
        return tavlin::cli::runRender (reader);

    if (command == "presets")
        return tavlin::cli::runPresets (reader);

    if (command == "state")
        return tavlin::cli::runState (reader);

    if (command == "snapshot")
        return tavlin::cli::runSnapshot (reader);

    std::cerr << "tavlin: unknown command '" << command << "' (see tavlin --help)" << std::endl;
    return tavlin::cli::badInputStatus;
}
