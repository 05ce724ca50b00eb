/*
 * Carries out the presets and state commands: listing, exporting and importing presets, and saving
 * or printing a plug-in state. Each entry point takes the first argument as the action and passes
 * the same reader on, so a handler sees just what follows. A handler builds a processor on the
 * chosen presets folder and works through its library or its state. Exporting and saving test the
 * output path before that processor is built. Failures go through fail, whose status is returned
 * at once.
 */
#include "PresetCommands.h"

#include "OutputFile.h"
#include "SettingsCommand.h"
#include "SoundOptions.h"
#include "plugin/TavlinAudioProcessor.h"
#include "state/XmlTreeFile.h"
#include "state/PresetBankFile.h"
#include "state/PresetCatalogue.h"
#include "state/PresetCommands.h"
#include "state/PresetMessages.h"

#include <iostream>

namespace tavlin::cli
{

const char* const presetsUsage =
    "tavlin presets list\n"
    "  Lists every preset: index, name, category and Factory or User, tab-separated, one a line;\n"
    "  control characters in names and categories are shown as \\t, \\n, \\r or \\xHH.\n"
    "tavlin presets export (--factory | --user | --preset NAME|INDEX) OUT\n"
    "  Writes every factory preset or every user preset into one preset bank file (OUT.bwpresetbank),\n"
    "  or one preset, by its exact name or else its index in the list, into a preset file (OUT.xml) or,\n"
    "  when OUT ends in .bwpresetbank, a bank of one. Exported presets are marked as user presets.\n"
    "tavlin presets import FILE\n"
    "  Adds a preset file, or every preset of a bank file (.bwpresetbank), to the user presets as the\n"
    "  plug-in's import does: a blank name becomes the file's name, a blank category \"User\"; a preset\n"
    "  file replaces the user preset of its name, presets of a bank whose names are taken get \" (2)\",\n"
    "  \" (3)\" ... Then tavlin render --preset NAME plays them. Exits with status 2 when any preset\n"
    "  could not be imported, saying how many.\n";

const char* const stateUsage =
    "tavlin state save [--preset NAME|INDEX] [--state FILE] [--set ID=VALUE]... -o FILE\n"
    "  Writes the plug-in state of a fresh instance with the preset and settings applied: the record\n"
    "  and the preset's name (marked edited when settings follow the preset).\n"
    "tavlin state show FILE\n"
    "  Prints the preset a saved state names (name, category, factory or user, edited) and every\n"
    "  setting as the plug-in restores it, in the columns of tavlin settings with a VALUE column.\n";

namespace
{
// Returns the bad-input status so that a caller can report and leave in one statement.
int fail (const char* command, const juce::String& error)
{
    std::cerr << "tavlin " << command << ": " << error << std::endl;
    return badInputStatus;
}

// A name as one column of the listing: no control character may split a column or a line.
juce::String asColumn (const juce::String& text)
{
    juce::String column;

    for (auto t = text.getCharPointer(); ! t.isEmpty(); ++t)
    {
        // Tab, newline and carriage return also lie below 0x20, so they have to be tested before
        // the general case. Character 7 becomes \x07: its hex digit is padded to two places and
        // put in upper case, while the x stays small.
        const auto c = *t;

        if (c == '\t')
            column << "\\t";
        else if (c == '\n')
            column << "\\n";
        else if (c == '\r')
            column << "\\r";
        else if (c < 0x20 || c == 0x7f)
            column << "\\x" << juce::String::toHexString ((int) c).paddedLeft ('0', 2).toUpperCase();
        else
            column << juce::String::charToString (c);
    }

    return column;
}

int listPresetsCommand (const juce::File& presetsFolder)
{
    // The processor is built just for its library, which reads the user presets from the given
    // folder.
    TavlinAudioProcessor processor (presetsFolder);

    for (const auto& p : listPresets (processor.getPresets()))
        std::cout << p.index << '\t' << asColumn (p.name) << '\t' << asColumn (p.category) << '\t'
                  << (p.isFactory ? "Factory" : "User") << '\n';

    return 0;
}

// The presets an export writes, chosen by --factory, --user or --preset NAME|INDEX.
struct ExportChoice
{
    // An empty selector or a default File means that part has not been given yet, which is how
    // parseExport spots repeats and omissions. presetName is filled for --preset alone.
    juce::String selector, presetName;
    juce::File output;
};

// Accepts the selector and the output file in either order. Succeeds only when exactly one of each
// was given and the output path can be written.
bool parseExport (ArgumentReader& args, ExportChoice& choice, juce::String& error)
{
    const juce::StringArray selectors { "--factory", "--user", "--preset" };

    while (! args.atEnd())
    {
        const auto option = args.next();

        if (selectors.contains (option))
        {
            // Any second selector is refused, even a repeat of the first, so a later one cannot
            // silently replace the choice.
            if (choice.selector.isNotEmpty())
            {
                error = "give one of --factory, --user or --preset NAME|INDEX, not " + choice.selector + " and "
                        + option;
                return false;
            }

            choice.selector = option;

            // When the value is missing, valueFor sets error and the check at the end of this pass
            // stops the loop.
            if (option == "--preset")
                if (const auto name = args.valueFor (option, error))
                    choice.presetName = *name;
        }
        else if (option.startsWith ("-") || choice.output != juce::File())
        {
            // A leading dash is tested first, so a mistyped option is named as such even after the
            // output file was given. An output whose name starts with a dash needs a path in
            // front, as in ./-name.
            error = option.startsWith ("-") ? unknownOptionError ("presets", option, selectors)
                                            : "one output file only, not also '" + option + "'";
        }
        else
        {
            choice.output = juce::File::getCurrentWorkingDirectory().getChildFile (option);
        }

        if (error.isNotEmpty())
            return false;
    }

    if (choice.selector.isEmpty())
        error = "export needs --factory, --user or --preset NAME|INDEX";
    else if (choice.output == juce::File())
        error = "export needs an output file after its options";

    // The path is tested only when the arguments are in order, so an earlier error is not
    // overwritten.
    return error.isEmpty() && canWriteTo (choice.output, error);
}

int exportCommand (ArgumentReader& args)
{
    juce::String error;
    ExportChoice choice;

    if (! parseExport (args, choice, error))
        return fail ("presets export", error);

    TavlinAudioProcessor processor (args.presetsFolder());
    const auto& library = processor.getPresets();
    // A list of its own, so the marking below changes these presets and not the library's.
    std::vector<SoundPreset> presets;

    // The last condition both looks the preset up and holds its index. When nothing matches, the
    // final branch reports the error that the lookup set.
    if (choice.selector == "--factory")
        presets = library.getFactoryPresets();
    else if (choice.selector == "--user")
        presets = library.getUserPresets();
    else if (const auto index = findPresetIndex (library, choice.presetName, error))
        presets.push_back (*presetAt (library, *index));
    else
        return fail ("presets export", error);

    if (presets.empty())
        return fail ("presets export",
                     "there are no user presets in " + library.getStore().getFolderPath().getFullPathName());

    // A bank or preset file made from factory presets must not claim factory status when it is
    // read back.
    for (auto& preset : presets)
        preset.isFactory = false;

    // A single preset file needs both --preset and a name without the bank extension. --factory
    // and --user give a bank even when it holds just one preset.
    const auto asOnePreset = choice.selector == "--preset" && ! hasBankExtension (choice.output);

    // Checked before the tree is built, so a bank over the limit is refused with nothing written.
    // A single preset file is not subject to it.
    if (! asOnePreset && presets.size() > maxBankPresets)
        return fail ("presets export", PresetMessages::bankTooLarge);

    const auto tree = asOnePreset ? presetToTree (presets.front()) : bankTree (presets);

    if (! writeOutput (choice.output, treeFileBytes (tree), error))
        return fail ("presets export", error);

    // The wording follows the count and not the selector, so --user with one preset also names
    // that preset.
    messagesFor (choice.output) << "wrote " << (presets.size() == 1 ? "preset '" + presets.front().name + "'"
                                                  : juce::String ((int) presets.size()) + " presets")
              << " to " << choice.output.getFullPathName() << std::endl;
    return 0;
}

int importCommand (ArgumentReader& args)
{
    // A missing argument becomes an empty path, which the next check refuses together with surplus
    // arguments.
    const auto path = args.atEnd() ? juce::String() : args.next();

    if (path.isEmpty() || ! args.atEnd())
        return fail ("presets import", "expected one file: tavlin presets import FILE.xml|FILE.bwpresetbank");

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);

