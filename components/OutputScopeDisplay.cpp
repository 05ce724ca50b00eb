/*
 * Collects pushed samples in a fifo and, once a block is full, copies it into a work buffer that
 * is windowed and transformed in place into bin magnitudes. A table built for the current sample
 * rate tells which bins feed which display point, and the resulting levels are smoothed and stored
 * for painting. The table, the window, the transform and the block size have to agree, so
 * setSampleRate() sets them up together and restarts the block. Painting reads the stored levels
 * and draws them over a panel and grid that depend on the component's size alone.
 */
#include "components/OutputScopeDisplay.h"
#include "components/Palette.h"

#include "components/DisplayPanel.h"

#include <algorithm>
#include <cmath>

namespace tavlin
{
namespace
{
constexpr float labelFontHeight = 9.0f;
constexpr float labelGap = 2.0f;
const auto labelColour = palette::withOpacity (palette::display::scopeLabel, 0x52);
const auto unitColour = palette::withOpacity (palette::display::scopeLabel, 0x2d);

// About 0.186 s of sound per analysis block, the power of two nearest to it.
int fftOrderFor (double sampleRate) noexcept
{
    // The order is rounded on the logarithmic scale: 44100 Hz gives exactly 13, 96000 Hz gives
    // 14.12 and so 14. Very high rates are held to the largest order, because the buffers are
    // sized for it once.
    const auto order = juce::roundToInt (std::log2 (sampleRate * 8192.0 / 44100.0));
    return juce::jlimit (OutputScopeDisplay::minFftOrder, OutputScopeDisplay::maxFftOrder, order);
}

/** Places labels in turn, leaving out one that would come too close to one placed before. */
struct LabelPlacer
{
    OutputScopeDisplay::GridLabels& placed;
    juce::Font font { displayFont (labelFontHeight) };

