/*
 * Pins the geometry returned by computeEditorLayout, which turns a window width, a height and a
 * flag for a category text into a named list of child rectangles, a section grid, a scale and font
 * heights. Fixed tables check the design size of 1328 x 792 child by child and in order, and
 * shorter case tables cover the extremes. The EditorLayoutAlongTheRatio fixture then sweeps
 * whole-pixel widths and checks relations between rectangles instead of fixed figures. Helpers
 * look children up by id, so the id prefixes such as "knob." and "caption." are part of what the
 * tests rely on.
 */
#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace juce
{
// Lets failure messages show rectangles as "x y w h".
inline std::ostream& operator<< (std::ostream& os, const Rectangle<int>& r)
{
    // The operator lives in namespace juce because GoogleTest finds stream operators by
    // argument-dependent lookup. Declared in another namespace, it would not be found for a
    // Rectangle and failures would fall back to a raw byte dump.
    return os << r.toString();
}
} // namespace juce

using namespace tavlin;

namespace
{
using Rect = juce::Rectangle<int>;

// One expected child in whole pixels, measured from the window's top left corner. The tables of
// these are joined in sequence and compared index by index, so moving an entry changes the
// expectation as much as changing a number does.
struct Placement
{
    // Points at a string literal, so copies of a Placement can share it freely. The part before
    // the first dot is the kind of child, and the later tests select and pair children by it.
    const char* id;
    int x, y, w, h;
};

// Every child at the design size 1328 x 792, in placement order. The preset strip's
// browser button and name label depend on the category and are listed separately.
const Placement designPlacements[] = {
    { "list.osc1WaveBox", 5, 117, 60, 18 },
    { "caption.osc1Coarse", 81, 81, 56, 12 },
    { "knob.osc1Coarse", 81, 103, 56, 68 },
    { "caption.osc1Fine", 155, 81, 56, 12 },
    { "knob.osc1Fine", 155, 103, 56, 68 },
    { "list.osc2WaveBox", 227, 117, 60, 18 },
    { "caption.osc2Coarse", 303, 81, 56, 12 },
    { "knob.osc2Coarse", 303, 103, 56, 68 },
    { "caption.osc2Fine", 377, 81, 56, 12 },
    { "knob.osc2Fine", 377, 103, 56, 68 },
    { "caption.oscMix", 451, 81, 56, 12 },
    { "knob.oscMix", 451, 103, 56, 68 },
    { "list.unisonVoicesBox", 523, 97, 60, 18 },
    { "button.randButton", 525, 145, 56, 18 },
    { "caption.unisonSpread", 599, 81, 56, 12 },
    { "knob.unisonSpread", 599, 93, 56, 54 },
    { "caption.unisonPhaseWidth", 599, 135, 56, 12 },
    { "knob.unisonPhaseWidth", 599, 147, 56, 54 },
    { "list.harmonyKeyBox", 670, 106, 66, 18 },
    { "list.harmonyScaleBox", 740, 106, 66, 18 },
    { "list.harmonyNotesBox", 670, 128, 66, 18 },
    { "button.harmonyButton", 740, 128, 66, 18 },
    { "list.inspireCategoryBox", 819, 103, 60, 18 },
    { "button.inspireButton", 818, 127, 62, 22 },
    { "caption.gain", 888, 56, 70, 16 },
    { "knob.gain", 892, 72, 62, 77 },
    { "button.clipButton", 895, 163, 56, 18 },
    { "display.OutputMeterDisplay", 972, 66, 50, 120 },

    { "list.lfo1WaveBox", 5, 261, 75, 18 },
    { "caption.lfoRate", 81, 225, 56, 12 },
    { "knob.lfoRate", 81, 247, 56, 68 },
    { "caption.lfoDepth", 155, 225, 56, 12 },
    { "knob.lfoDepth", 155, 247, 56, 68 },
    { "button.lfo1Target.Pitch", 229, 236, 56, 18 },
    { "button.lfo1Target.PWM", 229, 272, 56, 18 },
    { "button.lfo1Target.Cutoff", 303, 236, 56, 18 },
    { "button.lfo1Target.Reso", 303, 272, 56, 18 },
    { "list.lfo2WaveBox", 375, 261, 75, 18 },
    { "caption.lfo2Rate", 451, 225, 56, 12 },
    { "knob.lfo2Rate", 451, 247, 56, 68 },
    { "caption.lfo2Depth", 525, 225, 56, 12 },
    { "knob.lfo2Depth", 525, 247, 56, 68 },
    { "button.lfo2Target.Pitch", 599, 236, 56, 18 },
    { "button.lfo2Target.PWM", 599, 272, 56, 18 },
    { "button.lfo2Target.Cutoff", 673, 236, 56, 18 },
    { "button.lfo2Target.Reso", 673, 272, 56, 18 },
    { "button.driftButton", 752, 234, 46, 18 },
    { "knob.drift", 746, 262, 58, 70 },
    { "button.pwmButton", 821, 254, 56, 18 },
    { "caption.pulseWidth", 895, 225, 56, 12 },
    { "knob.pulseWidth", 895, 247, 56, 68 },
    { "button.monoButton", 969, 237, 56, 18 },
    { "button.retrigButton", 969, 295, 56, 18 },

    { "caption.attack", 7, 369, 56, 12 },
    { "knob.attack", 7, 391, 56, 68 },
    { "caption.decay", 81, 369, 56, 12 },
    { "knob.decay", 81, 391, 56, 68 },
    { "caption.sustain", 155, 369, 56, 12 },
    { "knob.sustain", 155, 391, 56, 68 },
    { "caption.release", 229, 369, 56, 12 },
    { "knob.release", 229, 391, 56, 68 },
    { "caption.whiteNoiseMix", 303, 369, 56, 12 },
    { "knob.whiteNoiseMix", 303, 391, 56, 68 },
    { "caption.pinkNoiseMix", 377, 369, 56, 12 },
    { "knob.pinkNoiseMix", 377, 391, 56, 68 },
    { "caption.noiseColor", 451, 369, 56, 12 },
    { "knob.noiseColor", 451, 391, 56, 68 },
    { "caption.noiseFilterCutoff", 525, 369, 56, 12 },
    { "knob.noiseFilterCutoff", 525, 391, 56, 68 },
    { "caption.velocityToAmp", 599, 369, 56, 12 },
    { "knob.velocityToAmp", 599, 391, 56, 68 },
    { "caption.velocityToFilter", 673, 369, 56, 12 },
    { "knob.velocityToFilter", 673, 391, 56, 68 },
    { "button.panicButton", 745, 384, 60, 60 },
    { "caption.glideTime", 821, 369, 56, 12 },
    { "knob.glideTime", 821, 391, 56, 68 },
    { "display.NoteDisplay", 892, 350, 136, 124 },

    { "caption.chorusRate", 7, 513, 56, 12 },
    { "knob.chorusRate", 7, 535, 56, 68 },
    { "caption.chorusDepth", 81, 513, 56, 12 },
    { "knob.chorusDepth", 81, 535, 56, 68 },
    { "caption.chorusMix", 155, 513, 56, 12 },
    { "knob.chorusMix", 155, 535, 56, 68 },
    { "button.chorusButton", 166, 491, 48, 16 },
    { "caption.delayTime", 229, 513, 56, 12 },
    { "knob.delayTime", 229, 535, 56, 68 },
    { "caption.delayFeedback", 303, 513, 56, 12 },
    { "knob.delayFeedback", 303, 535, 56, 68 },
    { "caption.delayMix", 377, 513, 56, 12 },
    { "knob.delayMix", 377, 535, 56, 68 },
    { "button.delayButton", 388, 491, 48, 16 },
    { "caption.reverbSize", 451, 513, 56, 12 },
    { "knob.reverbSize", 451, 535, 56, 68 },
    { "caption.reverbDamp", 525, 513, 56, 12 },
    { "knob.reverbDamp", 525, 535, 56, 68 },
    { "caption.reverbMix", 599, 513, 56, 12 },
    { "knob.reverbMix", 599, 535, 56, 68 },
    { "button.reverbButton", 610, 491, 48, 16 },
    { "button.bypassButton", 673, 542, 56, 18 },
    { "button.filterModel.SVF", 747, 524, 56, 18 },
    { "button.filterModel.Ladder", 747, 560, 56, 18 },
    { "button.filterSlope.12dB", 821, 524, 56, 18 },
    { "button.filterSlope.24dB", 821, 560, 56, 18 },
    { "button.filterMode.LP", 895, 495, 56, 18 },
    { "button.filterMode.BP", 895, 541, 56, 18 },
    { "button.filterMode.HP", 895, 588, 56, 18 },
    { "caption.resonance", 969, 513, 56, 12 },
    { "knob.resonance", 969, 535, 56, 68 },
    { "caption.filterEnvAmount", 1043, 513, 56, 12 },
    { "knob.filterEnvAmount", 1043, 535, 56, 68 },
    { "caption.cutoff", 1117, 513, 56, 12 },
    { "knob.cutoff", 1117, 535, 56, 68 },
    { "caption.filterKeyTrack", 1191, 513, 56, 12 },
    { "knob.filterKeyTrack", 1191, 535, 56, 68 },
    { "caption.filterDrive", 1265, 513, 56, 12 },
    { "knob.filterDrive", 1265, 535, 56, 68 },

    { "display.OutputScopeDisplay", 1040, 62, 284, 404 },
    { "button.spectrumButton", 1264, 70, 50, 17 },
    { "display.AdsrDisplay", 4, 638, 432, 144 },
    { "display.LfoDisplay", 448, 638, 432, 144 },
    { "display.FilterDisplay", 892, 638, 432, 144 },
    { "button.aboutButton", 1264, 19, 56, 18 },
};

// The category label ends at 518 + 53 = 571 and the browser button starts after it at 584. The
// name label lies 4 pixels inside the button on both sides: 584 + 4 = 588, and 226 - 8 = 218.
const Placement stripWithCategory[] = {
    { "button.prevPresetButton", 430, 11, 38, 23 },
    { "button.favouriteButton", 474, 11, 38, 23 },
    { "label.presetCategoryLabel", 518, 14, 53, 16 },
    { "button.nextPresetButton", 856, 11, 38, 23 },
    { "button.optionsButton", 818, 11, 32, 23 },
    { "button.presetBrowserButton", 584, 11, 226, 23 },
    { "label.presetNameLabel", 588, 15, 218, 15 },
    { "label.browserHintLabel", 410, 39, 504, 17 },
};

// Without the category label the browser button starts 58 pixels further left, at 526 instead of
// 584, and is 58 wider, so its right edge stays at 810. The name label follows with the same
// 4-pixel inset, and the other buttons and the hint keep their places.
const Placement stripWithoutCategory[] = {
    { "button.prevPresetButton", 430, 11, 38, 23 },
    { "button.favouriteButton", 474, 11, 38, 23 },
    { "button.nextPresetButton", 856, 11, 38, 23 },
    { "button.optionsButton", 818, 11, 32, 23 },
    { "button.presetBrowserButton", 526, 11, 284, 23 },
    { "label.presetNameLabel", 530, 15, 276, 15 },
    { "label.browserHintLabel", 410, 39, 504, 17 },
};

// The overlays cover the whole window and come last in the expected order. Tests that look for
// collisions have to skip them, since they intersect whatever lies in the window.
const Placement overlays[] = {
    { "overlay.AboutOverlay", 0, 0, 1328, 792 },
    { "overlay.PresetBrowserOverlay", 0, 0, 1328, 792 },
    { "overlay.PresetSaveOverlay", 0, 0, 1328, 792 },
    { "overlay.PresetOptionsOverlay", 0, 0, 1328, 792 },
    { "overlay.MessageOverlay", 0, 0, 1328, 792 },
};

// Takes the array by reference so that N is deduced from its type. Entries can then be added to a
// table without a separate count to keep in step.
template <size_t N>
void append (std::vector<Placement>& list, const Placement (&items)[N])
{
    list.insert (list.end(), items, items + N);
}

// Compares ids and bounds position by position, so a child that is right in itself but stands at
// another index still fails.
void expectChildren (const EditorLayout& layout, const std::vector<Placement>& expected)
{
    // Must come before the loop, which indexes layout.children by the expected size. A failed
    // ASSERT leaves only this function; the calling test carries on. The checks in the loop are
    // EXPECTs so that one wrong child does not hide the others.
    ASSERT_EQ (layout.children.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& e = expected[i];
        EXPECT_EQ (layout.children[i].first, juce::String (e.id)) << "at position " << i;
        EXPECT_EQ (layout.children[i].second, Rect (e.x, e.y, e.w, e.h)) << e.id;
    }
}

// Returns a copy, so the result stays valid when the layout was a temporary, as in the test of the
// largest and smallest sizes.
Rect boundsOf (const EditorLayout& layout, const juce::String& id)
{
    const auto* bounds = layout.find (id);
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a Rect. An unknown id is therefore recorded as a failure, and the
    // empty rectangle lets the caller go on without reading through a null pointer.
    EXPECT_NE (bounds, nullptr) << id;
    return bounds != nullptr ? *bounds : Rect();
}

// Rounds to the nearest pixel, because the ratio gives a whole height only at some widths: 664
// gives exactly 396, while 665 gives 396.596 and so 397.
int heightAlongRatio (int width)
{
    return (int) std::lround (width * 792.0 / 1328.0);
}
} // namespace

