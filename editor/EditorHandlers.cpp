// What the controls do when used, and the sync operations that set controls from the
// processor without notifications.

#include "editor/TavlinAudioProcessorEditor.h"
#include "components/Palette.h"
#include "editor/ControlSetup.h"

#include "state/Inspire.h"
#include "state/PresetCommands.h"

namespace tavlin
{
namespace
{
// Indexed by list ID minus one, so ID 4 stands for 6 voices.
constexpr int unisonCounts[] = { 1, 2, 4, 6, 8 };
} // namespace

// Where a control depends on others, its handler stores the setting, calls the sync method that
// reads it back, and repaints. The sync methods set buttons, lists and knobs with
// dontSendNotification, so these calls do not set off further handlers.
void TavlinAudioProcessorEditor::installHandlers()
{
    inspireButton.onClick = [this]
    {
        processor.requestEngineReset();
        inspire (processor, inspireCategoryBox.getSelectedId(), juce::Random::getSystemRandom());
        // inspire works on the processor, not on the controls, so these have to be read back
        // afterwards.
        refreshFromProcessor();
    };

    driftButton.onClick = [this]
    {
        processor.setSetting (Setting::driftEnabled, driftButton.getToggleState() ? 1.0f : 0.0f);
        syncDriftControls();
        repaint();
    };

    knob (Setting::driftAmount).onValueChange = [this]
    {
        processor.setSetting (Setting::driftAmount, (float) knob (Setting::driftAmount).getValue());
        repaint();
    };

    harmonyButton.onClick = [this]
    {
        const auto on = harmonyButton.getToggleState();
        processor.setSetting (Setting::harmonyEnabled, on ? 1.0f : 0.0f);

        // Mono mode and harmony exclude each other.
        if (on)
            processor.setSetting (Setting::monoMode, 0.0f);

        // Switching harmony on cleared only mono above; syncMonoControls finds retrigger left on
        // without mono and clears it. Both syncs read the settings, so they come after the stores.
        syncHarmonyControls();
        syncMonoControls();
        repaint();
    };

    // Key and scale IDs are the index plus one, so ID 3 stores 2; the note list below stores its
    // ID as it is.
    harmonyKeyBox.onChange = [this] { processor.setSetting (Setting::harmonyKey, (float) (harmonyKeyBox.getSelectedId() - 1)); };
    harmonyScaleBox.onChange = [this] { processor.setSetting (Setting::harmonyScale, (float) (harmonyScaleBox.getSelectedId() - 1)); };
    harmonyNotesBox.onChange = [this] { processor.setSetting (Setting::harmonyNotes, (float) harmonyNotesBox.getSelectedId()); };

    const auto storeListIndex = [this] (juce::ComboBox& box, Setting s)
    {
        box.onChange = [this, &box, s] { processor.setSetting (s, (float) (box.getSelectedId() - 1)); };
    };

    storeListIndex (osc1WaveBox, Setting::waveType);
    storeListIndex (osc2WaveBox, Setting::osc2WaveType);
    storeListIndex (lfo1WaveBox, Setting::lfoWaveform);
    storeListIndex (lfo2WaveBox, Setting::lfo2Waveform);

    unisonVoicesBox.onChange = [this]
    {
        const auto id = unisonVoicesBox.getSelectedId();

        // An empty selection reports ID 0; the test keeps the index within 0 to 4.
        if (id >= 1 && id <= 5)
            processor.setSetting (Setting::unisonVoices, (float) unisonCounts[id - 1]);

        refreshFromProcessor();
    };

    knob (Setting::oscMix).onValueChange = [this]
    {
        processor.setSetting (Setting::oscMix, (float) knob (Setting::oscMix).getValue());
    };

    // For switches whose handler touches no other setting. Mono, retrigger and harmony affect one
    // another and so have handlers of their own.
    const auto storeToggle = [this] (juce::TextButton& b, Setting s)
    {
        b.onClick = [this, &b, s]
        {
            processor.setSetting (s, b.getToggleState() ? 1.0f : 0.0f);
            repaint();
        };
    };

    storeToggle (pwmButton, Setting::pwmEnabled);
    storeToggle (randButton, Setting::unisonRandomPhaseEnabled);
    storeToggle (clipButton, Setting::softClipEnabled);

    for (int bit = 0; bit < 4; ++bit)
    {
        // The loop variable is captured by value, as the function runs long after the loop; bit 2
        // is passed on as mask 4.
        lfo1TargetButtons[(size_t) bit].onClick = [this, bit] { toggleLfoTarget (1, 1 << bit); };
        lfo2TargetButtons[(size_t) bit].onClick = [this, bit] { toggleLfoTarget (2, 1 << bit); };
    }

    for (int mode = 0; mode < 3; ++mode)
        filterModeButtons[(size_t) mode].onClick = [this, mode] { chooseFilterMode (mode); };

    for (int i = 0; i < 2; ++i)
    {
        filterModelButtons[(size_t) i].onClick = [this, i] { chooseFilterModel (i); };
        filterSlopeButtons[(size_t) i].onClick = [this, i] { chooseFilterSlope (i); };
    }

    for (auto* section : effectSections())
        section->onSwitched = [this] { repaint(); };

    spectrumButton.onClick = [this]
    {
        processor.setSetting (Setting::spectrumEnabled, spectrumButton.getToggleState() ? 1.0f : 0.0f);
        syncSpectrumButton();
        repaint();
    };

    monoButton.onClick = [this]
    {
        // The condition covers both parts: 1 is stored only with harmony off and the button lit.
        // Turning mono off takes retrigger with it below.
        processor.setSetting (Setting::monoMode, ! isOn (Setting::harmonyEnabled) && monoButton.getToggleState() ? 1.0f : 0.0f);

        if (! isOn (Setting::monoMode))
            processor.setSetting (Setting::monoRetriggerMode, 0.0f);

        syncMonoControls();
        repaint();
    };

    retrigButton.onClick = [this]
    {
        // Retrigger is accepted only in mono mode without harmony. When it is refused, 0 is stored
        // and syncMonoControls switches the button back off.
        const auto allowed = isOn (Setting::monoMode) && ! isOn (Setting::harmonyEnabled);
        processor.setSetting (Setting::monoRetriggerMode, allowed && retrigButton.getToggleState() ? 1.0f : 0.0f);
        syncMonoControls();
        repaint();
    };

    prevPresetButton.onClick = [this] { stepPreset (-1); };
    nextPresetButton.onClick = [this] { stepPreset (1); };

    presetBox.onChange = [this]
    {
        if (choosePreset (processor.getPresets(), presetBox.getSelectedId()))
            afterPresetLoad();
    };

    favouriteButton.onClick = [this]
    {
        const auto nowFavourite = toggleCurrentFavourite (processor.getPresets());
        // The click has already flipped the button. Its state is set again from the returned
        // result, so it shows the outcome of the toggle rather than the click.
        favouriteButton.setToggleState (nowFavourite, juce::dontSendNotification);

        if (browserOverlay != nullptr)
            browserOverlay->refreshList();

        repaint();
    };

    presetBrowserButton.onClick = [this] { openPresetBrowser(); };
    optionsButton.onClick = [this] { openPresetOptions(); };
    aboutButton.onClick = [this] { toggleAbout(); };
}

//==============================================================================
void TavlinAudioProcessorEditor::toggleLfoTarget (int lfo, int bit)
{
    const auto target = lfo == 1 ? Setting::lfoTarget : Setting::lfo2Target;
    // A negative stored value counts as 0. XOR then flips one target: mask 5 with bit 4 becomes 1,
    // with bit 2 it becomes 7. The upper limit of 15 is all four bits set.
    const auto mask = juce::jmax (0, (int) setting (target));
    processor.setSetting (target, (float) juce::jmin (15, mask ^ bit));
    syncLfoTargetButtons (lfo);
    repaint();
}

// Mode 0 is the low-pass. A refused choice stores nothing and only puts the buttons back in line
// with the settings.
void TavlinAudioProcessorEditor::chooseFilterMode (int mode)
{
    // The ladder is a low-pass only: band- and high-pass stay unavailable.
    if (mode != 0 && (int) setting (Setting::filterModel) == 1)
    {
        syncFilterModeButtons();
        return;
    }

    processor.setSetting (Setting::filterMode, (float) mode);
    syncFilterModeButtons();
    repaint();
}

void TavlinAudioProcessorEditor::chooseFilterSlope (int slope)
{
    // With the ladder (model 1) the slope is not stored, and the sync leaves both slope buttons
    // unlit and disabled.
    if ((int) setting (Setting::filterModel) != 1)
    {
        processor.setSetting (Setting::filterSlope, (float) slope);
        repaint();
    }

    syncFilterSlopeButtons();
}

void TavlinAudioProcessorEditor::chooseFilterModel (int model)
{
    processor.setSetting (Setting::filterModel, (float) model);

    // Entering the ladder overwrites mode and slope with 0 and does not keep the former choices:
    // going back to model 0 stays at mode 0 and slope 0 until others are chosen. The syncs below
    // read these settings, so the stores come first.
    if (model == 1)
    {
        processor.setSetting (Setting::filterMode, 0.0f);
        processor.setSetting (Setting::filterSlope, 0.0f);
    }

    syncFilterModelButtons();
    syncFilterModeButtons();
    syncFilterSlopeButtons();
    repaint();
}

//==============================================================================
void TavlinAudioProcessorEditor::syncHarmonyControls()
{
    const auto on = isOn (Setting::harmonyEnabled);
    harmonyButton.setToggleState (on, juce::dontSendNotification);
    harmonyButton.setButtonText (onOffText (on));
    harmonyKeyBox.setSelectedId ((int) setting (Setting::harmonyKey) + 1, juce::dontSendNotification);
    harmonyScaleBox.setSelectedId ((int) setting (Setting::harmonyScale) + 1, juce::dontSendNotification);
    harmonyNotesBox.setSelectedId ((int) setting (Setting::harmonyNotes), juce::dontSendNotification);
}

// Enforces two rules before showing anything, and so may write settings: harmony rules out mono,
// and retrigger needs mono. With harmony, mono and retrigger all on, the last two end at 0 and
// both buttons are disabled.
void TavlinAudioProcessorEditor::syncMonoControls()
{
    const auto harmony = isOn (Setting::harmonyEnabled);

    if (harmony && isOn (Setting::monoMode))
    {
        processor.setSetting (Setting::monoMode, 0.0f);
        processor.setSetting (Setting::monoRetriggerMode, 0.0f);
    }

    if (! isOn (Setting::monoMode) && isOn (Setting::monoRetriggerMode))
        processor.setSetting (Setting::monoRetriggerMode, 0.0f);

    // Read only now, since the corrections above may have changed it.
    const auto mono = isOn (Setting::monoMode);
    monoButton.setEnabled (! harmony);
    monoButton.setToggleState (mono, juce::dontSendNotification);
    retrigButton.setEnabled (! harmony && mono);
    retrigButton.setToggleState (mono && isOn (Setting::monoRetriggerMode), juce::dontSendNotification);
}

// A target is lit when its bit is in the mask: 5 lights buttons 0 and 2.
void TavlinAudioProcessorEditor::syncLfoTargetButtons (int lfo)
{
    const auto mask = (int) setting (lfo == 1 ? Setting::lfoTarget : Setting::lfo2Target);
    auto& buttons = lfo == 1 ? lfo1TargetButtons : lfo2TargetButtons;

    for (int bit = 0; bit < 4; ++bit)
        buttons[(size_t) bit].setToggleState ((mask & (1 << bit)) != 0, juce::dontSendNotification);
}

void TavlinAudioProcessorEditor::syncFilterModeButtons()
{
    const auto ladder = (int) setting (Setting::filterModel) == 1;
    // The ladder shows mode 0 whatever is stored, and only button 0 stays enabled.
    const auto mode = ladder ? 0 : (int) setting (Setting::filterMode);

    for (int i = 0; i < 3; ++i)
    {
        auto& b = filterModeButtons[(size_t) i];
        b.setEnabled (i == 0 || ! ladder);
        b.setToggleState (i == mode, juce::dontSendNotification);
    }
}

void TavlinAudioProcessorEditor::syncFilterModelButtons()
{
    const auto model = (int) setting (Setting::filterModel);

    for (int i = 0; i < 2; ++i)
        filterModelButtons[(size_t) i].setToggleState (i == model, juce::dontSendNotification);
}

void TavlinAudioProcessorEditor::syncFilterSlopeButtons()
{
    const auto ladder = (int) setting (Setting::filterModel) == 1;
    const auto slope = (int) setting (Setting::filterSlope);

    for (int i = 0; i < 2; ++i)
    {
        auto& b = filterSlopeButtons[(size_t) i];
        b.setEnabled (! ladder);
        // Turning a radio button off needs no group: only the lit one is switched.
        b.setToggleState (! ladder && i == slope, juce::dontSendNotification);
    }
}

void TavlinAudioProcessorEditor::syncSpectrumButton()
{
    const auto on = isOn (Setting::spectrumEnabled);
    spectrumButton.setToggleState (on, juce::dontSendNotification);
    spectrumButton.setButtonText (onOffText (on));

    // The display repaints itself when it takes the new flag; otherwise its picture is
    // unchanged.
    if (scopeDisplay.isSpectrumEnabled() != on)
        scopeDisplay.setSpectrumEnabled (on);
}

void TavlinAudioProcessorEditor::syncDriftControls()
{
    const auto on = isOn (Setting::driftEnabled);
    driftButton.setToggleState (on, juce::dontSendNotification);
    driftButton.setButtonText (onOffText (on));
    driftButton.setColour (juce::TextButton::buttonColourId, on ? palette::button::glowButton : palette::button::driftOff);
    driftButton.setGlow (on ? 1.0f : 0.0f);
    // Set silently, or the knob's handler would store the value again and repaint the window.
    knob (Setting::driftAmount).setValue (setting (Setting::driftAmount), juce::dontSendNotification);
}

// The stored index is shifted by one to the item ID: index 0 selects ID 1.
void TavlinAudioProcessorEditor::syncWaveBoxes()
{
    osc1WaveBox.setSelectedId ((int) setting (Setting::waveType) + 1, juce::dontSendNotification);
    osc2WaveBox.setSelectedId ((int) setting (Setting::osc2WaveType) + 1, juce::dontSendNotification);
    lfo1WaveBox.setSelectedId ((int) setting (Setting::lfoWaveform) + 1, juce::dontSendNotification);
    lfo2WaveBox.setSelectedId ((int) setting (Setting::lfo2Waveform) + 1, juce::dontSendNotification);
}

void TavlinAudioProcessorEditor::syncUnisonVoicesBox()
{
    const auto count = (int) setting (Setting::unisonVoices);

    // A count missing from the table, such as 3, matches nothing and leaves the selection as it
    // was. 4 is found at index 2 and selects ID 3.
    for (int i = 0; i < 5; ++i)
        if (unisonCounts[i] == count)
            unisonVoicesBox.setSelectedId (i + 1, juce::dontSendNotification);
}

} // namespace tavlin
