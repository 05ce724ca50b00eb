// Refreshing the controls and the preset display from the processor, stepping through
// presets, and the import and delete flows of the hidden command buttons.

#include "editor/TavlinAudioProcessorEditor.h"

#include "state/PresetCommands.h"
#include "state/PresetMessages.h"

namespace tavlin
{
namespace
{
// Knobs refreshed from the working copies, in the order the refresh visits them.
constexpr Setting refreshedKnobs[] = {
    Setting::gain, Setting::cutoff,
    Setting::resonance, Setting::filterEnvAmount, Setting::oscMix, Setting::osc1Coarse, Setting::osc1Fine,
    Setting::osc2Coarse, Setting::osc2Fine, Setting::lfoDepth, Setting::lfo2Depth,
    Setting::filterKeyTrack, Setting::filterDrive,
    Setting::unisonSpread, Setting::unisonPhaseWidth, Setting::pulseWidth
};

// The first preset of the list with exactly this name, or -1.
int indexOfName (const std::vector<SoundPreset>& list, const juce::String& name)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return (int) i;

    return -1;
}
} // namespace

// Pulls the whole window back in line with the processor: knobs first, then switches and boxes,
// then the sections and the preset strip. The knobs and toggles set here use dontSendNotification,
// since a notifying update would run their listeners as if the user had moved them.
void TavlinAudioProcessorEditor::refreshFromProcessor()
{
    for (auto s : refreshedKnobs)
        knob (s).setValue (setting (s), juce::dontSendNotification);

    syncWaveBoxes();
    clipButton.setToggleState (isOn (Setting::softClipEnabled), juce::dontSendNotification);
    randButton.setToggleState (isOn (Setting::unisonRandomPhaseEnabled), juce::dontSendNotification);
    syncUnisonVoicesBox();
    syncHarmonyControls();
    pwmButton.setToggleState (isOn (Setting::pwmEnabled), juce::dontSendNotification);
    bypassButton.setToggleState (isOn (Setting::filterBypass), juce::dontSendNotification);
    syncLfoTargetButtons (1);
    syncLfoTargetButtons (2);
    syncMonoControls();
    syncFilterModeButtons();
    syncFilterModelButtons();
    syncFilterSlopeButtons();

    for (auto* section : sections())
        section->refresh();

    syncDriftControls();
    syncSpectrumButton();
    updatePresetDisplay();
    repaint();
}

// Item ids are the base of the collection plus the preset's index in its list, and
// updatePresetDisplay selects by the same sum. The menu must therefore be rebuilt whenever a list
// gains, loses or reorders presets, or an id would stand for another preset.
void TavlinAudioProcessorEditor::rebuildPresetMenu()
{
    const auto& library = processor.getPresets();
    presetBox.clear (juce::dontSendNotification);
    presetBox.addSectionHeading ("Factory Presets");

    const auto addCollection = [this] (const std::vector<SoundPreset>& list, int idBase)
    {
        juce::String previousCategory;

        for (size_t i = 0; i < list.size(); ++i)
        {
            // A heading is added where the category changes from one preset to the next, so the
            // list's own order decides the grouping: categories A, A, B, A give the headings A, B,
            // A. A leading run without a category gets none, as the comparison starts from an
            // empty string.
            if (list[i].category != previousCategory)
                presetBox.addSectionHeading (list[i].category);

            previousCategory = list[i].category;

            // A nameless preset gets no item but still uses up its index, which keeps the ids
            // after it aligned with the list.
            if (list[i].name.isNotEmpty())
                presetBox.addItem (list[i].name, idBase + (int) i);
        }
    };

    addCollection (library.getFactoryPresets(), factoryItemIdBase);

    if (! library.getUserPresets().empty())
    {
        presetBox.addSeparator();
        presetBox.addSectionHeading ("User Presets");
        addCollection (library.getUserPresets(), userItemIdBase);
    }

    // The browser shows the same collections: its rows must not point at moved presets.
    if (browserOverlay != nullptr)
        browserOverlay->refreshList();

    // Clearing the box also dropped its selection; this picks the current preset again under its
    // new id.
    updatePresetDisplay();
}

// The current preset's name, "Untitled" for a sound that is no preset, marked " *" while
// the sound differs from the preset.
juce::String TavlinAudioProcessorEditor::presetStripName() const
{
    const auto& library = processor.getPresets();
    return library.getCurrentPresetTitle() + (library.isCurrentPresetEdited() ? " *" : "");
}

// A host restoring a state, host automation or a control changing the sound reach the
// preset strip here.
void TavlinAudioProcessorEditor::followPresetChanges()
{
    // This runs on each visible timer tick, while updatePresetDisplay lays out and repaints the
    // window, so the texts are compared first. The label is set from presetStripName too, so the
    // test stays false until the name or the edited mark changes.
    if (presetNameLabel.getText() != presetStripName())
        updatePresetDisplay();
}

