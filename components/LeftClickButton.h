#pragma once

#include "components/StyledButton.h"

namespace tavlin
{

/** A text button that only the left mouse button (or a touch) presses: a right or middle
    click leaves it alone, as it does on the system's own buttons. */
class LeftClickButton : public StyledButton
{
public:
    using StyledButton::StyledButton;

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            StyledButton::mouseDown (e);
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            StyledButton::mouseDrag (e);
    }

    // The release carries the buttons that were down before it.
    void mouseUp (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            StyledButton::mouseUp (e);
    }
};

} // namespace tavlin
