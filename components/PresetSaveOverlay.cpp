/*
 * Lets the user name the current sound, pick a category and store it either in the user presets or
 * in a bank file. The owner calls prepareFor before showing the panel, and each edit of the name
 * then updates the message line and the Overwrite button. Saving a preset goes through the
 * library, whose result decides whether the panel stays open with a message or reports success and
 * closes. Saving to a bank captures the sound first and finishes later, in the file dialog's
 * callback. Hiding the panel and showing message boxes are left to the owner's callbacks.
 */
#include "components/PresetSaveOverlay.h"
#include "components/Palette.h"

#include "state/PresetLibrary.h"
#include "state/PresetBankFile.h"
#include "state/PresetCommands.h"
#include "state/PresetMessages.h"

namespace tavlin
{
namespace
{
constexpr int panelWidth = 560, panelHeight = 300;
// The ID of "User" in the category list: IDs are given from 1 in list order and it is the ninth
// item. Adding or moving items changes this number.
constexpr int userCategoryId = 9;
} // namespace

PresetSaveOverlay::PresetSaveOverlay (PresetLibrary& presets, Callbacks c)
    : library (presets), callbacks (std::move (c))
{
    setComponentID ("overlay.PresetSaveOverlay");

    nameField.setComponentID ("text.presetName");
    nameField.setTitle ("Preset name");
    nameField.setTextToShowWhenEmpty ("Preset name", palette::overlay::fieldHint);
    nameField.setColour (juce::TextEditor::backgroundColourId, palette::overlay::fieldBackground);
    nameField.setColour (juce::TextEditor::textColourId, palette::white);
    nameField.setColour (juce::TextEditor::outlineColourId, palette::overlay::fieldOutline);
    nameField.setColour (juce::TextEditor::focusedOutlineColourId, palette::pink);
    nameField.setExplicitFocusOrder (1);   // focus starts in the name field
    nameField.onTextChange = [this] { updateOverwriteState(); };
    // Return never overwrites: with a name in use it ends in the alreadyExists case, and only the
    // Overwrite button passes true.
    nameField.onReturnKey = [this] { savePreset (false); };
    nameField.onEscapeKey = [this] { close(); };

    categoryList.setComponentID ("list.category");
    categoryList.setTitle ("Category");
    categoryList.addItemList ({ "Bass", "Lead", "Pad", "Pluck", "Keys", "FX", "Drone", "Experimental", "User" }, 1);
    categoryList.setSelectedId (userCategoryId, juce::dontSendNotification);

    const std::pair<juce::TextButton*, const char*> buttons[] = { { &saveButton, "button.savePreset" },
                                                                  { &overwriteButton, "button.overwritePreset" },
                                                                  { &bankButton, "button.saveToBank" },
                                                                  { &closeButton, "button.close" } };

    addAndMakeVisible (nameField);
    addAndMakeVisible (categoryList);

    for (const auto& [button, id] : buttons)
    {
        button->setComponentID (id);
        button->setColour (juce::TextButton::buttonColourId, palette::overlay::button);
        addAndMakeVisible (button);
    }

    // Has to follow the loop, where addAndMakeVisible has just shown this button along with the
    // others.
    overwriteButton.setVisible (false);

    saveButton.onClick = [this] { savePreset (false); };
    overwriteButton.onClick = [this] { savePreset (true); };
    bankButton.onClick = [this] { saveToBank(); };
    closeButton.onClick = [this] { close(); };
}

void PresetSaveOverlay::prepareFor (const juce::String& presetName)
{
    // false keeps setText from sending a change message, so onTextChange does not run and
    // updateOverwriteState is called by hand below.
    nameField.setText (presetName, false);
    categoryList.setSelectedId (userCategoryId, juce::dontSendNotification);
    message.clear();
    overwriteButton.setVisible (false);
    updateOverwriteState();
    resized();
    repaint();
}

void PresetSaveOverlay::updateOverwriteState()
{
    // Trimmed for the lookup only, so " Warm Pad " is checked as "Warm Pad" while the field keeps
    // what was typed. A name of nothing but spaces counts as empty and is never taken.
    const auto name = nameField.getText().trim();
    const auto taken = name.isNotEmpty() && library.userPresetExists (name);

    overwriteButton.setVisible (taken);
    // Every edit replaces the message, so an earlier "enter a name" or "already exists" notice
    // goes away once the user types a free name.
    message = taken ? PresetMessages::nameTaken : "";
    repaint();
}

void PresetSaveOverlay::showMessage (const juce::String& text)
{
    message = text;
    repaint();
}

// Every outcome but saved returns early and leaves the panel open with the user's input intact.
// Only saved leaves the switch and reaches the two callbacks at the end.
void PresetSaveOverlay::savePreset (bool overwrite)
{
    using Result = PresetLibrary::SaveResult;

    switch (library.saveCurrentSound (nameField.getText(), categoryList.getText(), overwrite))
    {
        case Result::emptyName:
            showMessage (PresetMessages::enterName);
            return;

        case Result::alreadyExists:
            // The library has the last word on whether a name is in use, so the button is shown
            // here too, whatever the check made while typing found.
            overwriteButton.setVisible (true);
            showMessage (PresetMessages::alreadyExists);
            return;

        case Result::writeFailed:
            // The name field takes the keyboard back, for another name.
            callbacks.tell (PresetMessages::saveFailedTitle, PresetMessages::saveFailed,
                            [this] { nameField.grabKeyboardFocus(); });
            return;

        case Result::saved:
            break;
    }

    // The owner hears of the new preset before it is asked to close the panel.
    callbacks.saved();
    callbacks.close();
}

void PresetSaveOverlay::saveToBank()
{
    // The sound is taken now, as it is while the user chooses the file.
    const auto preset = library.captureAsUserPreset (nameField.getText(), categoryList.getText());

    // The name is tested on the captured preset rather than on the field, so no dialog opens for a
    // preset without a name.
    if (preset.name.isEmpty())
    {
        showMessage (PresetMessages::enterName);
        return;
    }

    // Held in a member because the dialog outlives this function: destroying a FileChooser
    // dismisses its dialog, so a local one would vanish at once.
    bankChooser = std::make_unique<juce::FileChooser> (PresetMessages::saveToBankDialogTitle, defaultBankFile (library),
                                                       bankFilePattern);

    const auto chooserFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::warnAboutOverwriting;
    // The panel may be deleted while the dialog is open; the pointer then turns null. The preset
    // is captured by value for the same reason, as this function has long returned.
    juce::Component::SafePointer<PresetSaveOverlay> safeThis (this);

    bankChooser->launchAsync (chooserFlags, [safeThis, preset] (const juce::FileChooser& chooser)
    {
        const auto file = chooser.getResult();

        // Cancelling the dialog gives an empty File; the panel then stays open as it was.
        if (safeThis == nullptr || file == juce::File())
            return;

        // A bank that could not be read or written stays as it was; the panel stays
        // open, to try another file, and the message says why.
        if (const auto added = addPresetToBankFile (file, preset); added.failed())
        {
            safeThis->callbacks.tell (PresetMessages::saveFailedTitle, added.getErrorMessage(), {});
            return;
        }

        // Only close is called here, not saved: the preset went into a file and was not added to
        // the user presets through the library.
        safeThis->callbacks.close();
    });
}

void PresetSaveOverlay::close()
{
    callbacks.close();
}

//==============================================================================
juce::Rectangle<int> PresetSaveOverlay::getPanelBounds() const
{
    return centredPanel (getWidth(), getHeight(), panelWidth, panelHeight);
}

void PresetSaveOverlay::paint (juce::Graphics& g)
{
    const auto cx = getWidth() / 2, cy = getHeight() / 2;
    drawPresetPanel (g, getPanelBounds(), palette::withOpacity (palette::overlay::shade, 0xb9),
                     palette::withOpacity (palette::black, 0x6e));

    // Gives a text row dy below the centre, 512 wide, which leaves 24 on either side of the 560
    // wide panel. resized() places the fields from the same centre, so labels and fields have to
    // be moved together: the name label ends at -80 + 18 = -62, where the name field starts.
    const auto line = [cx, cy] (int dy, int height) { return juce::Rectangle<int> (cx - 256, cy + dy, 512, height); };
    const auto left = juce::Justification::centredLeft;

    drawOverlayText (g, "Save Preset", line (-134, 36), palette::lightText, 22.0f, left);
    drawOverlayText (g, "Save the current sound as a user preset or into a bank", line (-134, 36),
                     palette::overlay::hint, 12.0f, juce::Justification::centredRight);
    drawOverlayText (g, "Preset Name", line (-80, 18), palette::overlay::label, 12.0f, left);
    drawOverlayText (g, "Category", line (-18, 18), palette::overlay::label, 12.0f, left);

    if (message.isNotEmpty())
        drawOverlayText (g, message, line (42, 22), palette::overlay::error, 12.0f, left);
}

void PresetSaveOverlay::resized()
{
    const auto cx = getWidth() / 2, cy = getHeight() / 2;

    nameField.setBounds (cx - 256, cy - 62, 512, 32);
    categoryList.setBounds (cx - 256, cy - 4, 512, 30);
    saveButton.setBounds (cx - 256, cy + 58, 110, 30);
    // This slot stays reserved while the button is hidden: Save ends at cx - 146, Overwrite spans
    // cx - 138 to cx - 8 and the bank button starts at cx, so nothing shifts when it appears.
    overwriteButton.setBounds (cx - 138, cy + 58, 130, 30);
    bankButton.setBounds (cx, cy + 58, 120, 30);
    closeButton.setBounds (cx + 166, cy + 100, 90, 34);
}

} // namespace tavlin
