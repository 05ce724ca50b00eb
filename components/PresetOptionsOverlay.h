#pragma once

#include "components/LeftClickButton.h"
#include "components/OverlayPanel.h"

#include <functional>

namespace tavlin
{

/** The preset options panel: "Save Preset / Bank", "Import Preset / Bank", "Reload User
    Presets" and "Delete User Preset", each closing the panel before it runs its command,
    and "Close". */
class PresetOptionsOverlay : public OverlayPanel
{
public:
    /** What the entries do, and what closes the panel. */
    struct Commands
    {
        std::function<void()> save, import, reload, deleteCurrent, close;
    };

    explicit PresetOptionsOverlay (Commands);

    /** The delete entry is offered only for a user preset. */
    void setDeleteEnabled (bool shouldBeEnabled);

    juce::Rectangle<int> getPanelBounds() const override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void close() override;

    Commands commands;
    LeftClickButton saveEntry { "Save Preset / Bank" }, importEntry { "Import Preset / Bank" };
    LeftClickButton reloadEntry { "Reload User Presets" }, deleteEntry { "Delete User Preset" };
    LeftClickButton closeButton { "Close" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetOptionsOverlay)
};

} // namespace tavlin
