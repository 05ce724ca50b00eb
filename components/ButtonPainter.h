#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** The preset-browser opener: only a hover outline, drawn while the mouse is over the
    button or it is highlighted. */
void paintPresetBrowserOpener (juce::Graphics& g, const juce::Button& button, bool highlighted);

/** The round red panic button. */
void paintPanicButton (juce::Graphics& g, const juce::Button& button, bool highlighted, bool down);

/** The rounded button every other text button uses, with its Inspire/Drift glow and the
    ring of a button that is on (green for the effect-section headers). */
void paintRoundedButton (juce::Graphics& g, const juce::Button& button, juce::Colour background,
                         bool highlighted, bool down);

/** Picks one of the three styles above from the button's properties. */
void paintButtonBackground (juce::Graphics& g, const juce::Button& button, juce::Colour background,
                            bool highlighted, bool down);

/** Draws the panic button's or the gear button's own text and returns true; returns false
    (drawing nothing) for every other button. */
bool paintOwnButtonText (juce::Graphics& g, const juce::TextButton& button);

} // namespace tavlin