    // Tested here so that a wrong path gets its own message instead of the general import failure
    // further down.
    if (! file.existsAsFile())
        return fail ("presets import", "no such file: " + file.getFullPathName());

    TavlinAudioProcessor processor (args.presetsFolder());
    auto& library = processor.getPresets();
    const auto outcome = importPresetOrBank (library, file);

    if (! outcome.succeeded())
        return fail ("presets import",
                     outcome.errorMessage.isNotEmpty()
                         ? outcome.errorMessage.replace ("\n\n", " ")
                         : "cannot import a preset from " + file.getFullPathName()
                               + " (it may be no preset file, or the presets folder is not writable)");

    std::cout << "imported " << outcome.numImported << (outcome.numImported == 1 ? " preset" : " presets")
              << " into " << library.getStore().getFolderPath().getFullPathName() << ", the first as '"
              << outcome.firstImported.name << "'" << std::endl;

    // A bank can go in partly. The line above has then already told how many presets arrived, this
    // one reports the rest, and the exit status is that of a failure although nothing here takes
    // the imported ones back.
    if (outcome.numFailed > 0)
        return fail ("presets import", outcome.errorMessage + " (the presets folder may be full or not writable)");

    return 0;
}

int showStateCommand (ArgumentReader& args)
{
    const auto path = args.atEnd() ? juce::String() : args.next();

    if (path.isEmpty() || path.startsWith ("-") || ! args.atEnd())
        return fail ("state show", "expected one file: tavlin state show FILE");

    // Setting just the state file makes applyTo restore it through the same code that state save
    // uses for --state, so the values shown are those the processor ends up with.
    SoundOptions sound;
    sound.stateFile = juce::File::getCurrentWorkingDirectory().getChildFile (path);
    TavlinAudioProcessor processor (args.presetsFolder());
    juce::String error;

    if (! sound.applyTo (processor, error))
        return fail ("state show", error);

    // Has to follow applyTo, because before that the library still describes the fresh processor.
    const auto preset = processor.getPresets().getStatePreset();
    std::cout << "Name: " << (preset.name.isEmpty() ? juce::String ("(none: the state names no preset)") : preset.name)
              << "\nCategory: " << preset.category << "\nPreset: " << (preset.isFactory ? "Factory" : "User")
              << "\nEdited: " << (preset.edited ? "yes" : "no") << "\n\n";
    // Given a processor, the table shows its current values, here the restored ones.
    printSettingsTable (&processor);
    return 0;
}
} // namespace

