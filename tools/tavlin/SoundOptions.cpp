#include "SoundOptions.h"

#include "engine/TavlinAudioProcessor.h"
#include "state/PresetCatalogue.h"

namespace tavlin::cli
{

const char* const soundOptionsUsage =
    "  --preset NAME|INDEX  start from a preset: factory presets by list index or exact name, user presets by name\n"
    "                       (tavlin presets list shows them)\n"
    "  --state FILE         a saved plug-in state record, restored after the preset\n"
    "  --set ID=VALUE       any sound setting by identifier (e.g. cutoff=800, waveType=3, chorusEnabled=true);\n"
    "                       values outside a setting's range are clamped as the plug-in does\n";

bool SoundOptions::parse (const juce::String& option, ArgumentReader& args, bool& handled, juce::String& error)
{
    handled = option == "--set" || option == "--preset" || option == "--state";

    if (! handled)
        return true;

    const auto value = args.valueFor (option, error);

    if (! value)
        return false;

    if (option == "--preset")
    {
        preset = *value;
        return true;
    }

    if (option == "--state")
    {
        stateFile = juce::File::getCurrentWorkingDirectory().getChildFile (*value);
        return true;
    }

    const auto id = value->upToFirstOccurrenceOf ("=", false, false).trim();
    const auto valueText = value->fromFirstOccurrenceOf ("=", false, false).trim();
    Setting setting;

    if (! value->containsChar ('=') || ! findSetting (id.toRawUTF8(), setting))
    {
        error = "unknown setting in --set " + *value + " (expected ID=VALUE with a sound-setting identifier)";
        return false;
    }

    const auto number = parseSettingValue (valueText);

    if (! number)
    {
        error = "--set " + id + ": '" + valueText + "' is not a finite number (booleans take 0, 1, true or false)";
        return false;
    }

    settings.emplace_back (setting, (float) *number);
    return true;
}

bool SoundOptions::applyTo (TavlinAudioProcessor& processor, juce::String& error) const
{
    if (preset.isNotEmpty())
    {
        auto& library = processor.getPresets();
        const auto asIndex = parseInteger (preset);
        const auto index = asIndex ? (int) *asIndex : findPresetByName (library, preset);

        if (! selectPresetAt (library, index))
        {
            error = "no preset '" + preset + "' (tavlin presets list shows the presets)";
            return false;
        }
    }

    if (stateFile != juce::File())
    {
        juce::MemoryBlock state;

        if (! stateFile.existsAsFile() || ! stateFile.loadFileAsData (state))
        {
            error = "cannot read state file " + stateFile.getFullPathName();
            return false;
        }

        processor.setStateInformation (state.getData(), (int) state.getSize());
    }

    for (const auto& [setting, value] : settings)
        processor.setSetting (setting, value);

    return true;
}

} // namespace tavlin::cli