//==============================================================================
TEST (EditorLayout, EveryChildAtTheDesignSizeWithACategory)
{
    // The order of the three parts matters: the fixed children, then the preset strip, then the
    // overlays. Appending them differently would shift the positions that expectChildren compares.
    std::vector<Placement> expected (std::begin (designPlacements), std::end (designPlacements));
    append (expected, stripWithCategory);
    append (expected, overlays);

    const auto layout = computeEditorLayout (1328, 792, true);
    EXPECT_TRUE (layout.categoryShown);
    EXPECT_FLOAT_EQ (layout.scale, 1.0f);
    expectChildren (layout, expected);
}

TEST (EditorLayout, EveryChildAtTheDesignSizeWithoutACategory)
{
    std::vector<Placement> expected (std::begin (designPlacements), std::end (designPlacements));
    append (expected, stripWithoutCategory);
    append (expected, overlays);

    const auto layout = computeEditorLayout (1328, 792, false);
    EXPECT_FALSE (layout.categoryShown);
    // The label must be missing from the list, not merely empty or hidden. The size check in
    // expectChildren depends on this too, as the strip table used here is one entry shorter.
    EXPECT_EQ (layout.find ("label.presetCategoryLabel"), nullptr);
    expectChildren (layout, expected);
}

TEST (EditorLayout, GridRecordAtTheDesignSize)
{
    // Copies the grid out of the temporary layout, which is gone after this statement.
    const auto grid = computeEditorLayout (1328, 792, true).grid;

    // At the design size a section of n columns is n * 70 + (n - 1) * 4 wide: osc1 with three is
    // 218, filter with nine is 662. Eighteen columns give 1260 + 68 = 1328, the full width.
    // Failures name a section only by its index here, counted from 0, so osc1 is 0 and filterArea
    // is 24.
    const std::pair<Rect, Rect> cases[] = {
        { grid.osc1, { 0, 56, 218, 140 } },         { grid.osc2, { 222, 56, 218, 140 } },
        { grid.oscMix, { 444, 56, 70, 140 } },      { grid.unison, { 518, 56, 144, 140 } },
        { grid.harmony, { 666, 56, 144, 140 } },    { grid.inspire, { 814, 56, 70, 140 } },
        { grid.output, { 888, 56, 144, 140 } },     { grid.lfo1, { 0, 200, 366, 140 } },
        { grid.lfo2, { 370, 200, 366, 140 } },      { grid.drift, { 740, 200, 70, 140 } },
        { grid.pwm, { 814, 200, 144, 140 } },       { grid.voice, { 962, 200, 70, 140 } },
        { grid.adsr, { 0, 344, 292, 140 } },        { grid.noise, { 296, 344, 292, 140 } },
        { grid.sound, { 592, 344, 218, 140 } },     { grid.glide, { 814, 344, 70, 140 } },
        { grid.noteArea, { 888, 344, 144, 140 } },  { grid.chorus, { 0, 488, 218, 140 } },
        { grid.delay, { 222, 488, 218, 140 } },     { grid.reverb, { 444, 488, 218, 140 } },
        { grid.filter, { 666, 488, 662, 140 } },    { grid.spectrumArea, { 1036, 56, 292, 420 } },
        { grid.envelopeArea, { 0, 632, 440, 160 } }, { grid.lfoArea, { 444, 632, 440, 160 } },
        { grid.filterArea, { 888, 632, 440, 160 } },
    };

    for (size_t i = 0; i < std::size (cases); ++i)
        EXPECT_EQ (cases[i].first, cases[i].second) << "section " << i;

    // Each top is the previous top plus its height and a gap of 4, as in 56 + 140 + 4 = 200. The
    // taller last row ends at 632 + 160 = 792, the bottom of the window.
    const int rowTops[] = { 56, 200, 344, 488, 632 };
    const int rowHeights[] = { 140, 140, 140, 140, 160 };

    for (size_t r = 0; r < 5; ++r)
    {
        EXPECT_EQ (grid.rows[r].getY(), rowTops[r]) << "row " << r;
        EXPECT_EQ (grid.rows[r].getHeight(), rowHeights[r]) << "row " << r;
    }
}

