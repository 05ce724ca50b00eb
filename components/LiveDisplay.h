#pragma once

#include "components/FixedLayerCache.h"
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

    /** Whether the panel, grid and titles are kept in an image between paints (the
        default); the picture is the same either way. */
    void setFixedLayerCacheEnabled (bool shouldBeEnabled) noexcept { fixedLayers.setEnabled (shouldBeEnabled); }

protected:
    /** Draws the display panel's background with the given border, then what drawOver
        adds before anything that moves (grid, titles): kept in an image between paints. */
    void paintFixedLayers (juce::Graphics&, juce::Colour border, float k, const FixedLayerCache::Draw& drawOver);

    const TavlinAudioProcessor& processor;
    const juce::Component& editor;

private:
    void timerCallback() override { repaint(); }

    FixedLayerCache fixedLayers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LiveDisplay)
};

} // namespace tavlin
