#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** The colour with the alpha byte nearest to fraction × 255, clamped to 0..255. */
juce::Colour withAlphaFraction (juce::Colour colour, float fraction) noexcept;

/** The default sans-serif face at the given height, plain or bold. */
juce::Font displayFont (float height, bool bold = false);

/** The height of the displays' titles for UI scale k: 10 k, kept between 8.5 and 12.5. */
float displayTitleFontHeight (float k) noexcept;

/** The dark rounded panel behind the filter, note, envelope and LFO displays, filling
    (0, 0, width, height), with a one-pixel border in the given colour. */
void drawDisplayPanelBackground (juce::Graphics& g, float width, float height, juce::Colour border);

/** The part of a display panel of the given size that its opaque fill covers wholly:
    everything but the rows of the rounded corners and the last column (which the
    rasteriser covers 255/256 at a clip's right edge). */
juce::Rectangle<int> displayPanelInterior (int width, int height) noexcept;

/** The frame overlay the displays draw last: a coloured double outline of the given
    strength (0..1), a gloss over the top third and a shade towards the bottom. k is the
    editor's UI scale; it sets the outline thickness. */
void drawDisplayFrame (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour,
                       float strength, float k);

/** The faint grid of the filter, envelope and LFO plots: 4 horizontal lines splitting the
    plot into thirds, 5 vertical lines splitting it into quarters. */
void drawDisplayGrid (juce::Graphics& g, juce::Rectangle<float> plot);

/** Strokes a path with curved joints and rounded ends. */
void strokeRounded (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width);

/** The displays' pink curve: a faint 5-pixel glow under a 2.2-pixel line. */
void strokePinkCurve (juce::Graphics& g, const juce::Path& path);

/** Fills a circle of the given diameter around centre. */
void fillDisc (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour);

/** Title row and plot area of the envelope and LFO displays for a component of the
    given size. */
struct TitledPlotLayout
{
    juce::Rectangle<float> title, plot;
};

TitledPlotLayout titledPlotLayout (float width, float height) noexcept;

} // namespace tavlin
