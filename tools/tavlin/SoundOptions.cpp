#include "SoundOptions.h"

namespace tavlin::cli
{

bool SoundOptions::parse (const juce::String& option, ArgumentReader& args, bool& handled, juce::String& error)
{
    handled = option == "--set";

    if (! handled)
        return true;

    const auto assignment = args.valueFor (option, error);

    if (! assignment)
        return false;

    const auto id = assignment->upToFirstOccurrenceOf ("=", false, false).trim();
    const auto valueText = assignment->fromFirstOccurrenceOf ("=", false, false).trim();
    Setting setting;

    if (! assignment->containsChar ('=') || ! findSetting (id.toRawUTF8(), setting))
    {
        error = "unknown setting in --set " + *assignment + " (expected ID=VALUE with a sound-setting identifier)";
        return false;
    }

    const auto value = parseSettingValue (valueText);

    if (! value)
    {
        error = "--set " + id + ": '" + valueText + "' is not a finite number (booleans take 0, 1, true or false)";
        return false;
    }

    settings.emplace_back (setting, (float) *value);
    return true;
}

void SoundOptions::applyTo (SoundSettingsAccess& target) const
{
    for (const auto& [setting, value] : settings)
        target.setSetting (setting, value);
}

} // namespace tavlin::cli
