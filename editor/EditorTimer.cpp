// The 60 Hz tick: the Inspire glow, the knobs' modulation markers, the switches under
// host automation, the spectrum feed, the "Saved" notice and the repaint.

#include "editor/TavlinAudioProcessorEditor.h"

namespace tavlin
{
namespace
{
constexpr float glowStep = 0.035f;
constexpr float fullTurn = 6.2831855f;
constexpr int tickMs = 16;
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
    inspireButton.getProperties().set ("inspireGlow", 0.5 * std::sin ((double) glowPhase) + 0.5);
}

void TavlinAudioProcessorEditor::timerCallback()
{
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
        knob (s).getProperties().set ("modVisual", (double) position);

    for (auto s : { Setting::chorusEnabled, Setting::delayEnabled, Setting::reverbEnabled })
        syncEffectButton (s);

    syncSpectrumButton();

    // The filter's mode, model and slope are host parameters without attachments: host
    // automation reaches their buttons here.
    syncFilterModeButtons();
    syncFilterModelButtons();
    syncFilterSlopeButtons();

    const auto spectrumOn = isOn (Setting::spectrumEnabled);

    if (spectrumOn)
    {
        // The feed hands over at most 1024 samples per read, oldest first.
        std::array<float, SpectrumFifo::maxRead> samples;
        const auto taken = processor.readSpectrumSamples (samples.data());

        for (int i = 0; i < taken; ++i)
            scopeDisplay.pushNextSample (samples[(size_t) i]);
    }

    if (savedNotice.active)
        advanceSavedNotice (savedNotice);

    if (spectrumOn)
        scopeDisplay.repaint();

    repaint();
}

} // namespace tavlin
