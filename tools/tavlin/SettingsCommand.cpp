/*
 * Turns setting values into text and back, and prints the settings as an aligned table. The
 * information from infoFor drives all of it: a setting's kind, choices and bit names decide how a
 * value is shown, explained and read. The table is built as rows of text first, so that column
 * widths can be measured before anything is printed. Parsing runs the other way and reports
 * failure through an empty result and an error string.
 */
#include "SettingsCommand.h"

#include <iostream>
#include <vector>

namespace tavlin::cli
{

const char* const settingsUsage =
    "tavlin settings\n"
    "  Lists every sound setting: identifier, display name, range, default, unit, whether the host\n"
    "  sees it as a parameter, and what the values mean. --set takes a value by number or by its name\n"
    "  (waveType=Saw, filterMode=HP, lfoTarget=Pitch+Cutoff, chorusEnabled=on).\n";

namespace
{
juce::String number (float value)
{
    return juce::String (value);
}

juce::StringArray namesOf (const char* const* names, int count)
{
    return juce::StringArray (names, count);
}

// Compares names as a user may type them: letter case and spaces do not matter.
bool sameName (const juce::String& typed, const char* name)
{
    return typed.removeCharacters (" ").equalsIgnoreCase (juce::String (name).removeCharacters (" "));
}

// The whole numbers in the range the setter keeps as they are (all of them but for a snapping setting).
juce::StringArray keptValues (Setting setting)
{
    const auto& info = infoFor (setting);
    juce::StringArray kept;

    // A value counts as kept when clamping returns it unchanged; one that the setter would move to
    // a neighbour is left out.
    for (auto v = info.minimum; v <= info.maximum; v += 1.0f)
        if (clampForSetter (setting, v) == v)
            kept.add (number (v));

    return kept;
}

juce::String rangeText (const SettingInfo& info)
{
    return info.kind == SettingKind::switchValue ? "off, on" : number (info.minimum) + " .. " + number (info.maximum);
}

juce::String valueText (Setting setting, float value)
{
    const auto& info = infoFor (setting);

    if (info.kind == SettingKind::switchValue)
        return value >= 0.5f ? "on" : "off";

    // The index is checked first, so a value without a matching name is shown as a bare number.
    if (info.choices != nullptr && juce::isPositiveAndBelow ((int) value, info.numChoices))
        return number (value) + " (" + info.choices[(int) value] + ")";

    return number (value);
}
} // namespace

// Switches return early, and an empty result means that the range column already says enough.
// Settings made of bits return before the note on the setter's range.
juce::String valueMeanings (Setting setting)
{
    const auto& info = infoFor (setting);
    juce::StringArray parts;

    if (info.kind == SettingKind::switchValue)
        return "0 off, 1 on";

    for (int i = 0; i < info.numChoices; ++i)
        parts.add (juce::String (i) + " " + info.choices[i]);

    // Names are listed with the value of their bit, so the third one is shown as 1 << 2 = 4.
    for (int bit = 0; bit < info.numBits; ++bit)
        parts.add (juce::String (1 << bit) + " " + info.bitNames[bit]);

    if (info.numBits > 0)
        return "sum of " + parts.joinIntoString (", ");

    if (info.kind == SettingKind::integer && parts.isEmpty())
    {
        const auto kept = keptValues (setting);

        // A range of 1 .. 8 holds 8 - 1 + 1 = 8 whole numbers; if fewer survive the setter, it
        // snaps, and the survivors are listed.
        if (kept.size() < (int) (info.maximum - info.minimum) + 1)
            return "one of " + kept.joinIntoString (", ") + " (others snap to the nearest above)";
    }

    if (info.setterMinimum != info.minimum || info.setterMaximum != info.maximum)
        parts.add ("presets and --set keep it within " + number (info.setterMinimum) + " .. "
                   + number (info.setterMaximum));

    return parts.joinIntoString (", ");
}

// A number is tried first, then a choice name, then bit names, so text that reads as a number is
// not looked up as a name. The number is returned without a range check. On failure the result is
// empty and error lists what the setting takes.
std::optional<float> parseSettingText (Setting setting, const juce::String& text, juce::String& error)
{
    const auto& info = infoFor (setting);

    if (const auto value = parseSettingValue (text))
        return (float) *value;

    for (int i = 0; i < info.numChoices; ++i)
        if (sameName (text, info.choices[i]))
            return (float) i;

    if (info.numBits > 0)
    {
        // Names joined by '+' are combined with OR: bits 0 and 1 give 1 | 2 = 3, and repeating a
        // name changes nothing.
        auto mask = 0;

        for (const auto& word : juce::StringArray::fromTokens (text, "+", ""))
        {
            auto bit = 0;

            while (bit < info.numBits && ! sameName (word, info.bitNames[bit]))
                ++bit;

            if (bit == info.numBits)
            {
                // One unknown word rejects the whole text instead of returning the bits found so
                // far. A negative mask marks this, as it cannot come from valid names.
                mask = -1;
                break;
            }

            mask |= 1 << bit;
        }

        if (mask >= 0)
            return (float) mask;
    }

    const auto allowed = info.kind == SettingKind::switchValue ? juce::String ("0, 1, on, off, true or false")
                       : info.numChoices > 0 ? "a number or one of " + namesOf (info.choices, info.numChoices).joinIntoString (", ")
                       : info.numBits > 0    ? "a number or names joined by '+' from "
                                                   + namesOf (info.bitNames, info.numBits).joinIntoString (", ")
                                             : juce::String ("a finite number");
    error = "--set " + juce::String (info.id) + ": '" + text + "' is not a value; it takes " + allowed;
    return std::nullopt;
}

// Without values, the table shows only the fixed facts of each setting. With them, a VALUE column
// goes in at index 2 of the header and of every row, and the two insertions must stay in step.
void printSettingsTable (const SoundSettingsAccess* values)
{
    juce::StringArray header { "ID", "NAME", "RANGE", "DEFAULT", "UNIT", "HOST", "VALUES" };

    if (values != nullptr)
        header.insert (2, "VALUE");

    std::vector<juce::StringArray> rows { header };

    for (int i = 0; i < numSettings; ++i)
    {
        const auto setting = settingAt (i);
        const auto& info = infoFor (setting);
        juce::StringArray row { info.id, info.displayName, rangeText (info), valueText (setting, info.parameterDefault),
                                info.unit, isHostParameter (setting) ? "yes" : "no", valueMeanings (setting) };

        if (values != nullptr)
            row.insert (2, valueText (setting, values->getSetting (setting)));

        rows.push_back (row);
    }

    // Sized from the header, so no row may have more cells than it.
    std::vector<int> widths ((size_t) header.size(), 0);

    for (const auto& row : rows)
        for (int c = 0; c < row.size(); ++c)
            widths[(size_t) c] = juce::jmax (widths[(size_t) c], row[c].length());

    for (const auto& row : rows)
    {
        juce::String line;

        // Every cell but the last is padded to its column width plus two spaces of gap. The trim
        // below removes the padding left at the end when the last cell is empty.
        for (int c = 0; c < row.size(); ++c)
            line << (c + 1 < row.size() ? row[c].paddedRight (' ', widths[(size_t) c] + 2) : row[c]);

        std::cout << line.trimEnd() << '\n';
    }
}

int runSettings (ArgumentReader& args)
{
    if (! args.atEnd())
    {
        std::cerr << "tavlin settings: takes no arguments, not '" << args.next() << "'" << std::endl;
        return badInputStatus;
    }

    printSettingsTable (nullptr);
    return 0;
}

} // namespace tavlin::cli
