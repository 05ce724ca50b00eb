/*
 * Adds an on/off switch to a knob panel and keeps it in step with the effect's setting in the
 * model. A click writes the setting, reads it back to redraw the switch, then calls onSwitched;
 * refresh() does the same reading after the knobs are updated.
 */
#include "editor/EffectSection.h"

#include "components/Palette.h"
#include "editor/ControlSetup.h"

namespace tavlin
{

EffectSection::EffectSection (const EffectSpec& s, EditorModel& m, const BackdropSource& backdrop)
    : KnobSection (s.panel, m, backdrop), spec (s)
{
    nameControl (effectSwitch, spec.switchId, spec.switchTitle);
    colourButton (effectSwitch, palette::button::standardOff, palette::button::standardOn,
                  palette::button::effectTextOff, palette::switchOnGreen);
    effectSwitch.setClickingTogglesState (true);
    effectSwitch.setStyle (ButtonStyle::effectHeader);
    addAndMakeVisible (effectSwitch, 0);

    effectSwitch.onClick = [this]
    {
        // The button has already flipped its toggle state when onClick runs, so this is the new
        // state.
        model.setSetting (spec.enabled, effectSwitch.getToggleState() ? 1.0f : 0.0f);
        syncSwitch();

        if (onSwitched)
            onSwitched();
    };

    switchAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        model.getParameters(), infoFor (spec.enabled).id, effectSwitch);
}

EffectSection::~EffectSection() = default;

void EffectSection::refresh()
{
    KnobSection::refresh();
    syncSwitch();
}

void EffectSection::syncSwitch()
{
    const auto on = isOn();
    // Without notification, so that showing the setting does not run onClick and write it back.
    effectSwitch.setToggleState (on, juce::dontSendNotification);
    effectSwitch.setButtonText (onOffText (on));
}

} // namespace tavlin
