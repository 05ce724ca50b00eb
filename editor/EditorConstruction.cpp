// Building the editor's controls: identities, z-order, styles, list items and attachments.

#include "editor/TavlinAudioProcessorEditor.h"
#include "editor/ControlSetup.h"
#include "components/Palette.h"
#include "state/SettingText.h"
#include "state/SoundSettings.h"

namespace tavlin
{
namespace
{
void styleButton (juce::TextButton& b)
{
    colourButton (b, palette::button::standardOff, palette::button::standardOn, palette::button::standardTextOff,
                  palette::withOpacity (palette::white, 0xf5));
}

// The list's text also colours its arrow.
void colourList (juce::ComboBox& box, juce::Colour background, juce::Colour text, juce::Colour outline)
{
    box.setColour (juce::ComboBox::backgroundColourId, background);
    box.setColour (juce::ComboBox::textColourId, text);
    box.setColour (juce::ComboBox::outlineColourId, outline);
    box.setColour (juce::ComboBox::arrowColourId, text);
}

// IDs run on from firstId in list order, so a caller can make an ID carry a value: starting at 3
// gives the item "4" the ID 4. The first ID must not be 0, which a ComboBox keeps for no
// selection.
void addItems (juce::ComboBox& box, std::initializer_list<const char*> items, int firstId = 1)
{
    for (const auto* item : items)
        box.addItem (item, firstId++);
}

void stylePresetLabel (juce::Label& label, juce::Colour colour)
{
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, colour);
    // Both flags are false, so clicks go through the label and its children to whatever lies
    // behind. Where a label covers the browser button, which zOrder lists before it, the button
    // still gets the click.
    label.setInterceptsMouseClicks (false, false);
}

// Value names come from the settings table.
const char* lfoTargetName (int bit)
{
    // Bit n of the stored mask is the target named here: index 2 belongs to mask value 4. Both
    // LFOs use this one list of names.
    return infoFor (Setting::lfoTarget).bitNames[bit];
}

const char* choiceName (Setting setting, int index)
{
    return infoFor (setting).choices[index];
}

// Item IDs are the choice index plus one, since ID 0 means nothing is selected. Choice 0 gets ID
// 1; the handlers subtract one when storing and the sync methods add it back when selecting.
void addChoiceItems (juce::ComboBox& box, Setting setting)
{
    for (int i = 0; i < infoFor (setting).numChoices; ++i)
        box.addItem (choiceName (setting, i), i + 1);
}

// These switches are tied to their parameters by createAttachments, which picks the button for
// each entry. A setting added here needs its own branch there, because whatever is not
// filterBypass or driftEnabled ends up with the spectrum button.
constexpr Setting attachedButtonSettings[] = { Setting::filterBypass, Setting::driftEnabled, Setting::spectrumEnabled };

// Children from back to front. Knob and caption IDs are "knob.<setting>" and "caption.<setting>".
const char* const zOrder[] = {
    "list.osc1WaveBox",
    "knob.gain", "section.envelope", "knob.cutoff", "knob.resonance",
    "caption.gain", "caption.cutoff", "caption.resonance",
    "knob.lfoDepth", "caption.lfoDepth", "knob.lfo2Depth", "caption.lfo2Depth",
    "knob.lfoRate", "caption.lfoRate", "knob.lfo2Rate", "caption.lfo2Rate",
    "section.sound",
    "button.lfo1Target.Pitch", "button.lfo1Target.PWM", "button.lfo1Target.Cutoff", "button.lfo1Target.Reso",
    "button.lfo2Target.Pitch", "button.lfo2Target.PWM", "button.lfo2Target.Cutoff", "button.lfo2Target.Reso",
    "section.noise",
    "knob.filterEnvAmount", "caption.filterEnvAmount",
    "knob.oscMix", "knob.osc1Coarse", "knob.osc1Fine", "knob.osc2Coarse", "knob.osc2Fine",
    "caption.oscMix", "caption.osc1Coarse", "caption.osc1Fine", "caption.osc2Coarse", "caption.osc2Fine",
    "knob.unisonSpread", "caption.unisonSpread", "knob.unisonPhaseWidth", "caption.unisonPhaseWidth",
    "button.randButton", "list.unisonVoicesBox",
    "knob.pulseWidth", "caption.pulseWidth", "button.pwmButton",
    "section.glide",
    "button.prevPresetButton", "button.favouriteButton", "button.optionsButton", "button.nextPresetButton",
    "button.presetBrowserButton", "label.presetNameLabel", "label.presetCategoryLabel", "label.browserHintLabel",
    "list.inspireCategoryBox", "button.inspireButton",
    "button.driftButton", "knob.drift",
    "list.harmonyKeyBox", "list.harmonyScaleBox", "list.harmonyNotesBox", "button.harmonyButton",
    "button.aboutButton",
    "overlay.AboutOverlay", "overlay.PresetBrowserOverlay", "overlay.PresetSaveOverlay", "overlay.PresetOptionsOverlay",
    "list.osc2WaveBox",
    "button.filterMode.LP", "button.filterMode.BP", "button.filterMode.HP",
    "button.filterModel.SVF", "button.filterModel.Ladder", "button.filterSlope.12dB", "button.filterSlope.24dB",
    "button.bypassButton",
    "display.FilterDisplay", "display.NoteDisplay", "display.AdsrDisplay", "display.LfoDisplay",
    "display.OutputScopeDisplay", "button.spectrumButton", "display.OutputMeterDisplay",
    "section.chorus", "section.delay", "section.reverb",
    "knob.filterKeyTrack", "caption.filterKeyTrack",
    "list.lfo1WaveBox", "list.lfo2WaveBox",
    "knob.filterDrive", "caption.filterDrive",
    "button.monoButton", "button.retrigButton",
    "button.clipButton",
};
} // namespace