    void place (const char* text, juce::Rectangle<float> layoutBox, juce::Justification justification, bool unit = false)
    {
        // The box is the size of the measured text, placed in the layout box by the justification,
        // so the collision test compares the letters and not the wider layout boxes.
        const auto box = justification.appliedToRectangle (
            juce::Rectangle<float> (font.getStringWidthFloat (text), font.getHeight()), layoutBox);

        // Growing both boxes by half the gap makes them overlap exactly when the space between the
        // letters is under labelGap.
        for (int i = 0; i < placed.count; ++i)
            if (placed.labels[(size_t) i].box.expanded (labelGap / 2.0f).intersects (box.expanded (labelGap / 2.0f)))
                return;

        if (placed.count < (int) placed.labels.size())
            placed.labels[(size_t) placed.count++] = { text, box, unit };
    }
};
} // namespace

// Both buffers get their largest size here, so a later rate change needs no reallocation. fftData
// is twice as long because JUCE's frequency-only transform works in place and needs room for 2 *
// fftSize floats.
OutputScopeDisplay::OutputScopeDisplay()
    : fifo ((size_t) maxFftSize), fftData ((size_t) (2 * maxFftSize))
{
    // The stored rate starts at 0, so this call passes the equality test and creates the
    // transform. Without it forwardFFT would be null and fftSize 0 at the first push.
    setSampleRate (44100.0);
}

double OutputScopeDisplay::pointFrequency (double point) noexcept
{
    // Point 0 gives 20 Hz, point 511 gives 20000 Hz and the midpoint 255.5 about 632 Hz. Half
    // points outside that range are valid too and serve as the outer edges of the end points.
    return 20.0 * std::pow (1000.0, point / (numPoints - 1));
}

void OutputScopeDisplay::setSampleRate (double samplesPerSecond)
{
    // A zero, negative or NaN rate falls back to 44100, which keeps the logarithm and the division
    // by the rate defined.
    const auto rate = samplesPerSecond > 0.0 ? samplesPerSecond : 44100.0;

    if (rate == sampleRate)
        return;

    sampleRate = rate;

    // Moving from 44100 to 48000 Hz keeps order 13, so transform and window stay. The bin table
    // below still has to be rebuilt, since the same bins then stand for other frequencies.
    if (const auto order = fftOrderFor (rate); order != fftOrder)
    {
        fftOrder = order;
        fftSize = 1 << order;
        forwardFFT = std::make_unique<juce::dsp::FFT> (order);
        window.fillWindowingTables ((size_t) fftSize, juce::dsp::WindowingFunction<float>::blackmanHarris, true);
    }

    // Samples at the old rate do not belong in the new block.
    fifoIndex = 0;
    blockReady = false;
    updatePointSources();
}

void OutputScopeDisplay::updatePointSources() noexcept
{
    // At 44100 Hz with 8192 samples this is about 0.186 bins per Hz, so the 20 Hz point lies at
    // bin 3.72.
    const auto binsPerHz = fftSize / sampleRate;
    const auto nyquistBin = fftSize / 2;

    for (int i = 0; i < numPoints; ++i)
    {
        auto& source = pointSources[(size_t) i];
        const auto centre = pointFrequency (i) * binsPerHz;
        const auto low = pointFrequency (i - 0.5) * binsPerHz, high = pointFrequency (i + 0.5) * binsPerHz;

        if (centre > nyquistBin)
        {
            // The default source has last below first, which pointMagnitude() reads as silence. At
            // 32000 Hz this applies from point 495 up, as those points lie above 16 kHz.
            source = {};
        }
        else if (high - low < 1.0)
        {
            // Interpolation reads bin first + 1, so first stops one short of the Nyquist bin. A
            // centre exactly on that bin then gets fraction 1. At 44100 Hz this branch serves the
            // points below about 400 Hz.
            const auto first = std::min ((int) centre, nyquistBin - 1);
            source = { first, first, (float) (centre - first) };
        }
        else
        {
            // The span is at least one bin wide here, so it contains a whole bin and first cannot
            // pass last.
            source = { (int) std::ceil (low), std::min ((int) high, nyquistBin), 0.0f };
        }
    }
}

float OutputScopeDisplay::pointMagnitude (const PointSource& source) const noexcept
{
    const auto* magnitudes = fftData.data();

    if (source.last < source.first)
        return 0.0f;

    // With first 3 and fraction 0.72 the result is 28% of bin 3 plus 72% of bin 4. A span that
    // covers a single bin also lands here, with fraction 0, and returns that bin.
    if (source.last == source.first)
        return magnitudes[source.first] + source.fraction * (magnitudes[source.first + 1] - magnitudes[source.first]);

    // Taking the largest bin keeps a narrow tone visible however many bins share the point; an
    // average would flatten it.
    return *std::max_element (magnitudes + source.first, magnitudes + source.last + 1);
}

void OutputScopeDisplay::pushNextSample (float sample)
{
    if (! enabled)
        return;

    // Blocks follow one another without overlap. The equality test relies on fifoIndex being reset
    // whenever fftSize changes; an index beyond a smaller size would run past the end of the fifo.
    if (fifoIndex == fftSize)
    {
        if (! blockReady)
        {
            // The buffer still holds the last frame's magnitudes, so all of it is cleared and not
            // just the part the copy replaces.
            std::fill (fftData.begin(), fftData.end(), 0.0f);
            std::copy (fifo.begin(), fifo.begin() + fftSize, fftData.begin());
            blockReady = true;
        }

        fifoIndex = 0;
    }

    // Stored after the full block was copied out, so this sample becomes the first of the next
    // block.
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
    // The window has to be applied before the transform, which overwrites the samples with
    // magnitudes.
    window.multiplyWithWindowingTable (fftData.data(), (size_t) fftSize);
    forwardFFT->performFrequencyOnlyForwardTransform (fftData.data());

    for (size_t i = 0; i < (size_t) numPoints; ++i)
    {
        // JUCE's normalised window has a mean of 1, so dividing by the block size makes the level
        // independent of it. A sine of amplitude 1 centred on a bin comes out at 0.5, about -6 dB.
        const auto magnitude = pointMagnitude (pointSources[i]) / (float) fftSize;
        // Zero is caught before the logarithm, which would give minus infinity.
        const auto dB = magnitude > 0.0f ? std::max (-100.0f, 20.0f * std::log10 (magnitude)) : -100.0f;
        const auto level = levelForDecibels (dB);

        // Each frame moves the curve 28% of the way to the new level: a jump from 0 to 1 shows as
        // 0.28, then 0.48.
        spectrumLevels[i] = spectrumLevels[i] * 0.72f + level * 0.28f;
        // A peak rises at once and otherwise loses 1.5% per frame, which halves it in about 46
        // frames.
        peakLevels[i] = juce::jlimit (0.0f, 1.0f, level > peakLevels[i] ? level : peakLevels[i] * 0.985f);
    }
}

void OutputScopeDisplay::setSpectrumEnabled (bool shouldBeOn)
{
    // Repeating the current state must not throw away a partly filled block.
    if (shouldBeOn == enabled)
        return;

    enabled = shouldBeOn;
    blockReady = false;
    fifoIndex = 0;

    if (! enabled)
    {
        std::fill (fifo.begin(), fifo.end(), 0.0f);
        std::fill (fftData.begin(), fftData.end(), 0.0f);
        spectrumLevels.fill (0.0f);
        peakLevels.fill (0.0f);
    }

    repaint();
}

juce::Rectangle<float> OutputScopeDisplay::plotArea (int w, int h) noexcept
{
    // The 12 pixels are the panel's margin of 6 on both sides. A 400 × 200 component gives a plot
    // at (34, 24) of 332 × 152; very small ones give an empty plot, not a negative size.
    const auto pw = std::max (0, w - 12), ph = std::max (0, h - 12);
    return { 34.0f, 24.0f, (float) std::max (0, pw - 56), (float) std::max (0, ph - 36) };
}

float OutputScopeDisplay::frequencyPosition (float hz) noexcept
{
    // The axis spans three decades, hence the 3: 1000 Hz lies at log10 (50) / 3 = 0.566. Zero
    // gives minus infinity and is clamped to 0.
    return juce::jlimit (0.0f, 1.0f, std::log10 (hz / 20.0f) / 3.0f);
}

namespace
{
// gridLabels() picks these entries by index, so a change of order or number has to be carried over
// there.
constexpr std::pair<float, const char*> frequencyLines[] {
    { 20.0f, "20" }, { 100.0f, "100" }, { 1000.0f, "1k" }, { 5000.0f, "5k" }, { 10000.0f, "10k" }, { 20000.0f, "20k" }
};

// The plot's floor, -100 dB, has a line but no label: the 20 Hz label sits below it.
constexpr std::pair<int, const char*> levelLines[] {
    { 0, "0" }, { -20, "-20" }, { -40, "-40" }, { -60, "-60" }, { -80, "-80" }, { -100, nullptr }
};

float levelLineY (juce::Rectangle<float> plot, int dB) noexcept
{
    return plot.getBottom() - plot.getHeight() * OutputScopeDisplay::levelForDecibels ((float) dB);
}
} // namespace

OutputScopeDisplay::GridLabels OutputScopeDisplay::gridLabels (int width, int height)
{
    GridLabels result;
    // The placer writes into result by reference, and the order of the calls below decides which
    // labels survive in a narrow component.
    LabelPlacer placer { result };
    const auto plot = plotArea (width, height);
    const auto labelY = (float) (int) ((float) std::max (0, height - 12) + 6.0f - 15.0f);

    const auto frequencyBox = [&] (int index)
    {
        const auto x = plot.getX() + plot.getWidth() * frequencyPosition (frequencyLines[index].first);
        return juce::Rectangle<float> ((float) (int) (x - 18.0f), labelY, 36.0f, 12.0f);
    };

    const auto levelBox = [&] (int index)
    {
        return juce::Rectangle<float> (10.0f, (float) (int) (levelLineY (plot, levelLines[index].first) - 6.0f), 22.0f, 12.0f);
    };

    // The "20k" label is centred on the plot's right edge, so the unit starts half its width plus
    // 3 pixels further right, enough to clear the placer's gap.
    const auto halfTopLabel = placer.font.getStringWidthFloat ("20k") / 2.0f;
    placer.place ("dB", { 10.0f, 7.0f, 22.0f, 12.0f }, juce::Justification::centredRight, true);
    placer.place ("Hz", { plot.getRight() + halfTopLabel + 3.0f, labelY, 22.0f, 12.0f }, juce::Justification::centredLeft, true);
    placer.place (levelLines[0].second, levelBox (0), juce::Justification::centredRight);

    // By importance: 20, 20k, 1k, 100, 10k, 5k. In a narrow component the later ones give way.
    for (const auto index : { 0, 5, 2, 1, 4, 3 })
        placer.place (frequencyLines[index].second, frequencyBox (index), juce::Justification::centred);

    // Skips 0 dB, which is already placed, and the last line, which has no text.
    for (int index = 1; index < (int) std::size (levelLines) - 1; ++index)
        placer.place (levelLines[index].second, levelBox (index), juce::Justification::centredRight);

    return result;
}

void OutputScopeDisplay::paint (juce::Graphics& g)
{
    const auto pw = (float) std::max (0, getWidth() - 12), ph = (float) std::max (0, getHeight() - 12);
    const juce::Rectangle<float> panel (6.0f, 6.0f, pw, ph);

    const auto plot = plotArea (getWidth(), getHeight());

    // The panel's opaque fill covers it wholly below and above its rounded corners.
    constexpr int cornerRows = 8;
    const auto interior = panel.toNearestInt().withTrimmedTop (cornerRows).withTrimmedBottom (cornerRows);

    // What is drawn in here may be kept between paints, so it must not depend on the levels or the
    // on/off state. Those are drawn afterwards, straight to g.
    fixedLayers.paint (g, *this, interior, 0, [&] (juce::Graphics& fixed)
    {
        fixed.setGradientFill (juce::ColourGradient (palette::display::scopeTop, pw / 2.0f + 6.0f, 6.0f,
                                                     palette::display::scopeBottom, pw / 2.0f + 6.0f, ph + 6.0f, false));
        fixed.fillRoundedRectangle (panel, 6.0f);
        fixed.setColour (palette::withOpacity (palette::white, 0x18));
        fixed.drawRoundedRectangle (panel, 6.0f, 1.0f);
        drawGrid (fixed, plot);
    });

    if (! enabled)
    {
        g.setColour (palette::withOpacity (palette::display::scopeShade, 0xa5));
        g.fillRoundedRectangle (plot, 4.0f);
        g.setColour (palette::withOpacity (palette::display::scopeMessage, 0xb8));
        g.setFont (displayFont (12.0f, true));
        g.drawText ("SPECTRUM OFF", plot.toNearestInt(), juce::Justification::centred, false);
        return;
    }

    drawSpectrum (g, plot, pw, ph);
}

void OutputScopeDisplay::drawGrid (juce::Graphics& g, juce::Rectangle<float> plot) const
{
    const auto left = plot.getX(), right = plot.getRight(), top = plot.getY(), bottom = plot.getBottom();

    for (const auto& level : levelLines)
    {
        const auto y = levelLineY (plot, level.first);
        g.setColour (palette::withOpacity (palette::display::scopeLevelLine, level.first == 0 ? 0x1c : 0x12));
        g.drawLine (left, y, right, y, 1.0f);
    }

    for (const auto& frequency : frequencyLines)
    {
        const auto x = left + plot.getWidth() * frequencyPosition (frequency.first);
        g.setColour (palette::withOpacity (palette::display::scopeLevelLine, 0x12));
        g.drawLine (x, top, x, bottom, 1.0f);
    }

    const auto labels = gridLabels (getWidth(), getHeight());
    g.setFont (displayFont (labelFontHeight));

    for (int i = 0; i < labels.count; ++i)
    {
        const auto& label = labels.labels[(size_t) i];
        g.setColour (label.unit ? unitColour : labelColour);
        // Centred in a box a little wider than the letters, so that none is cut.
        g.drawText (label.text, label.box.expanded (4.0f, 0.0f), juce::Justification::centred, false);
    }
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
        // Equals frequencyPosition() of the point's frequency, i / 511 of the width, so the curve
        // lines up with the grid.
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

    // The outline began at the lower left corner; going down to the lower right one before closing
    // makes the fill end on the plot's floor.
    area.lineTo (plot.getRight(), bottom);
    area.closeSubPath();

    juce::ColourGradient areaFill (palette::withOpacity (palette::display::scopeBlue, 0x5a), 6.0f, 6.0f,
                                   palette::withOpacity (palette::display::scopeViolet, 0x14), pw + 6.0f, ph + 6.0f, false);
    areaFill.addColour (0.5, palette::withOpacity (palette::display::scopeCyan, 0x37));
    g.setGradientFill (areaFill);
    g.fillPath (area);

    // The wide translucent strokes go first as a glow, then the peaks, and the solid 2.5 pixel
    // line last so that nothing dims it.
    g.setColour (palette::withOpacity (palette::iceBlue, 0x24));
    g.strokePath (curve, juce::PathStrokeType (6.0f));
    g.setColour (palette::withOpacity (palette::display::scopeGlow, 0x18));
    g.strokePath (curve, juce::PathStrokeType (10.0f));

    g.setColour (palette::withOpacity (palette::white, 0x5a));
    g.strokePath (peaks, juce::PathStrokeType (1.0f));

    juce::ColourGradient lineFill (palette::display::scopeBlue, 6.0f, 0.0f, palette::display::scopeCyan, pw + 6.0f, 0.0f, false);
    lineFill.addColour (0.75, palette::display::scopeViolet);
    g.setGradientFill (lineFill);
    g.strokePath (curve, juce::PathStrokeType (2.5f));
}

} // namespace tavlin
