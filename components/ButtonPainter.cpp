/*
 * Paints button backgrounds in three shapes, and the text of two button kinds that get their own
 * font size. paintButtonBackground hands over to one painter by style; whatever is neither opener
 * nor panic button ends in paintRoundedButton, which takes its base colour from inspireBase or
 * plainBase. Nothing is stored between calls: size, toggle state and glow are read from the
 * button. Within a painter the order of drawing matters, as later fills cover parts of earlier
 * ones.
 */
#include "components/ButtonPainter.h"
#include "components/Palette.h"

#include "components/StyledButton.h"

namespace tavlin
{
namespace
{
/** The button's drawing area: its size less one pixel, never negative. */
juce::Point<float> drawingSize (const juce::Button& button)
{
    // Bodies start at 0.5, so a button 80 wide gives 79 and its rounded body spans 0.5 to 79.5.
    // The clamp keeps a button of zero size from giving -1.
    return { juce::jmax (0.0f, (float) button.getWidth() - 1.0f), juce::jmax (0.0f, (float) button.getHeight() - 1.0f) };
}

juce::Rectangle<float> nonNegative (float x, float y, float w, float h)
{
    // Insets can exceed a tiny button: at drawing width 1 the opener's inner outline would be 1 -
    // 2 = -1 wide, and becomes 0 here.
    return { x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h) };
}

bool glows (ButtonStyle style) noexcept
{
    return style == ButtonStyle::inspire || style == ButtonStyle::drift;
}

juce::Colour inspireBase (const juce::Button& button, float glow, bool highlighted, bool pressed)
{
    // An Inspire button is lit whatever its toggle state, a Drift button only when toggled on. A
    // glow of 0.5 brightens the lit colour by 0.14; the unlit colour ignores the glow.
    auto base = (buttonStyleOf (button) != ButtonStyle::drift || button.getToggleState())
                    ? palette::button::driftOn.brighter (0.1f + 0.08f * glow)
                    : palette::button::driftUnlit;

    if (highlighted)
        base = base.brighter (0.1f);
    if (pressed)
        base = base.brighter (0.16f);

    return base;
}

juce::Colour plainBase (juce::Colour background, bool enabled, bool on, bool highlighted, bool down)
{
    if (! enabled)
        background = palette::button::disabled;

    // This comes before the press and hover cases, so a button that is on keeps its colour under
    // the mouse. The caller passes on as true only for enabled buttons.
    if (on)
        return background;
    if (down)
        return background.darker (0.2f);
    return highlighted ? background.brighter (0.08f) : background;
}
} // namespace

void paintPresetBrowserOpener (juce::Graphics& g, const juce::Button& button, bool highlighted)
{
    if (! (button.isMouseOver() || highlighted))
        return;

    const auto size = drawingSize (button);
    g.setColour (palette::withOpacity (palette::rose, 0x38));
    g.drawRoundedRectangle (-0.5f, -0.5f, size.x + 2.0f, size.y + 2.0f, 8.0f, 1.2f);
    g.setColour (palette::withOpacity (palette::skyBlue, 0x24));
    g.drawRoundedRectangle (nonNegative (1.5f, 1.5f, size.x - 2.0f, size.y - 2.0f), 7.0f, 1.0f);
}

void paintPanicButton (juce::Graphics& g, const juce::Button& button, bool highlighted, bool down)
{
    const auto size = drawingSize (button);
    const auto w = juce::jmax (0.0f, size.x - 4.0f);
    const auto h = juce::jmax (0.0f, size.y - 4.0f);

    auto base = highlighted ? palette::button::panicHighlighted : palette::button::panic;
    if (down || button.isDown())
        base = base.darker (0.18f);

    g.setColour (palette::withOpacity (palette::black, 0x78));
    g.fillEllipse (4.5f, 5.5f, w, h);

    g.setColour (palette::withOpacity (palette::button::panicGlow, 0x47));
    g.drawEllipse (-0.5f, -0.5f, w + 6.0f, h + 6.0f, 2.4f);

    // The extra 2.5 is the circle's offset, so the gradient runs down its middle: at width 40, w
    // is 35 and x is 20.
    g.setGradientFill ({ base.brighter (0.35f), w / 2.0f + 2.5f, 2.5f, base.darker (0.42f), w / 2.0f + 2.5f, h + 2.5f, false });
    g.fillEllipse (2.5f, 2.5f, w, h);

    g.setColour (palette::withOpacity (palette::white, 0x78));
    // Insets of 0.22 w on both sides centre the highlight. Taking 0.44 w from the height makes it
    // round when w equals h, but goes below zero on a wide, flat button, hence the clamp.
    g.fillEllipse (nonNegative (2.5f + 0.22f * w, 2.5f + 0.15f * h, 0.56f * w, h - 0.44f * w));

    g.setColour (palette::withOpacity (palette::button::panicText, 0xbe));
    g.drawEllipse (nonNegative (3.5f, 3.5f, w - 2.0f, h - 2.0f), 2.2f);
}

