#pragma once

#include "components/FixedLayerCache.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace tavlin
{

/** The output spectrum analyser. The editor's timer pushes the engine's output samples
    one by one; every analysis block of them (about 0.19 s of sound) becomes a 512-point
    smoothed magnitude spectrum with falling peaks, drawn over a frequency and level grid.
    Point i of the curve shows the frequency 20 Hz × 1000^(i / 511), the same logarithmic
    20 Hz .. 20 kHz axis the grid labels. Switched off, it shows "SPECTRUM OFF" and forgets
    its history. Pushing and analysing allocate nothing; a new sample rate sets the
    analysis up again (on the message thread, like every call here). */
class OutputScopeDisplay : public juce::Component
{
public:
    static constexpr int numPoints = 512;
    static constexpr int minFftOrder = 11, maxFftOrder = 15;
    static constexpr int maxFftSize = 1 << maxFftOrder;

    OutputScopeDisplay();

    /** The rate of the pushed samples. The analysis block is the power of two nearest to
        0.186 s of them (8192 at 44.1 and 48 kHz, 16384 at 96 kHz), so the frames come as
        often and resolve frequencies as finely at every rate. A change starts a new block. */
    void setSampleRate (double samplesPerSecond);
    double getSampleRate() const noexcept { return sampleRate; }
    int getFftSize() const noexcept { return fftSize; }

    /** Takes one sample; computes a frame and repaints when a block is complete (on the
        push after it). Ignored while switched off. */
    void pushNextSample (float sample);

    /** Switches the analyser; switching off clears every sample and curve. */
    void setSpectrumEnabled (bool shouldBeOn);
    bool isSpectrumEnabled() const noexcept { return enabled; }

    void paint (juce::Graphics&) override;

    const std::array<float, numPoints>& getSpectrumLevels() const noexcept { return spectrumLevels; }
    const std::array<float, numPoints>& getPeakLevels() const noexcept { return peakLevels; }
    int getFifoIndex() const noexcept { return fifoIndex; }

    /** The frequency a (possibly fractional) display point shows. */
    static double pointFrequency (double point) noexcept;

    /** The plot area of a component of the given size. */
    static juce::Rectangle<float> plotArea (int width, int height) noexcept;

    /** Position 0..1 of a frequency on the 20 Hz .. 20 kHz axis of the grid and the curve. */
    static float frequencyPosition (float hz) noexcept;

    /** A grid label: its text and the box its letters take. */
    struct GridLabel
    {
        const char* text = "";
        juce::Rectangle<float> box;
        bool unit = false;
    };

    /** The grid labels drawn at a component size. A label that would come within two
        pixels of one placed before it is left out: the units, the 0 dB label and the
        20 Hz and 20 kHz labels come first. */
    struct GridLabels
    {
        std::array<GridLabel, 16> labels;
        int count = 0;
    };

    static GridLabels gridLabels (int width, int height);

    /** The height 0..1 in the plot of a level in dB: the scale of the curve and of the
        level grid, -100 dB at the bottom, 0 dB at the top. */
    static float levelForDecibels (float dB) noexcept { return juce::jlimit (0.0f, 1.0f, (dB + 100.0f) / 100.0f); }

    /** Whether the panel and grid are kept in an image between paints (the default); the
        picture is the same either way. */
    void setFixedLayerCacheEnabled (bool shouldBeEnabled) noexcept { fixedLayers.setEnabled (shouldBeEnabled); }

    /** The window's backdrop the kept image may hold under the fixed layers. */
    void setBackdropSource (const BackdropSource* source) noexcept { fixedLayers.setBackdropSource (source); }

private:
    /** Where a display point takes its magnitude: interpolated between two neighbouring
        bins where the points are denser than the bins (low end), the largest of the bins
        the point covers elsewhere; none above the Nyquist frequency. */
    struct PointSource
    {
        int first = 0, last = -1;
        float fraction = 0.0f;
    };

    void updatePointSources() noexcept;
    float pointMagnitude (const PointSource&) const noexcept;
    void computeFrame() noexcept;
    void drawGrid (juce::Graphics&, juce::Rectangle<float> plot) const;
    void drawSpectrum (juce::Graphics&, juce::Rectangle<float> plot, float panelWidth, float panelHeight) const;

    double sampleRate = 0.0;
    int fftOrder = 0, fftSize = 0;
    std::unique_ptr<juce::dsp::FFT> forwardFFT;
    juce::dsp::WindowingFunction<float> window { (size_t) (1 << minFftOrder),
                                                 juce::dsp::WindowingFunction<float>::blackmanHarris, true };
    std::vector<float> fifo, fftData;
    std::array<float, numPoints> spectrumLevels {}, peakLevels {};
    std::array<PointSource, numPoints> pointSources {};
    int fifoIndex = 0;
    bool blockReady = false;
    bool enabled = true;

    FixedLayerCache fixedLayers;

    // Reused by every paint so that drawing the curves keeps its memory.
    mutable juce::Path curve, area, peaks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputScopeDisplay)
};

} // namespace tavlin
