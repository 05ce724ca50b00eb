#pragma once

#include "engine/DisplayFeeds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavlin
{

/** Left and right output peaks as two vertical bars with falling peak-hold marks, under a
    label reading "OUT", or "CLIP" for about a second after a peak reaches 0.98. */
class OutputMeterDisplay : public juce::Component
{
public:
    explicit OutputMeterDisplay (const DisplayFeeds& published) : feeds (published) {}

    void paint (juce::Graphics&) override;

    /** Called at the window's 60 Hz tick: every second call takes one step of the
        ballistics (about 30 steps a second, which the decay factors are made for) and
        repaints when the bars, the hold marks or the label moved. */
    void tick();

    /** One step of the ballistics from the published peaks. */
    void updateLevels() noexcept;

    /** One step of the ballistics from the given peaks (clamped to 0..1). */
    void updateLevels (float peakLeft, float peakRight) noexcept;

    float getDisplayedLevel (int channel) const noexcept { return displayed[(size_t) channel]; }
    float getHoldLevel (int channel) const noexcept { return hold[(size_t) channel]; }
    bool isShowingClip() const noexcept { return clipFrames >= 1; }

    /** Left and right bars of a component of the given size; a bar may have no width. */
    static std::array<juce::Rectangle<int>, 2> barBounds (int width, int height) noexcept;

    static constexpr int clipHoldFrames = 30;
    static constexpr float clipThreshold = 0.98f;

private:
    void drawBar (juce::Graphics&, juce::Rectangle<int> bar, float level, float holdLevel) const;

    const DisplayFeeds& feeds;
    std::array<float, 2> displayed {}, hold {};
    int clipFrames = 0;
    bool oddTick = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputMeterDisplay)
};

} // namespace tavlin
