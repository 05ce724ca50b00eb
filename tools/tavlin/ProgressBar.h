#pragma once

#include <juce_core/juce_core.h>

namespace tavlin::cli
{

/** A progress bar on standard error for long renders: shown only on a terminal and only
    once the work has taken more than a second. */
class ProgressBar
{
public:
    explicit ProgressBar (int totalWork);
    ~ProgressBar();

    void update (int done);

private:
    const int total;
    const bool enabled;
    const juce::uint32 startMs;
    juce::uint32 lastDrawMs = 0;
    bool shown = false;
};

} // namespace tavlin::cli
