#include "components/ButtonPainter.h"

#include "components/StyledButton.h"

namespace tavlin
{
namespace
{
/** The button's drawing area: its size less one pixel, never negative. */
juce::Point<float> drawingSize (const juce::Button& button)
{
    return { juce::jmax (0.0f, (float) button.getWidth() - 1.0f), juce::jmax (0.0f, (float) button.getHeight() - 1.0f) };
}

juce::Rectangle<float> nonNegative (float x, float y, float w, float h)
{
    return { x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h) };
}

bool glows (ButtonStyle style) noexcept
{
    return style == ButtonStyle::inspire || style == ButtonStyle::drift;
}

juce::Colour inspireBase (const juce::Button& button, float glow, bool highlighted, bool pressed)
{
    auto base = (buttonStyleOf (button) != ButtonStyle::drift || button.getToggleState())
                    ? juce::Colour (0xff91377d).brighter (0.1f + 0.08f * glow)
                    : juce::Colour (0xff36383c);

    if (highlighted)
        base = base.brighter (0.1f);
    if (pressed)
        base = base.brighter (0.16f);

    return base;
}

juce::Colour plainBase (juce::Colour background, bool enabled, bool on, bool highlighted, bool down)
{
    if (! enabled)
        background = juce::Colour (0xff363a3f);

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
    g.setColour (juce::Colour (0x38ff6ee1));
    g.drawRoundedRectangle (-0.5f, -0.5f, size.x + 2.0f, size.y + 2.0f, 8.0f, 1.2f);
    g.setColour (juce::Colour (0x2478beff));
    g.drawRoundedRectangle (nonNegative (1.5f, 1.5f, size.x - 2.0f, size.y - 2.0f), 7.0f, 1.0f);
}

void paintPanicButton (juce::Graphics& g, const juce::Button& button, bool highlighted, bool down)
{
    const auto size = drawingSize (button);
    const auto w = juce::jmax (0.0f, size.x - 4.0f);
    const auto h = juce::jmax (0.0f, size.y - 4.0f);

    auto base = highlighted ? juce::Colour (0xffc33636) : juce::Colour (0xffb91212);
    if (down || button.isDown())
        base = base.darker (0.18f);

    g.setColour (juce::Colour (0x78000000));
    g.fillEllipse (4.5f, 5.5f, w, h);

    g.setColour (juce::Colour (0x47ff3232));
    g.drawEllipse (-0.5f, -0.5f, w + 6.0f, h + 6.0f, 2.4f);

    g.setGradientFill ({ base.brighter (0.35f), w / 2.0f + 2.5f, 2.5f, base.darker (0.42f), w / 2.0f + 2.5f, h + 2.5f, false });
    g.fillEllipse (2.5f, 2.5f, w, h);

    g.setColour (juce::Colour (0x78ffffff));
    g.fillEllipse (nonNegative (2.5f + 0.22f * w, 2.5f + 0.15f * h, 0.56f * w, h - 0.44f * w));

    g.setColour (juce::Colour (0xbe2d0000));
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
        const auto alpha = juce::jlimit (0.0f, 1.0f, 0.1f + 0.12f * glow + (button.isDown() ? 0.08f : 0.0f));
        g.setColour (juce::Colour (0xffff5fe1).withAlpha (alpha));
        g.drawRoundedRectangle (-2.1f, -2.1f, size.x + 5.2f, size.y + 5.2f, 9.0f, 2.2f);
    }

    if (on)
    {
        const bool fxHeader = style == ButtonStyle::effectHeader;
        g.setColour (juce::Colour (fxHeader ? 0x475aff91 : 0x2978dcff));
        g.drawRoundedRectangle (body.expanded (fxHeader ? 2.0f : 1.2f), 8.0f, fxHeader ? 1.8f : 1.4f);
    }

    g.setColour (juce::Colour (0x3c000000));
    g.fillRoundedRectangle (1.5f, 2.0f, size.x, size.y, 7.0f);

    g.setGradientFill ({ base.brighter (0.18f), size.x / 2.0f + 0.5f, 0.5f,
                         base.darker (0.18f), size.x / 2.0f + 0.5f, size.y + 0.5f, false });
    g.fillRoundedRectangle (body, 7.0f);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (on ? 0x5a : 0x37)));
    g.drawRoundedRectangle (nonNegative (1.1f, 1.1f, size.x - 1.2f, size.y - 1.2f), 7.0f, 1.0f);

    g.setColour (juce::Colour (0x780f1214));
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
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xf0));
        g.setFont (juce::Font (juce::jlimit (9.0f, 14.0f, 0.22f * (float) button.getHeight()), juce::Font::bold));
        g.drawText (button.getButtonText(), bounds, juce::Justification::centred, false);
        return true;
    }

    if (button.getButtonText() == juce::String (juce::CharPointer_UTF8 ("\xe2\x9a\x99"))) // the gear, U+2699
    {
        g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                                 : juce::TextButton::textColourOffId));
        g.setFont (juce::Font (juce::jlimit (10.0f, 18.0f, 0.62f * (float) juce::jmin (button.getWidth(), button.getHeight())),
                               juce::Font::plain));
        g.drawText (button.getButtonText(), bounds, juce::Justification::centred, false);
        return true;
    }

    return false;
}

} // namespace tavlin
