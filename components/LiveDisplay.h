#pragma once

#include "engine/TavlinAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** Base of the displays that draw the processor's published values and sound settings:
    holds the processor and the editor (for its size, which sets the UI scale) and
    repaints itself on its own timer. */
class LiveDisplay : public juce::Component,
                    private juce::Timer
{
public:
    LiveDisplay (const TavlinAudioProcessor& processor, const juce::Component& editor, int refreshIntervalMs);

    int getRefreshIntervalMs() const noexcept { return getTimerInterval(); }

    /** The editor's UI scale k, from its current size. */
    float uiScale() const noexcept;

protected:
    const TavlinAudioProcessor& processor;
    const juce::Component& editor;

private:
    void timerCallback() override { repaint(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LiveDisplay)
};

} // namespace tavlin
