#pragma once

#include "components/LeftClickButton.h"
#include "components/OverlayPanel.h"

#include <functional>
#include <memory>

namespace tavlin
{

class PresetLibrary;

/** The save panel: a name field and a category list, "Save Preset", "Overwrite Preset"
    (shown while the name is that of an existing user preset), "Save to Bank" and "Close".
    Refusals are explained in a message line. Return in the name field saves, Escape
    closes. */
class PresetSaveOverlay : public OverlayPanel
{
public:
    /** What the panel asks of the window around it. */
    struct Callbacks
    {
        std::function<void()> close;

        /** The current sound was saved as a user preset (the panel closes next). */
        std::function<void()> saved;

        /** Shows a message with an "OK" button in the window's own panel; afterOk runs
            once it is answered. */
        std::function<void (const juce::String& title, const juce::String& text, std::function<void()> afterOk)> tell;
    };

    PresetSaveOverlay (PresetLibrary&, Callbacks);

    /** Starts a save under the given name: category "User", no message, and the
        overwrite button only when that name is taken. */
    void prepareFor (const juce::String& presetName);

    /** Shows "Overwrite Preset" and says so while the typed name is an existing user
        preset; hides both otherwise. */
    void updateOverwriteState();

    /** Saves the current sound as a user preset under the typed name and category;
        without overwrite, an existing preset of that name is refused. */
    void savePreset (bool overwrite);

    /** Asks for a bank file, then adds the current sound to it. */
    void saveToBank();

    const juce::String& getMessage() const noexcept { return message; }

    juce::Rectangle<int> getPanelBounds() const override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void close() override;
    void showMessage (const juce::String&);

    PresetLibrary& library;
    Callbacks callbacks;
    juce::TextEditor nameField;
    juce::ComboBox categoryList;
    LeftClickButton saveButton { "Save Preset" }, overwriteButton { "Overwrite Preset" };
    LeftClickButton bankButton { "Save to Bank" }, closeButton { "Close" };
    juce::String message;
    std::unique_ptr<juce::FileChooser> bankChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSaveOverlay)
};

} // namespace tavlin
