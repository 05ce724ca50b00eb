/*
 * Draws an envelope as a five-point line with a dot marking where the envelope stands now. Each
 * paint takes one snapshot of the settings and the feeds, turns the times and the sustain level
 * into corner points with shapeFor, and passes those same points to dotPosition, so the dot stays
 * on the drawn curve except during a release.
 */
#include "components/AdsrDisplay.h"
#include "components/Palette.h"

#include "components/DisplayPanel.h"

namespace tavlin
{

AdsrDisplay::AdsrDisplay (DisplayInputs in)
    : LiveDisplay (in)
{
}

AdsrDisplay::Shape AdsrDisplay::shapeFor (juce::Rectangle<float> plot, float attack, float decay, float sustain,
                                          float release) noexcept
{
    // The sustain segment is drawn as if it lasted 0.2 seconds.
    constexpr float sustainWidth = 0.2f;
    auto total = attack + decay + release + sustainWidth;

    // Written as a negation so that NaN is caught too; the divisor below must be positive.
    if (! (total > 0.0f))
        total = 1.0f;

    Shape s;
    s.x0 = plot.getX();
    s.xA = s.x0 + plot.getWidth() * attack / total;
    s.xD = s.xA + plot.getWidth() * decay / total;
    s.xS = s.xD + plot.getWidth() * sustainWidth / total;
    s.xR = s.xS + plot.getWidth() * release / total;
    s.yB = plot.getBottom();
    s.yT = plot.getY() + 0.08f * plot.getHeight();
    // Sustain 0 lies 4 pixels above the baseline and sustain 1 level with the peak. In a plot 100
    // high, 0.5 gives 96 + 0.5 * (8 - 96) = 52 from the top.
    s.yS = (s.yB - 4.0f) + sustain * (s.yT - (s.yB - 4.0f));
    return s;
}

std::optional<juce::Point<float>> AdsrDisplay::dotPosition (const Shape& s, int stage, float progress,
                                                            int releaseStage, float releaseProgress) noexcept
{
    if (stage == 0)
        return std::nullopt;

    const juce::Point<float> start (s.x0, s.yB), peak (s.xA, s.yT), decayEnd (s.xD, s.yS);
    const juce::Point<float> sustainEnd (s.xS, s.yS), end (s.xR, s.yB);
    const juce::Point<float> sustainMiddle ((s.xD + s.xS) / 2.0f, s.yS);

    // NaN fails the comparison and becomes 0.
    const auto unit = [] (float v) { return v > 0.0f ? std::min (v, 1.0f) : 0.0f; };
    const auto along = [] (juce::Point<float> a, juce::Point<float> b, float t) { return a + (b - a) * t; };

    const auto pointAt = [&] (int st, float t, juce::Point<float> otherwise)
    {
        switch (st)
        {
            case 1:  return along (start, peak, t);
            case 2:  return along (peak, decayEnd, t);
            case 3:  return sustainMiddle;
            default: return otherwise;
        }
    };

    const auto p = unit (progress);

    // A release runs straight to the end from where the envelope was let go: halfway up the
    // attack, the dot leaves the middle of that slope and cuts across the drawn curve. An unknown
    // release stage starts from the sustain's end.
    if (stage == 4)
        return along (pointAt (releaseStage, unit (releaseProgress), sustainEnd), end, p);

    return pointAt (stage, p, start);
}

AdsrDisplay::Shown AdsrDisplay::currentShown() const noexcept
{
    // Separate relaxed loads may mix two updates, so a stage can briefly come with another stage's
    // progress.
    const auto& feeds = inputs.feeds;
    return { inputs.settings.getSetting (Setting::attack), inputs.settings.getSetting (Setting::decay),
             inputs.settings.getSetting (Setting::sustain), inputs.settings.getSetting (Setting::release),
             feeds.envelopeStage.load (std::memory_order_relaxed), feeds.envelopeProgress.load (std::memory_order_relaxed),
             feeds.releaseStage.load (std::memory_order_relaxed), feeds.releaseProgress.load (std::memory_order_relaxed) };
}

void AdsrDisplay::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto k = uiScale();
    const auto now = currentShown();
    paintsShown (shown.isLast (now));

    const auto layout = titledPlotLayout (w, h);

    paintFixedLayers (g, palette::withOpacity (palette::white, 0x2d), k, [&] (juce::Graphics& fixed)
    {
        fixed.setColour (palette::titleGrey);
        fixed.setFont (displayFont (displayTitleFontHeight (k)));
        fixed.drawText ("AMP ENVELOPE", layout.title, juce::Justification::centred, true);
        drawDisplayGrid (fixed, layout.plot);
    });

    const auto s = shapeFor (layout.plot, now.attack, now.decay, now.sustain, now.release);

    juce::Path line;
    line.startNewSubPath (s.x0, s.yB);
    line.lineTo (s.xA, s.yT);
    line.lineTo (s.xD, s.yS);
    line.lineTo (s.xS, s.yS);
    line.lineTo (s.xR, s.yB);
    strokePinkCurve (g, line);

    const juce::Point<float> corners[] { { s.xA, s.yT }, { s.xD, s.yS }, { s.xS, s.yS } };

    for (const auto corner : corners)
        fillDisc (g, corner, 5.0f, palette::withOpacity (palette::white, 0x37));

    const auto dot = dotPosition (s, now.stage, now.progress, now.releaseStage, now.releaseProgress);

    if (dot.has_value())
    {
        // Widest first, or the halo would tint the smaller discs.
        fillDisc (g, *dot, 16.0f, palette::withOpacity (palette::seaGreen, 0x3c));
        fillDisc (g, *dot, 8.0f, palette::seaGreen);
        fillDisc (g, *dot, 3.6f, palette::withOpacity (palette::white, 0x78));
    }

    drawDisplayFrame (g, getLocalBounds().toFloat(), palette::seaGreen, 0.14f, k);
}

} // namespace tavlin
