#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

class TavlinAudioProcessorEditor;

/** The preset browser: covers the whole window while shown. */
class PresetBrowserOverlay : public juce::Component
{
public:
    explicit PresetBrowserOverlay (TavlinAudioProcessorEditor& owner) : editor (owner) { setComponentID ("overlay.PresetBrowserOverlay"); }

    /** Rebuilds the list from the processor's preset collections and favourites. */
    void refreshList() {}

private:
    TavlinAudioProcessorEditor& editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserOverlay)
};

} // namespace tavlin
