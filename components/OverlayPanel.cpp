/*
 * Handles dismissal for the overlays and supplies their shared drawing and placing helpers. A
 * release outside getPanelBounds() or an Escape that reaches the overlay ends in close(), which
 * the derived class implements, as it does the bounds.
 */
#include "components/OverlayPanel.h"
#include "components/Palette.h"

#include "components/DisplayPanel.h"

namespace tavlin
{

OverlayPanel::OverlayPanel()
{
    // Tab and the first focus stay inside the overlay while it covers the editor.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
}

void OverlayPanel::mouseUp (const juce::MouseEvent& e)
{
    if (! getPanelBounds().contains (e.getPosition()))
        close();
}

bool OverlayPanel::keyPressed (const juce::KeyPress& key)
{
    // Other keys are reported as unused, so that they can travel on to the parent component.
    if (! key.isKeyCode (juce::KeyPress::escapeKey))
        return false;

    close();
    return true;
}

//==============================================================================
void drawPresetPanel (juce::Graphics& g, juce::Rectangle<int> panel, juce::Colour backdrop, juce::Colour shadow)
{
    constexpr float corner = 12.0f;
    const auto p = panel.toFloat();

    g.fillAll (backdrop);

    g.setColour (shadow);
    // Drawn before the panel, which covers all of it but the strip showing at the right and
    // bottom.
    g.fillRoundedRectangle (p.translated (2.0f, 3.0f), corner);

    juce::ColourGradient gradient (palette::overlay::panelTop, p.getX(), p.getY(),
                                   palette::overlay::panelBottom, p.getX(), p.getBottom(), false);
    gradient.addColour (0.45, palette::overlay::panelMiddle);
    gradient.addColour (1.0, palette::overlay::panelEnd);
    g.setGradientFill (gradient);
    g.fillRoundedRectangle (p, corner);

    g.setColour (palette::withOpacity (palette::pink, 0x57));
    // Half the line's width inside the edge, so the 1.5 pixel stroke stays within the panel.
    g.drawRoundedRectangle (p.reduced (0.75f), corner, 1.5f);

    g.setColour (palette::withOpacity (palette::skyBlue, 0x2e));
    // A panel under 6 pixels wide or high gives an empty outline here, not a negative size.
    g.drawRoundedRectangle (p.getX() + 3.0f, p.getY() + 3.0f, juce::jmax (0.0f, p.getWidth() - 6.0f),
                            juce::jmax (0.0f, p.getHeight() - 6.0f), 10.0f, 1.0f);
}

void drawOverlayText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Colour colour,
                      float height, juce::Justification justification)
{
    g.setColour (colour);
    g.setFont (displayFont (height));
    g.drawText (text, area, justification, true);
}

juce::Rectangle<int> centredPanel (int w, int h, int panelWidth, int panelHeight) noexcept
{
    // Both halves round down: width 801 with a panel of 421 gives x = 400 - 210 = 190. A panel
    // larger than the component gets a negative origin and sticks out equally on both sides.
    return { w / 2 - panelWidth / 2, h / 2 - panelHeight / 2, panelWidth, panelHeight };
}

} // namespace tavlin