//==============================================================================
void TavlinAudioProcessorEditor::setComponentIds()
{
    // The IDs set from here on are the keys addChildrenInOrder looks children up by, so they must
    // be in place before it runs and be spelled as in zOrder. The section components get no ID
    // here and have to bring their own.
    const auto name = nameControl;

    // knobs and knobTable are parallel: unit i is set up from row i. This also gives each knob the
    // usual text box, so anything special to one knob, such as drift's missing box, has to be
    // applied afterwards.
    for (int i = 0; i < numKnobs; ++i)
        setUpKnobUnit (knobs[(size_t) i], knobTable[i]);

    name (osc1WaveBox, "list.osc1WaveBox", "OSC1 wave");
    name (osc2WaveBox, "list.osc2WaveBox", "OSC2 wave");
    name (lfo1WaveBox, "list.lfo1WaveBox", "LFO1 wave");
    name (lfo2WaveBox, "list.lfo2WaveBox", "LFO2 wave");
    name (unisonVoicesBox, "list.unisonVoicesBox", "Unison voices");
    name (inspireCategoryBox, "list.inspireCategoryBox", "Inspire category");
    name (harmonyKeyBox, "list.harmonyKeyBox", "Harmony key");
    name (harmonyScaleBox, "list.harmonyScaleBox", "Harmony scale");
    name (harmonyNotesBox, "list.harmonyNotesBox", "Harmony notes");
    name (presetBox, "list.presetBox", "Preset list");

    // A list announces its selected item as its title: its name goes into its description.
    for (auto* box : std::initializer_list<juce::ComboBox*> { &osc1WaveBox, &osc2WaveBox, &lfo1WaveBox, &lfo2WaveBox,
                                                              &unisonVoicesBox, &inspireCategoryBox, &harmonyKeyBox,
                                                              &harmonyScaleBox, &harmonyNotesBox, &presetBox })
        box->setDescription (box->getTitle());

    for (int i = 0; i < 4; ++i)
    {
        // The ID ends in the bit name from the settings table, as in "button.lfo1Target.PWM".
        // Renaming a target there changes the ID, and zOrder must then change with it.
        name (lfo1TargetButtons[(size_t) i], juce::String ("button.lfo1Target.") + lfoTargetName (i),
              juce::String ("LFO1 ") + lfoTargetName (i));
        name (lfo2TargetButtons[(size_t) i], juce::String ("button.lfo2Target.") + lfoTargetName (i),
              juce::String ("LFO2 ") + lfoTargetName (i));
    }

    for (int i = 0; i < 3; ++i)
        name (filterModeButtons[(size_t) i], juce::String ("button.filterMode.") + choiceName (Setting::filterMode, i),
              juce::String ("Filter ") + choiceName (Setting::filterMode, i));

    for (int i = 0; i < 2; ++i)
    {
        name (filterModelButtons[(size_t) i], juce::String ("button.filterModel.") + choiceName (Setting::filterModel, i),
              juce::String ("Filter ") + choiceName (Setting::filterModel, i));
        // The slope's ID must hold no space, whatever its visible name does: "12 dB" would become
        // "12dB", which is how zOrder spells it. The title keeps the name unchanged for a screen
        // reader.
        name (filterSlopeButtons[(size_t) i], "button.filterSlope." + juce::String (choiceName (Setting::filterSlope, i)).removeCharacters (" "),
              juce::String ("Filter slope ") + choiceName (Setting::filterSlope, i));
    }

    name (randButton, "button.randButton", "Unison random phase");
    name (pwmButton, "button.pwmButton", "Pulse width modulation");
    name (prevPresetButton, "button.prevPresetButton", "Previous preset");
    name (favouriteButton, "button.favouriteButton", "Favourite");
    name (optionsButton, "button.optionsButton", "Preset options");
    name (nextPresetButton, "button.nextPresetButton", "Next preset");
    name (presetBrowserButton, "button.presetBrowserButton", "Open preset browser");
    name (inspireButton, "button.inspireButton", "Inspire");
    name (driftButton, "button.driftButton", "Drift");
    name (harmonyButton, "button.harmonyButton", "Harmony");
    name (aboutButton, "button.aboutButton", "About");
    name (bypassButton, "button.bypassButton", "Filter bypass");
    name (spectrumButton, "button.spectrumButton", "Spectrum analyzer");
    name (monoButton, "button.monoButton", "Mono");
    name (retrigButton, "button.retrigButton", "Mono retrigger");
    name (clipButton, "button.clipButton", "Soft clip");

    name (presetNameLabel, "label.presetNameLabel", "Preset name");
    name (presetCategoryLabel, "label.presetCategoryLabel", "Preset category");
    name (browserHintLabel, "label.browserHintLabel", "Preset browser hint");

    name (filterDisplay, "display.FilterDisplay", "Filter response");
    name (noteDisplay, "display.NoteDisplay", "Note");
    name (adsrDisplay, "display.AdsrDisplay", "Amplitude envelope");
    name (lfoDisplay, "display.LfoDisplay", "LFO shapes");
    name (scopeDisplay, "display.OutputScopeDisplay", "Spectrum");
    name (meterDisplay, "display.OutputMeterDisplay", "Output level");
}

