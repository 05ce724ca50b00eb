#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace tavlin
{

// The steps of the editor's paint, each drawing from what it is given: the window size
// and UI scale s, the rectangles of the last layout pass, and the editor's state.

/** The dark gradient with its engraved curves and ellipses, over the whole window. */
void paintEngravedBackground (juce::Graphics&, int width, int height);

/** The header bar, the title block, the tagline and the preset strip's frame. */
void paintHeader (juce::Graphics&, int width, float s);

/** The badge behind the preset's category, when the label shows a text and is tall enough. */
void paintCategoryBadge (juce::Graphics&, const juce::Label& categoryLabel, float s);

/** What a section panel's emphasis depends on besides its own flag. */
struct PanelContext
{
    float s = 1.0f;
    float glowPhase = 0.0f;
    std::optional<juce::Point<int>> mouse; // none when the mouse is not over the window
    bool driftEnabled = false;
};

/** One section panel on its cell rectangle, with its title, accent and emphasis. */
void drawSectionPanel (juce::Graphics&, const PanelContext&, juce::Rectangle<int> area,
                       const juce::String& title, bool flag);

/** The frame and dark well behind the spectrum display. */
void paintSpectrumFrame (juce::Graphics&, juce::Rectangle<int> area, float s);

/** The soft halo around a lit switch; nothing when dark. */
void drawSwitchHalo (juce::Graphics&, juce::Rectangle<int> switchBounds, bool lit, juce::Colour);

/** The LED centred under a switch: bezel, lamp, glow when lit, highlight. */
void drawSwitchLed (juce::Graphics&, juce::Rectangle<int> switchBounds, bool lit, juce::Colour, float s);

/** The "Saved" notice centred in the window at the given scale and opacity. */
void paintSavedNotice (juce::Graphics&, int width, int height, float scale, float alpha);

} // namespace tavlin
