// The 60 Hz tick: the Inspire glow, the knobs' modulation markers, the switches under
// host automation, the preset strip's edited marker, the spectrum feed, the "Saved"
// notice, the cover over an open list and the repaint.

#include "editor/TavlinAudioProcessorEditor.h"

namespace tavlin
{
namespace
{
constexpr float glowStep = 0.035f;
constexpr float fullTurn = 6.2831855f;
constexpr int tickMs = 16;
constexpr int unseenPollMs = 250;
constexpr int noticeMs = 1800;
constexpr float noticeFadeMs = 250.0f;

void advanceSavedNotice (TavlinAudioProcessorEditor::SavedNotice& n)
{
    n.remainingMs -= tickMs;
    const auto r = (float) n.remainingMs;
    const auto elapsed = (float) noticeMs - r;

    if (elapsed < noticeFadeMs)
    {
        const auto t = elapsed / noticeFadeMs;
        n.alpha = juce::jlimit (0.0f, 1.0f, t);
        n.scale = 1.1f - 0.1f * t;
    }
    else
    {
        n.alpha = r < noticeFadeMs ? juce::jlimit (0.0f, 1.0f, r / noticeFadeMs) : 1.0f;
        n.scale = 1.0f;
    }

    if (n.remainingMs <= 0)
        n = { false, n.remainingMs, 0.0f, 1.0f };
}
} // namespace

void TavlinAudioProcessorEditor::setGlowPhase (float radians)
{
    glowPhase = radians;

    inspireButton.setGlow ((float) (0.5 * std::sin ((double) glowPhase) + 0.5));
}

void TavlinAudioProcessorEditor::timerCallback()
{
    // A window on screen that nobody sees (minimised, or hidden by its host) does no
    // work and only looks four times a second whether it shows again; the first tick
    // after that catches up. A window that was never put on screen (the snapshot tool)
    // keeps ticking.
    const auto seen = getPeer() == nullptr || isShowing();

    if (const auto interval = seen ? tickMs : unseenPollMs; getTimerInterval() != interval)
        startTimer (interval);

    if (! seen)
        return;

    openListGuard.follow();

    const auto nextPhase = glowPhase + glowStep;
    setGlowPhase (nextPhase > fullTurn ? nextPhase - fullTurn : nextPhase);

    const auto& feeds = processor.getFeeds();
    const std::pair<Setting, float> markers[] = {
        { Setting::cutoff, feeds.cutoffPosition.load (std::memory_order_relaxed) },
        { Setting::osc1Coarse, feeds.pitchPosition.load (std::memory_order_relaxed) },
        { Setting::osc1Fine, feeds.pitchPosition.load (std::memory_order_relaxed) },
        { Setting::pulseWidth, feeds.pulseWidthPosition.load (std::memory_order_relaxed) },
        { Setting::resonance, feeds.resonancePosition.load (std::memory_order_relaxed) },
    };

    for (const auto& [s, position] : markers)
        knob (s).setModulationPosition (position);

    for (auto* section : effectSections())
        section->syncSwitch();

    syncSpectrumButton();

    // The filter's mode, model and slope are host parameters without attachments: host
    // automation reaches their buttons here.
    syncFilterModeButtons();
    syncFilterModelButtons();
    syncFilterSlopeButtons();
    followPresetChanges();

    if (isOn (Setting::spectrumEnabled))
    {
        // The feed hands over at most 1024 samples per read, oldest first; each tick takes
        // what has arrived since the last, so the analyser's stream has no gaps.
        scopeDisplay.setSampleRate (feeds.sampleRate.load (std::memory_order_relaxed));
        std::array<float, SpectrumFifo::maxRead> samples;

        for (int read = 0; read < SpectrumFifo::capacity / SpectrumFifo::maxRead; ++read)
        {
            const auto taken = processor.readSpectrumSamples (samples.data());

            for (int i = 0; i < taken; ++i)
                scopeDisplay.pushNextSample (samples[(size_t) i]);

            if (taken < SpectrumFifo::maxRead)
                break;
        }
    }

    const auto noticeWasActive = savedNotice.active;

    if (savedNotice.active)
        advanceSavedNotice (savedNotice);

    repaintChangedRegions (noticeWasActive);
}

// Between two ticks the window's picture changes only where the glow pulses, where the
// mouse entered or left a panel, where a live display shows new values and under the
// "Saved" notice; everything else repaints itself when it changes (controls, the meter,
// the spectrum on each new frame). A setting that lights a switch or flags a panel
// repaints the whole window.
void TavlinAudioProcessorEditor::repaintChangedRegions (bool noticeWasActive)
{
    const auto backdrop = currentBackdrop();

    if (! lastTickBackdrop || ! haveSameFixedLayers (*lastTickBackdrop, backdrop))
    {
        repaint();
    }
    else
    {
        for (const auto& r : glowingPixels (backdrop))
            repaintDesignArea (r);

        const auto hover = hoverRegion (backdrop), lastHover = hoverRegion (*lastTickBackdrop);

        if (hover != lastHover)
        {
            repaintDesignArea (lastHover);
            repaintDesignArea (hover);
        }
    }

    // These read the feeds and settings as they paint: each repaints when what it shows
    // changed.
    for (auto* display : liveDisplays())
        display->refresh();

    meterDisplay.tick();

    if (savedNotice.active || noticeWasActive)
        repaintDesignArea (savedNoticeFootprint (designWidth, designHeight));

    lastTickBackdrop = backdrop;
}

} // namespace tavlin
