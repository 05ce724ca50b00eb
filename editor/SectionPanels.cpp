// The section panels drawn on the grid's cells, and the frame of the spectrum area.
// A panel's accent follows its title; its outlines show one of four emphasis states:
// glowing (the "INSPIRE" and "DRIFT" panels), flagged (its switch is on), hovered, plain.

#include "components/TavlinFonts.h"
#include "editor/EditorPainting.h"
#include "editor/PaintingPalette.h"
#include "editor/PaintingPrimitives.h"

#include <cmath>

namespace tavlin
{
using namespace painting;

namespace
{
using Rect = juce::Rectangle<float>;

// Panel body, shared with the spectrum area's well.
const juce::Colour bodyBase { 0xf5181a1f };
const juce::Colour bodyTop { 0xfa22252d }, bodyBottom { 0xfa121419 };
const juce::Colour innerShadow { 0x37000000 };
const juce::Colour bottomLineColour { 0x38000000 };
constexpr juce::uint8 accentLineAlpha = 0x0a, titleShadowAlpha = 0x33;

const Emboss panelEmboss { juce::Colour (0x05ffffff), juce::Colour (0x3a000000), juce::Colour (0x1e000000), 0.9f, 0.54f };

// Accents
const juce::Colour glowingAccent { 0xffff7ddd }, otherAccent { 0xffff50d2 };

// The glow of the "INSPIRE" and "DRIFT" panels wanders from pink through violet to blue.
const juce::Colour glowPink { 0xffff5adc }, glowViolet { 0xff9b5fff }, glowBlue { 0xff5aafff };
constexpr float glowColourRate = 0.42f;

// Spectrum area
const juce::Colour spectrumOutline { 0x12dc5aff }, spectrumShadow { 0x8c0c0d11 };
const juce::Colour spectrumTopLine { 0x14ffffff }, spectrumBottomLine { 0x38000000 };
const juce::Colour spectrumInnerOutline { 0x4cdc5aff }, spectrumInnermostOutline { 0x29e584ff };

/** Outline alphas of one emphasis state; the outer one pulses while glowing. */
struct Emphasis
{
    float outer, panel, inner, panelThickness, innerThickness;
};

constexpr Emphasis glowingEmphasis { 0.12f, 0.52f, 0.28f, 1.15f, 0.7f };
constexpr Emphasis flaggedEmphasis { 0.14f, 0.46f, 0.24f, 0.75f, 0.45f };
constexpr Emphasis hoveredEmphasis { 0.045f, 0.29f, 0.16f, 0.75f, 0.45f };
constexpr Emphasis plainEmphasis { 0.045f, 0.2f, 0.09f, 0.75f, 0.45f };
constexpr float glowingOuterSwing = 0.08f;

bool isOneOf (const juce::String& title, std::initializer_list<const char*> names)
{
    for (auto* name : names)
        if (title.equalsIgnoreCase (name))
            return true;

    return false;
}

juce::Rectangle<int> panelRectangle (juce::Rectangle<int> area)
{
    return { area.getX() + 1, area.getY() + 1, std::max (area.getWidth() - 2, 0), std::max (area.getHeight() - 2, 0) };
}

juce::Colour accentFor (const juce::String& title)
{
    if (title.startsWithIgnoreCase ("OSC") || isOneOf (title, { "GLIDE", "UNISON" }))
        return oscillatorBlue;

    if (title.startsWithIgnoreCase ("LFO") || isOneOf (title, { "PWM" }))
        return modulationGreen;

    if (isOneOf (title, { "CHORUS", "DELAY", "REVERB" }))
        return effectOrange;

    if (isOneOf (title, { "FILTER" }))
        return filterViolet;

    return isGlowingPanel (title) ? glowingAccent : otherAccent;
}

juce::Colour glowColour (float glowPhase)
{
    const auto g = 0.5f * std::sin (glowColourRate * glowPhase) + 0.5f;
    return g < 0.5f ? glowPink.interpolatedWith (glowViolet, 2.0f * g)
                    : glowViolet.interpolatedWith (glowBlue, 2.0f * (g - 0.5f));
}

juce::Path panelCurve (float x, float y)
{
    juce::Path p;
    p.startNewSubPath (x, y);
    p.cubicTo (x + 28.0f, y - 16.0f, x + 58.0f, y + 24.0f, x + 92.0f, y + 2.0f);
    return p;
}

// Four short engraved curves inside the panel, in pixels.
void engravePanel (juce::Graphics& g, juce::Rectangle<int> panel)
{
    if (panel.isEmpty())
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (panel);

    for (int i = 0; i < 4; ++i)
        engrave (g, panelCurve ((float) (panel.getX() + 12 + 48 * i), (float) (panel.getY() + 24 + 30 * (i % 3))),
                 panelEmboss);
}

// Two rings inside the panel in the wandering glow colour.
void paintGlowRings (juce::Graphics& g, juce::Rectangle<int> area, int pw, int ph, float strength, float glowPhase,
                     float s)
{
    const auto colour = glowColour (glowPhase);
    const auto x = (float) area.getX(), y = (float) area.getY();
    outlineRounded (g, { x + 4.0f, y + 4.0f, (float) std::max (pw - 6, 0), (float) std::max (ph - 6, 0) }, 5.5f * s,
                    2.0f * s, atAlpha (colour, strength));
    outlineRounded (g, { x + 6.0f, y + 6.0f, (float) std::max (pw - 10, 0), (float) std::max (ph - 10, 0) }, 4.5f * s,
                    3.0f * s, atAlpha (colour, 0.55f * strength));
}
} // namespace

bool isGlowingPanel (const juce::String& title)
{
    return isOneOf (title, { "INSPIRE", "DRIFT" });
}

bool isOverPanel (juce::Rectangle<int> area, juce::Point<int> mouse)
{
    return panelRectangle (area).contains (mouse);
}

juce::Rectangle<int> glowFreeCentre (juce::Rectangle<int> area, float s)
{
    // The inner ring is inset 6 pixels, 3s thick, with corners of radius 4.5s.
    return area.reduced ((int) std::ceil (6.0f + 4.5f * s + 1.5f * s) + 1);
}

juce::Rectangle<int> cellFootprint (juce::Rectangle<int> area, float s)
{
    return area.expanded ((int) std::ceil (0.6f * s) + 1);
}

void drawSectionPanel (juce::Graphics& g, const PanelContext& context, juce::Rectangle<int> area,
                       const juce::String& title, bool flag)
{
    const auto s = context.s;
    const auto panel = panelRectangle (area);
    const int pw = panel.getWidth(), ph = panel.getHeight();
    const auto p = panel.toFloat();

    const auto accent = accentFor (title);
    const auto light = tint (accent, lightTint);
    const auto pale = tint (accent, paleTint);

    const bool glowing = isGlowingPanel (title);
    const bool hovered = context.mouse.has_value() && isOverPanel (area, *context.mouse);
    const auto& emphasis = glowing ? glowingEmphasis : flag ? flaggedEmphasis : hovered ? hoveredEmphasis : plainEmphasis;
    const auto u = 0.5f * std::sin (context.glowPhase) + 0.5f;
    const auto outerAlpha = emphasis.outer + (glowing ? glowingOuterSwing * u : 0.0f);

    outlineRounded (g, area.toFloat(), 9.0f * s, 1.2f * s, atAlpha (accent, outerAlpha));
    fillRounded (g, p, 7.0f * s, bodyBase);
    fillRounded (g, p, 7.0f * s, verticalGradient (bodyTop, p.getY(), bodyBottom, p.getBottom()));
    fillRounded (g, p.reduced (1.0f), 7.0f * s,
                 verticalGradient (innerShadow, p.getY() + 2.0f * s, innerShadow.withAlpha ((juce::uint8) 0),
                                   p.getY() + 8.0f * s));
    engravePanel (g, panel);

    line (g, p.getX() + 7.0f * s, p.getY() + s, p.getRight() - 7.0f * s, p.getY() + s, s,
          atAlpha (light, flag ? 0.22f : 0.14f));
    line (g, p.getX() + 10.0f * s, p.getY() + 2.5f * s, p.getRight() - 10.0f * s, p.getY() + 2.5f * s, 1.6f * s,
          light.withAlpha (accentLineAlpha));
    line (g, p.getX() + 7.0f * s, p.getBottom() - s, p.getRight() - 7.0f * s, p.getBottom() - s, s, bottomLineColour);

    if (glowing)
    {
        const bool strong = title.equalsIgnoreCase ("DRIFT") && context.driftEnabled;
        const auto strength = strong ? 0.18f + 0.1f * u : 0.11f + 0.07f * u;
        paintGlowRings (g, area, pw, ph, strength, context.glowPhase, s);
    }

    outlineRounded (g, p, 7.0f * s, emphasis.panelThickness * s, atAlpha (accent, emphasis.panel));
    outlineRounded (g, p.reduced (1.0f), 6.0f * s, emphasis.innerThickness * s, atAlpha (pale, emphasis.inner));

    const auto font = tavlinFont (juce::jlimit (13.0f, 19.0f, 15.5f * s), juce::Font::bold);
    const Rect titleBox (p.getX(), p.getY(), (float) pw, (float) std::min (ph, roundScaled (22.0f, s)));
    const auto text = title.toUpperCase();
    drawText (g, text, font, titleBox.translated (0.0f, 1.0f), juce::Justification::centred,
              accent.withAlpha (titleShadowAlpha));
    drawText (g, text, font, titleBox, juce::Justification::centred, atAlpha (pale, flag ? 0.95f : 0.82f));
}

void paintSpectrumFrame (juce::Graphics& g, juce::Rectangle<int> area, float s)
{
    const auto a = area.toFloat();
    const auto x = a.getX(), y = a.getY(), w = a.getWidth(), h = a.getHeight();
    const Rect well (x + 1.0f, y + 1.0f, w - 2.0f, h - 2.0f);

    outlineRounded (g, a, 9.0f * s, 1.2f * s, spectrumOutline);
    fillRounded (g, well.translated (0.0f, 2.0f), 7.0f * s, spectrumShadow);
    fillRounded (g, well, 7.0f * s, verticalGradient (bodyTop, y + 1.0f, bodyBottom, y + h - 1.0f));
    line (g, x + 1.0f + 7.0f * s, y + 1.0f + s, x + w - 1.0f - 7.0f * s, y + 1.0f + s, 0.9f * s, spectrumTopLine);
    line (g, x + 1.0f + 7.0f * s, y + h - 1.0f - s, x + w - 1.0f - 7.0f * s, y + h - 1.0f - s, s, spectrumBottomLine);
    outlineRounded (g, well, 7.0f * s, 0.75f * s, spectrumInnerOutline);
    outlineRounded (g, { x + 2.0f, y + 2.0f, w - 4.0f, h - 4.0f }, 6.0f * s, 0.45f * s, spectrumInnermostOutline);
}

} // namespace tavlin
