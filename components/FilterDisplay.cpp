/*
 * Turns the filter settings and the engine's published values into two response curves with cutoff
 * markers. currentShown gathers the filter values of a frame into one Shown, which paint draws and
 * takeShownChange passes to shown. curvePath samples responseDecibels along the frequency axis and
 * heightForDecibels maps each gain into the plot, while axisPosition places the markers on that
 * same axis. The static functions read no member state, so they need no display to be called.
 */
#include "components/FilterDisplay.h"
#include "components/Palette.h"

#include "components/DisplayPanel.h"
#include "engine/VoiceFilter.h"

#include <cmath>
#include <complex>

namespace tavlin
{

FilterDisplay::FilterDisplay (DisplayInputs in)
    : LiveDisplay (in)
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
    // Each decade is a third of the axis: 200 Hz gives 1/3 and 2000 Hz gives 2/3.
    return (std::log (f) - low) / (high - low);
}

float FilterDisplay::responseDecibels (const Response& r, float hz) noexcept
{
    using Complex = std::complex<double>;
    // The tangent below grows without bound towards half the sample rate. At 44100 the limit is
    // about 22006 Hz, beyond this axis; at 32000 it is 15968 Hz, and the curve stays level from
    // there on.
    const auto nyquistSafe = std::min ((double) hz, 0.499 * r.sampleRate);

    if (r.ladder)
    {
        // Four one-pole stages s += (in - 1.04 s) alpha with the stage gains the ladder
        // applies (1.18 at the input, 1.04 between stages, 0.96 at the output) and the
        // last stage's state fed back one sample late, taken at small signals.
        const auto alpha = (double) ladderAlpha (r.cutoff, r.sampleRate);
        const auto feedback = (double) ladderFeedback (r.q);
        const auto gain = [&] (double omega)
        {
            const auto delay = std::polar (1.0, -omega);
            const auto stage = alpha / (1.0 - (1.0 - 1.04 * alpha) * delay);
            const auto forward = 1.18 * std::pow (1.04, 3.0) * std::pow (stage, 4);
            return std::abs (0.96 * forward / (1.0 + feedback * forward * delay));
        };

        const auto omega = juce::MathConstants<double>::twoPi * nyquistSafe / r.sampleRate;
        // At 0 Hz each stage gives 1 / 1.04 whatever alpha is, so gain (0) varies with the
        // feedback alone. Dividing by it keeps the low end of the curve near 0 dB as resonance
        // rises.
        return (float) (20.0 * std::log10 (gain (omega) / gain (0.0)));
    }

    // The state-variable filter is the bilinear image of s^2 + s / Q + 1, warped to meet
    // the analogue filter at the cutoff.
    const auto cutoff = std::min ((double) r.cutoff, (double) maxSvfCutoff (r.sampleRate));
    // w is 1 at the cutoff. There the denominator is i / Q, so the gain equals Q in all three
    // modes: 0.7071 gives about -3 dB, or -6 dB with two stages.
    const auto w = std::tan (juce::MathConstants<double>::pi * nyquistSafe / r.sampleRate)
                 / std::tan (juce::MathConstants<double>::pi * cutoff / r.sampleRate);
    const Complex s (0.0, w);
    const auto denominator = s * s + s / (double) std::max (r.q, 0.01f) + 1.0;
    const auto numerator = r.mode == 0 ? Complex (1.0) : r.mode == 1 ? s : s * s;
    const auto stages = r.twoStages ? 2.0 : 1.0;
    // The floor avoids the logarithm of 0, which the high-pass would reach at 0 Hz, and limits one
    // stage to -240 dB.
    return (float) (stages * 20.0 * std::log10 (std::max (std::abs (numerator / denominator), 1.0e-12)));
}

float FilterDisplay::heightForDecibels (float dB) noexcept
{
    // A gain of -24 dB gives 0.82 - 0.385 = 0.435. Gains above about 11.2 dB stick to the top,
    // those below about -51 dB to the bottom.
    return juce::jlimit (0.0f, 1.0f, 0.82f + dB * (0.77f / 48.0f));
}

