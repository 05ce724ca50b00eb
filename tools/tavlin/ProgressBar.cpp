/*
 * Redraws one line on standard error in place, starting it with a carriage return, and ends it
 * with a newline on destruction if a bar was drawn.
 */
#include "ProgressBar.h"

#include "Terminal.h"

#include <iostream>

namespace tavlin::cli
{

ProgressBar::ProgressBar (int totalWork)
    : total (juce::jmax (1, totalWork)),
      enabled (standardErrorIsTerminal()),
      startMs (juce::Time::getMillisecondCounter())
{
}

ProgressBar::~ProgressBar()
{
    if (shown)
        std::cerr << std::endl;
}

void ProgressBar::update (int done)
{
    const auto now = juce::Time::getMillisecondCounter();

    // Later redraws are at least 100 ms apart, but a call with done at total skips that wait, so
    // the bar can end at 100%.
    if (! enabled || now - startMs < 1000 || (shown && now - lastDrawMs < 100 && done < total))
        return;

    constexpr int width = 40;
    const auto fraction = juce::jlimit (0.0, 1.0, (double) done / total);
    const auto filled = (int) (fraction * width);
    std::cerr << "\rrendering [" << juce::String::repeatedString ("#", filled)
              << juce::String::repeatedString (" ", width - filled) << "] " << juce::roundToInt (fraction * 100.0)
              << "%" << std::flush;
    shown = true;
    lastDrawMs = now;
}

} // namespace tavlin::cli
