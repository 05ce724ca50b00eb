/*
 * Draws two LFO waveforms that slide past a fixed centre line, with a dot on that line at each
 * LFO's reported output. Each paint takes one snapshot of settings and feed values, then turns
 * phase into curve points and value into height through the same level mapping, so curves and dots
 * share a scale. Layers go from the fixed titles and grid to curves, centre line, dots and frame,
 * so later ones stay visible over earlier ones.
 */
#include "components/LfoDisplay.h"
#include "components/Palette.h"

#include "components/DisplayPanel.h"

#include <cmath>

namespace tavlin
{

/** How one LFO's curve and dot are drawn. */
struct LfoDisplay::Style
{
    // The constants below fill these fields by position, so reordering them here means reordering
    // both initialisers.
    juce::Colour glow;  float glowWidth;
    juce::Colour line;  float lineWidth;
    // Four halo discs grow from these by their steps: LFO 1 goes from diameter 8 to 8 + 3 * 10 / 3
    // = 18 and from alpha 0.04 to 0.16.
    juce::Colour halo;  float haloDiameter, haloDiameterStep, haloAlpha, haloAlphaStep;
    juce::Colour dotGlow; float dotGlowDiameter;
    juce::Colour core;  float coreDiameter;
    juce::Colour highlight; float highlightDiameter;
    juce::Point<float> highlightOffset;   // top-left corner from the dot's centre
};

namespace
{
const LfoDisplay::Style lfo1Style { palette::withOpacity (palette::display::lfo1Glow, 0x32), 5.0f, palette::lilac, 2.2f,
                                    palette::display::lfo1Glow, 8.0f, 10.0f / 3.0f, 0.04f, 0.12f / 3.0f,
                                    palette::withOpacity (palette::display::lfo1Glow, 0x5a), 12.0f, palette::display::lfo1Core, 6.4f,
                                    palette::withOpacity (palette::white, 0x8c), 2.2f, { -1.4f, -1.8f } };

const LfoDisplay::Style lfo2Style { palette::withOpacity (palette::display::lfo2Glow, 0x2a), 4.0f, palette::mint, 2.0f,
                                    palette::mint, 7.0f, 8.0f / 3.0f, 0.03f, 0.09f / 3.0f,
                                    palette::withOpacity (palette::mint, 0x5a), 10.0f, palette::display::lfo2Core, 5.6f,
                                    palette::withOpacity (palette::white, 0x73), 2.0f, { -1.2f, -1.5f } };
} // namespace

LfoDisplay::LfoDisplay (DisplayInputs in)
    : LiveDisplay (in)
{
}

float LfoDisplay::shapeValue (int shape, double t, float currentValue) noexcept
{
    const auto sine = std::sin (juce::MathConstants<double>::twoPi * t);

    switch (shape)
    {
        case 0:  return (float) sine;
        // Takes its sign from the sine, so it is high in the first half of the cycle, and counts 0
        // as high.
        case 1:  return sine >= 0.0 ? 1.0f : -1.0f;
        // Starts at its lowest point, not at 0 like the sine: t = 0, 0.25 and 0.5 give -1, 0 and
        // 1.
        case 2:  return (float) (1.0 - 2.0 * std::abs (2.0 * t - 1.0));
        case 3:  return (float) (2.0 * t - 1.0);
        case 4:  return (float) (1.0 - 2.0 * t);
        // The same value for every t makes the whole curve a level line at the dot's height.
        default: return currentValue;
    }
}

float LfoDisplay::levelY (juce::Rectangle<float> plot, float value, float depth) noexcept
{
    // Full positive output lies at the top edge and 0 in the middle. Value 0.5 at depth 0.5 in a
    // plot 100 high gives 1 - 1.25 / 2 = 0.375, so 37.5 below the top.
    return plot.getY() + (1.0f - (value * depth + 1.0f) / 2.0f) * plot.getHeight();
}

juce::Path LfoDisplay::curvePath (juce::Rectangle<float> plot, int shape, float depth, double phase, float currentValue)
{
    constexpr int numPoints = 128;
    juce::Path path;

    for (int i = 0; i < numPoints; ++i)
    {
        // Dividing by one less than the count puts the last point exactly on the right edge.
        const auto across = (double) i / (numPoints - 1);
        // The middle of the plot shows the current phase, with half a cycle on either side. For
        // phase 0.2 the left edge starts at -0.3, which fmod leaves negative and the next step
        // wraps to 0.7.
        auto t = std::fmod (across - 0.5 + phase, 1.0);

        if (t < 0.0)
            t += 1.0;

        const juce::Point<float> point (plot.getX() + plot.getWidth() * (float) across,
                                        levelY (plot, shapeValue (shape, t, currentValue), depth));

        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    return path;
}

void LfoDisplay::drawDot (juce::Graphics& g, juce::Point<float> dot, const Style& style)
{
    // The outer discs are the more opaque ones, but the centre lies under all four and so still
    // builds up the strongest colour.
    for (int i = 4; i >= 1; --i)
        fillDisc (g, dot, style.haloDiameter + (float) (i - 1) * style.haloDiameterStep,
                  withAlphaFraction (style.halo, style.haloAlpha + (float) (i - 1) * style.haloAlphaStep));

    fillDisc (g, dot, style.dotGlowDiameter, style.dotGlow);
    fillDisc (g, dot, style.coreDiameter, style.core);

    g.setColour (style.highlight);
    g.fillEllipse (juce::Rectangle<float> (style.highlightDiameter, style.highlightDiameter)
                       .withPosition (dot + style.highlightOffset));
}

LfoDisplay::Shown LfoDisplay::currentShown() const noexcept
{
    const auto& feeds = inputs.feeds;
    // LFO 1 must come first, as paint picks styles by index. The relaxed loads aren't tied
    // together, so a value and its phase may come from slightly different moments.
    return { { { juce::roundToInt (inputs.settings.getSetting (Setting::lfoWaveform)), inputs.settings.getSetting (Setting::lfoDepth),
                 feeds.lfo1Value.load (std::memory_order_relaxed), cycleFraction (feeds.lfo1PhaseRadians) },
               { juce::roundToInt (inputs.settings.getSetting (Setting::lfo2Waveform)), inputs.settings.getSetting (Setting::lfo2Depth),
                 feeds.lfo2Value.load (std::memory_order_relaxed), cycleFraction (feeds.lfo2PhaseRadians) } } };
}

void LfoDisplay::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto k = uiScale();
    const auto now = currentShown();
    paintsShown (shown.isLast (now));

    const auto layout = titledPlotLayout (w, h);
    const auto plot = layout.plot;

    // What this draws depends on size and scale alone; nothing from the snapshot may enter it, or
    // a kept picture would show old values.
    paintFixedLayers (g, palette::withOpacity (palette::white, 0x2d), k, [&] (juce::Graphics& fixed)
    {
        fixed.setFont (displayFont (displayTitleFontHeight (k)));
        fixed.setColour (palette::lilac);
        fixed.drawText ("LFO1", layout.title, juce::Justification::centredLeft, true);
        fixed.setColour (palette::titleGrey);
        fixed.drawText ("LFO WAVEFORM", layout.title, juce::Justification::centred, true);
        fixed.setColour (palette::mint);
        fixed.drawText ("LFO2", layout.title, juce::Justification::centredRight, true);
        drawDisplayGrid (fixed, plot);
    });

    struct StyledTrace
    {
        const Style& style;
        int shape;
        float depth, value;
        double phase;
    };

    const StyledTrace lfos[] {
        { lfo1Style, now[0].shape, now[0].depth, now[0].value, now[0].phase },
        { lfo2Style, now[1].shape, now[1].depth, now[1].value, now[1].phase },
    };

    // Both curves are finished before either dot, so the second curve can't cover the first LFO's
    // dot.
    for (const auto& lfo : lfos)
    {
        const auto curve = curvePath (plot, lfo.shape, lfo.depth, lfo.phase, lfo.value);
        strokeRounded (g, curve, lfo.style.glow, lfo.style.glowWidth);
        strokeRounded (g, curve, lfo.style.line, lfo.style.lineWidth);
    }

    const auto cx = plot.getCentreX();
    g.setColour (palette::withOpacity (palette::white, 0x2d));
    g.drawLine (cx, plot.getY(), cx, plot.getBottom(), 1.0f);

    // The height comes from the reported value, not from the curve, so the two can differ
    // slightly. Where the dots meet, LFO 2's is on top.
    for (const auto& lfo : lfos)
        drawDot (g, { cx, levelY (plot, lfo.value, lfo.depth) }, lfo.style);

    drawDisplayFrame (g, getLocalBounds().toFloat(), palette::lilac, 0.16f, k);
}

} // namespace tavlin
