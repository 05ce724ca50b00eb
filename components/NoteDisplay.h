#pragma once

#include "components/LiveDisplay.h"

#include <array>

namespace tavlin
{

/** Five lines of text about what is playing: the last note and its frequency, the number
    of sounding voices and the harmony chord. */
class NoteDisplay : public LiveDisplay
{
public:
    explicit NoteDisplay (DisplayInputs);

    void paint (juce::Graphics&) override;

    /** What the display shows for the given published values. */
    struct Lines
    {
        juce::String note, frequency, voices, chord;
        juce::Colour voicesColour, chordColour;

        bool operator== (const Lines& o) const
        {
            return std::tie (note, frequency, voices, chord, voicesColour, chordColour)
                   == std::tie (o.note, o.frequency, o.voices, o.chord, o.voicesColour, o.chordColour);
        }
    };

    static Lines linesFor (int lastNote, float lastFrequency, int activeVoices, bool harmonyOn,
                           const juce::String& chordName);

    /** The lines for the processor's current feeds and settings. */
    Lines currentLines() const;

    /** The text's distance from the inner box's left and right edges. */
    static constexpr float textMargin = 6.0f;

    /** The rows of a component of the given size, top to bottom: title, note, frequency,
        voices, chord label, chord, each textMargin inside the inner box at both sides. The
        last rows get no height on a short component. */
    static std::array<juce::Rectangle<float>, 6> rows (float width, float height) noexcept;

private:
    bool takeShownChange() override { return shown.exchange (currentLines()); }

    ShownValues<Lines> shown;
};

} // namespace tavlin
