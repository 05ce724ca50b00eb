#pragma once

#include "components/LeftClickButton.h"
#include "components/OverlayPanel.h"

namespace tavlin
{

class TavlinAudioProcessorEditor;

/** The preset options panel: "Save Preset / Bank", "Import Preset / Bank", "Reload User
    Presets" and "Delete User Preset", each closing the panel before it fires the editor's
    command of that name, and "Close". */
class PresetOptionsOverlay : public OverlayPanel
{
public:
    explicit PresetOptionsOverlay (TavlinAudioProcessorEditor& owner);

    /** The delete entry is offered only for a user preset. */
    void setDeleteEnabled (bool shouldBeEnabled);

    juce::Rectangle<int> getPanelBounds() const override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void close() override;

    TavlinAudioProcessorEditor& editor;
    LeftClickButton saveEntry { "Save Preset / Bank" }, importEntry { "Import Preset / Bank" };
    LeftClickButton reloadEntry { "Reload User Presets" }, deleteEntry { "Delete User Preset" };
    LeftClickButton closeButton { "Close" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetOptionsOverlay)
};

} // namespace tavlin
