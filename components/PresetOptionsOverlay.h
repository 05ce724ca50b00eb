#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

class TavlinAudioProcessorEditor;

/** The preset options panel: covers the whole window while shown. */
class PresetOptionsOverlay : public juce::Component
{
public:
    explicit PresetOptionsOverlay (TavlinAudioProcessorEditor& owner) : editor (owner) { setComponentID ("overlay.PresetOptionsOverlay"); }

    /** The delete entry is offered only for a user preset. */
    void setDeleteEnabled (bool) {}

private:
    TavlinAudioProcessorEditor& editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetOptionsOverlay)
};

} // namespace tavlin
