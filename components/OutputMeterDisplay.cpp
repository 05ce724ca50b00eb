/*
 * Turns the peaks of two channels into bars that rise at once and fall gradually, hold marks that
 * fall more slowly and a label that stays on for a while after a clip. tick() takes a step on
 * every second call and repaints only if something shown has changed. paint() reads the stored
 * levels without moving them, so extra paints do not speed up the fall.
 */
#include "components/OutputMeterDisplay.h"
#include "components/Palette.h"

#include "components/DisplayPanel.h"

#include <tuple>

namespace tavlin
{

void OutputMeterDisplay::tick()
{
    // The flag starts false, so the first call already takes a step.
    oddTick = ! oddTick;

    if (! oddTick)
        return;

    // The picture follows the bars, the hold marks and the label: while they rest (in
    // silence) there is nothing to repaint.
    const auto before = std::make_tuple (displayed, hold, isShowingClip());
    updateLevels();

    if (std::make_tuple (displayed, hold, isShowingClip()) != before)
        repaint();
}

void OutputMeterDisplay::updateLevels() noexcept
{
    updateLevels (feeds.outputPeakLeft.load (std::memory_order_relaxed),
                  feeds.outputPeakRight.load (std::memory_order_relaxed));
}

void OutputMeterDisplay::updateLevels (float peakLeft, float peakRight) noexcept
{
    const std::array<float, 2> peaks { peakLeft, peakRight };
    auto clipped = false;

    for (size_t c = 0; c < peaks.size(); ++c)
    {
        const auto p = peaks[c] > 0.0f ? std::min (peaks[c], 1.0f) : 0.0f;   // NaN reads as 0
        // A higher peak is taken over at once, a lower one only limits the fall. After a peak of 1
        // and then silence the bar goes 0.82, 0.67, 0.55 while the hold mark goes 0.965, 0.93,
        // 0.90.
        displayed[c] = std::max (displayed[c] * 0.82f, p);
        hold[c] = std::max (hold[c] * 0.965f, p);
        clipped = clipped || p >= clipThreshold;
    }

    // Either channel restarts the count. After the last clipped step the label stays for 29 more
    // and goes back to "OUT" at the thirtieth.
    if (clipped)
        clipFrames = clipHoldFrames;
    else if (clipFrames > 0)
        --clipFrames;
}

std::array<juce::Rectangle<int>, 2> OutputMeterDisplay::barBounds (int w, int h) noexcept
{
    // Leaves 11 pixels at each side and 18 above and below. A width of 60 leaves 38: two bars of
    // 17, starting at 11 and 32. An odd pixel goes to the right bar, and on a very narrow
    // component the bars get no width, so paint() skips them.
    const auto ww = std::max (0, w - 22);
    const auto bh = std::max (0, h - 36);
    const auto leftWidth = std::min (ww, (ww - 4) / 2);
    const auto rest = ww - leftWidth;
    const auto gap = std::min (4, rest);

    return { juce::Rectangle<int> (11, 18, std::max (0, leftWidth), bh),
             juce::Rectangle<int> (11 + leftWidth + gap, 18, rest - gap, bh) };
}

void OutputMeterDisplay::drawBar (juce::Graphics& g, juce::Rectangle<int> bar, float level, float holdLevel) const
{
    const auto x = bar.getX(), y = bar.getY(), bw = bar.getWidth(), bh = bar.getHeight();
    const auto area = bar.toFloat();

    g.setColour (palette::display::meterWell);
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (palette::withOpacity (palette::black, 0x73));
    g.drawRoundedRectangle (area, 3.0f, 1.0f);

    // Counted down from the bar's top: a level of 0.75 in a bar 64 high gives 16, so the lower 48
    // are filled.
    const auto top = std::min (bh, juce::roundToInt ((1.0f - level) * (float) bh));

    if (bh - top > 0)
    {
        // The gradient spans the whole bar and not just the filled part, so each colour keeps its
        // height and a low level never shows the red of the top.
        juce::ColourGradient gradient (palette::display::meterLow, (float) x, (float) (y + bh),
                                       palette::alarmRed, (float) x, (float) y, false);
        gradient.addColour (0.55, palette::display::meterMiddle);
        gradient.addColour (0.78, palette::display::meterHigh);
        g.setGradientFill (gradient);
        g.fillRoundedRectangle (juce::Rectangle<int> (x, y + top, bw, bh - top).toFloat(), 3.0f);

        g.setColour (palette::withOpacity (palette::white, 0x2e));
        g.fillRect (x, y + top, std::min (2, bw), bh - top);
    }

    // The hold level shrinks by a factor and fades out very slowly, so the mark is left out from
    // 0.01 down.
    if (holdLevel > 0.01f)
    {
        const auto hy = juce::roundToInt ((float) bh * holdLevel);
        g.setColour (holdLevel < clipThreshold ? palette::withOpacity (palette::white, 0xd9) : palette::alarmRed);
        g.fillRect (x, y + bh - hy, bw, 2);
    }
}

void OutputMeterDisplay::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();

    g.setColour (palette::display::meterTrack);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);

    const auto bars = barBounds (w, h);

    for (size_t c = 0; c < bars.size(); ++c)
        if (! bars[c].isEmpty())
            drawBar (g, bars[c], displayed[c], hold[c]);

    g.setColour (palette::withOpacity (palette::white, 0x38));
    g.drawRoundedRectangle (0.5f, 0.5f, (float) std::max (0, w - 1), (float) std::max (0, h - 1), 6.0f, 1.0f);

    g.setFont (displayFont (9.5f, true));
    g.setColour (isShowingClip() ? palette::display::meterClip : palette::withOpacity (palette::white, 0xd9));
    // The label ends at 16 at the latest, above the bars, which start at 18.
    g.drawText (isShowingClip() ? "CLIP" : "OUT", juce::Rectangle<int> (0, 0, w, std::min (16, h)),
                juce::Justification::centred, true);
}

} // namespace tavlin
