// The window's engraved background and its header: the bar, the title block, the tagline,
// the preset strip's frame and the category badge. The header is 56 pixels high at every
// size; its contents scale with s.

#include "components/DisplayPanel.h"
#include "components/UiScale.h"
#include "editor/EditorPainting.h"
#include "editor/PaintingPrimitives.h"

#include <array>

namespace tavlin
{
using namespace painting;

namespace
{
using Rect = juce::Rectangle<float>;

constexpr auto headerH = (float) headerHeight;

// Background
const juce::Colour backgroundTop { 0xff202227 }, backgroundBottom { 0xff121418 };
const juce::Colour backgroundShade { 0x26000000 };

Emboss backgroundEmboss (float thickness)
{
    return { juce::Colour (0x0effffff), juce::Colour (0x76000000), juce::Colour (0x42000000),
             thickness, 0.58f * thickness };
}

// Header bar
const juce::Colour headerShadow { 0x2d000000 };
const juce::Colour headerTop { 0xff2a3038 }, headerBottom { 0xff1c222a };
const juce::Colour headerTopEdge { 0x32ffffff }, headerBottomEdge { 0x5a000000 }, headerOutline { 0x23ffffff };
constexpr float headerCorner = 7.0f, headerOutlineCorner = 6.0f;

// Title block and tagline
const juce::Colour titleHighlight { 0x41ffffff }, titleShadow { 0x73000000 }, titleColour { 0xff6eaaeb };
const juce::Colour versionColour { 0xb896bce2 }, makerColour { 0xffdce0e6 }, taglineColour { 0xffd6dce2 };

// Preset strip frame
const juce::Colour stripShadow { 0x69000000 };
const juce::Colour stripTop { 0xff3e2e4e }, stripMiddle { 0xff252a3c }, stripBottom { 0xff121723 },
    stripBottomEdge { 0xff0f121e };
const juce::Colour stripOuterOutline { 0x57ff5adc }, stripInnerOutline { 0x2b78beff };
const juce::Colour stripTopLine { 0x4cff6ee1 }, stripBottomLine { 0x1f50aaf5 };

// Category badge
const juce::Colour badgeFill { 0x2eff50d7 }, badgeOutline { 0x61ff96eb };
constexpr int minimumBadgeLabelHeight = 10;

juce::Path twoCubics (float x, float y, const std::array<float, 12>& d)
{
    juce::Path p;
    p.startNewSubPath (x, y);
    p.cubicTo (x + d[0], y + d[1], x + d[2], y + d[3], x + d[4], y + d[5]);
    p.cubicTo (x + d[6], y + d[7], x + d[8], y + d[9], x + d[10], y + d[11]);
    return p;
}

void paintTitleBlock (juce::Graphics& g, float s)
{
    const auto R = [s] (float v) { return (float) roundScaled (v, s); };

    const Rect block (R (90) + R (4), R (2), R (320) - 2 * R (4), headerH - 2 * R (2));
    const Rect title (block.getX(), block.getY(), R (94), std::min (block.getHeight(), R (30)));

    const auto titleFont = displayFont (juce::jlimit (18.0f, 25.0f, 25.0f * s));
    const auto left = juce::Justification::centredLeft;
    drawText (g, "Tavlin", titleFont, title.translated (-1.0f, -1.0f), left, titleHighlight);
    drawText (g, "Tavlin", titleFont, title.translated (1.0f, 1.0f), left, titleShadow);
    drawText (g, "Tavlin", titleFont, title, left, titleColour);

    drawText (g, "v" JucePlugin_VersionString, displayFont (juce::jlimit (9.0f, 13.0f, 12.0f * s)),
              { title.getRight() + R (4), title.getY() + R (7),
                std::max (block.getWidth() - title.getWidth() - R (4), 0.0f),
                std::max (title.getHeight() - R (7), 0.0f) },
              left, versionColour);

    // At larger sizes the title takes the block's whole height and the maker line vanishes.
    drawText (g, "by Kestrin Audio", displayFont (juce::jlimit (10.0f, 14.0f, 14.0f * s)),
              { block.getX(), title.getBottom(), block.getWidth(),
                std::min (R (18), block.getHeight() - title.getHeight()) },
              left, makerColour);
}

void paintTagline (juce::Graphics& g, int width, float s)
{
    const auto R = [s] (float v) { return (float) roundScaled (v, s); };
    drawText (g, "Analog Inspired Performance Synth", displayFont (juce::jlimit (15.0f, 16.0f, 16.0f * s)),
              { (float) width - 4.0f - R (320) - R (90), 0.0f, R (320), headerH },
              juce::Justification::centredRight, taglineColour);
}

// The frame around the preset strip, between the title block and the tagline.
void paintPresetStripFrame (juce::Graphics& g, int width, float s)
{
    const auto R = [s] (int v) { return roundScaled ((float) v, s); };

    const int middleX = R (90) + R (320);
    const int middleWidth = (width - 4) - 2 * middleX;
    const int top = juce::jlimit (4, 7, R (6));
    const int inner = std::max ((int) headerH - 2 * top, 0);
    const int hint = juce::jlimit (8, 12, R (11));
    const Rect f ((float) (middleX + R (12)), (float) top, (float) std::max (middleWidth - 2 * R (12), 0),
                  (float) std::max (inner - std::min (inner, hint), 0));

    fillRounded (g, f.translated (1.5f, 2.0f), 9.0f * s, stripShadow);

    auto body = verticalGradient (stripTop, f.getY(), stripBottom, f.getBottom());
    body.addColour (0.42, stripMiddle);
    body.addColour (1.0, stripBottomEdge);
    fillRounded (g, f, 9.0f * s, body);

    outlineRounded (g, f.reduced (0.75f), 9.0f * s, 1.45f * s, stripOuterOutline);
    outlineRounded (g, f.reduced (3.0f * s), 7.0f * s, s, stripInnerOutline);
    line (g, f.getX() + 20.0f * s, f.getY() + 2.0f * s, f.getRight() - 20.0f * s, f.getY() + 2.0f * s, s, stripTopLine);
    line (g, f.getX() + 26.0f * s, f.getBottom() - 2.0f * s, f.getRight() - 26.0f * s, f.getBottom() - 2.0f * s, s,
          stripBottomLine);
}
} // namespace

void paintEngravedBackground (juce::Graphics& g, int width, int height, juce::Rectangle<int> area)
{
    const auto h = (float) height;
    const auto filled = area.getIntersection ({ width, height });

    // The fills cover every pixel wholly, so filling only the area gives its pixels the
    // colours a fill of the whole window gives them.
    if (! filled.isEmpty())
    {
        g.setGradientFill (verticalGradient (backgroundTop, 0.0f, backgroundBottom, h));
        g.fillRect (filled);
    }

    // Only the curves that reach into the area are stroked: stroking is the costly part.
    const auto engraveWhereVisible = [&g, area] (const juce::Path& path, float thickness)
    {
        const auto reach = thickness + 3.0f; // the shifted edges, mitres and antialiasing
        if (area.intersects (path.getBounds().expanded (reach).getSmallestIntegerContainer()))
            engrave (g, path, backgroundEmboss (thickness));
    };

    // Pixel coordinates: the engraving does not scale with the window.
    for (int i = 0; i < 9; ++i)
        engraveWhereVisible (twoCubics ((float) (i * 135 + 45), (float) ((i % 4) * 118 + 80),
                                        { 80, -48, 160, 76, 250, 18, 325, -32, 405, 90, 500, 26 }),
                             1.8f);

    for (int i = 0; i < 8; ++i)
        engraveWhereVisible (twoCubics ((float) (i * 155 + 70), h - 105.0f - (float) ((i % 4) * 92),
                                        { 70, -54, 170, 42, 250, -14, 340, -78, 430, 58, 530, -22 }),
                             2.0f);

    for (int n = 0; n < 10; ++n)
    {
        const auto l = (float) ((n % 5) * 250 + 95);
        const auto m = (float) ((n / 5) * 260 + 190);
        juce::Path pair;
        pair.addEllipse (l, m, 150.0f, 54.0f);
        pair.addEllipse (l + 42.0f, m - 18.0f, 96.0f, 36.0f);
        engraveWhereVisible (pair, 1.35f);
    }

    g.setColour (backgroundShade);
    g.fillRect (filled);
}

void paintHeader (juce::Graphics& g, int width, float s)
{
    const auto w = (float) width;

    fillRounded (g, { 1.5f, 2.0f, w - 4.0f, headerH }, headerCorner, headerShadow);
    fillRounded (g, { 0.0f, 0.0f, w - 4.0f, headerH }, headerCorner,
                 verticalGradient (headerTop, 0.0f, headerBottom, headerH));
    line (g, 2.0f, 1.5f, w - 6.0f, 1.5f, 1.0f, headerTopEdge);
    line (g, 2.0f, headerH - 1.5f, w - 6.0f, headerH - 1.5f, 1.0f, headerBottomEdge);
    outlineRounded (g, { 1.0f, 1.0f, w - 6.0f, headerH - 2.0f }, headerOutlineCorner, 1.0f, headerOutline);

    paintTitleBlock (g, s);
    paintTagline (g, width, s);
    paintPresetStripFrame (g, width, s);
}

std::optional<juce::Rectangle<int>> categoryBadgeLabel (const juce::Label& label)
{
    const auto bounds = label.getBounds();

    if (! label.isVisible() || label.getText().isEmpty() || bounds.isEmpty()
        || bounds.getHeight() < minimumBadgeLabelHeight)
        return std::nullopt;

    return bounds;
}

void paintCategoryBadge (juce::Graphics& g, juce::Rectangle<int> labelBounds, float s)
{
    const auto badge = labelBounds.toFloat().expanded (juce::jlimit (4.0f, 7.0f, 5.0f * s),
                                                      juce::jlimit (1.0f, 2.0f, 1.5f * s));
    const auto corner = juce::jlimit (4.0f, 6.0f, 5.0f * s);
    fillRounded (g, badge, corner, badgeFill);
    outlineRounded (g, badge.reduced (0.5f), corner, 1.0f, badgeOutline);
}

} // namespace tavlin