// Collects the possible children in a map by component ID, then adds them in the order of zOrder.
// Each added child goes in front of the earlier ones, so the array decides what covers what, and
// the order of collecting does not matter. A new control needs an ID, a place in the collection
// and an entry in zOrder; without the entry it is collected but not added.
void TavlinAudioProcessorEditor::addChildrenInOrder()
{
    // The overlays are created before the children are added, so they take their place
    // in the z-order from the start.
    juce::HashMap<juce::String, juce::Component*> byId;
    const auto collect = [&byId] (juce::Component& c) { byId.set (c.getComponentID(), &c); };

    for (auto& unit : knobs)
    {
        collect (unit.knob);
        // setUpKnobUnit leaves a caption without an ID when its row has no caption text. Such a
        // label is stored under the empty ID, which zOrder never asks for, so it does not become a
        // child.
        collect (unit.caption);
    }

    for (auto* c : std::initializer_list<juce::Component*> {
             &osc1WaveBox, &osc2WaveBox, &lfo1WaveBox, &lfo2WaveBox, &unisonVoicesBox, &inspireCategoryBox,
             &harmonyKeyBox, &harmonyScaleBox, &harmonyNotesBox, &randButton, &pwmButton,
             &prevPresetButton, &favouriteButton, &optionsButton, &nextPresetButton, &presetBrowserButton,
             &inspireButton, &driftButton, &harmonyButton, &aboutButton, &bypassButton, &spectrumButton,
             &envelopeSection, &noiseSection, &soundSection, &glideSection, &chorusSection, &delaySection, &reverbSection, &monoButton, &retrigButton, &clipButton,
             &presetNameLabel, &presetCategoryLabel, &browserHintLabel, &filterDisplay, &noteDisplay,
             &adsrDisplay, &lfoDisplay, &scopeDisplay, &meterDisplay })
        collect (*c);

    for (auto* group : { &lfo1TargetButtons, &lfo2TargetButtons })
        for (auto& b : *group)
            collect (b);

    for (auto& b : filterModeButtons)
        collect (b);

    for (auto* group : { &filterModelButtons, &filterSlopeButtons })
        for (auto& b : *group)
            collect (b);

    // This has to come before the next loop, which dereferences the overlay pointers. The overlays
    // must also have their component IDs by the time they are collected.
    createOverlays();

    for (auto* overlay : std::initializer_list<juce::Component*> { aboutOverlay.get(), browserOverlay.get(),
                                                                   saveOverlay.get(), optionsOverlay.get() })
        collect (*overlay);

    for (const auto* id : zOrder)
    {
        // An ID that nothing was collected under gives a null pointer. A debug build stops at the
        // assertion; in a release build the control would merely be absent from the window.
        auto* child = byId[id];
        jassert (child != nullptr);

        if (juce::String (id).startsWith ("overlay."))
        {
            addChildComponent (child);   // hidden until opened
        }
        else
        {
            addAndMakeVisible (child);
        }
    }

    // Every control keeps its picture over the backdrop while it does not change.
    for (auto* control : controlsOf (*this))
        if (! control->getComponentID().startsWith ("overlay."))
            control->setCachedComponentImage (new BackdropSnapshot (*control, *this));

    // Above everything else, shown only when needed.
    addChildComponent (messageOverlay);
    // Added last, the guard lies in front of the message overlay. Both are added after the loop
    // above and therefore get no snapshot image from it.
    addChildComponent (openListGuard);
}

