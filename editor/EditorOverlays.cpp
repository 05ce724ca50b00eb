// Opening and closing the overlays, and the "Saved" notice.

#include "editor/TavlinAudioProcessorEditor.h"

namespace tavlin
{
namespace
{
// An overlay covers the design-size window, scaled with it.
void showInFront (juce::Component& overlay)
{
    // Bounds are set anew at each opening. Passing true to toFront also asks for the keyboard
    // focus, so keys go to the overlay and not to a control behind it.
    overlay.setBounds (0, 0, designWidth, designHeight);
    overlay.setVisible (true);
    overlay.toFront (true);
}
} // namespace

// The editor owns the overlays and the callbacks capture this, so both must go away together.
void TavlinAudioProcessorEditor::createOverlays()
{
    aboutOverlay = std::make_unique<AboutOverlay> ([this] { closeAbout(); });

    browserOverlay = std::make_unique<PresetBrowserOverlay> (processor.getPresets(), PresetBrowserOverlay::Callbacks {
        [this] { closePresetBrowser(); },
        [this] { updateFavouriteButton(); repaint(); },
        // The refresh also updates the preset name and the favourite star.
        [this] { refreshFromProcessor(); repaint(); } });

    saveOverlay = std::make_unique<PresetSaveOverlay> (processor.getPresets(), PresetSaveOverlay::Callbacks {
        [this] { closePresetSave(); },
        // The rebuild refills the preset lists (the browser's among them); the refresh
        // brings the controls, the name and the favourite star along.
        [this] { rebuildPresetMenu(); refreshFromProcessor(); showSavedNotice(); },
        [this] (const juce::String& title, const juce::String& text, std::function<void()> afterOk)
        {
            // afterOk is copied into the answer callback because it has to outlive this call. It
            // may be empty, and calling an empty std::function would throw. With a single button
            // the answer's index carries no information.
            showMessagePanel (title, text, { "OK" }, [afterOk] (int) { if (afterOk) afterOk(); });
        } });

    // The commands are matched by position and look alike, so two swapped lines would still
    // compile.
    optionsOverlay = std::make_unique<PresetOptionsOverlay> (PresetOptionsOverlay::Commands {
        [this] { openPresetSave(); },
        [this] { launchImportChooser(); },
        [this] { reloadUserPresets(); },
        [this] { confirmDeleteCurrentPreset(); },
        [this] { closePresetOptions(); } });
}

// Shows or hides the ordinary controls, then sets the overlays from their flags. Callers must
// therefore update the flags first. An empty category label stays hidden even when the other
// controls return.
void TavlinAudioProcessorEditor::setMainControlsVisible (bool shouldBeVisible)
{
    // The window stays resizable while the About box is shown.
    for (auto* child : controlsOf (*this))
        if (child != &aboutButton && ! child->getComponentID().startsWith ("overlay.")
            && ! child->getComponentID().startsWith ("resizer."))
            child->setVisible (shouldBeVisible && (child != &presetCategoryLabel || presetCategoryLabel.getText().isNotEmpty()));

    aboutButton.setVisible (true);

    const std::pair<juce::Component*, bool> overlays[] = { { aboutOverlay.get(), aboutVisible },
                                                           { browserOverlay.get(), browserVisible },
                                                           { saveOverlay.get(), saveVisible },
                                                           { optionsOverlay.get(), optionsVisible } };

    // An overlay whose flag is still set stays visible, so a browser left open survives opening
    // and closing the About box.
    for (const auto& [overlay, flag] : overlays)
        if (overlay != nullptr)
            overlay->setVisible (flag);
}

void TavlinAudioProcessorEditor::openPresetBrowser()
{
    // Set before the null check, so the request is remembered and setMainControlsVisible() can
    // show the overlay once it exists.
    browserVisible = true;

    if (browserOverlay == nullptr)
        return;

    // Refilled before it is shown, so presets added since the last opening are listed.
    browserOverlay->refreshList();
    showInFront (*browserOverlay);
}

void TavlinAudioProcessorEditor::openPresetOptions()
{
    optionsVisible = true;

    if (optionsOverlay == nullptr)
        return;

    // Asked again at each opening, because the answer depends on the current preset.
    optionsOverlay->setDeleteEnabled (processor.getPresets().canDeleteCurrentPreset());
    optionsOverlay->repaint();
    showInFront (*optionsOverlay);
}

void TavlinAudioProcessorEditor::openPresetSave()
{
    saveVisible = true;

    if (saveOverlay == nullptr)
        return;

    // Hands over the current name at each opening, so the panel does not start from the one used
    // last time.
    saveOverlay->prepareFor (processor.getPresets().getCurrentPresetName());
    showInFront (*saveOverlay);
}

void TavlinAudioProcessorEditor::closePresetBrowser()
{
    browserVisible = false;

    if (browserOverlay != nullptr)
        browserOverlay->setVisible (false);

    // Opening raised the overlay above this button, so closing brings the button back to the
    // front.
    aboutButton.toFront (true);
}

void TavlinAudioProcessorEditor::closePresetOptions()
{
    optionsVisible = false;

    if (optionsOverlay != nullptr)
        optionsOverlay->setVisible (false);

    aboutButton.toFront (true);
}

void TavlinAudioProcessorEditor::closePresetSave()
{
    saveVisible = false;

    if (saveOverlay != nullptr)
        saveOverlay->setVisible (false);

    aboutButton.toFront (true);
}

void TavlinAudioProcessorEditor::toggleAbout()
{
    if (aboutVisible)
    {
        closeAbout();
        return;
    }

    aboutVisible = true;
    // Needs aboutVisible already set, or it would hide the overlay. showInFront() follows, to give
    // the box its bounds and raise it above any overlay still open.
    setMainControlsVisible (false);

    if (aboutOverlay != nullptr)
        showInFront (*aboutOverlay);

    // "About" stays above the opaque About box, to close it again.
    aboutButton.toFront (false);
}

void TavlinAudioProcessorEditor::closeAbout()
{
    // Must be cleared before setMainControlsVisible() runs, which would otherwise show the box
    // again.
    aboutVisible = false;

    if (aboutOverlay != nullptr)
        aboutOverlay->setVisible (false);

    setMainControlsVisible (true);
    aboutButton.toFront (true);
}

void TavlinAudioProcessorEditor::showMessagePanel (const juce::String& title, const juce::String& text,
                                                   const juce::StringArray& buttons, std::function<void (int)> onAnswer)
{
    // The message overlay has no visibility flag, so setMainControlsVisible() leaves it alone.
    messageOverlay.show (title, text, buttons, std::move (onAnswer));
}

void TavlinAudioProcessorEditor::showSavedNotice()
{
    // Replaces all the values at once, so saving again while a notice is showing starts it afresh.
    savedNotice = { true, 1800, 0.0f, 1.1f };
    repaint();
}

} // namespace tavlin
