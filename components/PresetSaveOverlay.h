#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

class TavlinAudioProcessorEditor;

/** The save panel: covers the whole window while shown. */
class PresetSaveOverlay : public juce::Component
{
public:
    explicit PresetSaveOverlay (TavlinAudioProcessorEditor& owner) : editor (owner) { setComponentID ("overlay.PresetSaveOverlay"); }

    /** Starts a save of the current sound under the given name. */
    void prepareFor (const juce::String&) {}

private:
    TavlinAudioProcessorEditor& editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSaveOverlay)
};

} // namespace tavlin