// Sets texts, colours, ranges, click behaviour and list items, and loads some first values without
// notifications, so no handler runs for them. A list is filled before anything is selected in it,
// because an ID that matches no item selects nothing.
void TavlinAudioProcessorEditor::configureControls()
{
    namespace buttonColours = palette::button;
    namespace listColours = palette::list;

    // The range comes before the value because a slider limits and snaps a new value to its range.
    // With a step of 0.01 a stored 0.337 shows as 0.34, and the setting itself keeps 0.337, as
    // nothing is sent here.
    auto& mix = knob (Setting::oscMix);
    mix.setRange (0.0, 1.0, 0.01);
    mix.setValue (setting (Setting::oscMix), juce::dontSendNotification);

    auto& drift = knob (Setting::driftAmount);
    // Takes away the text box that setUpKnobUnit gave every knob; run in the other order, the box
    // would come back.
    drift.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    drift.setRange (0.0, 1.0, 0.001);
    drift.setDriftStyle (true);

    // Buttons keep their own colours: the look and feel lightens a button while the mouse
    // is over it.
    for (int i = 0; i < 4; ++i)
    {
        for (auto* group : { &lfo1TargetButtons, &lfo2TargetButtons })
        {
            auto& b = (*group)[(size_t) i];
            b.setButtonText (lfoTargetName (i));
            b.setClickingTogglesState (true);
            styleButton (b);
        }
    }

    for (auto* b : { &randButton, &pwmButton, &bypassButton, &monoButton, &retrigButton })
    {
        // The button flips its own state before onClick runs, so the handlers read getToggleState
        // as the wanted new state.
        b->setClickingTogglesState (true);
        styleButton (*b);
    }

    // These captions lie outside ASCII. CharPointer_UTF8 tells juce::String how to read the bytes;
    // a plain char pointer is expected to hold ASCII only.
    prevPresetButton.setButtonText (juce::CharPointer_UTF8 ("\xe2\x80\xb9"));
    nextPresetButton.setButtonText (juce::CharPointer_UTF8 ("\xe2\x80\xba"));
    favouriteButton.setButtonText (juce::CharPointer_UTF8 ("\xe2\x98\x85"));
    optionsButton.setButtonText (juce::CharPointer_UTF8 ("\xe2\x9a\x99"));
    colourButton (prevPresetButton, buttonColours::stripOff, buttonColours::stripOn, buttonColours::stripText, palette::white);
    colourButton (nextPresetButton, buttonColours::stripOff, buttonColours::stripOn, buttonColours::stripText, palette::white);
    colourButton (favouriteButton, buttonColours::stripOff, buttonColours::favouriteOn, buttonColours::favouriteText,
                  buttonColours::favouriteTextOn);
    colourButton (optionsButton, buttonColours::stripOff, buttonColours::stripOn, buttonColours::optionsText, palette::white);
    favouriteButton.setClickingTogglesState (true);

    colourButton (presetBrowserButton, juce::Colours::transparentBlack, juce::Colours::transparentBlack,
                  juce::Colours::transparentBlack, juce::Colours::transparentBlack);
    presetBrowserButton.setStyle (ButtonStyle::presetBrowserOpener);
    presetBrowserButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);

    colourButton (inspireButton, buttonColours::glowButton, buttonColours::inspireOn, buttonColours::inspireText, palette::white);
    inspireButton.setStyle (ButtonStyle::inspire);

    // The off colour given here is provisional: syncDriftControls swaps it between glowButton and
    // driftOff as the setting changes.
    colourButton (driftButton, buttonColours::glowButton, buttonColours::driftOn, buttonColours::driftText, palette::white);
    driftButton.setClickingTogglesState (true);
    driftButton.setStyle (ButtonStyle::drift);

    for (auto* b : { &harmonyButton, &clipButton })
    {
        colourButton (*b, buttonColours::toggleOff, buttonColours::toggleOn, buttonColours::toggleText, buttonColours::toggleTextOn);
        b->setClickingTogglesState (true);
    }

    colourButton (aboutButton, buttonColours::aboutOff, buttonColours::aboutOn, buttonColours::aboutText, palette::white);

    for (int i = 0; i < 3; ++i)
    {
        filterModeButtons[(size_t) i].setButtonText (choiceName (Setting::filterMode, i));
        // The shared group number makes the three buttons exclude each other among siblings, so
        // each group needs a number of its own. Clicking is not set to toggle them: a click only
        // calls the handler, which stores the choice and lights the button through
        // syncFilterModeButtons. That way a refused choice does not light up.
        filterModeButtons[(size_t) i].setRadioGroupId (4101);
        styleButton (filterModeButtons[(size_t) i]);
    }

    for (int i = 0; i < 2; ++i)
    {
        filterModelButtons[(size_t) i].setButtonText (choiceName (Setting::filterModel, i));
        filterModelButtons[(size_t) i].setRadioGroupId (4102);
        styleButton (filterModelButtons[(size_t) i]);
        filterSlopeButtons[(size_t) i].setButtonText (choiceName (Setting::filterSlope, i));
        filterSlopeButtons[(size_t) i].setRadioGroupId (4103);
        styleButton (filterSlopeButtons[(size_t) i]);
    }

    colourButton (spectrumButton, buttonColours::toggleOff, buttonColours::spectrumOn, buttonColours::spectrumTextOff,
                  palette::switchOnGreen);
    spectrumButton.setClickingTogglesState (true);
    spectrumButton.setStyle (ButtonStyle::effectHeader);
    spectrumButton.setTooltip ("Toggle spectrum analyzer");

    // Lists.
    addChoiceItems (osc1WaveBox, Setting::waveType);
    addChoiceItems (osc2WaveBox, Setting::osc2WaveType);
    addChoiceItems (lfo1WaveBox, Setting::lfoWaveform);
    addChoiceItems (lfo2WaveBox, Setting::lfo2Waveform);
    // The IDs are positions 1 to 5, not voice counts: "6" has ID 4. unisonCounts in the handlers
    // must list the same numbers in the same order.
    addItems (unisonVoicesBox, { "1", "2", "4", "6", "8" });
    // The selected ID is handed to inspire unchanged, "Any" as 1 and "Bass" as 2, so moving an
    // item changes what its name asks for.
    addItems (inspireCategoryBox, { "Any", "Bass", "Lead", "Pad", "Pluck", "Keys", "Drone", "FX", "Experimental" });
    addChoiceItems (harmonyKeyBox, Setting::harmonyKey);
    addChoiceItems (harmonyScaleBox, Setting::harmonyScale);
    // Starting at 3 makes the ID the note count itself, so this list is stored and selected
    // without the shift by one.
    addItems (harmonyNotesBox, { "3", "4", "5" }, 3);

    colourList (inspireCategoryBox, listColours::inspireBackground, buttonColours::inspireText, listColours::inspireOutline);

    for (auto* box : std::initializer_list<juce::ComboBox*> { &harmonyKeyBox, &harmonyScaleBox, &harmonyNotesBox })
        colourList (*box, listColours::harmonyBackground, listColours::harmonyText, listColours::harmonyOutline);

    colourList (presetBox, listColours::presetBackground, listColours::presetText, listColours::presetOutline);

    // The category is read from no setting, so the list starts on "Any".
    inspireCategoryBox.setSelectedId (1, juce::dontSendNotification);
    syncWaveBoxes();
    syncUnisonVoicesBox();
    randButton.setToggleState (isOn (Setting::unisonRandomPhaseEnabled), juce::dontSendNotification);
    clipButton.setToggleState (isOn (Setting::softClipEnabled), juce::dontSendNotification);

    // Preset display.
    stylePresetLabel (presetNameLabel, palette::lightText);
    stylePresetLabel (presetCategoryLabel, palette::header::presetCategory);
    stylePresetLabel (browserHintLabel, palette::withOpacity (palette::header::browserHint, 0xc7));
    browserHintLabel.setText ("CLICK TO OPEN PRESET BROWSER", juce::dontSendNotification);
}

