/*
 * Turns the published note, frequency, voice count and chord into coloured lines of text and draws
 * them in a column of rows. currentLines() reads the values and linesFor() formats them; refresh
 * and paint compare these finished lines, so values that read the same cause no repaint. The inner
 * box and the title go to the fixed layers, while the changing texts are drawn at each paint.
 */
#include "components/NoteDisplay.h"
#include "components/Palette.h"

#include "components/DisplayPanel.h"

namespace tavlin
{

NoteDisplay::NoteDisplay (DisplayInputs in)
    : LiveDisplay (in)
{
}

// Note 69 at 440 Hz with 3 voices gives "NOTE: A4", "FREQ: 440.0 Hz" and "VOICES: 3". A negative
// note, or a frequency that is not above zero, shows as "--".
NoteDisplay::Lines NoteDisplay::linesFor (int lastNote, float lastFrequency, int activeVoices, bool harmonyOn,
                                          const juce::String& chordName)
{
    Lines lines;
    lines.note = "NOTE: " + (lastNote < 0 ? juce::String ("--") : juce::MidiMessage::getMidiNoteName (lastNote, true, true, 4));
    lines.frequency = "FREQ: " + (lastFrequency > 0.0f ? juce::String (lastFrequency, 1) + " Hz" : juce::String ("--"));
    lines.voices = "VOICES: " + juce::String (activeVoices);
    // Twelve voices still show green; the thirteenth turns the line red.
    lines.voicesColour = activeVoices <= 12 ? palette::seaGreen : palette::alarmRed;
    lines.chord = harmonyOn && chordName.isNotEmpty() ? chordName : juce::String ("--");
    // The colour is fainter with harmony off. It is part of the comparison, so switching harmony
    // repaints even when the chord reads "--" both times.
    lines.chordColour = juce::Colour ((juce::uint8) 0xff, (juce::uint8) 0x7d, (juce::uint8) 0xdd,
                                      (juce::uint8) (harmonyOn ? 242 : 199));
    return lines;
}

NoteDisplay::Lines NoteDisplay::currentLines() const
{
    const auto& feeds = inputs.feeds;
    // Each value is loaded on its own, so the lines may mix two moments of publishing; the next
    // refresh compares afresh.
    return linesFor (feeds.lastNoteNumber.load (std::memory_order_relaxed),
                     feeds.lastNoteFrequency.load (std::memory_order_relaxed),
                     feeds.activeVoiceCount.load (std::memory_order_relaxed),
                     inputs.settings.getSetting (Setting::harmonyEnabled) >= 0.5f,
                     inputs.chordName.read());
}

std::array<juce::Rectangle<float>, 6> NoteDisplay::rows (float w, float h) noexcept
{
    // The rows add up to 86, so a component needs a height of 98 to show them all. At 80 there are
    // 68 to give out: the first four rows take 57, the chord label gets the last 11 and the chord
    // none.
    constexpr std::array<float, 6> heights { 12.0f, 15.0f, 15.0f, 15.0f, 13.0f, 16.0f };

    // The text keeps a margin from the inner box's edges at both sides.
    constexpr float inset = 8.0f + textMargin;
    const auto iw = std::max (0.0f, w - 2.0f * inset);
    auto rest = std::max (0.0f, h - 12.0f);
    auto y = 6.0f;

    std::array<juce::Rectangle<float>, 6> result;

    for (size_t i = 0; i < heights.size(); ++i)
    {
        const auto rowHeight = std::min (heights[i], rest);
        result[i] = { inset, y, iw, rowHeight };
        y += rowHeight;
        rest -= rowHeight;
    }

    return result;
}

void NoteDisplay::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto k = uiScale();
    const auto lines = currentLines();
    // Compares the very lines drawn below; reading the feeds a second time could give others.
    paintsShown (shown.isLast (lines));

    const auto [title, noteRow, frequencyRow, voicesRow, chordLabelRow, chordRow] = rows (w, h);
    const auto left = juce::Justification::centredLeft;

    // The title's row is copied into the capture because C++17 does not let a lambda capture a
    // structured binding by name.
    paintFixedLayers (g, palette::withOpacity (palette::white, 0x2d), k, [&, titleRow = title] (juce::Graphics& fixed)
    {
        // The 8 and 6 pixel edges match those in rows(), which places the texts inside this box.
        const juce::Rectangle<float> inner (8.0f, 6.0f, std::max (0.0f, w - 16.0f), std::max (0.0f, h - 12.0f));
        fixed.setColour (palette::darkSlate);
        fixed.fillRoundedRectangle (inner, 5.0f);
        fixed.setColour (palette::withOpacity (palette::white, 0x1e));
        fixed.drawRoundedRectangle (inner, 5.0f, 1.0f);

        fixed.setColour (palette::display::noteTitle);
        fixed.setFont (displayFont (displayTitleFontHeight (k)));
        fixed.drawText ("NOTE", titleRow, juce::Justification::centred, true);
    });

    g.setColour (palette::lightBlue);
    // The font follows the scale only within limits, as the row heights stay fixed: k = 1 gives
    // 11.5, while k = 1.5 would give 17.25 and is held at 14.
    g.setFont (displayFont (juce::jlimit (9.0f, 14.0f, 11.5f * k)));
    g.drawText (lines.note, noteRow, left, true);
    g.drawText (lines.frequency, frequencyRow, left, true);

    g.setColour (lines.voicesColour);
    g.drawText (lines.voices, voicesRow, left, false);

    g.setColour (lines.chordColour);
    g.setFont (displayFont (juce::jlimit (8.0f, 12.0f, 9.5f * k)));
    g.drawText ("CHORD:", chordLabelRow, left, false);
    g.setFont (displayFont (juce::jlimit (8.5f, 13.0f, 10.5f * k)));
    g.drawText (lines.chord, chordRow, left, true);

    drawDisplayFrame (g, getLocalBounds().toFloat(), palette::seaGreen, 0.1f, k);
}

} // namespace tavlin