// The figures given for the largest and the smallest window.
TEST (EditorLayout, ChildrenAtTheLargestAndSmallestSizes)
{
    struct Case
    {
        int width, height;
        const char* id;
        Rect expected;
    };

    // Doubling the window does not double every figure. The caption stays 12 high, the scope still
    // starts at y = 62, and the knob grows from 68 to 124 rather than 136. Expected values for new
    // cases therefore cannot be had by multiplying the design table.
    const Case cases[] = {
        { 2656, 1584, "list.osc1WaveBox", { 12, 178, 116, 36 } },
        { 2656, 1584, "caption.osc1Coarse", { 162, 123, 112, 12 } },
        { 2656, 1584, "knob.osc1Coarse", { 162, 145, 112, 124 } },
        { 2656, 1584, "button.panicButton", { 1490, 712, 120, 120 } },
        { 2656, 1584, "display.OutputScopeDisplay", { 2080, 62, 568, 824 } },
        { 2656, 1584, "display.AdsrDisplay", { 8, 1214, 864, 304 } },
        { 664, 396, "list.osc1WaveBox", { 29, 83, 29, 10 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (boundsOf (computeEditorLayout (c.width, c.height, true), c.id), c.expected)
            << c.id << " at " << c.width << " x " << c.height;
}

TEST (EditorLayout, UnitsAtTheThreeDocumentedSizes)
{
    struct Case
    {
        int width, height;
        float scale;
        int col, gap, knobWidth, knobHeight, listWidth, listHeight;
    };

    // The expected scales equal the smaller of width / 1328 and (height - 56) / 736, where 736 is
    // 792 - 56. At 664 x 396 the height decides, as 340 / 736 is about 0.46 against 0.5 for the
    // width. At 2656 x 1584 the width decides, with 2.0 against about 2.08.
    const Case cases[] = {
        { 1328, 792, 1.0f, 70, 4, 56, 68, 60, 18 },
        { 2656, 1584, 2.0f, 140, 8, 112, 124, 116, 36 },
        { 664, 396, 340.0f / 736.0f, 32, 2, 25, 62, 29, 10 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        const auto layout = computeEditorLayout (c.width, c.height, true);
        EXPECT_FLOAT_EQ (layout.scale, c.scale);
        // The column width and the gap are read off the sections: oscMix is a single column wide,
        // and osc1 and osc2 are neighbours, so the space between them is one gap (222 - 218 = 4 at
        // the design size).
        EXPECT_EQ (layout.grid.oscMix.getWidth(), c.col);
        EXPECT_EQ (layout.grid.osc2.getX() - layout.grid.osc1.getRight(), c.gap);
        // The first row starts at 56 whatever the scale, so the strip above it keeps its height
        // while the rows below grow and shrink.
        EXPECT_EQ (layout.grid.rows[0].getY(), 56);

        const auto knob = boundsOf (layout, "knob.osc1Coarse");
        EXPECT_EQ (knob.getWidth(), c.knobWidth);
        EXPECT_EQ (knob.getHeight(), c.knobHeight);

        const auto list = boundsOf (layout, "list.osc1WaveBox");
        EXPECT_EQ (list.getWidth(), c.listWidth);
        EXPECT_EQ (list.getHeight(), c.listHeight);
    }
}

TEST (EditorLayout, FontHeightsFollowTheScaleWithinTheirLimits)
{
    struct Case
    {
        int width, height;
        float caption, presetName, presetCategory, browserHint;
    };

    // At s = 1.125 the caption is still proportional, 11 * 1.125 = 12.375, while the others have
    // met their upper limits: 13 * 1.125 = 14.625 is held at 14.5 and 9 * 1.125 = 10.125 at 10. At
    // the smallest size the lower limits apply, since 11 * 0.46 would give a caption of only about
    // 5. The category and the hint share a size at 1.0 but have different floors, 8 and 7.5.
    const Case cases[] = {
        { 1328, 792, 11.0f, 13.0f, 9.0f, 9.0f },
        { 2656, 1584, 13.5f, 14.5f, 10.0f, 10.0f },
        { 664, 396, 8.0f, 11.0f, 8.0f, 7.5f },
        { 1494, 891, 12.375f, 14.5f, 10.0f, 10.0f }, // s = 1.125
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        const auto layout = computeEditorLayout (c.width, c.height, true);
        EXPECT_FLOAT_EQ (layout.captionFontHeight, c.caption);
        EXPECT_FLOAT_EQ (layout.presetNameFontHeight, c.presetName);
        EXPECT_FLOAT_EQ (layout.presetCategoryFontHeight, c.presetCategory);
        EXPECT_FLOAT_EQ (layout.browserHintFontHeight, c.browserHint);
    }
}

// The category needs a text, 150 pixels after the favourite button and an 18-pixel button row.
TEST (EditorLayout, CategoryShownOnlyWithATextAndRoomForIt)
{
    struct Case
    {
        int width, height;
        bool hasText, shown;
    };

    const Case cases[] = {
        { 1328, 792, true, true },
        { 1328, 792, false, false },
        { 664, 396, true, true },   // 202 pixels remain
        { 400, 239, true, false },  // 125 pixels remain
    };

    for (const auto& c : cases)
    {
        const auto layout = computeEditorLayout (c.width, c.height, c.hasText);
        EXPECT_EQ (layout.categoryShown, c.shown) << c.width << " x " << c.height;
        // The flag and the child list must agree: the label is present exactly when categoryShown
        // is true.
        EXPECT_EQ (layout.find ("label.presetCategoryLabel") != nullptr, c.shown) << c.width << " x " << c.height;
    }
}

//==============================================================================
// Every window size the editor allows, along the fixed ratio.
class EditorLayoutAlongTheRatio : public ::testing::Test
{
protected:
    // Runs the check at 1993 widths, 664 to 2656 inclusive, with the category text present. The
    // layout is a temporary that lives only for the call, so a check must not keep a reference to
    // it. An ASSERT that fails inside the check ends it for that size alone and the sweep goes on,
    // so one fault can be reported at many widths.
    template <typename Check>
    static void forEverySize (Check&& check)
    {
        for (int width = 664; width <= 2656; ++width)
        {
            const int height = heightAlongRatio (width);
            check (computeEditorLayout (width, height, true), width, height);
        }
    }

    static bool isKnob (const juce::String& id) { return id.startsWith ("knob."); }
};

TEST_F (EditorLayoutAlongTheRatio, EveryRectangleIsInsideTheWindowOrTheGrid)
{
    forEverySize ([] (const EditorLayout& layout, int width, int height)
    {
        // A child may pass the right edge of the window as far as the first grid row does, but no
        // further. The bottom has no such allowance and must stay within the window height.
        const int rightLimit = std::max (width, layout.grid.rows[0].getRight());

        for (const auto& [id, r] : layout.children)
        {
            ASSERT_TRUE (r.getX() >= 0 && r.getY() >= 0 && r.getWidth() >= 0 && r.getHeight() >= 0)
                << id << " " << r << " at " << width << " x " << height;
            ASSERT_TRUE (r.getRight() <= rightLimit && r.getBottom() <= height)
                << id << " " << r << " at " << width << " x " << height;
        }
    });
}

TEST_F (EditorLayoutAlongTheRatio, CaptionsStay12HighAbove10PixelsOfSpace)
{
    // In these two units the knob starts right where the caption ends: at the design size the
    // caption covers 81 to 93 and the knob begins at 93.
    const std::set<juce::String> smallUnits { "unisonSpread", "unisonPhaseWidth" };

    forEverySize ([&] (const EditorLayout& layout, int width, int height)
    {
        int captions = 0;

        for (const auto& [id, caption] : layout.children)
        {
            // The gain caption follows other rules: at the design size it is 16 high, touches its
            // knob, and is 70 wide over a knob of 62.
            if (! id.startsWith ("caption.") || id == "caption.gain")
                continue;

            ++captions;
            // Takes the text after the first dot, so "caption.osc1Coarse" gives "osc1Coarse" and
            // leads to "knob.osc1Coarse".
            const auto setting = id.fromFirstOccurrenceOf (".", false, false);
            const auto knob = boundsOf (layout, "knob." + setting);
            const int space = smallUnits.count (setting) > 0 ? 0 : 10;

            ASSERT_EQ (caption.getHeight(), 12) << id << " at " << width << " x " << height;
            ASSERT_EQ (knob.getY() - caption.getBottom(), space) << id << " at " << width << " x " << height;
            ASSERT_EQ (caption.getX(), knob.getX()) << id << " at " << width << " x " << height;
            ASSERT_EQ (caption.getWidth(), knob.getWidth()) << id << " at " << width << " x " << height;
        }

        // Guards against a loop that passes because it matched nothing. The count is the 39 knobs
        // without gain, skipped above, and drift, which has no caption. Adding or removing a
        // captioned knob means changing this number.
        ASSERT_EQ (captions, 37);
    });
}

// Knob units in one row never overlap. Units in neighbouring rows overlap only where the
// rows are nearer than a unit is tall, as on small windows, where the knob height stays at
// its floor of 44 + 18 while the rows shrink. The two knobs stacked in the unison section
// overlap at every size (at the design size the upper knob reaches 12 pixels into the
// lower caption) and are left out.
TEST_F (EditorLayoutAlongTheRatio, KnobUnitsOverlapOnlyWhereRowsAreNearerThanAUnitIsTall)
{
    forEverySize ([] (const EditorLayout& layout, int width, int height)
    {
        struct Unit
        {
            juce::String id;
            Rect bounds;
            int row;
        };

        std::vector<Unit> units;

        for (const auto& [id, knob] : layout.children)
        {
            if (! isKnob (id))
                continue;

            // The drift knob has no caption, so a null result is normal here and the unit is then
            // the knob alone.
            const auto* caption = layout.find ("caption." + id.fromFirstOccurrenceOf (".", false, false));
            const auto bounds = caption != nullptr ? knob.getUnion (*caption) : knob;
            int row = 0;

            // Finds the last row whose top is at or above the unit's centre. The attack unit spans
            // 369 to 459 at the design size, so its centre of 414 is past the tops at 200 and 344
            // but not 488, which gives row 2. The limit of 4 keeps the index within the five rows.
            while (row < 4 && bounds.getCentreY() >= layout.grid.rows[(size_t) row + 1].getY())
                ++row;

            units.push_back ({ id, bounds, row });
        }

        ASSERT_EQ (units.size(), 39u);

        for (size_t i = 0; i < units.size(); ++i)
        {
            for (size_t j = i + 1; j < units.size(); ++j)
            {
                const auto& a = units[i];
                const auto& b = units[j];

                // The exempt pair is matched in one direction only, which works because units keep
                // the order of the child list and unisonSpread comes before unisonPhaseWidth. If
                // the two changed places there, this condition would have to change as well.
                if (! a.bounds.intersects (b.bounds) || (a.id == "knob.unisonSpread" && b.id == "knob.unisonPhaseWidth"))
                    continue;

                const auto where = a.id + " " + a.bounds.toString() + " and " + b.id + " " + b.bounds.toString()
                                 + " at " + juce::String (width) + " x " + juce::String (height);
                ASSERT_NE (a.row, b.row) << where;

                // Measures from row top to row top. At the design size that is 144 for
                // neighbouring rows, against 90 for a common unit (12 + 10 + 68), so an overlap
                // there fails. At 664 x 396 such a unit is still 12 + 10 + 62 = 84 tall.
                const int rowDistance = std::abs (layout.grid.rows[(size_t) a.row].getY()
                                                  - layout.grid.rows[(size_t) b.row].getY());
                ASSERT_LT (rowDistance, std::max (a.bounds.getHeight(), b.bounds.getHeight())) << where;
            }
        }
    });
}

// The LFO rate knobs take the free column between the wave list and the depth knob of
// their panel: across the panel's width, clear of every control that is not a knob unit, at
// every size (knob units against each other: the test above).
TEST_F (EditorLayoutAlongTheRatio, LfoRateKnobsFillTheFreeColumnOfTheirPanels)
{
    forEverySize ([] (const EditorLayout& layout, int width, int height)
    {
        for (const auto& [setting, panel] : { std::pair { juce::String ("lfoRate"), layout.grid.lfo1 },
                                              std::pair { juce::String ("lfo2Rate"), layout.grid.lfo2 } })
        {
            const auto unit = boundsOf (layout, "knob." + setting).getUnion (boundsOf (layout, "caption." + setting));
            const auto where = setting + " " + unit.toString() + " at " + juce::String (width) + " x " + juce::String (height);
            // Only the left and right edges are held to the panel; the height of the unit is not
            // compared with it.
            ASSERT_TRUE (unit.getX() >= panel.getX() && unit.getRight() <= panel.getRight()) << where;

            for (const auto& [id, r] : layout.children)
            {
                // Knob units are left to the overlap test, and leaving them out also keeps the
                // unit from being compared with itself. For the rest, edges that merely touch do
                // not count as intersecting. The room is narrow: at the design size the first wave
                // list ends at 5 + 75 = 80 and the rate unit starts at 81.
                if (! id.startsWith ("knob.") && ! id.startsWith ("caption.") && ! id.startsWith ("overlay."))
                {
                    ASSERT_FALSE (r.intersects (unit)) << id << " " << r.toString() << " and " << where;
                }
            }
        }
    });
}
