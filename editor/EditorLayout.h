#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <utility>
#include <vector>

namespace tavlin
{

/** The editor's grid as one layout pass computed it: the five rows, the cells of the
    sections, the display areas and the spectrum area. The painting code draws the
    panels on these rectangles. */
struct EditorGrid
{
    /** Rows 0 to 4 below the header, each as wide as the grid's 18 columns. */
    std::array<juce::Rectangle<int>, 5> rows;

    // Row 0
    juce::Rectangle<int> osc1, osc2, oscMix, unison, harmony, inspire, output;
    // Row 1
    juce::Rectangle<int> lfo1, lfo2, drift, pwm, voice;
    // Row 2
    juce::Rectangle<int> adsr, noise, sound, glide, noteArea;
    // Row 3 (the filter section also holds the bypass switch in its first column)
    juce::Rectangle<int> chorus, delay, reverb, filter;
    // Columns 14 to 17 over rows 0 to 2, and the display row
    juce::Rectangle<int> spectrumArea, envelopeArea, lfoArea, filterArea;
};

/** Everything the editor's resized() applies for one window size. */
struct EditorLayout
{
    float scale = 1.0f;
    EditorGrid grid;

    /** Component ID and bounds of every child the layout places, in placement order
        (section by section, then the header and the two full-window overlays).
        Children that get no bounds, such as a hidden category label, are absent. */
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> children;

    /** Whether the preset strip shows the category label. */
    bool categoryShown = false;

    float captionFontHeight = 11.0f;
    float presetNameFontHeight = 13.0f;
    float presetCategoryFontHeight = 9.0f;
    float browserHintFontHeight = 9.0f;

    /** The bounds placed for a component ID, or nullptr when the layout places no such child. */
    const juce::Rectangle<int>* find (const juce::String& componentId) const noexcept;
};

/** Lays out the editor for a window of the given size. hasCategoryText says whether the
    current preset has a category text to show; the strip shows it only when there is
    room for it. Pure: the same input always gives the same layout. */
EditorLayout computeEditorLayout (int width, int height, bool hasCategoryText);

} // namespace tavlin
