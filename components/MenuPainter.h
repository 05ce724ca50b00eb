#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** A combo box's face: dark rounded box, pink outline and a chevron. active is true while
    the mouse is over or dragging the box or its pop-up list is open. */
void paintComboBox (juce::Graphics& g, int width, int height, bool active);

/** The pop-up menu's dark fill with its pink and faint white rounded outlines. */
void paintPopupMenuBackground (juce::Graphics& g, int width, int height);

/** One pop-up menu row: a separator, or an item with its highlight, tick mark, text and
    sub-menu chevron. */
void paintPopupMenuItem (juce::Graphics& g, juce::Rectangle<int> area, bool isSeparator, bool isActive,
                         bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                         const juce::Font& font);

/** The width a pop-up menu item needs to show its whole text in the font: the item's text
    runs from 22 pixels in to 8 pixels before its right edge. */
int popupMenuItemWidthFor (const juce::Font& font, const juce::String& text);

} // namespace tavlin