juce::Path FilterDisplay::curvePath (juce::Rectangle<float> plot, const Response& response)
{
    constexpr int segments = 160;
    juce::Path p;

    for (int i = 0; i <= segments; ++i)
    {
        const auto u = (float) i / (float) segments;
        // This is the inverse of axisPosition, so curve and markers line up: u = 0.5 gives about
        // 632 Hz.
        const auto hz = 20.0f * std::pow (1000.0f, u);
        const juce::Point<float> point (plot.getX() + u * plot.getWidth(),
                                        plot.getBottom() - heightForDecibels (responseDecibels (response, hz)) * plot.getHeight());

        if (i == 0)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }

    return p;
}

FilterDisplay::Shown FilterDisplay::currentShown() const noexcept
{
    SettingsSnapshot settings;

    for (int i = 0; i < numSettings; ++i)
        settings.values[(size_t) i] = inputs.settings.getSetting (settingAt (i));

    const auto& feeds = inputs.feeds;
    // Relaxed loads give no order between the feed values, so one frame may mix values from
    // neighbouring moments. Loading them once here keeps curves and markers of a paint consistent.
    const auto rate = feeds.sampleRate.load (std::memory_order_relaxed);
    FilterBlockSettings filter;
    filter.update (settings, rate);

    const auto modulation = filter.modulation (feeds.lfo1Value.load (std::memory_order_relaxed),
                                               feeds.lfo2Value.load (std::memory_order_relaxed),
                                               feeds.driftValue.load (std::memory_order_relaxed));
    const auto sounding = feeds.activeVoiceCount.load (std::memory_order_relaxed) > 0;
    const auto restingCutoff = filter.cutoff * modulation.cutoffFactor;

    // The ladder is a low-pass whatever the mode switch holds.
    const Response set { filter.cutoff, filter.qTarget, filter.ladder ? 0 : settings.integer (Setting::filterMode),
                         filter.ladder, filter.twoStages, rate };
    auto live = set;
    // The published cutoff is taken as it is, while the resting one already includes cutoffFactor.
    // Q comes from the modulation computed here in both cases.
    live.cutoff = std::clamp (sounding ? feeds.modulatedCutoff.load (std::memory_order_relaxed) : restingCutoff, 20.0f, 20000.0f);
    live.q = modulation.qTarget;
    return { set, live };
}

void FilterDisplay::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto k = uiScale();

    const auto now = currentShown();
    paintsShown (shown.isLast (now));

    const auto plot = plotArea (w, h);
    paintFixedLayers (g, palette::withOpacity (palette::white, 0x23), k, [&] (juce::Graphics& fixed) { drawDisplayGrid (fixed, plot); });

    const auto setPosition = axisPosition (now.set.cutoff), livePosition = axisPosition (now.live.cutoff);
    strokeRounded (g, curvePath (plot, now.set), palette::withOpacity (palette::display::setCurve, 0x78), 2.0f);
    strokePinkCurve (g, curvePath (plot, now.live));

    const auto marker = [&] (float position, juce::Colour colour, float thickness)
    {
        const auto x = plot.getX() + position * plot.getWidth();
        g.setColour (colour);
        g.drawLine (x, plot.getY(), x, plot.getBottom(), thickness);
    };

    marker (setPosition, palette::withOpacity (palette::white, 0x2d), 1.0f);
    marker (livePosition, palette::withOpacity (palette::lilac, 0x8c), 1.5f);

    g.setColour (palette::titleGrey);
    g.setFont (displayFont (displayTitleFontHeight (k)));
    // This row equals the title of titledPlotLayout. At height 100 it ends at y 22, just above the
    // plot, which starts at 24.
    g.drawText ("FILTER RESPONSE", juce::Rectangle<float> (10.0f, 8.0f, std::max (0.0f, w - 20.0f),
                                                           std::min (14.0f, std::max (0.0f, h - 16.0f))),
                juce::Justification::centred, true);

    drawDisplayFrame (g, getLocalBounds().toFloat(), palette::lilac, 0.18f, k);
}

} // namespace tavlin
