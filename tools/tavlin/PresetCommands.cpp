#include "PresetCommands.h"

#include "SoundOptions.h"
#include "WavOutput.h"
#include "engine/TavlinAudioProcessor.h"
#include "state/FileAccess.h"
#include "state/PresetBankFile.h"
#include "state/PresetCatalogue.h"

#include <iostream>

namespace tavlin::cli
{

const char* const presetsUsage =
    "tavlin presets list\n"
    "  Lists every preset: index, name, category and Factory or User, tab-separated.\n"
    "tavlin presets export --factory OUT.bwpresetbank\n"
    "  Writes every factory preset into one preset bank file.\n";

const char* const stateUsage =
    "tavlin state save [--preset NAME|INDEX] [--state FILE] [--set ID=VALUE]... -o FILE\n"
    "  Writes the plug-in state record of a fresh instance with the preset and settings applied.\n";

namespace
{
int fail (const char* command, const juce::String& error)
{
    std::cerr << "tavlin " << command << ": " << error << std::endl;
    return badInputStatus;
}

int listPresetsCommand (const juce::File& presetsFolder)
{
    TavlinAudioProcessor processor (presetsFolder);

    for (const auto& p : listPresets (processor.getPresets()))
        std::cout << p.index << '\t' << p.name << '\t' << p.category << '\t' << (p.isFactory ? "Factory" : "User")
                  << '\n';

    return 0;
}

int exportFactoryCommand (ArgumentReader& args)
{
    juce::String error;
    bool factory = false;
    juce::File output;

    while (! args.atEnd())
    {
        const auto option = args.next();

        if (option == "--factory")
        {
            factory = true;
            const auto value = args.valueFor (option, error);

            if (! value)
                return fail ("presets export", error);

            output = juce::File::getCurrentWorkingDirectory().getChildFile (*value);
        }
        else
        {
            return fail ("presets export", unknownOptionError ("presets", option, { "--factory" }));
        }
    }

    if (! factory)
        return fail ("presets export", "needs --factory OUT.bwpresetbank");

    if (! canWriteTo (output, error))
        return fail ("presets export", error);

    TavlinAudioProcessor processor (args.presetsFolder());

    if (! writeBankFile (output, processor.getPresets().getFactoryPresets()))
        return fail ("presets export", "cannot write bank file " + output.getFullPathName());

    std::cout << "wrote " << processor.getPresets().getFactoryPresets().size() << " factory presets to "
              << output.getFullPathName() << std::endl;
    return 0;
}
} // namespace

int runPresets (ArgumentReader& args)
{
    const auto action = args.atEnd() ? juce::String() : args.next();

    if (action == "list" && args.atEnd())
        return listPresetsCommand (args.presetsFolder());

    if (action == "export")
        return exportFactoryCommand (args);

    return fail ("presets", "expected 'list' or 'export --factory OUT.bwpresetbank', not '" + action + "'");
}

int runState (ArgumentReader& args)
{
    if (args.atEnd() || args.next() != "save")
        return fail ("state", "expected 'save' (tavlin state --help shows its options)");

    SoundOptions sound;
    juce::File output;
    juce::String error;

    while (! args.atEnd())
    {
        const auto option = args.next();
        bool handled = false;

        if (! sound.parse (option, args, handled, error))
            return fail ("state save", error);

        if (handled)
            continue;

        if (option != "-o")
        {
            auto known = soundOptionNames();
            known.add ("-o");
            return fail ("state save", unknownOptionError ("state", option, known));
        }

        const auto value = args.valueFor (option, error);

        if (! value)
            return fail ("state save", error);

        output = juce::File::getCurrentWorkingDirectory().getChildFile (*value);
    }

    if (output == juce::File())
        return fail ("state save", "needs an output file: -o FILE");

    if (! canWriteTo (output, error))
        return fail ("state save", error);

    TavlinAudioProcessor processor (args.presetsFolder());

    if (! sound.applyTo (processor, error))
        return fail ("state save", error);

    juce::MemoryBlock state;
    processor.getStateInformation (state);

    if (! replaceFileContent (output, state))
        return fail ("state save", "cannot write " + output.getFullPathName());

    std::cout << "wrote " << state.getSize() << " bytes to " << output.getFullPathName() << std::endl;
    return 0;
}

} // namespace tavlin::cli