void paintRoundedButton (juce::Graphics& g, const juce::Button& button, juce::Colour background,
                         bool highlighted, bool down)
{
    const auto size = drawingSize (button);
    const juce::Rectangle<float> body (0.5f, 0.5f, size.x, size.y);
    const bool enabled = button.isEnabled();
    const bool on = enabled && button.getToggleState();
    const auto style = buttonStyleOf (button);
    const bool inspire = glows (style);
    const auto glow = inspire ? buttonGlowOf (button) : 0.0f;

    const auto base = inspire ? inspireBase (button, glow, highlighted, down || button.isDown())
                              : plainBase (background, enabled, on, highlighted, down);

    if (enabled && inspire)
    {
        // Pressing at glow 0.5 gives 0.1 + 0.06 + 0.08 = 0.24. The limit is there because
        // withAlpha takes a float from 0 to 1.
        const auto alpha = juce::jlimit (0.0f, 1.0f, 0.1f + 0.12f * glow + (button.isDown() ? 0.08f : 0.0f));
        g.setColour (palette::button::inspireGlow.withAlpha (alpha));
        g.drawRoundedRectangle (-2.1f, -2.1f, size.x + 5.2f, size.y + 5.2f, 9.0f, 2.2f);
    }

    if (on)
    {
        const bool fxHeader = style == ButtonStyle::effectHeader;
        g.setColour (fxHeader ? palette::withOpacity (palette::switchOnGreen, 0x47)
                              : palette::withOpacity (palette::iceBlue, 0x29));
        g.drawRoundedRectangle (body.expanded (fxHeader ? 2.0f : 1.2f), 8.0f, fxHeader ? 1.8f : 1.4f);
    }

    g.setColour (palette::withOpacity (palette::black, 0x3c));
    // The shadow sits 1 right of and 1.5 below the body, which is drawn over it, so only a right
    // and lower rim stays visible.
    g.fillRoundedRectangle (1.5f, 2.0f, size.x, size.y, 7.0f);

    g.setGradientFill ({ base.brighter (0.18f), size.x / 2.0f + 0.5f, 0.5f,
                         base.darker (0.18f), size.x / 2.0f + 0.5f, size.y + 0.5f, false });
    g.fillRoundedRectangle (body, 7.0f);

    g.setColour (palette::withOpacity (palette::white, on ? 0x5a : 0x37));
    g.drawRoundedRectangle (nonNegative (1.1f, 1.1f, size.x - 1.2f, size.y - 1.2f), 7.0f, 1.0f);

    g.setColour (palette::withOpacity (palette::button::bevelShadow, 0x78));
    g.drawLine (2.5f, size.y - 0.5f, size.x - 1.5f, size.y - 0.5f, 1.0f);
}

void paintButtonBackground (juce::Graphics& g, const juce::Button& button, juce::Colour background,
                            bool highlighted, bool down)
{
    const auto style = buttonStyleOf (button);

    if (style == ButtonStyle::presetBrowserOpener)
        paintPresetBrowserOpener (g, button, highlighted);
    else if (style == ButtonStyle::panic)
        paintPanicButton (g, button, highlighted, down);
    else
        paintRoundedButton (g, button, background, highlighted, down);
}

bool paintOwnButtonText (juce::Graphics& g, const juce::TextButton& button)
{
    const auto bounds = button.getLocalBounds();

    if (buttonStyleOf (button) == ButtonStyle::panic)
    {
        g.setColour (palette::withOpacity (palette::white, 0xf0));
        // The size follows the height between about 41 and 64 pixels; a height of 50 gives 11.
        g.setFont (juce::Font (juce::jlimit (9.0f, 14.0f, 0.22f * (float) button.getHeight()), juce::Font::bold));
        g.drawText (button.getButtonText(), bounds, juce::Justification::centred, false);
        return true;
    }

    if (button.getButtonText() == juce::String (juce::CharPointer_UTF8 ("\xe2\x9a\x99"))) // the gear, U+2699
    {
        g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                                 : juce::TextButton::textColourOffId));
        // The shorter side decides, so a long, low button does not get an oversized gear: 24 gives
        // 14.88.
        g.setFont (juce::Font (juce::jlimit (10.0f, 18.0f, 0.62f * (float) juce::jmin (button.getWidth(), button.getHeight())),
                               juce::Font::plain));
        g.drawText (button.getButtonText(), bounds, juce::Justification::centred, false);
        return true;
    }

    return false;
}

} // namespace tavlin
