// The window's engraved background and its header: the bar, the title block, the tagline,
// the preset strip's frame and the category badge. The header is 56 pixels high at every
// size; its contents scale with s.

#include "components/DisplayPanel.h"
#include "components/Palette.h"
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

// The core is 0.58 of the edges' thickness (1.8 gives about 1.04), so the light and dark edges,
// which engrave() shifts by a pixel each way, still show on both sides of it.
Emboss backgroundEmboss (float thickness)
{
    return { palette::withOpacity (palette::white, 0x0e), palette::withOpacity (palette::black, 0x76),
             palette::withOpacity (palette::black, 0x42), thickness, 0.58f * thickness };
}

// The outline is inset one pixel from the bar, so its corner radius is one smaller to keep the two
// curves parallel.
constexpr float headerCorner = 7.0f, headerOutlineCorner = 6.0f;
constexpr int minimumBadgeLabelHeight = 10;

// Two joined cubic curves. d holds six x, y offsets, three for each curve: two control points and
// the end point. Each offset counts from the start (x, y), not from the previous point, so moving
// the start moves the whole shape unchanged.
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
    // Rounds each measure to whole pixels on its own, before the sums below.
    const auto R = [s] (float v) { return (float) roundScaled (v, s); };

    const Rect block (R (90) + R (4), R (2), R (320) - 2 * R (4), headerH - 2 * R (2));
    // At s = 1 this is 94 by 30 in a block 52 high. At s = 2 the block is 56 - 2 * 4 = 48 high and
    // R (30) is 60, so the title takes 48 and leaves the maker line an empty box, which drawText
    // skips.
    const Rect title (block.getX(), block.getY(), R (94), std::min (block.getHeight(), R (30)));

    // The text stops growing at s = 1 and stops shrinking at s = 0.72, while the boxes go on
    // scaling.
    const auto titleFont = displayFont (juce::jlimit (18.0f, 25.0f, 25.0f * s));
    const auto left = juce::Justification::centredLeft;
    drawText (g, "Tavlin", titleFont, title.translated (-1.0f, -1.0f), left, palette::withOpacity (palette::white, 0x41));
    drawText (g, "Tavlin", titleFont, title.translated (1.0f, 1.0f), left, palette::withOpacity (palette::black, 0x73));
    drawText (g, "Tavlin", titleFont, title, left, palette::header::title);

    drawText (g, "v" JucePlugin_VersionString, displayFont (juce::jlimit (9.0f, 13.0f, 12.0f * s)),
              { title.getRight() + R (4), title.getY() + R (7),
                std::max (block.getWidth() - title.getWidth() - R (4), 0.0f),
                std::max (title.getHeight() - R (7), 0.0f) },
              left, palette::withOpacity (palette::header::version, 0xb8));

    // At larger sizes the title takes the block's whole height and the maker line vanishes.
    drawText (g, "by Kestrin Audio", displayFont (juce::jlimit (10.0f, 14.0f, 14.0f * s)),
              { block.getX(), title.getBottom(), block.getWidth(),
                std::min (R (18), block.getHeight() - title.getHeight()) },
              left, palette::titleGrey);
}

// The box ends R (90) before the bar's right edge, mirroring the title block's inset on the left.
// With width 1280 and s = 1 it runs from x = 866 to 1186.
void paintTagline (juce::Graphics& g, int width, float s)
{
    const auto R = [s] (float v) { return (float) roundScaled (v, s); };
    drawText (g, "Analog Inspired Performance Synth", displayFont (juce::jlimit (15.0f, 16.0f, 16.0f * s)),
              { (float) width - 4.0f - R (320) - R (90), 0.0f, R (320), headerH },
              juce::Justification::centredRight, palette::header::tagline);
}

// The frame around the preset strip, between the title block and the tagline.
void paintPresetStripFrame (juce::Graphics& g, int width, float s)
{
    const auto R = [s] (int v) { return roundScaled ((float) v, s); };

    // The strip gets what lies between two equal side zones. With width 1280 and s = 1, middleX is
    // 410 and middleWidth is 1276 - 820 = 456; the frame then starts at 422 and is 432 wide.
    const int middleX = R (90) + R (320);
    const int middleWidth = (width - 4) - 2 * middleX;
    const int top = juce::jlimit (4, 7, R (6));
    const int inner = std::max ((int) headerH - 2 * top, 0);
    // Height kept free below the frame. At s = 1, top is 6 and inner is 44, so the frame is 44 -
    // 11 = 33 high.
    const int hint = juce::jlimit (8, 12, R (11));
    const Rect f ((float) (middleX + R (12)), (float) top, (float) std::max (middleWidth - 2 * R (12), 0),
                  (float) std::max (inner - std::min (inner, hint), 0));

    // The shadow goes first, shifted right and down, so that the body painted next leaves just its
    // lower right rim uncovered.
    fillRounded (g, f.translated (1.5f, 2.0f), 9.0f * s, palette::withOpacity (palette::black, 0x69));

    auto body = verticalGradient (palette::header::stripTop, f.getY(), palette::header::stripBottom, f.getBottom());
    body.addColour (0.42, palette::header::stripMiddle);
    body.addColour (1.0, palette::header::stripBottomEdge);
    fillRounded (g, f, 9.0f * s, body);

    outlineRounded (g, f.reduced (0.75f), 9.0f * s, 1.45f * s, palette::withOpacity (palette::pink, 0x57));
    outlineRounded (g, f.reduced (3.0f * s), 7.0f * s, s, palette::withOpacity (palette::skyBlue, 0x2b));
    line (g, f.getX() + 20.0f * s, f.getY() + 2.0f * s, f.getRight() - 20.0f * s, f.getY() + 2.0f * s, s,
          palette::withOpacity (palette::rose, 0x4c));
    line (g, f.getX() + 26.0f * s, f.getBottom() - 2.0f * s, f.getRight() - 26.0f * s, f.getBottom() - 2.0f * s, s,
          palette::withOpacity (palette::header::stripBottomLine, 0x1f));
}
} // namespace

