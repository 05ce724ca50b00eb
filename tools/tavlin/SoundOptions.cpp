/*
 * Gathers the sound options during parsing and applies them later to a processor. Settings are
 * resolved to numbers as soon as they are read, since that needs no processor, while presets and
 * state files are only noted and looked up in applyTo. There the preset comes first, the state
 * second and single settings last, so each step can override the one before. Bad input returns
 * false or nothing, with the reason in error.
 */
#include "SoundOptions.h"

#include "SettingsCommand.h"

#include "plugin/TavlinAudioProcessor.h"
#include "state/FileAccess.h"
#include "state/PresetBankFile.h"
#include "state/PresetCatalogue.h"

namespace tavlin::cli
{

const char* const soundOptionsUsage =
    "  --preset NAME|INDEX  start from a preset by its exact name, or by its index in tavlin presets list when\n"
    "                       no preset has that name\n"
    "  --preset-file FILE[:NAME]  start from the preset in FILE, or the preset NAME in a bank file (the name\n"
    "                       may be left out when the bank holds one preset); nothing is copied\n"
    "  --state FILE         a saved plug-in state record, restored after the preset\n"
    "  --set ID=VALUE       any sound setting by identifier, a value by number or by name (e.g. cutoff=800,\n"
    "                       waveType=Saw, filterMode=HP, chorusEnabled=on); tavlin settings lists them all;\n"
    "                       values outside a setting's range are clamped as the plug-in does\n";

namespace
{
// A state is the 224-byte record and a short preset name; a file beyond this is refused.
constexpr size_t maxStateFileBytes = 1 << 20;

// Supplies the candidates from which an unknown identifier gets its suggestion.
juce::StringArray settingIdentifiers()
{
    juce::StringArray ids;

    for (int i = 0; i < numSettings; ++i)
        ids.add (infoFor (settingAt (i)).id);

    return ids;
}

// The preset in a preset file, or the named one (or the only one) in a bank file.
bool readPresetFrom (const juce::File& file, const juce::String& name, SoundPreset& result, juce::String& error)
{
    std::vector<SoundPreset> found;
    SoundPreset single;

    // The extension alone decides which reader is used.
    if (hasBankExtension (file) ? ! readBankFile (file, found) : ! readPresetFile (file, single))
    {
        error = "cannot read a preset from " + file.getFullPathName();
        return false;
    }

    // A single preset joins the same list, so the search below serves both kinds of file, and a
    // name given with a plain preset file must match too.
    if (! hasBankExtension (file))
        found.push_back (single);

    juce::StringArray names;

    for (const auto& p : found)
    {
        // An empty name is accepted only when there is exactly one preset. If several share the
        // name, the first is taken.
        if (p.name == name || (name.isEmpty() && found.size() == 1))
        {
            result = p;
            return true;
        }

        names.add (p.name.quoted());
    }

    // Reached only after the whole list was searched, so names holds every preset. A bank of three
    // read without a name reports the count, the FILE:NAME form and the three names.
    error = (name.isEmpty() ? "the bank holds " + juce::String ((int) found.size()) + " presets; name one as FILE:NAME"
                            : "no preset named '" + name + "' in the file")
            + " (it holds " + names.joinIntoString (", ") + ")";
    return false;
}
} // namespace

std::optional<std::pair<Setting, float>> parseSettingAssignment (const juce::String& text, const juce::String& option,
                                                                juce::String& error)
{
    // Splits at the first '=' and trims both sides, so "cutoff = 800" reads as "cutoff=800".
    const auto id = text.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto valueText = text.fromFirstOccurrenceOf ("=", false, false).trim();
    Setting setting;

    // Needed because text without '=' would otherwise pass on whole as the identifier.
    if (! text.containsChar ('='))
    {
        error = option + " takes ID=VALUE, not '" + text + "' (tavlin settings lists the identifiers)";
        return std::nullopt;
    }

    // Fills in setting, which has no value until this succeeds.
    if (! findSetting (id.toRawUTF8(), setting))
    {
        error = "unknown setting '" + id + "' in " + option + " " + text + suggestionFor (id, settingIdentifiers())
                + "; tavlin settings lists the identifiers";
        return std::nullopt;
    }

    const auto number = parseSettingText (setting, valueText, error);

    if (! number)
        return std::nullopt;

    return std::make_pair (setting, *number);
}

std::optional<int> findPresetIndex (const PresetLibrary& library, const juce::String& nameOrIndex, juce::String& error)
{
    // Held as long long to match the parsed number, so a huge index is compared in full before it
    // is narrowed to int.
    const auto count = (long long) listPresets (library).size();
    const auto asIndex = parseInteger (nameOrIndex);
    const auto index = findPresetByName (library, nameOrIndex);

    // A name wins; a number is a list index only when no preset is named so.
    if (index >= 0)
        return index;

    if (asIndex && *asIndex >= 0 && *asIndex < count)
        return (int) *asIndex;

    // With 40 presets, "57" is refused as neither a name nor an index from 0 to 39, while text
    // that is no number gets the shorter message.
    error = asIndex ? "no preset named '" + nameOrIndex + "' and no index " + nameOrIndex + " in the list (0 to "
                          + juce::String (count - 1) + "; tavlin presets list shows them)"
                    : "no preset named '" + nameOrIndex + "' (names are exact; tavlin presets list shows them)";
    return std::nullopt;
}

juce::StringArray soundOptionNames()
{
    return { "--preset", "--preset-file", "--state", "--set" };
}

void SoundOptions::setPresetFile (const juce::String& text)
{
    // FILE:NAME names a preset in a bank, unless the whole text is an existing file.
    const auto here = juce::File::getCurrentWorkingDirectory();
    // The last colon is used, so an earlier one, as in a drive letter, stays in the path when a
    // name follows. Requiring a position above 0 keeps the file part from being empty.
    const auto split = ! here.getChildFile (text).existsAsFile() && text.lastIndexOfChar (':') > 0;
    presetFile = here.getChildFile (split ? text.upToLastOccurrenceOf (":", false, false) : text);
    presetInBank = split ? text.fromLastOccurrenceOf (":", false, false) : juce::String();
}

// Returning true with handled false means the option belongs to someone else; its value is then
// left unread for the caller.
bool SoundOptions::parse (const juce::String& option, ArgumentReader& args, bool& handled, juce::String& error)
{
    handled = option == "--set" || option == "--preset" || option == "--preset-file" || option == "--state";

    if (! handled)
        return true;

    const auto value = args.valueFor (option, error);

    if (! value)
        return false;

    if (option == "--preset")
        preset = *value;
    else if (option == "--state")
        stateFile = juce::File::getCurrentWorkingDirectory().getChildFile (*value);
    else if (option == "--preset-file")
        setPresetFile (*value);

    // Checked after each option, so the conflict is found whichever of the two comes first.
    if (preset.isNotEmpty() && presetFile != juce::File())
    {
        error = "give either --preset or --preset-file, not both";
        return false;
    }

    if (option != "--set")
        return true;

    const auto assignment = parseSettingAssignment (*value, option, error);

    if (! assignment)
        return false;

    // Appended, not merged: the same identifier given twice is applied twice, in order.
    settings.push_back (*assignment);
    return true;
}

// Stops at the first failure and does not undo steps already applied, so the processor should not
// be used after false.
bool SoundOptions::applyTo (TavlinAudioProcessor& processor, juce::String& error) const
{
    if (preset.isNotEmpty())
    {
        // Looked up only now because the preset list belongs to the processor.
        const auto index = findPresetIndex (processor.getPresets(), preset, error);

        if (! index)
            return false;

        if (! selectPresetAt (processor.getPresets(), *index))
        {
            error = "preset '" + preset + "' cannot be applied";
            return false;
        }
    }

    if (presetFile != juce::File())
    {
        SoundPreset chosen;

        if (! readPresetFrom (presetFile, presetInBank, chosen, error))
            return false;

        processor.getPresets().applyPreset (chosen);
    }

    if (stateFile != juce::File())
    {
        juce::MemoryBlock state;

        // The size limit of 1 MiB is passed to the reader along with the file.
        if (! readRegularFile (stateFile, maxStateFileBytes, state))
        {
            error = "cannot read state file " + stateFile.getFullPathName();
            return false;
        }

        // An empty text means the state was accepted; otherwise it is the reason for the refusal.
        if (const auto refusal = processor.restoreState (state.getData(), state.getSize()); refusal.isNotEmpty())
        {
            error = stateFile.getFullPathName() + " is no TavlinV2 state: " + refusal;
            return false;
        }
    }

    // Last, so that --set changes single values on top of a preset or state.
    for (const auto& [setting, value] : settings)
        processor.setSetting (setting, value);

    return true;
}

} // namespace tavlin::cli
