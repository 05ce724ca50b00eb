/*
 * Tests the synthesizer's displays on two levels. The static geometry, text and response functions
 * are fed tables of inputs with expected numbers, while the fixture plays notes through a real
 * processor, lets a display read the values it publishes, and examines the state or the painted
 * pixels. Painting happens without a window, so colours are judged by how far a pixel leans to red
 * or green and by its brightness, with margins that leave room for blending. Several tests depend
 * on whether a block is rendered between a changed setting and the reading, because published
 * values move only with rendering.
 */
#include "DisplayTestHelpers.h"
#include "EditorTestHelpers.h"
#include "TestHelpers.h"

#include "components/AdsrDisplay.h"
#include "components/DisplayPanel.h"
#include "components/FilterDisplay.h"
#include "components/LfoDisplay.h"
#include "components/NoteDisplay.h"
#include "components/OutputMeterDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace tavlin;

namespace
{
// A copy of one path step, kept because the iterator overwrites its fields on each call of next.
// For a start or a line, p1 is the point reached and p2 has no meaning.
struct PathElement
{
    juce::Path::Iterator::PathElementType type;
    juce::Point<float> p1, p2;
};

std::vector<PathElement> elementsOf (const juce::Path& path)
{
    std::vector<PathElement> elements;
    juce::Path::Iterator it (path);

    while (it.next())
        elements.push_back ({ it.elementType, { it.x1, it.y1 }, { it.x2, it.y2 } });

    return elements;
}

/** The height of a point in the plot as a fraction of the plot's height from its bottom. */
float heightInPlot (juce::Rectangle<float> plot, float y)
{
    // Y grows downwards, so the bottom edge gives 0 and the top edge 1. In a plot from y 24 to
    // 108, y 45 gives (108 - 45) / 84 = 0.75. The plot must have a height above 0.
    return (plot.getBottom() - y) / plot.getHeight();
}

void expectRect (juce::Rectangle<float> actual, juce::Rectangle<float> expected)
{
    // The checks do not stop at the first failure, so one run reports each edge that is off.
    EXPECT_FLOAT_EQ (actual.getX(), expected.getX());
    EXPECT_FLOAT_EQ (actual.getY(), expected.getY());
    EXPECT_FLOAT_EQ (actual.getWidth(), expected.getWidth());
    EXPECT_FLOAT_EQ (actual.getHeight(), expected.getHeight());
}

// A plain sum from 0 to 765 that leaves alpha out. It serves to compare pixels, not to measure
// perceived lightness.
int brightness (juce::Colour c) { return (int) c.getRed() + (int) c.getGreen() + (int) c.getBlue(); }

/** The brightest pixel inside an area of an image. */
juce::Colour brightestIn (const juce::Image& image, juce::Rectangle<int> area)
{
    // Starts as transparent black with brightness 0, which is also the answer for an empty area.
    // Among equally bright pixels the first one in reading order stays.
    juce::Colour best;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (brightness (image.getPixelAt (x, y)) > brightness (best))
                best = image.getPixelAt (x, y);

    return best;
}

/** A processor playing the plain sound, and what the displays read of it. */
class DisplaysWithProcessor : public ::testing::Test
{
protected:
    /** Starts the notes at the first sample, then renders the given length. */
    void play (std::initializer_list<int> notes, int numSamples)
    {
        // The notes share sample 0 of the first block, so they start as one chord. The remaining
        // numSamples - 512 follow without events, 4288 of them for a length of 4800, so numSamples
        // must not be below 512.
        juce::MidiBuffer midi;

        for (auto note : notes)
            midi.addEvents (test::noteOn (note), 0, -1, 0);

        test::processBlock (*processor, 512, midi);
        test::render (*processor, numSamples - 512);
    }

    // The displays keep reading the processor after they are built, as the tests that change
    // settings or play later show. A display made from these inputs must therefore not be used
    // once the processor has been replaced.
    DisplayInputs inputs() const { return { processor->getFeeds(), processor->getChordNameFeed(), *processor }; }

    std::unique_ptr<TavlinAudioProcessor> processor = test::makePlainProcessor();
};
} // namespace

//==============================================================================
TEST (DisplayPanel, AlphaFractionsRoundToTheNearestByte)
{
    // The expected byte is the fraction times 255, rounded: 0.18 gives 45.9 and so 46, and 0.1
    // gives 25.5 and so 26. Fractions outside 0 to 1 are held at 0 or 255 instead of wrapping
    // round.
    const struct { float fraction; int alpha; } cases[] {
        { 0.18f, 46 }, { 0.35f * 0.18f, 16 }, { 0.1f, 26 }, { 1.0f, 255 }, { 1.5f, 255 }, { -0.2f, 0 }, { 0.0f, 0 }
    };

    for (const auto& c : cases)
    {
        const auto colour = withAlphaFraction (juce::Colour (0xffdc78ff), c.fraction);
        EXPECT_EQ ((int) colour.getAlpha(), c.alpha) << c.fraction;
        // Putting the full alpha back must restore the start colour, which shows that red, green
        // and blue were left alone.
        EXPECT_EQ (colour.withAlpha ((juce::uint8) 255), juce::Colour (0xffdc78ff));
    }
}

TEST (DisplayPanel, TitledPlotLayoutShrinksToNothing)
{
    // The title is inset by 10 at the sides and 14 high; the plot starts 2 below it, with 12 free
    // at the sides and 10 at the bottom, so 300 x 150 leaves 276 x 116. On short components the
    // title shrinks first: at a height of 20 it is 4 high and the plot starts at 8 + 4 + 2 = 14
    // with no height left. Sizes stop at 0 and do not turn negative.
    const struct { float w, h; juce::Rectangle<float> title, plot; } cases[] {
        { 300.0f, 150.0f, { 10.0f, 8.0f, 280.0f, 14.0f }, { 12.0f, 24.0f, 276.0f, 116.0f } },
        { 300.0f, 30.0f,  { 10.0f, 8.0f, 280.0f, 14.0f }, { 12.0f, 24.0f, 276.0f, 0.0f } },
        { 22.0f, 20.0f,   { 10.0f, 8.0f, 2.0f, 4.0f },    { 12.0f, 14.0f, 0.0f, 0.0f } },
        { 0.0f, 0.0f,     { 10.0f, 8.0f, 0.0f, 0.0f },    { 12.0f, 10.0f, 0.0f, 0.0f } }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        const auto layout = titledPlotLayout (c.w, c.h);
        expectRect (layout.title, c.title);
        expectRect (layout.plot, c.plot);
    }
}

