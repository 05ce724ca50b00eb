// The section panels drawn on the grid's cells, and the frame of the spectrum area.
// A panel's accent follows its title; its outlines show one of four emphasis states:
// glowing (the "INSPIRE" and "DRIFT" panels), flagged (its switch is on), hovered, plain.

#include "components/TavlinFonts.h"
#include "components/Palette.h"
#include "editor/EditorPainting.h"
#include "editor/PaintingPrimitives.h"

#include <cmath>

namespace tavlin
{
using namespace painting;

namespace
{
using Rect = juce::Rectangle<float>;

constexpr juce::uint8 accentLineAlpha = 0x0a, titleShadowAlpha = 0x33;

const Emboss panelEmboss { palette::withOpacity (palette::white, 0x05), palette::withOpacity (palette::black, 0x3a),
                           palette::withOpacity (palette::black, 0x1e), 0.9f, 0.54f };

// The glow of the "INSPIRE" and "DRIFT" panels wanders from pink through violet to blue.
constexpr float glowColourRate = 0.42f;

/** Outline alphas of one emphasis state; the outer one pulses while glowing. */
struct Emphasis
{
    // The first three are alpha fractions for atAlpha(); the two thicknesses are multiplied by the
    // scale s when drawn.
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

// The panel lies one pixel inside its cell on each side. Sizes stop at zero, so a cell one pixel
// wide gives an empty panel and not a negative one.
juce::Rectangle<int> panelRectangle (juce::Rectangle<int> area)
{
    return { area.getX() + 1, area.getY() + 1, std::max (area.getWidth() - 2, 0), std::max (area.getHeight() - 2, 0) };
}

// "OSC" and "LFO" match as prefixes, so numbered titles share a colour; the other names must match
// the whole title, ignoring case. A title that matches nothing gets magenta.
juce::Colour accentFor (const juce::String& title)
{
    if (title.startsWithIgnoreCase ("OSC") || isOneOf (title, { "GLIDE", "UNISON" }))
        return palette::oscillatorBlue;

    if (title.startsWithIgnoreCase ("LFO") || isOneOf (title, { "PWM" }))
        return palette::modulationGreen;

    if (isOneOf (title, { "CHORUS", "DELAY", "REVERB" }))
        return palette::effectOrange;

    if (isOneOf (title, { "FILTER" }))
        return palette::filterViolet;

    return isGlowingPanel (title) ? palette::panel::glowingAccent : palette::magenta;
}

// The sine is mapped to 0 to 1 and split at 0.5: the lower half blends pink to violet, the upper
// half violet to blue. Both give pure violet at 0.5, so the colour does not jump there. At g =
// 0.25 it is halfway from pink to violet. The rate of 0.42 makes a colour cycle last about 15
// units of phase, against 6.28 for the pulse.
juce::Colour glowColour (float glowPhase)
{
    const auto g = 0.5f * std::sin (glowColourRate * glowPhase) + 0.5f;
    return g < 0.5f ? palette::pink.interpolatedWith (palette::panel::glowViolet, 2.0f * g)
                    : palette::panel::glowViolet.interpolatedWith (palette::panel::glowBlue, 2.0f * (g - 0.5f));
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

    // Restores the clip region on return; without it, what is drawn after the curves would stay
    // clipped to the panel.
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (panel);

    // The curves start 48 pixels apart, at heights 24, 54, 84 and again 24 below the panel's top.
    // The last one ends 248 pixels from the left edge, so narrower panels cut it off.
    for (int i = 0; i < 4; ++i)
        engrave (g, panelCurve ((float) (panel.getX() + 12 + 48 * i), (float) (panel.getY() + 24 + 30 * (i % 3))),
                 panelEmboss);
}

// Two rings inside the panel in the wandering glow colour.
void paintGlowRings (juce::Graphics& g, juce::Rectangle<int> area, int pw, int ph, float strength, float glowPhase,
                     float s)
{
    // pw and ph are the panel's size, already 2 less than the cell's. A ring at x + 4 with width
    // pw - 6 therefore ends 4 pixels before the cell's right edge, and the second ring is inset 6
    // in the same way.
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

// Tests the inset panel, so the one-pixel border of the cell does not count as hovering.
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
    // The outermost outline is 1.2s thick and centred on the cell's edge, so 0.6s falls outside.
    // At s = 1 that rounds up to 1, and the spare pixel makes it 2.
    return area.expanded ((int) std::ceil (0.6f * s) + 1);
}

// Paints one panel from back to front: outer outline, body, engraving, edge lines, glow rings,
// outlines and title. The order matters, as each layer is meant to lie over those before it.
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
    // Glowing outranks flagged, and flagged outranks hovered. A glowing panel's outlines thus
    // ignore flag and mouse, though flag still brightens its top line and title below.
    const auto& emphasis = glowing ? glowingEmphasis : flag ? flaggedEmphasis : hovered ? hoveredEmphasis : plainEmphasis;
    // The pulse, from 0 to 1; it drives the outer outline and the rings together.
    const auto u = 0.5f * std::sin (context.glowPhase) + 0.5f;
    const auto outerAlpha = emphasis.outer + (glowing ? glowingOuterSwing * u : 0.0f);

