/*
 * Turns the settings table into the host's parameter list and converts plain values to the 0 to 1
 * scale hosts use. Both directions take their limits, step and skew from the same range, so a
 * converted value means the same to the parameter that receives it.
 */
#include "state/ParameterLayout.h"

#include "state/SettingText.h"

namespace tavlin
{
namespace
{
juce::NormalisableRange<float> rangeFor (const SettingInfo& info)
{
    return { info.minimum, info.maximum, info.step, info.skew };
}

// The host shows and reads a value as the window's value boxes do; a text that is not a
// value of the setting reads as its default.
juce::AudioParameterFloatAttributes textFunctionsFor (Setting s)
{
    // The functions capture the setting by value because the parameter keeps them after this call
    // returns.
    return juce::AudioParameterFloatAttributes()
        .withStringFromValueFunction ([s] (float value, int maximumLength)
        {
            const auto text = settingValueText (s, value);
            // A limit of zero or less means no limit; a limit of 4 cuts "12.50" to "12.5".
            return maximumLength > 0 ? text.substring (0, maximumLength) : text;
        })
        .withValueFromStringFunction ([s] (const juce::String& text)
        {
            return settingValueFromText (s, text).value_or (infoFor (s).parameterDefault);
        });
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // Parameters are added in settingAt order, which is the order the host lists them in.
    for (int i = 0; i < numHostParameters; ++i)
    {
        const auto& info = infoFor (settingAt (i));
        const juce::ParameterID id { info.id, 0 };

        switch (info.kind)
        {
            case SettingKind::switchValue:
                layout.add (std::make_unique<juce::AudioParameterBool> (id, info.displayName, info.parameterDefault >= 0.5f));
                break;

            case SettingKind::choice:
            {
                juce::StringArray choices;

                for (int c = 0; c < info.numChoices; ++c)
                    choices.add (info.choices[c]);

                layout.add (std::make_unique<juce::AudioParameterChoice> (id, info.displayName, choices,
                                                                          (int) info.parameterDefault));
                break;
            }

            case SettingKind::floatValue:
            case SettingKind::integer:
                // Integers are float parameters too, so whole steps depend on info.step.
                layout.add (std::make_unique<juce::AudioParameterFloat> (id, info.displayName, rangeFor (info),
                                                                         info.parameterDefault,
                                                                         textFunctionsFor (settingAt (i))));
                break;
        }
    }

    return layout;
}

float normalisedValueFor (Setting s, float plainValue)
{
    const auto& info = infoFor (s);

    switch (info.kind)
    {
        case SettingKind::switchValue:
            return plainValue >= 0.5f ? 1.0f : 0.0f;

        case SettingKind::choice:
            // Choices are spaced evenly from 0 to 1: index 2 of five gives 2 / 4 = 0.5. A single
            // choice would divide by zero, hence the fixed 0.
            return info.numChoices > 1 ? juce::jlimit (0.0f, 1.0f, plainValue / (float) (info.numChoices - 1)) : 0.0f;

        case SettingKind::floatValue:
        case SettingKind::integer:
            break;
    }

    const auto range = rangeFor (info);
    // Snapping comes first because it also clamps, and convertTo0to1 expects a value inside the
    // range. With 0 to 10, step 1 and no skew, 3.4 becomes 3 and gives 0.3, while 12.3 becomes 10
    // and gives 1.
    return range.convertTo0to1 (range.snapToLegalValue (plainValue));
}

} // namespace tavlin
