#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** What the editor's overlays share: each covers the whole editor with a panel in its
    middle, closes when a mouse button is released outside that panel or when Escape is
    pressed anywhere inside it, and keeps keyboard focus among its own children. */
class OverlayPanel : public juce::Component
{
public:
    OverlayPanel();

    /** The panel's rectangle in this component; a click outside it closes the overlay.
        The range is half-open: the right and bottom edges are outside. */
    virtual juce::Rectangle<int> getPanelBounds() const = 0;

    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

protected:
    /** Hides the overlay through the editor's own close operation. */
    virtual void close() = 0;
};

/** The panel of the browser, save and options overlays: the backdrop over the whole
    component, the shadow, the violet-to-night gradient with corner 12, and the pink and
    blue double outline. */
void drawPresetPanel (juce::Graphics&, juce::Rectangle<int> panel, juce::Colour backdrop, juce::Colour shadow);

/** One line of an overlay's text: default face, plain, ending with an ellipsis when too long. */
void drawOverlayText (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area, juce::Colour colour,
                      float height, juce::Justification);

/** The centred rectangle of the given size in a component of width w and height h, with
    the integer halves of both. */
juce::Rectangle<int> centredPanel (int w, int h, int panelWidth, int panelHeight) noexcept;

} // namespace tavlin