    outlineRounded (g, area.toFloat(), 9.0f * s, 1.2f * s, atAlpha (accent, outerAlpha));
    fillRounded (g, p, 7.0f * s, palette::panel::body);
    fillRounded (g, p, 7.0f * s, verticalGradient (palette::panel::bodyTop, p.getY(), palette::panel::bodyBottom, p.getBottom()));
    // A shadow under the top edge: black that starts 2s below the top and has faded out at 8s.
    fillRounded (g, p.reduced (1.0f), 7.0f * s,
                 verticalGradient (palette::withOpacity (palette::black, 0x37), p.getY() + 2.0f * s,
                                   palette::withOpacity (palette::black, 0), p.getY() + 8.0f * s));
    engravePanel (g, panel);

    line (g, p.getX() + 7.0f * s, p.getY() + s, p.getRight() - 7.0f * s, p.getY() + s, s,
          atAlpha (light, flag ? 0.22f : 0.14f));
    line (g, p.getX() + 10.0f * s, p.getY() + 2.5f * s, p.getRight() - 10.0f * s, p.getY() + 2.5f * s, 1.6f * s,
          light.withAlpha (accentLineAlpha));
    line (g, p.getX() + 7.0f * s, p.getBottom() - s, p.getRight() - 7.0f * s, p.getBottom() - s, s,
          palette::withOpacity (palette::black, 0x38));

    if (glowing)
    {
        const bool strong = title.equalsIgnoreCase ("DRIFT") && context.driftEnabled;
        // With drift enabled the DRIFT rings pulse between 0.18 and 0.28; otherwise glowing panels
        // stay between 0.11 and 0.18.
        const auto strength = strong ? 0.18f + 0.1f * u : 0.11f + 0.07f * u;
        paintGlowRings (g, area, pw, ph, strength, context.glowPhase, s);
    }

    outlineRounded (g, p, 7.0f * s, emphasis.panelThickness * s, atAlpha (accent, emphasis.panel));
    outlineRounded (g, p.reduced (1.0f), 6.0f * s, emphasis.innerThickness * s, atAlpha (pale, emphasis.inner));

    const auto font = tavlinFont (juce::jlimit (13.0f, 19.0f, 15.5f * s), juce::Font::bold);
    // The title's strip is 22 scaled pixels high but no higher than the panel, so the text is
    // centred within a panel that is shorter than that.
    const Rect titleBox (p.getX(), p.getY(), (float) pw, (float) std::min (ph, roundScaled (22.0f, s)));
    const auto text = title.toUpperCase();
    // The shadow is the same text one pixel lower in a faint accent, drawn before the title so
    // that the title covers it.
    drawText (g, text, font, titleBox.translated (0.0f, 1.0f), juce::Justification::centred,
              accent.withAlpha (titleShadowAlpha));
    drawText (g, text, font, titleBox, juce::Justification::centred, atAlpha (pale, flag ? 0.95f : 0.82f));
}

void paintSpectrumFrame (juce::Graphics& g, juce::Rectangle<int> area, float s)
{
    const auto a = area.toFloat();
    const auto x = a.getX(), y = a.getY(), w = a.getWidth(), h = a.getHeight();
    // The well is inset one pixel like a section panel, and the edge lines below repeat that
    // offset as x + 1, y + 1 and y + h - 1.
    const Rect well (x + 1.0f, y + 1.0f, w - 2.0f, h - 2.0f);

    outlineRounded (g, a, 9.0f * s, 1.2f * s, palette::withOpacity (palette::filterViolet, 0x12));
    // Drawn before the well and two pixels lower, so it shows along the bottom edge.
    fillRounded (g, well.translated (0.0f, 2.0f), 7.0f * s, palette::panel::spectrumShadow);
    fillRounded (g, well, 7.0f * s, verticalGradient (palette::panel::bodyTop, y + 1.0f, palette::panel::bodyBottom, y + h - 1.0f));
    line (g, x + 1.0f + 7.0f * s, y + 1.0f + s, x + w - 1.0f - 7.0f * s, y + 1.0f + s, 0.9f * s,
          palette::withOpacity (palette::white, 0x14));
    line (g, x + 1.0f + 7.0f * s, y + h - 1.0f - s, x + w - 1.0f - 7.0f * s, y + h - 1.0f - s, s,
          palette::withOpacity (palette::black, 0x38));
    outlineRounded (g, well, 7.0f * s, 0.75f * s, palette::withOpacity (palette::filterViolet, 0x4c));
    outlineRounded (g, { x + 2.0f, y + 2.0f, w - 4.0f, h - 4.0f }, 6.0f * s, 0.45f * s, palette::panel::spectrumInnermostOutline);
}

} // namespace tavlin
