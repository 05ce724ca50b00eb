#pragma once

#include "components/FixedLayerCache.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavlin
{

/** The output spectrum analyser. The editor's timer pushes the engine's decimated output
    samples one by one; every 2048 of them become a 512-point smoothed magnitude spectrum
    with falling peaks, drawn over a frequency and level grid. Switched off, it shows
    "SPECTRUM OFF" and forgets its history. Allocates nothing after construction. */
class OutputScopeDisplay : public juce::Component
{
public:
    static constexpr int fftOrder = 11;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int numPoints = 512;

    OutputScopeDisplay();

    /** Takes one sample; computes a frame and repaints when a block of 2048 is complete.
        Ignored while switched off. */
    void pushNextSample (float sample);

    /** Switches the analyser; switching off clears every sample and curve. */
    void setSpectrumEnabled (bool shouldBeOn);
    bool isSpectrumEnabled() const noexcept { return enabled; }

    void paint (juce::Graphics&) override;

    const std::array<float, numPoints>& getSpectrumLevels() const noexcept { return spectrumLevels; }
    const std::array<float, numPoints>& getPeakLevels() const noexcept { return peakLevels; }
    int getFifoIndex() const noexcept { return fifoIndex; }

    /** The FFT bin shown at each display point: more points at the low end. */
    static int binForPoint (int point) noexcept;

    /** The plot area of a component of the given size. */
    static juce::Rectangle<float> plotArea (int width, int height) noexcept;

    /** Position 0..1 of a frequency on the 20 Hz .. 20 kHz grid. */
    static float frequencyPosition (float hz) noexcept;

    /** Whether the panel and grid are kept in an image between paints (the default); the
        picture is the same either way. */
    void setFixedLayerCacheEnabled (bool shouldBeEnabled) noexcept { fixedLayers.setEnabled (shouldBeEnabled); }

    /** The window's backdrop the kept image may hold under the fixed layers. */
    void setBackdropSource (const BackdropSource* source) noexcept { fixedLayers.setBackdropSource (source); }

private:
    void computeFrame() noexcept;
    void drawGrid (juce::Graphics&, juce::Rectangle<float> plot, float panelHeight) const;
    void drawSpectrum (juce::Graphics&, juce::Rectangle<float> plot, float panelWidth, float panelHeight) const;

    juce::dsp::FFT forwardFFT { fftOrder };
    juce::dsp::WindowingFunction<float> window { (size_t) fftSize, juce::dsp::WindowingFunction<float>::hann, true };
    std::array<float, fftSize> fifo {};
    std::array<float, 2 * fftSize> fftData {};
    std::array<float, numPoints> spectrumLevels {}, peakLevels {};
    std::array<int, numPoints> pointBins {};
    int fifoIndex = 0;
    bool blockReady = false;
    bool enabled = true;

    FixedLayerCache fixedLayers;

    // Reused by every paint so that drawing the curves keeps its memory.
    mutable juce::Path curve, area, peaks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputScopeDisplay)
};

} // namespace tavlin
