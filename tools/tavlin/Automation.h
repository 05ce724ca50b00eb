#pragma once

#include "CommandLine.h"
#include "state/SoundSettings.h"

#include <optional>
#include <vector>

namespace tavlin
{
class TavlinAudioProcessor;
}

namespace tavlin::cli
{

/** A sound setting changed at a moment of a render, as host automation would. */
struct AutomationPoint
{
    Setting setting;
    float value;
    double seconds;
};

/** Parses ID=VALUE@SECONDS; the value takes the forms --set takes. */
std::optional<AutomationPoint> parseAutomation (const juce::String& text, juce::String& error);

/** Makes the change between two blocks: a host parameter moves through the processor's
    parameter (the next block pulls it in), any other setting goes through its setter. */
void applyAutomation (TavlinAudioProcessor& processor, const AutomationPoint& point);

/** The points in time order, points at the same time in the order given. */
void sortByTime (std::vector<AutomationPoint>& points);

} // namespace tavlin::cli