// Ties controls to parameters in three steps: sliders, then value texts, then buttons. Each
// attachment refers to a control and to the tree and keeps them in step for as long as it exists,
// so it must be destroyed before the control it refers to.
void TavlinAudioProcessorEditor::createAttachments()
{
    auto& tree = processor.getParameters();

    // Only rows marked attached are tied to the tree here. The others have to store their value
    // through a handler, in the way installHandlers does for oscMix.
    for (int i = 0; i < numKnobs; ++i)
        if (knobTable[i].attached)
            sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
                tree, infoFor (knobTable[i].setting).id, knobs[(size_t) i].knob));

    // After the attachments, which install the parameter's own text functions.
    for (int i = 0; i < numKnobs; ++i)
        showValueWithUnit (knobs[(size_t) i].knob, knobTable[i].setting);

    // A switch that is on fires its click handler once here, through its attachment.
    for (auto s : attachedButtonSettings)
    {
        auto& button = s == Setting::filterBypass ? bypassButton
                     : s == Setting::driftEnabled ? driftButton
                                                  : spectrumButton;
        buttonAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
            tree, infoFor (s).id, button));
    }
}

// Brings the controls in line with the settings once the attachments have set their initial state.
// The mono and harmony syncs read the processor's settings rather than each other's buttons, so
// they may run in either order. syncMonoControls may also write: it clears mono settings that
// harmony rules out.
void TavlinAudioProcessorEditor::syncAfterAttachments()
{
    syncLfoTargetButtons (1);
    syncLfoTargetButtons (2);
    syncMonoControls();
    syncHarmonyControls();
    syncWaveBoxes();
    syncFilterModeButtons();
    syncFilterModelButtons();
    syncFilterSlopeButtons();
    syncSpectrumButton();
    updatePresetDisplay();
}

} // namespace tavlin
