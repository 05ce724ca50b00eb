#pragma once

#include "engine/TavlinAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavlin
{

/** Left and right output peaks as two vertical bars with falling peak-hold marks, under a
    label reading "OUT", or "CLIP" for about a second after a peak reaches 0.98. Updates
    its ballistics every 33 ms and repaints when they moved. */
class OutputMeterDisplay : public juce::Component,
                           private juce::Timer
{
public:
    explicit OutputMeterDisplay (const TavlinAudioProcessor& processor);

    void paint (juce::Graphics&) override;

    /** One step of the ballistics from the processor's current peaks. */
    void updateLevels() noexcept;

    /** One step of the ballistics from the given peaks (clamped to 0..1). */
    void updateLevels (float peakLeft, float peakRight) noexcept;

    float getDisplayedLevel (int channel) const noexcept { return displayed[(size_t) channel]; }
    float getHoldLevel (int channel) const noexcept { return hold[(size_t) channel]; }
    bool isShowingClip() const noexcept { return clipFrames >= 1; }
    int getRefreshIntervalMs() const noexcept { return getTimerInterval(); }

    /** Left and right bars of a component of the given size; a bar may have no width. */
    static std::array<juce::Rectangle<int>, 2> barBounds (int width, int height) noexcept;

    static constexpr int clipHoldFrames = 30;
    static constexpr float clipThreshold = 0.98f;

private:
    void timerCallback() override;
    void drawBar (juce::Graphics&, juce::Rectangle<int> bar, float level, float holdLevel) const;

    const TavlinAudioProcessor& processor;
    std::array<float, 2> displayed {}, hold {};
    int clipFrames = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputMeterDisplay)
};

} // namespace tavlin
