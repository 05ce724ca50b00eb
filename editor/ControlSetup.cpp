/*
 * Gives the editor's controls their identity, looks and value texts. A knob unit is shaped first
 * and then named through the same helper as other controls, its caption too when the table row has
 * one. The unit texts are a separate step, because a slider attachment made in between would
 * replace them.
 */
#include "editor/ControlSetup.h"

#include "components/Palette.h"
#include "state/SettingText.h"

namespace tavlin
{

void nameControl (juce::Component& control, const juce::String& componentId, const juce::String& title)
{
    control.setComponentID (componentId);
    control.setTitle (title);
}

void setUpKnobUnit (KnobUnit& unit, const KnobSpec& spec)
{
    auto& knob = unit.knob;
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 44, 14);
    knob.setMouseDragSensitivity (600);
    knob.setVelocityBasedMode (false);
    knob.setWantsKeyboardFocus (true);
    knob.setRepaintsOnMouseActivity (true); // the knob draws rings while hovered and dragged
    knob.setName (spec.componentName);
    nameControl (knob, knobComponentId (spec), spec.title);

    if (spec.caption != nullptr)
    {
        auto& caption = unit.caption;
        caption.setText (spec.caption, juce::dontSendNotification);
        caption.setFont (juce::Font (11.0f));
        caption.setJustificationType (juce::Justification::centred);
        caption.setColour (juce::Label::textColourId, palette::withOpacity (palette::captionGrey, 0xe0));
        nameControl (caption, captionComponentId (spec), juce::String (spec.title) + " caption");
    }
}

void showValueWithUnit (juce::Slider& knob, Setting s)
{
    knob.textFromValueFunction = [s] (double value) { return settingValueText (s, (float) value); };
    // The function lives inside the knob it captures, so the reference stays valid. Text the
    // parser rejects yields the knob's present value, so the box returns to it.
    knob.valueFromTextFunction = [s, &knob] (const juce::String& text)
    {
        return (double) settingValueFromText (s, text).value_or ((float) knob.getValue());
    };
    // Without this the box would keep the text of the former function until the value next
    // changed.
    knob.updateText();
}

void colourButton (juce::TextButton& button, juce::Colour off, juce::Colour on, juce::Colour textOff, juce::Colour textOn)
{
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::buttonOnColourId, on);
    button.setColour (juce::TextButton::textColourOffId, textOff);
    button.setColour (juce::TextButton::textColourOnId, textOn);
}

} // namespace tavlin