void TavlinAudioProcessorEditor::updatePresetDisplay()
{
    const auto& library = processor.getPresets();
    const auto name = library.getCurrentPresetName();
    const auto isFactory = library.isCurrentPresetFactory();

    // A preset of the lists shows its list's category, another one the category it was
    // saved with; a sound that is no preset shows none.
    auto category = library.getCurrentPresetCategory();

    if (category.isEmpty() && name.isNotEmpty())
        category = isFactory ? "Factory" : "User";

    const auto& collection = isFactory ? library.getFactoryPresets() : library.getUserPresets();
    // Factory presets are looked up by name, so the first of two equal names wins; for user
    // presets the library supplies the index.
    const auto found = isFactory ? indexOfName (collection, name) : library.getCurrentUserPresetIndex();

    if (found >= 0)
    {
        category = collection[(size_t) found].category;
        presetBox.setSelectedId ((isFactory ? factoryItemIdBase : userItemIdBase) + found, juce::dontSendNotification);
    }

    // A preset named like its category does not show the word twice.
    if (category.trim().equalsIgnoreCase (name.trim()))
        category = {};

    presetNameLabel.setText (presetStripName(), juce::dontSendNotification);
    presetCategoryLabel.setText (category, juce::dontSendNotification);
    presetCategoryLabel.setVisible (category.isNotEmpty() && ! aboutVisible);
    updateFavouriteButton();
    // The layout depends on whether the category label has a text, so it is worked out again after
    // the label is set.
    resized();
    repaint();
}

void TavlinAudioProcessorEditor::updateFavouriteButton()
{
    favouriteButton.setToggleState (processor.getPresets().isCurrentPresetFavourite(), juce::dontSendNotification);
}

// Moves delta places through the collection the current preset belongs to, wrapping at both ends
// and never crossing into the other collection. An empty collection returns early, which also
// keeps the remainder from dividing by zero.
void TavlinAudioProcessorEditor::stepPreset (int delta)
{
    auto& library = processor.getPresets();

    if (library.isCurrentPresetFactory())
    {
        const auto n = (int) library.getFactoryPresets().size();

        if (n == 0)
            return;

        auto b = library.getCurrentPresetIndex();

        // An index outside the list falls back to the preset's name, and to the first preset if
        // the name is not found either.
        if (b < 0 || b >= n)
            b = juce::jmax (0, indexOfName (library.getFactoryPresets(), library.getCurrentPresetName()));

        // Adding n keeps the dividend from going negative for steps down to -n, as % keeps the
        // sign in C++: with n = 5, b = 0 and delta = -1 this gives 4 % 5 = 4, the last preset.
        library.selectFactoryPreset ((b + n + delta) % n);
    }
    else
    {
        const auto n = (int) library.getUserPresets().size();

        if (n == 0)
            return;

        // A negative index counts as 0, so a step of +1 from there selects the second preset if
        // there are at least two.
        const auto i = juce::jmax (0, library.getCurrentUserPresetIndex());
        library.selectUserPreset ((n + i + delta) % n);
    }

    afterPresetLoad();
}

void TavlinAudioProcessorEditor::afterPresetLoad()
{
    refreshFromProcessor();
    updateFavouriteButton();
    repaint();
}

//==============================================================================
void TavlinAudioProcessorEditor::launchImportChooser()
{
    // The chooser is a member because the dialog runs asynchronously and must outlive this call;
    // destroying the object would close it.
    fileChooser = std::make_unique<juce::FileChooser> (PresetMessages::importDialogTitle,
                                                       processor.getPresets().getStore().getFolder(),
                                                       PresetMessages::importFilePatterns);

    const auto openFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    // The editor may be closed while the dialog is open. The safe pointer then turns null, and the
    // callback leaves before touching any member.
    juce::Component::SafePointer<TavlinAudioProcessorEditor> safeThis (this);

    fileChooser->launchAsync (openFlags, [safeThis] (const juce::FileChooser& chooser)
    {
        const auto file = chooser.getResult();

        // A cancelled dialog yields an empty file, which ends here without a message.
        if (safeThis == nullptr || ! file.existsAsFile())
            return;

        const auto outcome = importPresetOrBank (safeThis->processor.getPresets(), file);

        // Whatever could not be imported is said, in the plug-in's own panel.
        if (outcome.errorMessage.isNotEmpty() || ! outcome.succeeded())
            safeThis->showMessagePanel (outcome.errorTitle.isNotEmpty() ? outcome.errorTitle : PresetMessages::importFailedTitle,
                                        outcome.errorMessage.isNotEmpty() ? outcome.errorMessage : PresetMessages::importUnreadable);

        // An import can succeed and still carry an error message, for instance for a part that was
        // left out; it then shows the message and goes on to rebuild the menu.
        if (! outcome.succeeded())
            return;

        safeThis->rebuildPresetMenu();
        safeThis->refreshFromProcessor();
    });
}

void TavlinAudioProcessorEditor::reloadUserPresets()
{
    // The rescan comes first because the menu and the browser rows are built from the library's
    // lists.
    processor.getPresets().rescanUserPresets();
    rebuildPresetMenu();
    refreshFromProcessor();
    updateFavouriteButton();
}

void TavlinAudioProcessorEditor::confirmDeleteCurrentPreset()
{
    if (! processor.getPresets().canDeleteCurrentPreset())
        return;

    const auto question = juce::String (PresetMessages::deleteQuestion) + " \""
                        + processor.getPresets().getCurrentPresetName() + "\"?";

    showMessagePanel (PresetMessages::deleteTitle, question, { PresetMessages::deleteButton, PresetMessages::cancelButton },
                      [this] (int result)
                      {
                          // The order of the tests matters: the deletion is attempted only for
                          // result 1. Any other answer, or a deletion that reports failure, leaves
                          // the menu and controls as they are.
                          if (result != 1 || ! processor.getPresets().deleteCurrentUserPreset())
                              return;

                          rebuildPresetMenu();
                          refreshFromProcessor();
                          updateFavouriteButton();
                      });
}

} // namespace tavlin