TEST (DisplayPanel, FrameOutlinesInItsColourGlossesTheTopAndShadesTheBottom)
{
    constexpr int w = 200, h = 100;
    const auto grey = juce::Colour (0xff808080);

    const auto paintFrame = [&] (float strength)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        // An opaque mid grey lies under the frame so that both a lightening gloss and a darkening
        // shade can be measured against it.
        g.fillAll (grey);
        drawDisplayFrame (g, { 0.0f, 0.0f, (float) w, (float) h }, juce::Colour (0xffff0000), strength, 1.0f);
        return image;
    };

    // Strength acts on the outline alone. The frame of strength 0 therefore serves for the gloss
    // and shade checks, where no red can disturb the brightness.
    const auto strong = paintFrame (1.0f), none = paintFrame (0.0f);

    EXPECT_GT (test::redOverGreen (strong.getPixelAt (2, h / 2)), 100) << "inner outline at x + 2";
    EXPECT_EQ (test::redOverGreen (none.getPixelAt (2, h / 2)), 0) << "strength 0 draws no outline";
    EXPECT_GT (brightness (none.getPixelAt (w / 2, 6)), brightness (grey) + 30) << "gloss near the top";
    EXPECT_EQ (none.getPixelAt (w / 2, 40), grey) << "between gloss and shade";
    EXPECT_LT (brightness (none.getPixelAt (w / 2, h - 5)), brightness (grey) - 30) << "shade near the bottom";

    // Degenerate areas draw what fits and nothing else.
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    drawDisplayFrame (g, { 0.0f, 0.0f, 0.0f, 0.0f }, juce::Colour (0xffff0000), 1.0f, 1.0f);
    drawDisplayFrame (g, { 0.0f, 0.0f, 3.0f, 2.0f }, juce::Colour (0xffff0000), 1.0f, 0.2f);
}

TEST_F (DisplaysWithProcessor, EveryDisplayPaintsAtTinyAndOddSizes)
{
    play ({ 60, 64, 67 }, 4800);
    FilterDisplay filter (inputs());
    NoteDisplay note (inputs());
    AdsrDisplay envelope (inputs());
    LfoDisplay lfo (inputs());
    OutputMeterDisplay meter (processor->getFeeds());
    meter.updateLevels();

    // Several of these sizes are smaller than the displays' margins, so the plots and rows inside
    // shrink to nothing in width or height. The test is about paint coping with that; the image's
    // width merely gives each run something to expect.
    const std::pair<int, int> sizes[] { { 1, 1 }, { 3, 40 }, { 25, 12 }, { 37, 36 }, { 640, 17 } };

    for (auto* display : std::initializer_list<juce::Component*> { &filter, &note, &envelope, &lfo, &meter })
        for (const auto& [w, h] : sizes)
            EXPECT_EQ (test::paintToImage (*display, w, h).getWidth(), w);
}

