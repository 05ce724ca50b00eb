#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** How the look and feel draws a button beyond its colours, text and state. */
enum class ButtonStyle
{
    rounded,             ///< the usual rounded body
    presetBrowserOpener, ///< only a hover outline over the preset strip
    panic,               ///< the round red button
    inspire,             ///< purple, with a glow ring
    drift,               ///< as Inspire while on; grey while off
    effectHeader         ///< rounded, with a green ring while on
};

/** A text button that tells the look and feel how to draw it, and how strongly a glowing
    one (Inspire, Drift) glows. */
class StyledButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    void setStyle (ButtonStyle newStyle);
    ButtonStyle getStyle() const noexcept { return style; }

    /** The glow of a glowing style, 0 to 1 (anything not a finite number counts as none).
        Repaints when it changes; returns whether it did. */
    bool setGlow (float newGlow);
    float getGlow() const noexcept { return glow; }

private:
    ButtonStyle style = ButtonStyle::rounded;
    float glow = 0.0f;
};

/** The style of any button: rounded unless it is a StyledButton. */
ButtonStyle buttonStyleOf (const juce::Button&) noexcept;

/** The glow of any button: none unless it is a StyledButton. */
float buttonGlowOf (const juce::Button&) noexcept;

} // namespace tavlin
