/*
 * Turns setting values into display text and typed text back into values. Both directions first
 * sort the setting into a Shown kind by its unit, type and range; that kind picks the format when
 * writing and the accepted units when reading. Numbers are rounded for display, so reading a shown
 * text back can give a slightly different value.
 */
#include "state/SettingText.h"

#include <cmath>
#include <cstring>

namespace tavlin
{
namespace
{
enum class Shown { time, frequency, semitones, cents, percent, plain };

// A float without unit whose range lies within 0..1 is a share of a whole.
Shown shownAs (const SettingInfo& info)
{
    // strcmp compares the characters; == on the two pointers would compare addresses.
    const auto unitIs = [&info] (const char* unit) { return std::strcmp (info.unit, unit) == 0; };

    if (unitIs ("s"))         return Shown::time;
    if (unitIs ("Hz"))        return Shown::frequency;
    if (unitIs ("semitones")) return Shown::semitones;
    if (unitIs ("cents"))     return Shown::cents;

    // A unitless float from 0 to 1 is shown in percent, one from -1 to 1 as a plain number.
    return info.kind == SettingKind::floatValue && info.minimum >= 0.0f && info.maximum <= 1.0f ? Shown::percent
                                                                                               : Shown::plain;
}

const juce::String minusSign (juce::CharPointer_UTF8 ("\xe2\x88\x92"));

/** The decimals a step needs: 1 → 0, 0.1 → 1, 0.01 → 2, 0.001 → 3. */
int decimalsOf (float step)
{
    for (int decimals = 0; decimals < 3; ++decimals)
    {
        // Tries 1, 10 and 100 until the step becomes whole: 0.25 gives 0.25, 2.5, then 25, so two
        // decimals. The tolerance absorbs the error of a float such as 0.1, which is not exact in
        // binary.
        const auto scaled = (double) step * std::pow (10.0, decimals);

        if (std::abs (scaled - std::round (scaled)) < 1.0e-4)
            return decimals;
    }

    return 3;
}

juce::String fixed (double value, int decimals)
{
    // juce::String with 0 places writes as many digits as the value needs, so whole numbers are
    // rounded separately.
    return decimals > 0 ? juce::String (value, decimals) : juce::String (juce::roundToInt (value));
}

/** "+5", "−7", "0": an offset with its sign. */
juce::String signedText (double value, int decimals)
{
    const auto magnitude = fixed (std::abs (value), decimals);

    // Tests the rounded text, not the value: -0.04 at one decimal becomes "0.0", without a sign.
    if (magnitude.containsOnly ("0."))
        return magnitude;

    return (value < 0.0 ? minusSign : juce::String ("+")) + magnitude;
}

/** What one unit written after the number is worth in the setting's own unit. */
std::optional<double> unitFactor (Shown shown, const juce::String& unit)
{
    if (unit.isEmpty())
        return 1.0;

    const auto isOneOf = [&unit] (std::initializer_list<const char*> names)
    {
        for (const auto* name : names)
            if (unit == name)
                return true;

        return false;
    };

    // The names are lower case because the caller has already lowered the text. A unit of another
    // kind, such as "hz" for a time, falls through to nullopt.
    switch (shown)
    {
        case Shown::time:
            if (isOneOf ({ "ms", "msec" }))  return 0.001;
            if (isOneOf ({ "s", "sec" }))    return 1.0;
            break;
        case Shown::frequency:
            if (isOneOf ({ "hz" }))          return 1.0;
            if (isOneOf ({ "khz", "k" }))    return 1000.0;

            break;
        case Shown::semitones:
            if (isOneOf ({ "st", "semi", "semitone", "semitones" })) return 1.0;
            break;
        case Shown::cents:
            if (isOneOf ({ "ct", "c", "cent", "cents" })) return 1.0;
            break;
        case Shown::percent:
            if (isOneOf ({ "%" }))           return 0.01;
            break;
        case Shown::plain:
            break;
    }

    return std::nullopt;
}
} // namespace

juce::String settingValueText (Setting s, float value)
{
    const auto& info = infoFor (s);
    const auto decimals = decimalsOf (info.step);

    switch (shownAs (info))
    {
        case Shown::time:
            // Rounds before comparing, so 0.9996 s becomes "1.00 s" and not "1000 ms".
            if (std::abs (juce::roundToInt (value * 1000.0)) < 1000)
                return fixed (value * 1000.0, 0) + " ms";

            return fixed (value, 2) + " s";

        case Shown::frequency:
            // The limit lies half a hertz below 1000, so 999.7 shows as "1.00 kHz" and not as
            // "1000 Hz".
            if (std::abs (value) < 999.5f)
                return fixed (value, decimals) + " Hz";

            // Keeps three digits: 9994 gives "9.99 kHz", while 9996 gives "10.0 kHz" and not
            // "10.00 kHz".
            return fixed (value / 1000.0, std::abs (value) < 9995.0f ? 2 : 1) + " kHz";

        case Shown::semitones: return signedText (value, decimals) + " st";
        // Cents carry a sign only where the range goes below zero.
        case Shown::cents:     return (info.minimum < 0.0f ? signedText (value, decimals) : fixed (value, decimals)) + " ct";
        // Multiplying by 100 uses up two decimals: a step of 0.01 gives "43 %", 0.001 gives "43.0
        // %". jmax keeps coarser steps from going negative.
        case Shown::percent:   return fixed (value * 100.0, juce::jmax (0, decimals - 2)) + " %";
        case Shown::plain:     break;
    }

    return fixed (value, decimals);
}

std::optional<float> settingValueFromText (Setting s, const juce::String& text)
{
    // The minus sign is replaced first, since the number scan below knows only "-". A comma is a
    // decimal point here: "1,25 S" becomes "1.25s".
    const auto compact = text.replace (minusSign, "-").replaceCharacter (',', '.').removeCharacters (" \t").toLowerCase();
    const auto number = compact.initialSectionContainingOnly ("+-0123456789.");

    // Needs a digit, allows a sign only in front and at most one point, so "-", "5-3" and "1.2.3"
    // are refused.
    if (! number.containsAnyOf ("0123456789") || number.lastIndexOfAnyOf ("+-") > 0
        || number.indexOfChar ('.') != number.lastIndexOfChar ('.'))
        return std::nullopt;

    // Everything after the number has to be a known unit, so "1e3" fails on "e3".
    const auto factor = unitFactor (shownAs (infoFor (s)), compact.substring (number.length()));

    if (! factor.has_value())
        return std::nullopt;

    // "350 ms" gives 350 * 0.001 = 0.35 and "2.5k" gives 2500.
    const auto value = number.getDoubleValue() * *factor;

    if (! std::isfinite (value))
        return std::nullopt;

    return (float) value;
}

} // namespace tavlin
