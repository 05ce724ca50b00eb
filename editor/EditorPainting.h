#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstring>
#include <optional>

namespace tavlin
{

// The steps of the editor's paint, each drawing from what it is given: the window size
// and UI scale s, the rectangles of the last layout pass, and the editor's state.

/** The dark gradient with its engraved curves and ellipses, over the whole window: the
    fills cover the given area of it and only the curves that reach into the area are drawn. */
void paintEngravedBackground (juce::Graphics&, int width, int height, juce::Rectangle<int> area);

/** The header bar, the title block, the tagline and the preset strip's frame. */
void paintHeader (juce::Graphics&, int width, float s);

/** The badge behind the preset's category label of the given bounds. */
void paintCategoryBadge (juce::Graphics&, juce::Rectangle<int> labelBounds, float s);

/** The bounds of a category label that gets a badge: visible, with a text, not empty and
    at least 10 pixels high; none otherwise. */
std::optional<juce::Rectangle<int>> categoryBadgeLabel (const juce::Label& categoryLabel);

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

/** Whether a panel of this title glows ("INSPIRE", "DRIFT"): its outlines follow the glow phase. */
bool isGlowingPanel (const juce::String& title);

/** The part of a glowing panel's cell that its glow never reaches: inside the glow rings. */
juce::Rectangle<int> glowFreeCentre (juce::Rectangle<int> area, float s);

/** Whether the mouse lies inside the panel drawn on a cell (the cell less one pixel all round). */
bool isOverPanel (juce::Rectangle<int> area, juce::Point<int> mouse);

/** The frame and dark well behind the spectrum display. */
void paintSpectrumFrame (juce::Graphics&, juce::Rectangle<int> area, float s);

/** Every pixel a panel or the spectrum frame drawn on a cell can touch: the cell grown by
    the outer outline's half thickness and the antialiasing around it. */
juce::Rectangle<int> cellFootprint (juce::Rectangle<int> area, float s);

/** The soft halo around a lit switch; nothing when dark. */
void drawSwitchHalo (juce::Graphics&, juce::Rectangle<int> switchBounds, bool lit, juce::Colour);

/** The LED centred under a switch: bezel, lamp, glow when lit, highlight. */
void drawSwitchLed (juce::Graphics&, juce::Rectangle<int> switchBounds, bool lit, juce::Colour, float s);

/** Every pixel a switch's halo or LED can touch. */
juce::Rectangle<int> haloFootprint (juce::Rectangle<int> switchBounds);
juce::Rectangle<int> ledFootprint (juce::Rectangle<int> switchBounds, float s);

/** The "Saved" notice centred in the window at the given scale and opacity. */
void paintSavedNotice (juce::Graphics&, int width, int height, float scale, float alpha);

/** Every pixel the "Saved" notice can touch while it runs, at any of its scales. */
juce::Rectangle<int> savedNoticeFootprint (int width, int height);

//==============================================================================
/** Everything the window's own drawing under its children depends on, read from the
    editor and the processor once per paint. */
struct Backdrop
{
    struct Panel
    {
        juce::Rectangle<int> area;
        const char* title;
        bool flag;

        bool operator== (const Panel& o) const { return area == o.area && flag == o.flag && std::strcmp (title, o.title) == 0; }
    };

    struct Switch
    {
        juce::Rectangle<int> bounds;
        bool lit;
        juce::Colour colour;

        bool operator== (const Switch& o) const { return bounds == o.bounds && lit == o.lit && colour == o.colour; }
    };

    static constexpr size_t numPanels = 20, numSwitches = 25;

    int width = 0, height = 0;
    float s = 1.0f;
    PanelContext context;
    std::optional<juce::Rectangle<int>> categoryLabel;
    std::array<Panel, numPanels> panels {};
    juce::Rectangle<int> spectrumArea;

    /** In the order of the halos; the first 20 have an LED, drawn with pwmButton's last. */
    std::array<Switch, numSwitches> switches {};
};

/** Steps 2 to 10 of the window's paint, over the engraved background: header, category
    badge, panels, spectrum frame, halos and LEDs, for the pixels of the given area. What
    lies wholly outside the area is skipped, so a paint of a small region draws only what
    touches it. */
void paintBackdropLayers (juce::Graphics&, const Backdrop&, juce::Rectangle<int> area);

/** True when the two backdrops draw the same picture wherever neither the glow phase nor
    the mouse matters: same size, layout, flags, lit switches and badge. */
bool haveSameFixedLayers (const Backdrop&, const Backdrop&);

/** The regions whose picture follows the glow phase: the glowing panels. */
juce::RectangleList<int> glowRegions (const Backdrop&);

/** The pixels of those regions that the glow changes: each glowing panel but its centre. */
juce::RectangleList<int> glowingPixels (const Backdrop&);

/** The region whose picture follows the mouse: the panel under it, if any. */
juce::Rectangle<int> hoverRegion (const Backdrop&);

} // namespace tavlin