int runPresets (ArgumentReader& args)
{
    // With no argument the action is empty, matches none of the names and ends in the message
    // below.
    const auto action = args.atEnd() ? juce::String() : args.next();

    if (action == "list" && args.atEnd())
        return listPresetsCommand (args.presetsFolder());

    if (action == "export")
        return exportCommand (args);

    if (action == "import")
        return importCommand (args);

    return fail ("presets", "expected 'list', 'export' or 'import', not '" + action
                                + "' (tavlin presets --help shows them)");
}

// Show is passed on at once; save is handled here. The save path gathers all options first and
// applies them to a fresh processor afterwards, so a bad option stops it before any processor
// exists.
int runState (ArgumentReader& args)
{
    const auto action = args.atEnd() ? juce::String() : args.next();

    if (action == "show")
        return showStateCommand (args);

    if (action != "save")
        return fail ("state", "expected 'save' or 'show', not '" + action + "' (tavlin state --help shows them)");

    SoundOptions sound;
    juce::File output;
    juce::String error;

    while (! args.atEnd())
    {
        const auto option = args.next();
        bool handled = false;

        // The shared sound options get the first look at each argument. A false return means a bad
        // value; true with handled still false means the option is not one of theirs and is left
        // for the code below.
        if (! sound.parse (option, args, handled, error))
            return fail ("state save", error);

        if (handled)
            continue;

        if (option != "-o")
        {
            // The -o option is added to the shared names so that the spelling suggestion can offer
            // it too.
            auto known = soundOptionNames();
            known.add ("-o");
            return fail ("state save", unknownOptionError ("state", option, known));
        }

        const auto value = args.valueFor (option, error);

        if (! value)
            return fail ("state save", error);

        // When -o is repeated, the last file is the one written.
        output = juce::File::getCurrentWorkingDirectory().getChildFile (*value);
    }

    if (output == juce::File())
        return fail ("state save", "needs an output file: -o FILE");

    // Comes before the processor is built, so an unwritable path is reported without loading
    // presets or state.
    if (! canWriteTo (output, error))
        return fail ("state save", error);

    TavlinAudioProcessor processor (args.presetsFolder());

    if (! sound.applyTo (processor, error))
        return fail ("state save", error);

    juce::MemoryBlock state;
    // The same call a host makes to save a project, so the file holds the plug-in's own state
    // bytes with no wrapper added here. The sound options must already be applied.
    processor.getStateInformation (state);

    if (! writeOutput (output, state, error))
        return fail ("state save", error);

    // With -o /dev/stdout this line goes to standard error, which keeps it out of the state bytes.
    messagesFor (output) << "wrote " << state.getSize() << " bytes to " << output.getFullPathName() << std::endl;
    return 0;
}

} // namespace tavlin::cli
