/*
 * Turns --automate texts into timed setting changes, puts them in order and carries them out on a
 * processor. Parsing yields either a complete point or nothing. Applying takes one of two routes,
 * depending on whether the setting is a host parameter.
 */
#include "Automation.h"

#include "SoundOptions.h"
#include "plugin/TavlinAudioProcessor.h"
#include "state/ParameterLayout.h"

#include <algorithm>

namespace tavlin::cli
{

std::optional<AutomationPoint> parseAutomation (const juce::String& text, juce::String& error)
{
    if (text.lastIndexOfChar ('@') < 0)
    {
        error = "--automate takes ID=VALUE@SECONDS, not '" + text + "'";
        return std::nullopt;
    }

    // ID=0.5@2 splits at its last @ into ID=0.5 and a time of 2 seconds. The time is checked
    // first, so a bad time is reported ahead of a bad assignment.
    const auto timeText = text.fromLastOccurrenceOf ("@", false, false);
    const auto seconds = parseNumber (timeText);

    if (! seconds || *seconds < 0.0)
    {
        error = "--automate " + text + ": the time needs to be a number of seconds from 0 up, not '" + timeText + "'";
        return std::nullopt;
    }

    const auto assignment = parseSettingAssignment (text.upToLastOccurrenceOf ("@", false, false), "--automate",
                                                    error);

    if (! assignment)
        return std::nullopt;

    return AutomationPoint { assignment->first, assignment->second, *seconds };
}

void applyAutomation (TavlinAudioProcessor& processor, const AutomationPoint& point)
{
    if (! isHostParameter (point.setting))
    {
        processor.setSetting (point.setting, point.value);
        return;
    }

    // The host-facing setter takes values from 0 to 1, so the plain value is normalised first.
    if (auto* parameter = processor.getParameters().getParameter (infoFor (point.setting).id))
        parameter->setValueNotifyingHost (normalisedValueFor (point.setting, point.value));
}

void sortByTime (std::vector<AutomationPoint>& points)
{
    std::stable_sort (points.begin(), points.end(),
                      [] (const AutomationPoint& a, const AutomationPoint& b) { return a.seconds < b.seconds; });
}

} // namespace tavlin::cli
