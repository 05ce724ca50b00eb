#include "components/FilterDisplay.h"

#include "components/DisplayPanel.h"

#include <cmath>

namespace tavlin
{

FilterDisplay::FilterDisplay (const TavlinAudioProcessor& p, const juce::Component& e)
    : LiveDisplay (p, e, 33)
{
}

juce::Rectangle<float> FilterDisplay::plotArea (float w, float h) noexcept
{
    const auto hh = std::max (0.0f, h - 24.0f);
    const auto t = std::min (12.0f, hh);
    return { 12.0f, 12.0f + t, std::max (0.0f, w - 24.0f), hh - t };
}

float FilterDisplay::axisPosition (float hz) noexcept
{
    static const auto low = std::log (20.0f), high = std::log (20000.0f);
    const auto f = hz >= 20.0f ? std::min (hz, 20000.0f) : 20.0f;   // NaN reads as 20 Hz
    return (std::log (f) - low) / (high - low);
}

float FilterDisplay::peakAmount (float resonance) noexcept
{
    const auto q = (resonance - 0.1f) / 1.9f;
    return q > 0.0f ? std::min (q, 1.0f) : 0.0f;
}

juce::Path FilterDisplay::curvePath (juce::Rectangle<float> plot, int mode, float pos, float q)
{
    const auto X = [&] (float u) { return plot.getX() + u * plot.getWidth(); };
    const auto Y = [&] (float v) { return plot.getBottom() - v * plot.getHeight(); };
    const auto bend = 0.75f * q + 0.15f;

    juce::Path p;

    switch (mode)
    {
        case 0:
            p.startNewSubPath (X (0.0f), Y (0.82f));
            p.lineTo (X (std::max (0.0f, pos - 0.1f)), Y (0.82f));
            p.quadraticTo (X (pos), Y (bend), X (std::min (1.0f, pos + 0.12f)), Y (0.18f));
            p.lineTo (X (1.0f), Y (0.05f));
            break;

        case 1:
            p.startNewSubPath (X (0.0f), Y (0.04f));
            p.quadraticTo (X (std::max (0.0f, pos - 0.18f)), Y (0.04f), X (pos), Y (0.55f * q + 0.35f));
            p.quadraticTo (X (std::min (1.0f, pos + 0.18f)), Y (0.04f), X (1.0f), Y (0.04f));
            break;

        default:
            p.startNewSubPath (X (0.0f), Y (0.05f));
            p.lineTo (X (std::max (0.0f, pos - 0.12f)), Y (0.05f));
            p.quadraticTo (X (pos), Y (bend), X (std::min (1.0f, pos + 0.1f)), Y (0.82f));
            p.lineTo (X (1.0f), Y (0.82f));
            break;
    }

    return p;
}

FilterDisplay::Shown FilterDisplay::currentShown() const noexcept
{
    return { processor.getSetting (Setting::cutoff), processor.getFeeds().modulatedCutoff.load (std::memory_order_relaxed),
             peakAmount (processor.getSetting (Setting::resonance)),
             juce::roundToInt (processor.getSetting (Setting::filterMode)) };
}

void FilterDisplay::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto k = uiScale();

    const auto now = currentShown();
    paintsShown (shown.isLast (now));
    const auto cutoff = now.cutoff, q = now.peak, currentCutoff = now.liveCutoff;
    const auto mode = now.mode;

    const auto plot = plotArea (w, h);
    paintFixedLayers (g, juce::Colour (0x23ffffff), k, [&] (juce::Graphics& fixed) { drawDisplayGrid (fixed, plot); });

    const auto setPosition = axisPosition (cutoff), livePosition = axisPosition (currentCutoff);
    const auto setCurve = curvePath (plot, mode, setPosition, q);
    const auto liveCurve = curvePath (plot, mode, livePosition, q);

    strokeRounded (g, setCurve, juce::Colour (0x78b4b9c3), 2.0f);
    strokePinkCurve (g, liveCurve);

    const auto marker = [&] (float position, juce::Colour colour, float thickness)
    {
        const auto x = plot.getX() + position * plot.getWidth();
        g.setColour (colour);
        g.drawLine (x, plot.getY(), x, plot.getBottom(), thickness);
    };

    marker (setPosition, juce::Colour (0x2dffffff), 1.0f);
    marker (livePosition, juce::Colour (0x8cdc78ff), 1.5f);

    g.setColour (juce::Colour (0xffdce0e6));
    g.setFont (displayFont (displayTitleFontHeight (k)));
    g.drawText ("FILTER RESPONSE", juce::Rectangle<float> (10.0f, 8.0f, std::max (0.0f, w - 20.0f),
                                                           std::min (14.0f, std::max (0.0f, h - 16.0f))),
                juce::Justification::centred, true);

    drawDisplayFrame (g, getLocalBounds().toFloat(), juce::Colour (0xffdc78ff), 0.18f, k);
}

} // namespace tavlin
