#include "components/OutputScopeDisplay.h"

#include "components/DisplayPanel.h"

#include <cmath>

namespace tavlin
{

OutputScopeDisplay::OutputScopeDisplay()
{
    for (int i = 0; i < numPoints; ++i)
        pointBins[(size_t) i] = binForPoint (i);
}

int OutputScopeDisplay::binForPoint (int point) noexcept
{
    const auto bin = (1.0 - std::exp (std::log (1.0 - (double) point / numPoints) * 0.2)) * (fftSize / 2);
    return juce::jlimit (0, fftSize / 2 - 1, (int) bin);
}

void OutputScopeDisplay::pushNextSample (float sample)
{
    if (! enabled)
        return;

    if (fifoIndex == fftSize)
    {
        if (! blockReady)
        {
            std::fill (fftData.begin(), fftData.end(), 0.0f);
            std::copy (fifo.begin(), fifo.end(), fftData.begin());
            blockReady = true;
        }

        fifoIndex = 0;
    }

    fifo[(size_t) fifoIndex++] = sample;

    if (blockReady)
    {
        computeFrame();
        blockReady = false;
        repaint();
    }
}

void OutputScopeDisplay::computeFrame() noexcept
{
    window.multiplyWithWindowingTable (fftData.data(), (size_t) fftSize);
    forwardFFT.performFrequencyOnlyForwardTransform (fftData.data());

    for (size_t i = 0; i < (size_t) numPoints; ++i)
    {
        const auto magnitude = fftData[(size_t) pointBins[i]] / (float) fftSize;
        const auto dB = magnitude > 0.0f ? std::max (-100.0f, 20.0f * std::log10 (magnitude)) : -100.0f;
        const auto level = juce::jlimit (0.0f, 1.0f, (dB + 100.0f) / 100.0f);

        spectrumLevels[i] = spectrumLevels[i] * 0.72f + level * 0.28f;
        peakLevels[i] = juce::jlimit (0.0f, 1.0f, level > peakLevels[i] ? level : peakLevels[i] * 0.985f);
    }
}

void OutputScopeDisplay::setSpectrumEnabled (bool shouldBeOn)
{
    if (shouldBeOn == enabled)
        return;

    enabled = shouldBeOn;
    blockReady = false;
    fifoIndex = 0;

    if (! enabled)
    {
        fifo.fill (0.0f);
        fftData.fill (0.0f);
        spectrumLevels.fill (0.0f);
        peakLevels.fill (0.0f);
    }

    repaint();
}

juce::Rectangle<float> OutputScopeDisplay::plotArea (int w, int h) noexcept
{
    const auto pw = std::max (0, w - 12), ph = std::max (0, h - 12);
    return { 34.0f, 24.0f, (float) std::max (0, pw - 56), (float) std::max (0, ph - 36) };
}

float OutputScopeDisplay::frequencyPosition (float hz) noexcept
{
    return juce::jlimit (0.0f, 1.0f, std::log10 (hz / 20.0f) / 3.0f);
}

void OutputScopeDisplay::paint (juce::Graphics& g)
{
    const auto pw = (float) std::max (0, getWidth() - 12), ph = (float) std::max (0, getHeight() - 12);
    const juce::Rectangle<float> panel (6.0f, 6.0f, pw, ph);

    const auto plot = plotArea (getWidth(), getHeight());

    // The panel's opaque fill covers it wholly below and above its rounded corners.
    constexpr int cornerRows = 8;
    const auto interior = panel.toNearestInt().withTrimmedTop (cornerRows).withTrimmedBottom (cornerRows);

    fixedLayers.paint (g, *this, interior, 0, [&] (juce::Graphics& fixed)
    {
        fixed.setGradientFill (juce::ColourGradient (juce::Colour (0xff14191f), pw / 2.0f + 6.0f, 6.0f,
                                                     juce::Colour (0xff090c11), pw / 2.0f + 6.0f, ph + 6.0f, false));
        fixed.fillRoundedRectangle (panel, 6.0f);
        fixed.setColour (juce::Colour (0x18ffffff));
        fixed.drawRoundedRectangle (panel, 6.0f, 1.0f);
        drawGrid (fixed, plot, ph);
    });

    if (! enabled)
    {
        g.setColour (juce::Colour (0xa5080a0e));
        g.fillRoundedRectangle (plot, 4.0f);
        g.setColour (juce::Colour (0xb896a0b0));
        g.setFont (displayFont (12.0f, true));
        g.drawText ("SPECTRUM OFF", plot.toNearestInt(), juce::Justification::centred, false);
        return;
    }

    drawSpectrum (g, plot, pw, ph);
}

void OutputScopeDisplay::drawGrid (juce::Graphics& g, juce::Rectangle<float> plot, float ph) const
{
    const auto left = plot.getX(), right = plot.getRight(), top = plot.getY(), bottom = plot.getBottom();
    const auto labelColour = juce::Colour (0x52dce6ff);
    const auto labelY = (int) (ph + 6.0f - 15.0f);

    g.setFont (displayFont (9.0f));

    for (int d = 0; d >= -60; d -= 12)
    {
        const auto y = bottom - plot.getHeight() * juce::jlimit (0.0f, 1.0f, (float) (d + 60) / 60.0f);
        g.setColour (juce::Colour (d == 0 ? 0x1cb4d2ff : 0x12b4d2ff));
        g.drawLine (left, y, right, y, 1.0f);
        g.setColour (labelColour);
        g.drawText (juce::String (d), juce::Rectangle<int> (10, (int) (y - 6.0f), 22, 12),
                    juce::Justification::centredRight, false);
    }

    static constexpr std::pair<float, const char*> frequencies[] {
        { 20.0f, "20" }, { 100.0f, "100" }, { 1000.0f, "1k" }, { 5000.0f, "5k" }, { 10000.0f, "10k" }, { 20000.0f, "20k" }
    };

    for (const auto& [hz, label] : frequencies)
    {
        const auto x = left + plot.getWidth() * frequencyPosition (hz);
        g.setColour (juce::Colour (0x12b4d2ff));
        g.drawLine (x, top, x, bottom, 1.0f);
        g.setColour (labelColour);
        g.drawText (label, juce::Rectangle<int> ((int) (x - 18.0f), labelY, 36, 12), juce::Justification::centred, false);
    }

    g.setColour (juce::Colour (0x2ddce6ff));
    g.drawText ("dB", juce::Rectangle<int> (10, 11, 22, 12), juce::Justification::centredRight, false);
    g.drawText ("Hz", juce::Rectangle<int> ((int) (right - 18.0f), labelY, 22, 12), juce::Justification::centredLeft, false);
}

void OutputScopeDisplay::drawSpectrum (juce::Graphics& g, juce::Rectangle<float> plot, float pw, float ph) const
{
    const auto left = plot.getX(), bottom = plot.getBottom();

    curve.clear();
    area.clear();
    peaks.clear();
    area.startNewSubPath (left, bottom);

    for (int i = 0; i < numPoints; ++i)
    {
        const auto x = left + plot.getWidth() * (float) i / (float) (numPoints - 1);
        const auto ys = bottom - spectrumLevels[(size_t) i] * plot.getHeight();
        const auto yp = bottom - peakLevels[(size_t) i] * plot.getHeight();

        if (i == 0)
        {
            curve.startNewSubPath (x, ys);
            peaks.startNewSubPath (x, yp);
        }
        else
        {
            curve.lineTo (x, ys);
            peaks.lineTo (x, yp);
        }

        area.lineTo (x, ys);
    }

    area.lineTo (plot.getRight(), bottom);
    area.closeSubPath();

    juce::ColourGradient areaFill (juce::Colour (0x5a5078ff), 6.0f, 6.0f, juce::Colour (0x14b478ff), pw + 6.0f, ph + 6.0f, false);
    areaFill.addColour (0.5, juce::Colour (0x3778ffff));
    g.setGradientFill (areaFill);
    g.fillPath (area);

    g.setColour (juce::Colour (0x2478dcff));
    g.strokePath (curve, juce::PathStrokeType (6.0f));
    g.setColour (juce::Colour (0x18a08cff));
    g.strokePath (curve, juce::PathStrokeType (10.0f));

    g.setColour (juce::Colour (0x5affffff));
    g.strokePath (peaks, juce::PathStrokeType (1.0f));

    juce::ColourGradient lineFill (juce::Colour (0xff5078ff), 6.0f, 0.0f, juce::Colour (0xff78ffff), pw + 6.0f, 0.0f, false);
    lineFill.addColour (0.75, juce::Colour (0xffb478ff));
    g.setGradientFill (lineFill);
    g.strokePath (curve, juce::PathStrokeType (2.5f));
}

} // namespace tavlin