//==============================================================================
TEST (FilterDisplayGeometry, AxisPositionIsLogarithmicAndClampedToTheEnds)
{
    // The axis covers three decades from 20 Hz to 20 kHz, so 2000 Hz, two decades up, stands at
    // 2/3, and the geometric mean sqrt (20 * 20000) = 632.4555 Hz at the middle. Zero, negative
    // and not-a-number inputs have no usable logarithm and must land on the left end.
    const struct { float hz, position; } cases[] {
        { 20.0f, 0.0f }, { 10.0f, 0.0f }, { 0.0f, 0.0f }, { -5.0f, 0.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { 20000.0f, 1.0f }, { 50000.0f, 1.0f }, { 632.4555f, 0.5f }, { 2000.0f, 2.0f / 3.0f }
    };

    for (const auto& c : cases)
        EXPECT_NEAR (FilterDisplay::axisPosition (c.hz), c.position, 1e-5f) << c.hz;
}

TEST (FilterDisplayGeometry, PlotAreaShrinksToNothingOnShortComponents)
{
    // The plot takes the height less 24 above and 12 below: 120 leaves 84 and 36 leaves 0. Below
    // that its top edge moves up, to 30 - 12 = 18 at a height of 30, but not above 12.
    const struct { float w, h; juce::Rectangle<float> plot; } cases[] {
        { 300.0f, 120.0f, { 12.0f, 24.0f, 276.0f, 84.0f } },
        { 300.0f, 36.0f,  { 12.0f, 24.0f, 276.0f, 0.0f } },
        { 300.0f, 30.0f,  { 12.0f, 18.0f, 276.0f, 0.0f } },
        { 10.0f, 10.0f,   { 12.0f, 12.0f, 0.0f, 0.0f } }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        expectRect (FilterDisplay::plotArea (c.w, c.h), c.plot);
    }
}

namespace
{
/** The height 0..1 of a curve where it crosses the plot's column for a frequency. */
float curveHeightAt (const juce::Path& curve, juce::Rectangle<float> plot, float hz)
{
    // The same mapping from frequency to x as the drawing has to use: in a plot at x 12 that is
    // 276 wide, 2000 Hz falls at 12 + 184 = 196.
    const auto x = plot.getX() + FilterDisplay::axisPosition (hz) * plot.getWidth();
    const auto elements = elementsOf (curve);

    for (size_t i = 1; i < elements.size(); ++i)
    {
        // Treats the curve as straight lines between neighbouring points, running left to right,
        // and interpolates y where the column lies. Curved segments would need p2 and are not
        // handled.
        const auto a = elements[i - 1].p1, b = elements[i].p1;

        if (a.x <= x && x <= b.x)
            return heightInPlot (plot, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }

    // No segment reaches the column. The value lies outside 0..1, so a comparison with a height in
    // the plot fails instead of passing by chance.
    return -1.0f;
}

/** The frequency where a falling curve passes -3 dB, found on a log scale. */
float minusThreeDecibelPoint (const FilterDisplay::Response& response)
{
    float low = 20.0f, high = 20000.0f;

    for (int i = 0; i < 60; ++i)
    {
        // The geometric mean halves the interval on the log scale; the first try is about 632 Hz.
        // The end that is replaced is low while the response is still above -3 dB, otherwise high,
        // so the crossing stays between them. A curve that stays above -3 dB ends near 20 kHz, one
        // that is below it everywhere gives 20 Hz.
        const auto middle = std::sqrt (low * high);
        (FilterDisplay::responseDecibels (response, middle) > -3.0f ? low : high) = middle;
    }

    return low;
}

/** The resonance setting whose filter Q is 1/sqrt 2 (no drive, state-variable filter):
    its low-pass is 3 dB down at the cutoff. */
float butterworthResonance()
{
    // Solves Q = 0.01 + 2.34 * x^0.78 for x, where x = (resonance - 0.01) / 1.99. With Q = 0.7071,
    // shaped is about 0.298 and the resonance comes out near 0.43. The constants must match the
    // mapping the filter uses, or the curve is no longer 3 dB down at the cutoff.
    const auto shaped = (1.0f / std::sqrt (2.0f) - 0.01f) / (2.35f - 0.01f);
    return 0.01f + 1.99f * std::pow (shaped, 1.0f / 0.78f);
}

/** RMS of the plain sound's sine at a frequency (A4 retuned by the oscillator's coarse and
    fine tuning) once the note has settled, with the given filter settings. */
double settledSineLevel (double hz, std::initializer_list<std::pair<Setting, float>> filter)
{
    // Splits the distance from A4 into whole semitones and cents. 110 Hz is -24 semitones exactly;
    // 1000 Hz is about 14.21, so coarse 14 and fine 21 cents. Rounding to the nearest keeps the
    // fine part within 50 cents either way.
    const auto semitones = 12.0 * std::log2 (hz / 440.0);
    const auto coarse = std::round (semitones);
    auto p = test::makePlainProcessor();
    test::applySettings (*p, filter);
    test::applySettings (*p, { { Setting::oscMix, 0.0f }, { Setting::osc1Coarse, (float) coarse },
                               { Setting::osc1Fine, (float) ((semitones - coarse) * 100.0) } });
    test::processBlock (*p, 512, test::noteOn (69));
    const auto out = test::render (*p, 24000);
    // Leaves out the first 12000 samples, where the attack and the filter's settling would falsify
    // the level.
    return test::rms (out, 12000, 24000);
}
} // namespace

TEST (FilterDisplayResponse, CurvesFollowTheFilterModes)
{
    const juce::Rectangle<float> plot (12.0f, 24.0f, 276.0f, 84.0f);
    // The Q of a Butterworth filter: one two-pole stage is 3.01 dB down at its cutoff, and two
    // such stages in a row are 6.02 dB down.
    const auto q = 1.0f / std::sqrt (2.0f);
    struct Point { float hz, dB; };

    // Gains of the analogue filters; at 48 kHz the warping is small below 4 kHz.
    const struct { FilterDisplay::Response r; Point points[3]; } cases[] {
        { { 1000.0f, q, 0, false, false, 48000.0 }, { { 20.0f, 0.0f }, { 1000.0f, -3.01f }, { 4000.0f, -24.1f } } },
        { { 1000.0f, q, 0, false, true, 48000.0 },  { { 20.0f, 0.0f }, { 1000.0f, -6.02f }, { 2000.0f, -24.6f } } },
        { { 1000.0f, q, 2, false, false, 48000.0 }, { { 250.0f, -24.1f }, { 1000.0f, -3.01f }, { 20000.0f, 0.0f } } },
        { { 1000.0f, 1.0f, 1, false, false, 48000.0 }, { { 20.0f, -34.0f }, { 1000.0f, 0.0f }, { 3000.0f, -9.2f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("mode " + juce::String (c.r.mode) + (c.r.twoStages ? ", 24 dB" : ", 12 dB"));
        const auto curve = FilterDisplay::curvePath (plot, c.r);

        // Compares heights, not decibels, so the tolerance is one hundredth of the plot's height
        // wherever on the curve the point lies. The path is read back at the frequency's column,
        // which tests the axis and the response together.
        for (const auto& point : c.points)
            EXPECT_NEAR (curveHeightAt (curve, plot, point.hz), FilterDisplay::heightForDecibels (point.dB), 0.01f) << point.hz;
    }
}

// With no voice the live curve used to stay at the engine's last cutoff (2 kHz before
// any note): it shows the set cutoff, 3 dB down where the knob points, and follows an
// LFO that moves the cutoff.
TEST_F (DisplaysWithProcessor, AtRestTheLiveCurveIsThreeDecibelsDownAtTheSetCutoff)
{
    play ({ 60 }, 4800);
    test::processBlock (*processor, 512, test::noteOff (60));
    // The released note needs time to fade out. The voice count must reach 0 before the settings
    // change, because the test is about the curve without a sounding voice.
    test::render (*processor, 48000);
    ASSERT_EQ (processor->getFeeds().activeVoiceCount.load(), 0);

    test::applySettings (*processor, { { Setting::cutoff, 500.0f }, { Setting::resonance, butterworthResonance() } });
    test::render (*processor, 512);

    FilterDisplay display (inputs());
    const auto shown = display.currentShown();
    EXPECT_NEAR (minusThreeDecibelPoint (shown.live), 500.0f, 5.0f);

    const auto plot = FilterDisplay::plotArea (300, 120);
    EXPECT_NEAR (curveHeightAt (FilterDisplay::curvePath (plot, shown.live), plot, 500.0f),
                 FilterDisplay::heightForDecibels (-3.0f), 0.01f) << "the drawn curve";

    test::applySettings (*processor, { { Setting::lfoTarget, 4.0f }, { Setting::lfoDepth, 0.5f }, { Setting::lfoRate, 0.7f } });
    test::render (*processor, 12000);
    const auto lfo = processor->getFeeds().lfo1Value.load();
    // Makes sure the LFO is well away from its middle. At 0.2 the cutoff already moves by 500 *
    // 0.2 * 0.5 * 0.8 = 40 Hz, far more than the tolerance of 0.5, so a curve that ignored the LFO
    // could not pass.
    ASSERT_GT (std::abs (lfo), 0.2f);
    EXPECT_NEAR (display.currentShown().live.cutoff, 500.0f * (1.0f + lfo * 0.5f * 0.8f), 0.5f) << "the LFO's swing at rest";
}

// Under the ladder the curve is the ladder's four-pole low-pass whatever the mode switch
// holds, and its -3 dB point is where the engine's output is 3 dB down.
TEST_F (DisplaysWithProcessor, UnderTheLadderTheCurveIsTheLowPassThatSounds)
{
    // Kept in a variable because the same settings go to this processor and to the two fresh ones
    // that measure the level. Filter mode 2 is the high-pass of the other filter model, picked so
    // that a curve obeying the mode switch would look plainly wrong.
    const auto ladder = { std::pair { Setting::filterModel, 1.0f }, std::pair { Setting::filterMode, 2.0f },
                          std::pair { Setting::resonance, 0.01f }, std::pair { Setting::cutoff, 2000.0f } };
    test::applySettings (*processor, ladder);
    test::render (*processor, 512);

    FilterDisplay display (inputs());
    const auto shown = display.currentShown();

    for (const auto mode : { 0.0f, 1.0f })
    {
        // Nothing is rendered between the changes, so the published values stay put and the mode
        // is the one thing that could alter the curve.
        processor->setSetting (Setting::filterMode, mode);
        EXPECT_EQ (display.currentShown(), shown) << "mode " << mode;
    }

    EXPECT_NEAR (FilterDisplay::responseDecibels (shown.live, 20.0f), 0.0f, 0.01f) << "passes the lows";
    EXPECT_LT (FilterDisplay::responseDecibels (shown.live, 20000.0f), -48.0f) << "four poles";

    const auto corner = minusThreeDecibelPoint (shown.live);
    EXPECT_NEAR (shown.live.cutoff, 2000.0f, 0.01f);
    // Four equal one-pole stages without feedback are together 3 dB down at sqrt (2^(1/4) - 1) =
    // 0.435 of their cutoff, about 870 Hz for 2000 Hz. The bound of 1500 leaves room for the
    // little resonance set here.
    EXPECT_LT (corner, 1500.0f) << "four stages meet 3 dB down well below the cutoff";

    // The level at 110 Hz, deep in the pass band, is the reference. Dividing by it cancels the
    // oscillator's and the output's own gain, so what remains is the filter's loss at the corner.
    const auto measured = 20.0 * std::log10 (settledSineLevel (corner, ladder) / settledSineLevel (110.0, ladder));
    EXPECT_NEAR (measured, -3.0, 0.5) << "the engine at the curve's -3 dB point (" << corner << " Hz)";
}

TEST_F (DisplaysWithProcessor, FilterMarkersStandAtTheSetAndTheLiveCutoff)
{
    play ({ 60 }, 4800);
    const auto live = processor->getFeeds().modulatedCutoff.load();
    ASSERT_NEAR (live, 2000.0f, 20.0f) << "the plain sound runs its filter at 2 kHz";
    // No block is rendered after this, so the engine's published cutoff remains near 2 kHz while
    // the setting is already 200 Hz. That pulls the two markers apart.
    processor->setSetting (Setting::cutoff, 200.0f);

    FilterDisplay display (inputs());
    const auto image = test::paintToImage (display, 300, 120);
    const auto plot = FilterDisplay::plotArea (300, 120);
    const auto y = (int) plot.getY() + 3;   // above every curve

    // Truncated to a whole pixel: 2000 Hz gives column 196 and 200 Hz column 104, far enough apart
    // for the markers not to mix.
    const auto column = [&] (float hz) { return (int) (plot.getX() + FilterDisplay::axisPosition (hz) * plot.getWidth()); };
    // Takes the best of three neighbouring columns, because a thin line at a fractional position
    // is spread over two pixels and may lie beside the computed one.
    const auto strongest = [&] (int x, auto measure)
    {
        return std::max ({ measure (image.getPixelAt (x - 1, y)), measure (image.getPixelAt (x, y)),
                           measure (image.getPixelAt (x + 1, y)) });
    };

    const auto liveX = column (live), setX = column (200.0f);
    // Measured against a pixel five columns to the right in the same row, so the background's own
    // colour does not count.
    EXPECT_GT (strongest (liveX, test::redOverGreen), test::redOverGreen (image.getPixelAt (liveX + 5, y)) + 30)
        << "pink live marker at the engine's cutoff";
    EXPECT_GT (strongest (setX, brightness), brightness (image.getPixelAt (setX + 5, y)) + 15)
        << "grey marker at the set cutoff";
    EXPECT_LT (strongest (setX, test::redOverGreen), 10) << "the set marker is not pink";
}

//==============================================================================
TEST (NoteDisplayText, LinesForPublishedValues)
{
    // The rows sit on the edges of the rules: note -1 shows dashes, while 128 lies past the MIDI
    // range and has no name; a frequency that is not positive shows dashes, others are rounded to
    // one decimal. The voices colour changes between 12 and 13. A chord appears only with harmony
    // on and a name that is not empty, and the chord colour's alpha depends on harmony, not on the
    // name.
    const struct
    {
        int note; float frequency; int voices; bool harmony; const char* chordName;
        const char* noteLine; const char* frequencyLine; const char* voicesLine; const char* chordLine;
        juce::uint32 voicesColour; int chordAlpha;
    } cases[] {
        { -1, 0.0f, 0, false, "C E G", "NOTE: --", "FREQ: --", "VOICES: 0", "--", 0xff78ffb4, 199 },
        { 69, 440.0f, 12, true, "A C E", "NOTE: A4", "FREQ: 440.0 Hz", "VOICES: 12", "A C E", 0xff78ffb4, 242 },
        { 0, 8.1758f, 13, true, "", "NOTE: C-1", "FREQ: 8.2 Hz", "VOICES: 13", "--", 0xffff4646, 242 },
        { 61, 277.18f, 1, false, "C# F G#", "NOTE: C#4", "FREQ: 277.2 Hz", "VOICES: 1", "--", 0xff78ffb4, 199 },
        { 128, -3.0f, 16, true, "--", "NOTE: ", "FREQ: --", "VOICES: 16", "--", 0xffff4646, 242 }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.note);
        const auto lines = NoteDisplay::linesFor (c.note, c.frequency, c.voices, c.harmony, c.chordName);
        EXPECT_EQ (lines.note, c.noteLine);
        EXPECT_EQ (lines.frequency, c.frequencyLine);
        EXPECT_EQ (lines.voices, c.voicesLine);
        EXPECT_EQ (lines.chord, c.chordLine);
        EXPECT_EQ (lines.voicesColour, juce::Colour (c.voicesColour));
        EXPECT_EQ (lines.chordColour, juce::Colour ((juce::uint8) 0xff, (juce::uint8) 0x7d, (juce::uint8) 0xdd,
                                                    (juce::uint8) c.chordAlpha));
    }
}

TEST (NoteDisplayText, RowsAreCutFromTheRemainingHeight)
{
    // Six units are kept free at the top and bottom, and the rows take their wanted heights in
    // turn until nothing is left. At a height of 60 there are 48 to share: 12 + 15 + 15 leaves 6
    // for the fourth row and 0 for the last two.
    const struct { float w, h; float heights[6]; } cases[] {
        { 200.0f, 200.0f, { 12.0f, 15.0f, 15.0f, 15.0f, 13.0f, 16.0f } },
        { 200.0f, 60.0f,  { 12.0f, 15.0f, 15.0f, 6.0f, 0.0f, 0.0f } },
        { 200.0f, 30.0f,  { 12.0f, 6.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
        { 10.0f, 8.0f,    { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f } }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        const auto rows = NoteDisplay::rows (c.w, c.h);
        // Follows the rows down by adding up the expected heights, so a gap or an overlap between
        // two rows fails as well. Rows of no height stay at the point where the space ran out.
        auto y = 6.0f;

        for (size_t i = 0; i < rows.size(); ++i)
        {
            expectRect (rows[i], { 14.0f, y, std::max (0.0f, c.w - 28.0f), c.heights[i] });
            y += c.heights[i];
        }
    }
}

TEST_F (DisplaysWithProcessor, NoteDisplayShowsThePlayedNoteAndTheChord)
{
    NoteDisplay display (inputs());
    EXPECT_EQ (display.currentLines().note, "NOTE: --");
    EXPECT_EQ (display.currentLines().frequency, "FREQ: --");

    play ({ 69 }, 2048);
    auto lines = display.currentLines();
    EXPECT_EQ (lines.note, "NOTE: A4");
    EXPECT_EQ (lines.frequency, "FREQ: 440.0 Hz");
    EXPECT_EQ (lines.voices, "VOICES: 1");
    EXPECT_EQ (lines.chord, "--");

    // The setting comes before the second note so that harmony is already on while the blocks
    // holding that note are rendered.
    processor->setSetting (Setting::harmonyEnabled, 1.0f);
    play ({ 72 }, 2048);
    lines = display.currentLines();
    EXPECT_EQ (lines.chord, processor->getChordName());
    EXPECT_NE (lines.chord, "--");
    EXPECT_EQ (lines.chordColour.getAlpha(), 242);

    // Nothing is rendered after switching off, so whatever chord is published stays. The line has
    // to be hidden by the display's own look at the setting.
    processor->setSetting (Setting::harmonyEnabled, 0.0f);
    lines = display.currentLines();
    EXPECT_EQ (lines.chord, "--") << "harmony off hides whatever chord the engine holds";
    EXPECT_EQ (lines.chordColour.getAlpha(), 199);
}

TEST_F (DisplaysWithProcessor, VoiceCountTurnsRedAboveTwelve)
{
    for (const auto numNotes : { 12, 13 })
    {
        SCOPED_TRACE (numNotes);
        // A new processor for each count, so no voice of the first run adds to the second. The
        // display is built further down, after the exchange, and so reads the new one.
        processor = test::makePlainProcessor();
        juce::MidiBuffer midi;

        // The notes are consecutive semitones from 48, each with a different number, so one voice
        // per note is expected. They share sample 0, which lets a single block start them
        // together.
        for (int i = 0; i < numNotes; ++i)
            midi.addEvents (test::noteOn (48 + i), 0, -1, 0);

        test::processBlock (*processor, 512, midi);
        ASSERT_EQ (processor->getFeeds().activeVoiceCount.load(), numNotes);

        NoteDisplay display (inputs());
        const auto image = test::paintToImage (display, 200, 110);
        // Row 3 holds the voices line. The brightest pixel in it is taken as the core of a letter,
        // since the antialiased edges mix with the darker box.
        const auto voicesRow = NoteDisplay::rows (200.0f, 110.0f)[3].toNearestInt();
        const auto text = brightestIn (image, voicesRow);

        if (numNotes <= 12)
            EXPECT_LT (test::redOverGreen (text), -60) << "green";
        else
            EXPECT_GT (test::redOverGreen (text), 60) << "red";
    }
}

TEST_F (DisplaysWithProcessor, NoteDisplayTextKeepsAMarginFromTheInnerBox)
{
    // A narrow display: the frequency line runs up to its ellipsis at the right.
    processor->setSetting (Setting::harmonyEnabled, 1.0f);
    play ({ 69 }, 2048);
    NoteDisplay display (inputs());
    const int w = 90, h = 110;
    const auto image = test::paintToImage (display, w, h);

    // Strips 4 pixels wide inside the inner box's edges (x 8 and w - 8), from the note row
    // down, hold no text: nothing of the text's colours, only the box's greys.
    const auto top = (int) NoteDisplay::rows ((float) w, (float) h)[1].getY();
    const auto margin = 4;
    // The spread between the strongest and the weakest channel: 0 for a grey of whatever
    // lightness, and 255 - 120 = 135 for the green of the voices line. It tells text from box
    // without knowing the box's shade.
    const auto colourfulness = [] (juce::Colour c)
    {
        return juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) - juce::jmin (c.getRed(), c.getGreen(), c.getBlue());
    };

    // At a width of 90 the strips cover x 8 to 11 and x 78 to 81.
    for (const auto x0 : { 8, w - 8 - margin })
    {
        int most = 0;

        for (int y = top; y < h - 12; ++y)
            for (int x = x0; x < x0 + margin; ++x)
                most = juce::jmax (most, colourfulness (image.getPixelAt (x, y)));

        EXPECT_LT (most, 30) << "strip at x " << x0;
    }

    // The text itself is there.
    EXPECT_GT (colourfulness (brightestIn (image, NoteDisplay::rows ((float) w, (float) h)[2].toNearestInt())), 100);
}

//==============================================================================
TEST (AdsrDisplayGeometry, SegmentsShareTheWidthWithAFixedSustain)
{
    const juce::Rectangle<float> plot (12.0f, 24.0f, 400.0f, 100.0f);   // yB 124, yT 32

    // The sustain segment counts as 0.2 beside the three times, and together they fill the width.
    // For 1.0, 0.5 and 0.3 the sum is 2.0, so one unit is 200 wide and the corners fall at 212,
    // 312, 352 and 412. With the times at 0 the sustain takes the full width. Its level runs from
    // y 32 at 1 down to 120 at 0, 4 above the base line, so even a silent sustain stays visible.
    const struct { float a, d, s, r; float xA, xD, xS, xR, yS; } cases[] {
        { 0.0f, 0.0f, 0.5f, 0.0f, 12.0f, 12.0f, 412.0f, 412.0f, 76.0f },
        { 0.2f, 0.2f, 1.0f, 0.2f, 112.0f, 212.0f, 312.0f, 412.0f, 32.0f },
        { 0.2f, 0.2f, 0.0f, 0.2f, 112.0f, 212.0f, 312.0f, 412.0f, 120.0f },
        { 1.0f, 0.5f, 0.5f, 0.3f, 212.0f, 312.0f, 352.0f, 412.0f, 76.0f }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.a) + " " + juce::String (c.d) + " " + juce::String (c.s) + " " + juce::String (c.r));
        const auto s = AdsrDisplay::shapeFor (plot, c.a, c.d, c.s, c.r);
        EXPECT_FLOAT_EQ (s.x0, 12.0f);
        EXPECT_NEAR (s.xA, c.xA, 1e-3f);
        EXPECT_NEAR (s.xD, c.xD, 1e-3f);
        EXPECT_NEAR (s.xS, c.xS, 1e-3f);
        EXPECT_NEAR (s.xR, c.xR, 1e-3f);
        EXPECT_FLOAT_EQ (s.yB, 124.0f);
        EXPECT_FLOAT_EQ (s.yT, 32.0f);
        EXPECT_NEAR (s.yS, c.yS, 1e-3f);
    }
}

TEST (AdsrDisplayGeometry, DotFollowsTheStageAndItsProgress)
{
    // Corners: start (12, 124), peak (112, 32), decay end (212, 76), sustain end (312, 76),
    // release end (412, 124); sustain middle (262, 76).
    const auto shape = AdsrDisplay::shapeFor ({ 12.0f, 24.0f, 400.0f, 100.0f }, 0.2f, 0.2f, 0.5f, 0.2f);

    // Stages 1 to 4 are attack, decay, sustain and release; 0 draws no dot, and other numbers put
    // it at the start. Progress is held within 0..1. A release begins where the note was let go:
    // halfway up the attack that is (62, 78), and half of the way from there to (412, 124) is
    // (237, 101). Release stage 0 means that no such place is known, and the end of the sustain
    // line is used.
    const struct { int stage; float progress; int releaseStage; float releaseProgress; bool drawn; float x, y; } cases[] {
        { 0, 0.5f, 0, 0.0f, false, 0.0f, 0.0f },
        { 1, 0.5f, 0, 0.0f, true, 62.0f, 78.0f },
        { 1, 1.7f, 0, 0.0f, true, 112.0f, 32.0f },
        { 1, -1.0f, 0, 0.0f, true, 12.0f, 124.0f },
        { 2, 0.25f, 0, 0.0f, true, 137.0f, 43.0f },
        { 3, 0.0f, 0, 0.0f, true, 262.0f, 76.0f },
        { 3, 0.9f, 0, 0.0f, true, 262.0f, 76.0f },
        { 4, 0.0f, 0, 0.0f, true, 312.0f, 76.0f },
        { 4, 0.5f, 0, 0.0f, true, 362.0f, 100.0f },
        { 4, 0.0f, 1, 0.5f, true, 62.0f, 78.0f },
        { 4, 0.5f, 1, 0.5f, true, 237.0f, 101.0f },
        { 4, 0.0f, 2, 3.0f, true, 212.0f, 76.0f },
        { 4, 0.0f, 3, 0.1f, true, 262.0f, 76.0f },
        { 4, 1.0f, 3, 0.1f, true, 412.0f, 124.0f },
        { 5, 0.5f, 0, 0.0f, true, 12.0f, 124.0f },
        { -2, 0.5f, 0, 0.0f, true, 12.0f, 124.0f }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("stage " + juce::String (c.stage) + " at " + juce::String (c.progress) + ", release from "
                      + juce::String (c.releaseStage) + " at " + juce::String (c.releaseProgress));
        const auto dot = AdsrDisplay::dotPosition (shape, c.stage, c.progress, c.releaseStage, c.releaseProgress);
        // Has to stop the test on a mismatch, because the lines below read the position out of the
        // optional.
        ASSERT_EQ (dot.has_value(), c.drawn);

        if (c.drawn)
        {
            EXPECT_NEAR (dot->x, c.x, 1e-3f);
            EXPECT_NEAR (dot->y, c.y, 1e-3f);
        }
    }
}

TEST_F (DisplaysWithProcessor, EnvelopeDotFollowsTheLastNote)
{
    AdsrDisplay display (inputs());
    const auto layout = titledPlotLayout (300.0f, 150.0f);
    const auto shape = AdsrDisplay::shapeFor (layout.plot, processor->getSetting (Setting::attack),
                                              processor->getSetting (Setting::decay),
                                              processor->getSetting (Setting::sustain),
                                              processor->getSetting (Setting::release));
    // The dot rests here during the sustain, and the curve itself passes through the same pixel.
    // One pixel therefore tells the two states apart: pink from the line, green once the dot
    // covers it.
    const juce::Point<int> sustainMiddle (juce::roundToInt ((shape.xD + shape.xS) / 2.0f), juce::roundToInt (shape.yS));

    // Idle: only the pink line passes the sustain middle.
    auto image = test::paintToImage (display, 300, 150);
    EXPECT_GT (test::redOverGreen (image.getPixelAt (sustainMiddle.x, sustainMiddle.y)), 40);

    play ({ 60 }, 24000);
    ASSERT_EQ (processor->getFeeds().envelopeStage.load(), 3) << "the plain sound sustains after half a second";
    image = test::paintToImage (display, 300, 150);
    EXPECT_LT (test::redOverGreen (image.getPixelAt (sustainMiddle.x, sustainMiddle.y)), -40) << "green dot";

    // The release start the engine publishes lasts only until the next segment, so a
    // later frame draws the release from the end of the sustain line.
    test::processBlock (*processor, 256, test::noteOff (60));
    test::render (*processor, 2400);
    const auto& feeds = processor->getFeeds();
    ASSERT_EQ (feeds.envelopeStage.load(), 4);
    ASSERT_EQ (feeds.releaseStage.load(), 0);

    const auto dot = AdsrDisplay::dotPosition (shape, feeds.envelopeStage.load(), feeds.envelopeProgress.load(),
                                               feeds.releaseStage.load(), feeds.releaseProgress.load());
    ASSERT_TRUE (dot.has_value());
    // How far the dot is along the release, taken from its x alone. The expected y is then worked
    // out from this share, so the check holds for whatever progress the engine has reached, as
    // long as the dot is between the two ends.
    const auto along = (dot->x - shape.xS) / (shape.xR - shape.xS);
    EXPECT_GT (along, 0.0f);
    EXPECT_LT (along, 1.0f);
    EXPECT_NEAR (dot->y, shape.yS + along * (shape.yB - shape.yS), 1e-3f) << "on the release line";
}

//==============================================================================
TEST (LfoDisplayGeometry, ShapeValues)
{
    // Shape 0 is a sine, 1 a square that is already high at 0, 2 a triangle starting at its lowest
    // point, 3 a rising and 4 a falling saw: 2 * 0.75 - 1 = 0.5 and its negative. Other numbers,
    // negative ones included, have no formula over time and give back the current value.
    const struct { int shape; double t; float current, value; } cases[] {
        { 0, 0.0, 0.0f, 0.0f },   { 0, 0.25, 0.0f, 1.0f },   { 0, 0.75, 0.0f, -1.0f },
        { 1, 0.25, 0.0f, 1.0f },  { 1, 0.0, 0.0f, 1.0f },    { 1, 0.75, 0.0f, -1.0f },
        { 2, 0.0, 0.0f, -1.0f },  { 2, 0.5, 0.0f, 1.0f },    { 2, 0.25, 0.0f, 0.0f },
        { 3, 0.0, 0.0f, -1.0f },  { 3, 0.75, 0.0f, 0.5f },
        { 4, 0.0, 0.0f, 1.0f },   { 4, 0.75, 0.0f, -0.5f },
        { 5, 0.3, 0.6f, 0.6f },   { 9, 0.3, -0.2f, -0.2f },  { -1, 0.3, 0.4f, 0.4f }
    };

    for (const auto& c : cases)
        EXPECT_NEAR (LfoDisplay::shapeValue (c.shape, c.t, c.current), c.value, 1e-6f) << c.shape << " at " << c.t;
}

TEST (LfoDisplayGeometry, CurveIsOnePeriodCentredOnThePhase)
{
    const juce::Rectangle<float> plot (12.0f, 24.0f, 276.0f, 100.0f);   // middle at 74
    const auto pointsOf = [&] (int shape, float depth, double phase, float value)
    {
        std::vector<juce::Point<float>> points;

        for (const auto& e : elementsOf (LfoDisplay::curvePath (plot, shape, depth, phase, value)))
            points.push_back (e.p1);

        return points;
    };

    const auto sine = pointsOf (0, 1.0f, 0.0, 0.0f);
    // With 128 points the centre of the plot lies between points 63 and 64, so the checks around
    // the centre use both. Point 32 is about a quarter of a period in, point 95 about three
    // quarters.
    ASSERT_EQ (sine.size(), 128u);
    EXPECT_FLOAT_EQ (sine.front().x, 12.0f);
    EXPECT_FLOAT_EQ (sine.back().x, 288.0f);
    EXPECT_NEAR (sine.front().y, 74.0f, 1e-3f) << "starts half a period back";
    EXPECT_NEAR (sine[32].y, 124.0f, 0.01f) << "the trough of the previous period";
    EXPECT_GT (sine[63].y, 74.0f);
    EXPECT_LT (sine[64].y, 74.0f) << "rising through the middle at the centre";
    EXPECT_NEAR (sine[95].y, 24.0f, 0.01f) << "the crest of the next period";

    // The whole turn in 1.25 must drop out, leaving the phase 0.25, where a sine has its crest.
    // The two middle points lie just beside it, hence their mean and the wider tolerance.
    const auto shifted = pointsOf (0, 1.0f, 1.25, 0.0f);
    EXPECT_NEAR ((shifted[63].y + shifted[64].y) / 2.0f, 24.0f, 0.02f) << "phase 0.25 puts the crest at the centre";

    // Depth 0 flattens a shape to the middle, y 74. Shape 5 draws its held value as a level line:
    // 0.6 * 0.5 of the half height of 50 puts it 15 above the middle, at 59.
    const struct { int shape; float depth, value, y; } flat[] {
        { 0, 0.0f, 0.3f, 74.0f }, { 3, 0.0f, -1.0f, 74.0f }, { 5, 0.5f, 0.6f, 59.0f }, { 5, 1.0f, -1.0f, 124.0f }
    };

    for (const auto& c : flat)
        for (const auto& p : pointsOf (c.shape, c.depth, 0.3, c.value))
            ASSERT_NEAR (p.y, c.y, 1e-3f) << "shape " << c.shape << " depth " << c.depth;
}

TEST (LfoDisplayGeometry, DotHeightSpansThePlot)
{
    const juce::Rectangle<float> plot (12.0f, 24.0f, 276.0f, 100.0f);
    // The dot lies value * depth * 50 above the middle at 74: 0.5 at depth 0.5 is 12.5 up, at
    // 61.5. Full swing reaches the plot's edges exactly.
    const struct { float value, depth, y; } cases[] {
        { 0.7f, 0.0f, 74.0f }, { 1.0f, 1.0f, 24.0f }, { -1.0f, 1.0f, 124.0f }, { 0.5f, 0.5f, 61.5f }
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (LfoDisplay::levelY (plot, c.value, c.depth), c.y);
}

TEST_F (DisplaysWithProcessor, LfoDotsShowTheOutputs)
{
    // A square wave is at 1 or -1 whenever it is read, so the dot's place is known without timing
    // the LFO. Depth 0 on the second LFO pins that dot to the middle.
    test::applySettings (*processor, { { Setting::lfoWaveform, 1.0f }, { Setting::lfoDepth, 1.0f },
                                       { Setting::lfoRate, 0.5f }, { Setting::lfo2Depth, 0.0f } });
    play ({ 60 }, 4800);

    const auto value = processor->getFeeds().lfo1Value.load();
    ASSERT_EQ (std::abs (value), 1.0f) << "a square LFO";

    LfoDisplay display (inputs());
    const auto image = test::paintToImage (display, 300, 150);
    const auto plot = titledPlotLayout (300.0f, 150.0f).plot;
    const auto cx = juce::roundToInt (plot.getCentreX()) + 1;   // beside the white highlight

    const auto lfo1 = image.getPixelAt (cx, juce::jlimit (0, 149, (int) LfoDisplay::levelY (plot, value, 1.0f)));
    EXPECT_GT (lfo1.getRed(), 0xe0);
    EXPECT_GT (lfo1.getGreen(), 0xb0) << "the pale pink core, not the curve";
    EXPECT_GT (lfo1.getBlue(), 0xe0);

    const auto lfo2 = image.getPixelAt (cx, (int) plot.getCentreY());
    EXPECT_LT (test::redOverGreen (lfo2), -20) << "LFO 2 with depth 0 sits in the middle";
}

//==============================================================================
TEST (OutputMeterBallistics, BarsFallHoldsDecayAndClipHolds)
{
    struct Step { float peak; float level, hold; bool clip; };
    // A lower peak lets the bar fall to 0.82 and the hold mark to 0.965 of its last value per
    // step, so after three silent steps they stand at 0.82^3 = 0.551368 and 0.965^3 = 0.898632.
    // Peaks are first brought into 0..1, with not-a-number counting as 0, so one bad value cannot
    // stick in the falling levels. Clip starts at 0.98, which is why 0.979 stays clear.
    const struct { const char* name; std::vector<Step> steps; } cases[] {
        { "constant half scale", { { 0.5f, 0.5f, 0.5f, false }, { 0.5f, 0.5f, 0.5f, false } } },
        { "drop from full scale", { { 1.0f, 1.0f, 1.0f, true }, { 0.0f, 0.82f, 0.965f, true },
                                    { 0.0f, 0.6724f, 0.931225f, true }, { 0.0f, 0.551368f, 0.898632f, true } } },
        { "just below the clip threshold", { { 0.979f, 0.979f, 0.979f, false } } },
        { "beyond full scale", { { 3.0f, 1.0f, 1.0f, true } } },
        { "negative", { { -0.5f, 0.0f, 0.0f, false } } },
        { "not a number", { { std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, false } } }
    };

    const auto processor = test::makeProcessor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh meter per case, as levels, hold marks and the clip light carry over from step to
        // step.
        OutputMeterDisplay meter (processor->getFeeds());

        for (const auto& step : c.steps)
        {
            meter.updateLevels (step.peak, step.peak);

            for (int channel = 0; channel < 2; ++channel)
            {
                EXPECT_NEAR (meter.getDisplayedLevel (channel), step.level, 1e-5f);
                EXPECT_NEAR (meter.getHoldLevel (channel), step.hold, 1e-5f);
            }

            EXPECT_EQ (meter.isShowingClip(), step.clip);
        }
    }
}

TEST (OutputMeterBallistics, ClipShowsForThirtyTicksAfterTheLastLoudPeak)
{
    const auto processor = test::makeProcessor();
    // Either channel alone must light the clip, at the threshold of 0.98 itself or above it.
    const std::pair<float, float> loudPeaks[] { { 0.98f, 0.0f }, { 0.0f, 0.99f } };

    for (const auto& [left, right] : loudPeaks)
    {
        OutputMeterDisplay meter (processor->getFeeds());
        meter.updateLevels (left, right);

        // The light lasts through 29 quiet updates after the loud one and goes out with the
        // thirtieth.
        for (int tick = 1; tick < 30; ++tick)
        {
            meter.updateLevels (0.2f, 0.2f);
            ASSERT_TRUE (meter.isShowingClip()) << "tick " << tick;
        }

        meter.updateLevels (0.2f, 0.2f);
        EXPECT_FALSE (meter.isShowingClip());
    }
}

// The window ticks at 60 Hz; the decay factors are made for about 30 steps a second.
TEST (OutputMeterBallistics, StepsAtEverySecondTickOfTheWindow)
{
    // Feeds of the test's own, with no engine writing to them, so the peak changes only where the
    // test publishes one.
    const auto ownFeeds = std::make_unique<DisplayFeeds>();
    auto& feeds = *ownFeeds;
    OutputMeterDisplay meter (feeds);
    publish (feeds.outputPeakLeft, 1.0f);
    meter.tick();
    EXPECT_EQ (meter.getDisplayedLevel (0), 1.0f);

    publish (feeds.outputPeakLeft, 0.0f);
    // The first tick has already stepped, so of the next four the first and third are skipped. The
    // bar falls on the second and fourth, to 0.82 and then to 0.82 * 0.82.
    const float expected[] = { 1.0f, 0.82f, 0.82f, 0.82f * 0.82f };

    for (auto level : expected)
    {
        meter.tick();
        EXPECT_FLOAT_EQ (meter.getDisplayedLevel (0), level);
    }
}

TEST (OutputMeterLayout, BarsSplitTheWidth)
{
    // With 11 free at each side and a gap of 4, a width of 60 leaves 34, or 17 per bar. An odd
    // pixel goes to the right bar, as at 61 and 27. The height is the component's less 36. At a
    // width of 20 not even the gap fits, and both bars start at 11 with no width.
    const struct { int w, h; juce::Rectangle<int> left, right; } cases[] {
        { 60, 200, { 11, 18, 17, 164 }, { 32, 18, 17, 164 } },
        { 61, 200, { 11, 18, 17, 164 }, { 32, 18, 18, 164 } },
        { 27, 50,  { 11, 18, 0, 14 },   { 15, 18, 1, 14 } },
        { 26, 100, { 11, 18, 0, 64 },   { 15, 18, 0, 64 } },
        { 20, 30,  { 11, 18, 0, 0 },    { 11, 18, 0, 0 } }
    };

    for (const auto& c : cases)
    {
        const auto bars = OutputMeterDisplay::barBounds (c.w, c.h);
        EXPECT_EQ (bars[0], c.left) << c.w << " x " << c.h;
        EXPECT_EQ (bars[1], c.right) << c.w << " x " << c.h;
    }
}

TEST_F (DisplaysWithProcessor, MeterBarsAndHoldMarksFollowThePeaks)
{
    // Five notes together give a peak well above 0, so that meter levels stuck at 0 would be
    // noticed.
    play ({ 48, 55, 60, 64, 67 }, 4800);
    const auto& feeds = processor->getFeeds();
    ASSERT_GT (feeds.outputPeakLeft.load(), 0.05f);

    OutputMeterDisplay meter (processor->getFeeds());
    meter.updateLevels();
    EXPECT_FLOAT_EQ (meter.getDisplayedLevel (0), feeds.outputPeakLeft.load());
    EXPECT_FLOAT_EQ (meter.getDisplayedLevel (1), feeds.outputPeakRight.load());

    // At 60 x 200 the left bar is (11, 18, 17, 164).
    const struct { float peak; int y; juce::uint32 expected; const char* what; } cases[] {
        { 1.0f, 18, 0xffff4646, "a red hold mark at full scale" },
        { 0.5f, 100, 0, "a white hold mark at half height" },
        { 0.01f, 180, 0, "no hold mark at 0.01" }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        OutputMeterDisplay fresh (processor->getFeeds());
        fresh.updateLevels (c.peak, c.peak);
        // Column 20 lies inside the left bar, which covers x 11 to 27.
        const auto pixel = test::paintToImage (fresh, 60, 200).getPixelAt (20, c.y);

        if (c.expected != 0)
            EXPECT_EQ (pixel, juce::Colour (c.expected));
        else if (c.peak > 0.01f)
            EXPECT_GT (juce::jmin (pixel.getRed(), pixel.getGreen(), pixel.getBlue()), 0xc0);
        else
            EXPECT_LT (pixel.getRed(), 0x80) << "the green foot of the bar shows";
    }
}

TEST_F (DisplaysWithProcessor, MeterLabelTurnsRedOnClip)
{
    for (const auto peak : { 0.5f, 0.98f })
    {
        OutputMeterDisplay meter (processor->getFeeds());
        meter.updateLevels (peak, peak);
        // The searched strip ends above y 18, where the bars begin, so the brightest pixel belongs
        // to the label and not to a bar or a hold mark.
        const auto label = brightestIn (test::paintToImage (meter, 60, 200), { 0, 0, 60, 16 });

        if (peak < 0.98f)
            EXPECT_LT (std::abs (test::redOverGreen (label)), 20) << "white OUT";
        else
            EXPECT_GT (test::redOverGreen (label), 100) << "red CLIP";
    }
}

//==============================================================================
// The LFO panels' Rate knobs: captioned "Rate", bound to their host parameters both ways,
// and the LFO display's phase runs at the rate they set.
TEST (LfoRateKnobs, SetTheRatesTheLfoDisplayRunsAt)
{
    test::OpenEditor e;
    auto& p = e.processor();
    p.prepareToPlay (48000.0, 512);

    // The phase is read through a pointer to the processor's method, which lets one loop body
    // serve both LFOs.
    const struct { const char* id; Setting setting; float (TavlinAudioProcessor::*phase)() const noexcept; } knobs[] {
        { "lfoRate", Setting::lfoRate, &TavlinAudioProcessor::lfo1Phase },
        { "lfo2Rate", Setting::lfo2Rate, &TavlinAudioProcessor::lfo2Phase },
    };

    for (const auto& k : knobs)
    {
        SCOPED_TRACE (k.id);
        auto& knob = e.knob (juce::String ("knob.") + k.id);
        EXPECT_EQ (e.label (juce::String ("caption.") + k.id).getText(), "Rate");
        EXPECT_EQ (knob.getMaximum(), 20.0);

        // Notifies the listeners before returning, so the new value has been passed on by the time
        // the next block is rendered. That block also lets the LFO take up the rate before its
        // phase is first read.
        knob.setValue (1.5, juce::sendNotificationSync);
        test::render (p, 512);
        EXPECT_FLOAT_EQ (p.getSetting (k.setting), 1.5f);

        const auto before = (p.*k.phase)();
        test::render (p, 16000);
        // 16000 samples at 48 kHz and 1.5 Hz are half a turn. Adding 1 before taking the remainder
        // copes with a phase that wrapped: from 0.8 to 0.3 is -0.5, and so 0.5.
        const auto advance = std::fmod ((p.*k.phase)() - before + 1.0f, 1.0f);
        EXPECT_NEAR (advance, 0.5f, 0.01f) << "a third of a second at 1.5 Hz";

        // The way back from the host's parameter to the knob goes through the message queue, so
        // messages must be delivered until the knob has moved; reading it straight away could
        // still give 1.5.
        test::setHostParameter (p, k.id, 7.0f);
        EXPECT_TRUE (test::OpenEditor::deliverMessagesUntil ([&] { return knob.getValue() == 7.0; })) << "host automation";
    }
}
