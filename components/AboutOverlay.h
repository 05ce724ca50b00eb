#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

class TavlinAudioProcessorEditor;

/** The About box: covers the whole window while shown. */
class AboutOverlay : public juce::Component
{
public:
    explicit AboutOverlay (TavlinAudioProcessorEditor& owner) : editor (owner) { setComponentID ("overlay.AboutOverlay"); }

private:
    TavlinAudioProcessorEditor& editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};

} // namespace tavlin