// Paints the part of the window background that lies in area. Positions depend on the window's
// size and never on area, so a partial repaint joins up with the pixels around it.
void paintEngravedBackground (juce::Graphics& g, int width, int height, juce::Rectangle<int> area)
{
    const auto h = (float) height;
    const auto filled = area.getIntersection ({ width, height });

    // The fills cover every pixel wholly, so filling only the area gives its pixels the
    // colours a fill of the whole window gives them.
    if (! filled.isEmpty())
    {
        // The gradient spans the full window height even when a small area is filled; otherwise
        // each repaint would show its own top-to-bottom fade.
        g.setGradientFill (verticalGradient (palette::window::backgroundTop, 0.0f, palette::window::backgroundBottom, h));
        g.fillRect (filled);
    }

    // Only the curves that reach into the area are stroked: stroking is the costly part.
    const auto engraveWhereVisible = [&g, area] (const juce::Path& path, float thickness)
    {
        // The path's bounds leave out the stroke's width, so they are widened before the test. Too
        // small a reach would leave cut-off strokes at the edges of repainted areas.
        const auto reach = thickness + 3.0f; // the shifted edges, mitres and antialiasing
        if (area.intersects (path.getBounds().expanded (reach).getSmallestIntegerContainer()))
            engrave (g, path, backgroundEmboss (thickness));
    };

    // Pixel coordinates: the engraving does not scale with the window.
    for (int i = 0; i < 9; ++i)
        engraveWhereVisible (twoCubics ((float) (i * 135 + 45), (float) ((i % 4) * 118 + 80),
                                        { 80, -48, 160, 76, 250, 18, 325, -32, 405, 90, 500, 26 }),
                             1.8f);

    // These curves are placed from the bottom edge, at h - 105, h - 197, h - 289 and h - 381 in
    // turn, so they move with it when the height changes, unlike the curves above.
    for (int i = 0; i < 8; ++i)
        engraveWhereVisible (twoCubics ((float) (i * 155 + 70), h - 105.0f - (float) ((i % 4) * 92),
                                        { 70, -54, 170, 42, 250, -14, 340, -78, 430, 58, 530, -22 }),
                             2.0f);

    // Two rows of five ellipse pairs: n % 5 picks the column and n / 5 the row. For n = 7, l is 2
    // * 250 + 95 = 595 and m is 260 + 190 = 450.
    for (int n = 0; n < 10; ++n)
    {
        const auto l = (float) ((n % 5) * 250 + 95);
        const auto m = (float) ((n / 5) * 260 + 190);
        juce::Path pair;
        pair.addEllipse (l, m, 150.0f, 54.0f);
        pair.addEllipse (l + 42.0f, m - 18.0f, 96.0f, 36.0f);
        engraveWhereVisible (pair, 1.35f);
    }

    // A thin black wash, about 15% opaque, over gradient and engraving alike. It has to come last
    // to dim the curves too.
    g.setColour (palette::withOpacity (palette::black, 0x26));
    g.fillRect (filled);
}

// Paints from back to front: shadow, bar, edge lines, outline, then the contents. The bar stops 4
// pixels short of the width, which leaves room for the shadow's shift to the right.
void paintHeader (juce::Graphics& g, int width, float s)
{
    const auto w = (float) width;

    fillRounded (g, { 1.5f, 2.0f, w - 4.0f, headerH }, headerCorner, palette::withOpacity (palette::black, 0x2d));
    fillRounded (g, { 0.0f, 0.0f, w - 4.0f, headerH }, headerCorner,
                 verticalGradient (palette::header::top, 0.0f, palette::header::bottom, headerH));
    line (g, 2.0f, 1.5f, w - 6.0f, 1.5f, 1.0f, palette::withOpacity (palette::white, 0x32));
    line (g, 2.0f, headerH - 1.5f, w - 6.0f, headerH - 1.5f, 1.0f, palette::withOpacity (palette::black, 0x5a));
    outlineRounded (g, { 1.0f, 1.0f, w - 6.0f, headerH - 2.0f }, headerOutlineCorner, 1.0f, palette::withOpacity (palette::white, 0x23));

    paintTitleBlock (g, s);
    paintTagline (g, width, s);
    paintPresetStripFrame (g, width, s);
}

// Returns the label's bounds in its parent's coordinates, or nullopt when no badge should be
// drawn: the label is hidden, has no text, or is less than 10 pixels high.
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
    // The badge reaches past the label on each side: at s = 1 by 5 pixels across and 1.5 down, so
    // a label of 80 by 20 gets a badge of 90 by 23.
    const auto badge = labelBounds.toFloat().expanded (juce::jlimit (4.0f, 7.0f, 5.0f * s),
                                                      juce::jlimit (1.0f, 2.0f, 1.5f * s));
    const auto corner = juce::jlimit (4.0f, 6.0f, 5.0f * s);
    fillRounded (g, badge, corner, palette::withOpacity (palette::header::badgeFill, 0x2e));
    // The stroke is centred on its path, so half a pixel of inset keeps the one-pixel outline
    // within the fill.
    outlineRounded (g, badge.reduced (0.5f), corner, 1.0f, palette::withOpacity (palette::header::badgeOutline, 0x61));
}

} // namespace tavlin
