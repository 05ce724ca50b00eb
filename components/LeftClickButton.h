#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** A text button that only the left mouse button (or a touch) presses: a right or middle
    click leaves it alone, as it does on the system's own buttons. */
class LeftClickButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            juce::TextButton::mouseDown (e);
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            juce::TextButton::mouseDrag (e);
    }

    // The release carries the buttons that were down before it.
    void mouseUp (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            juce::TextButton::mouseUp (e);
    }
};

} // namespace tavlin
