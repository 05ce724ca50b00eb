/*
 * Starts the tool, settles the presets folder and hands the remaining arguments to one command.
 * The folder option is removed first, then general help and the version are answered, then the
 * first argument is looked up in the command table. That table also feeds the help, the short
 * usage and the spelling suggestions, so a new entry shows up in all of them. The chosen command's
 * return value becomes the exit status.
 */
#include "CommandLine.h"
#include "OutputFile.h"
#include "PresetCommands.h"
#include "RenderCommand.h"
#include "SettingsCommand.h"
#include "SnapshotCommand.h"
#include "SoundOptions.h"
#include "state/UserPresetStore.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace
{
using namespace tavlin::cli;

// One row of the command table. The help is an owned string because some rows join two usage
// texts.
struct Command
{
    const char* name;
    int (*run) (ArgumentReader&);
    juce::String help;
};

const std::vector<Command>& commands()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Its order is the order of the help and of the names in the short usage.
    static const std::vector<Command> list {
        { "render", runRender, juce::String (renderUsage) + soundOptionsUsage },
        { "settings", runSettings, settingsUsage },
        { "presets", runPresets, presetsUsage },
        { "state", runState, juce::String (stateUsage) + soundOptionsUsage },
        { "snapshot", runSnapshot, juce::String (snapshotUsage) + soundOptionsUsage },
    };
    return list;
}

juce::StringArray commandNames()
{
    juce::StringArray names;

    for (const auto& c : commands())
        names.add (c.name);

    return names;
}

juce::String shortUsage()
{
    return "usage: tavlin " + commandNames().joinIntoString ("|") + " [OPTIONS]... (tavlin --help for all commands, "
           "tavlin COMMAND --help for one)";
}

void printHelp()
{
    std::cout << "tavlin " JucePlugin_VersionString ": command-line companion of the TavlinV2 synthesizer\n\n"
              << "Usage:\n";

    for (const auto& c : commands())
        std::cout << c.help << "\n";

    std::cout << "tavlin --help, tavlin COMMAND --help\n  Help for all commands or for one.\n"
              << "tavlin --version\n  The version.\n\n"
              << "--presets-dir DIR, with any command, keeps user presets and favourites in DIR instead of the\n"
              << "user's own presets folder.\n\n"
              << "Bad input (unknown option or setting, bad number, unreadable file, unwritable output)\n"
              << "prints one line on stderr and exits with status 2 without writing any output. So does a\n"
              << "write that fails (a full disk, a file size limit), leaving any earlier file as it was.\n"
              << "An output that is a device or FIFO (/dev/null, /dev/stdout, a pipe) is written in place,\n"
              << "a symbolic link's target is replaced; any other output that is no file is refused.\n";
}

bool isHelpOption (const juce::String& arg)
{
    return arg == "--help" || arg == "-h";
}

// Takes --presets-dir DIR out of the arguments wherever it stands; the user's own folder
// when it is not given. False (error set) when DIR is missing or is no folder.
bool takePresetsFolder (juce::StringArray& args, juce::File& folder, juce::String& error)
{
    // Set before the option is looked for, so the caller has a folder even when the option is
    // absent.
    folder = tavlin::UserPresetStore::defaultFolder();
    const auto at = args.indexOf ("--presets-dir");

    if (at < 0)
        return true;

    if (at + 1 >= args.size())
    {
        error = "option --presets-dir needs a folder";
        return false;
    }

    // A relative DIR counts from the working directory; an absolute one is taken as it stands. The
    // option and its value are then removed together, so the command's own parser does not meet
    // them.
    folder = juce::File::getCurrentWorkingDirectory().getChildFile (args[at + 1]);
    args.removeRange (at, 2);

    if (! folder.isDirectory())
    {
        error = "--presets-dir: " + folder.getFullPathName() + " is no folder (give an existing folder of presets)";
        return false;
    }

    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI framework;
    // Has to come before any command writes, since the signals would otherwise end the process.
    reportWriteSignalsAsErrors();
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    juce::File presetsFolder;
    juce::String error;

    // Done before args[0] is read, so the option may stand ahead of the command: --presets-dir DIR
    // presets list leaves presets list. A bad folder therefore ends the run even when help was
    // asked for.
    if (! takePresetsFolder (args, presetsFolder, error))
    {
        std::cerr << "tavlin: " << error << std::endl;
        return badInputStatus;
    }

    if (args.isEmpty())
    {
        std::cerr << shortUsage() << std::endl;
        return badInputStatus;
    }

    if (isHelpOption (args[0]) || args[0] == "help")
    {
        printHelp();
        return 0;
    }

    if (args[0] == "--version")
    {
        std::cout << "tavlin " JucePlugin_VersionString << std::endl;
        return 0;
    }

    const auto command = args[0];
    // What is left is just what follows the command, as ArgumentReader expects.
    args.remove (0);

    for (const auto& c : commands())
    {
        if (command != c.name)
            continue;

        // A help option at any position wins over running the command, so nothing is rendered or
        // written.
        if (std::any_of (args.begin(), args.end(), isHelpOption))
        {
            std::cout << c.help;
            return 0;
        }

        ArgumentReader reader (args, presetsFolder);
        return c.run (reader);
    }

    std::cerr << "tavlin: unknown command '" << command << "'" << suggestionFor (command, commandNames()) << "; "
              << shortUsage() << std::endl;
    return badInputStatus;
}
