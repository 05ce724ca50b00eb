// The look and feel, drawn with the software renderer into images and probed at points
// where the drawing's colours are fixed. Expected colours are worked out here from the
// drawing rules (JUCE's brighter/darker, source-over compositing), not taken from the code.

#include "components/Knob.h"
#include "components/KnobPainter.h"
#include "components/MenuPainter.h"
#include "components/StyledButton.h"
#include "components/TavlinFonts.h"
#include "components/TavlinLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
using juce::Colour;
using juce::uint8;
using tavlin::ButtonStyle;

constexpr float pi = juce::MathConstants<float>::pi;
// The sweep covers 1.6 pi, or 288 degrees, clockwise. Half of it lies at 2 pi, which is twelve
// o'clock, and the gap is at the bottom.
constexpr float startAngle = 1.2f * pi; // the framework's default rotary angles
constexpr float endAngle = 2.8f * pi;
// Opaque, and used by the tests as proof that nothing was drawn at a point, so no drawn colour
// should equal it.
const Colour background { 0xff101418 };

//==============================================================================
// Colour arithmetic of the drawing rules.

Colour brighter (Colour c, float a)
{
    // The cast cuts the fraction off instead of rounding: 52 with 0.18 gives 255 - 203 / 1.18 =
    // 82.97, stored as 82. Nested calls lose a little each time, so their order and number matter.
    const auto channel = [a] (uint8 x) { return (uint8) (255.0f - (255.0f - (float) x) / (1.0f + a)); };
    return Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

Colour darker (Colour c, float a)
{
    // Also truncated: 52 with 0.18 gives 44.07, stored as 44.
    const auto channel = [a] (uint8 x) { return (uint8) ((float) x / (1.0f + a)); };
    return Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

Colour withAlphaByte (Colour c, int alpha)
{
    // The cast selects the byte overload of withAlpha. The float overload takes 0 to 1, and a
    // plain int would be ambiguous between the two.
    return c.withAlpha ((uint8) alpha);
}

/** Linear interpolation between two opaque colours, as along a gradient. */
Colour mix (Colour a, Colour b, float t)
{
    // Rounds to the nearest value and ignores the alpha of both inputs, so the result is opaque.
    const auto channel = [t] (uint8 x, uint8 y) { return (uint8) std::lround ((float) x + ((float) y - (float) x) * t); };
    return Colour (channel (a.getRed(), b.getRed()), channel (a.getGreen(), b.getGreen()), channel (a.getBlue(), b.getBlue()));
}

/** Source-over compositing of the given layers, in order, onto an opaque colour. */
Colour composite (Colour below, std::initializer_list<Colour> layers)
{
    // Kept as floats until the last layer is on, so that rounding doesn't add up. For the red of
    // 0x2978dcff over the background, 16 + (120 - 16) * 41 / 255 = 32.7 gives 33.
    float r = below.getRed(), g = below.getGreen(), b = below.getBlue();

    for (auto layer : layers)
    {
        const auto a = layer.getFloatAlpha();
        r += ((float) layer.getRed() - r) * a;
        g += ((float) layer.getGreen() - g) * a;
        b += ((float) layer.getBlue() - b) * a;
    }

    return Colour ((uint8) std::lround (r), (uint8) std::lround (g), (uint8) std::lround (b));
}

::testing::AssertionResult colourNear (Colour actual, Colour expected, int tolerance)
{
    // Alpha is compared too, so a hole in the image fails even where its red, green and blue
    // happen to match.
    const int diffs[] = { actual.getRed() - expected.getRed(), actual.getGreen() - expected.getGreen(),
                          actual.getBlue() - expected.getBlue(), actual.getAlpha() - expected.getAlpha() };

    // The tolerance is inclusive and holds for each channel on its own, not for their sum.
    for (auto d : diffs)
        if (std::abs (d) > tolerance)
            return ::testing::AssertionFailure() << "got " << actual.toDisplayString (true) << ", expected "
                                                 << expected.toDisplayString (true) << " (tolerance " << tolerance << ")";

    return ::testing::AssertionSuccess();
}

//==============================================================================
/** An opaque software-rendered image with a margin around the drawing's origin, so that
    rings drawn just outside a control's bounds can be probed too. */
struct Canvas
{
    static constexpr int margin = 6;

    Canvas (int width, int height)
        : image (juce::Image::ARGB, width + 2 * margin, height + 2 * margin, true, juce::SoftwareImageType()),
          graphics (image)
    {
        // Covers the margin as well, so an untouched pixel there equals the background.
        graphics.fillAll (background);
        // From here on the drawing's (0, 0) is the image's (6, 6), so rows down to -6 can be
        // probed.
        graphics.setOrigin (margin, margin);
    }

    Colour at (int x, int y) const { return image.getPixelAt (x + margin, y + margin); }
    // Rounds down instead of towards zero: -0.4 belongs to pixel -1, while a plain cast would
    // probe pixel 0.
    Colour at (juce::Point<float> p) const { return at ((int) std::floor (p.x), (int) std::floor (p.y)); }

    juce::Image image;
    // Draws into image, so image has to be declared, and thereby constructed, before it.
    juce::Graphics graphics;
};

// Compares exactly and takes the size from the first image, so both must have the same size.
bool sameImage (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    // Angles start at twelve o'clock and run clockwise, as in JUCE's rotary sliders, while y grows
    // downwards: pi / 2 is the point right of the centre.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

//==============================================================================
// Buttons.

struct ButtonCase
{
    const char* name;
    // What the look and feel is handed as the button's colour. The inspire and drift cases expect
    // a body that is built from another colour.
    Colour backgroundArgument;
    bool toggled, enabled, highlighted, down;
    ButtonStyle style;
    float glow;
    Colour expectedBase; // the colour the body's gradient is built from
};

class RoundedButtonBody : public ::testing::TestWithParam<ButtonCase> {};

TEST_P (RoundedButtonBody, IsShadedFromItsBaseColour)
{
    const auto& c = GetParam();
    tavlin::TavlinLookAndFeel lookAndFeel;
    tavlin::StyledButton button ("x");
    button.setBounds (0, 0, 80, 30);
    button.setToggleState (c.toggled, juce::dontSendNotification);
    button.setEnabled (c.enabled);
    button.setStyle (c.style);
    button.setGlow (c.glow);

    Canvas canvas (80, 30);
    lookAndFeel.drawButtonBackground (canvas.graphics, button, c.backgroundArgument, c.highlighted, c.down);

    // The body's vertical gradient runs from y = 0.5 to y = H + 0.5 with H = 29.
    const auto t = (15.5f - 0.5f) / 29.0f;
    // Row 15 has its centre at 15.5, so t is 15 / 29, about 0.52. The probe mixes the lightened
    // top and the darkened bottom almost evenly.
    const auto expected = mix (brighter (c.expectedBase, 0.18f), darker (c.expectedBase, 0.18f), t);
    // Column 40 is the middle of the button, away from the rounded corners and the outline.
    EXPECT_TRUE (colourNear (canvas.at (40, 15), expected, 2)) << c.name;
}

const Colour standardOff { 0xff343c44 }, standardOn { 0xff7e9aae };
const Colour inspirePurple { 0xff91377d };

// The glowing cases follow 0.1 + 0.08 * glow: 0.14 at half glow and 0.18 at full. Hovering and
// pressing then brighten an inspire button further, whereas pressing a rounded one darkens it. A
// button that is on ignores hovering.
INSTANTIATE_TEST_SUITE_P (LookAndFeel, RoundedButtonBody, ::testing::Values (
    ButtonCase { "plain", standardOff, false, true, false, false, ButtonStyle::rounded, 0.0f, standardOff },
    ButtonCase { "hovered", standardOff, false, true, true, false, ButtonStyle::rounded, 0.0f, brighter (standardOff, 0.08f) },
    ButtonCase { "pressed", standardOff, false, true, true, true, ButtonStyle::rounded, 0.0f, darker (standardOff, 0.2f) },
    ButtonCase { "on keeps the on colour", standardOn, true, true, true, false, ButtonStyle::rounded, 0.0f, standardOn },
    ButtonCase { "disabled", standardOn, true, false, false, false, ButtonStyle::rounded, 0.0f, Colour (0xff363a3f) },
    ButtonCase { "inspire, glow 0.5", Colour (0xff48345c), false, true, false, false,
                 ButtonStyle::inspire, 0.5f, brighter (inspirePurple, 0.14f) },
    ButtonCase { "inspire, hovered and pressed", Colour (0xff48345c), false, true, true, true,
                 ButtonStyle::inspire, 0.0f, brighter (brighter (brighter (inspirePurple, 0.1f), 0.1f), 0.16f) },
    ButtonCase { "drift off ignores the glow", Colour (0xff48345c), false, true, false, false,
                 ButtonStyle::drift, 1.0f, Colour (0xff36383c) },
    ButtonCase { "drift on glows", Colour (0xff91377d), true, true, false, false,
                 ButtonStyle::drift, 1.0f, brighter (inspirePurple, 0.18f) }));

TEST (LookAndFeel, RingsAroundRoundedButtons)
{
    struct Case
    {
        const char* name;
        bool toggled, enabled;
        ButtonStyle style;
        float glow;
        // Negative rows lie above the button, in the canvas's margin.
        int row;          // a pixel row fully inside the ring's top edge, or the row where it would be
        Colour expected;  // composited over the background
    };

    // The expected alpha of the glow ring follows 0.1 + 0.12 * glow: 0.16 at half and 0.22 at full
    // glow. A glow that is not a number has to behave like 0 instead of spreading into the colour.
    const Case cases[] = {
        // On ring: B grown by 1.2, thickness 1.4: covers y from -1.4 to 0.
        { "on ring", true, true, ButtonStyle::rounded, 0.0f, -1, composite (background, { Colour (0x2978dcff) }) },
        { "no ring when off", false, true, ButtonStyle::rounded, 0.0f, -1, background },
        { "no ring when disabled", true, false, ButtonStyle::rounded, 0.0f, -1, background },
        // Effect headers: B grown by 2, thickness 1.8: covers y from -2.4 to -0.6.
        { "green ring on an effect header", true, true, ButtonStyle::effectHeader, 0.0f, -2,
          composite (background, { Colour (0x475aff91) }) },
        // Inspire glow ring: top edge at y = -2.1, thickness 2.2: covers y from -3.2 to -1.
        { "glow ring, glow 0.5", false, true, ButtonStyle::inspire, 0.5f, -3,
          composite (background, { Colour (0xffff5fe1).withAlpha (0.16f) }) },
        { "glow ring, glow 1", false, true, ButtonStyle::inspire, 1.0f, -3,
          composite (background, { Colour (0xffff5fe1).withAlpha (0.22f) }) },
        { "glow ring, glow not a number", false, true, ButtonStyle::inspire, std::nanf (""), -3,
          composite (background, { Colour (0xffff5fe1).withAlpha (0.1f) }) },
        { "no glow ring when disabled", false, false, ButtonStyle::inspire, 1.0f, -3,
          background },
    };

    tavlin::TavlinLookAndFeel lookAndFeel;

    for (const auto& c : cases)
    {
        // A new button for each case, so that no toggle state or glow carries over.
        tavlin::StyledButton button ("x");
        button.setBounds (0, 0, 80, 30);
        button.setToggleState (c.toggled, juce::dontSendNotification);
        button.setEnabled (c.enabled);
        button.setStyle (c.style);
        button.setGlow (c.glow);

        Canvas canvas (80, 30);
        // The same body colour serves every case, since the probes lie outside the body.
        lookAndFeel.drawButtonBackground (canvas.graphics, button, standardOn, false, false);
        EXPECT_TRUE (colourNear (canvas.at (40, c.row), c.expected, 2)) << c.name;
    }
}

TEST (LookAndFeel, PanicButtonBody)
{
    // 40 x 40: W' = H' = 35; the body's gradient runs from y = 2.5 to 37.5. The probes at
    // (20, 5) and (20, 31) lie inside the body, above and below the gloss and inside the
    // dark rim.
    struct Case { const char* name; bool highlighted, down; Colour base; };
    // The pressed colour starts from the hovered one, because the mouse is over a button while it
    // is pressed.
    const Case cases[] = {
        { "plain", false, false, Colour (0xffb91212) },
        { "hovered", true, false, Colour (0xffc33636) },
        { "pressed", true, true, darker (Colour (0xffc33636), 0.18f) },
    };

    tavlin::TavlinLookAndFeel lookAndFeel;
    tavlin::StyledButton button ("PANIC");
    button.setBounds (0, 0, 40, 40);
    // One button serves the three cases, since hovering and pressing are passed as arguments and
    // not stored in it.
    button.setStyle (ButtonStyle::panic);

    for (const auto& c : cases)
    {
        Canvas canvas (40, 40);
        lookAndFeel.drawButtonBackground (canvas.graphics, button, standardOff, c.highlighted, c.down);
        for (int y : { 5, 31 })
        {
            // At y = 5 the position in the gradient is 3 / 35, near the lightened top, and at y =
            // 31 it is 29 / 35, near the darkened bottom.
            const auto expected = mix (brighter (c.base, 0.35f), darker (c.base, 0.42f), ((float) y + 0.5f - 2.5f) / 35.0f);
            EXPECT_TRUE (colourNear (canvas.at (20, y), expected, 2)) << c.name << " at y = " << y;
        }
    }
}

TEST (LookAndFeel, PresetBrowserOpenerOnlyOutlinesOnHover)
{
    tavlin::TavlinLookAndFeel lookAndFeel;
    tavlin::StyledButton button;
    button.setBounds (0, 0, 100, 30);
    button.setStyle (ButtonStyle::presetBrowserOpener);

    // The four points cover the margin, the inner edge, the middle and a corner. Equality without
    // tolerance means that the idle button leaves them untouched.
    Canvas idle (100, 30);
    lookAndFeel.drawButtonBackground (idle.graphics, button, Colour (0x00000000), false, false);

    for (auto [x, y] : { std::pair { 50, -1 }, { 50, 1 }, { 50, 15 }, { 0, 0 } })
        EXPECT_EQ (idle.at (x, y), background) << x << ", " << y;

    // Outer outline at y = -0.5 with thickness 1.2, inner one at y = 1.5 with thickness 1;
    // nothing is filled.
    Canvas hovered (100, 30);
    lookAndFeel.drawButtonBackground (hovered.graphics, button, Colour (0x00000000), true, false);
    EXPECT_TRUE (colourNear (hovered.at (50, -1), composite (background, { Colour (0x38ff6ee1) }), 2));
    EXPECT_TRUE (colourNear (hovered.at (50, 1), composite (background, { Colour (0x2478beff) }), 2));
    EXPECT_EQ (hovered.at (50, 15), background);
}

//==============================================================================
// Knobs.

TEST (LookAndFeel, KnobGeometry)
{
    struct Case { float width, height; bool drift; float scale, cx, cy, radius; };
    // The scale is the smaller of width / 72 and height / 64, held between 0.75 and 1.35. The
    // other numbers agree with cy = (height - 22 s) / 2 and radius = cy - 8.5 s: at 72 x 64 that
    // is 21 and 12.5. For the drift knob 4 s replaces 22 s. In the last row both would be negative
    // and are held at 0 and 1.
    const Case cases[] = {
        { 72.0f, 64.0f, false, 1.0f, 36.0f, 21.0f, 12.5f },       // the design size of a knob
        { 72.0f, 64.0f, true, 1.0f, 36.0f, 30.0f, 21.5f },        // the drift knob keeps no caption strip
        { 97.2f, 86.4f, false, 1.35f, 48.6f, 28.35f, 16.875f },    // reaches the upper clamp
        { 200.0f, 200.0f, false, 1.35f, 100.0f, 85.15f, 73.675f },
        { 53.0f, 64.0f, false, 0.75f, 26.5f, 23.75f, 17.375f },    // too narrow: lower clamp
        { 72.0f, 47.0f, false, 0.75f, 36.0f, 15.25f, 8.875f },    // too low: lower clamp
        { 10.0f, 10.0f, false, 0.75f, 5.0f, 0.0f, 1.0f },          // too small for its margins
    };

    for (const auto& c : cases)
    {
        const auto g = tavlin::knobGeometry ({ 0.0f, 0.0f, c.width, c.height }, c.drift);
        EXPECT_NEAR (g.scale, c.scale, 1.0e-4f) << c.width << " x " << c.height;
        EXPECT_NEAR (g.centre.x, c.cx, 1.0e-3f) << c.width << " x " << c.height;
        EXPECT_NEAR (g.centre.y, c.cy, 1.0e-3f) << c.width << " x " << c.height;
        EXPECT_NEAR (g.radius, c.radius, 1.0e-3f) << c.width << " x " << c.height;
    }
}

TEST (LookAndFeel, KnobAccents)
{
    const std::pair<const char*, juce::uint32> accented[] = {
        { "cutoff", 0xffdc5aff }, { "osc1Coarse", 0xff50beff }, { "osc1Fine", 0xff50beff }, { "osc2Coarse", 0xff50beff },
        { "osc2Fine", 0xff50beff }, { "unisonSpread", 0xff50beff }, { "pwm", 0xff5aff96 }, { "reso", 0xffffaa46 },
    };

    for (auto [name, argb] : accented)
        EXPECT_EQ (tavlin::knobAccentForName (name), Colour (argb)) << name;

    // Names are matched whole and with their case, so Cutoff gets no accent, nor does an empty
    // name.
    for (auto name : { "", "unisonPhaseWidth", "drift", "Cutoff" })
        EXPECT_FALSE (tavlin::knobAccentForName (name).has_value()) << name;

    // Three colour stops at 0, 0.5 and 1; values outside are drawn with the nearest end.
    const std::pair<double, juce::uint32> drift[] = {
        { 0.0, 0xffaa50ff }, { 0.5, 0xffff50d2 }, { 1.0, 0xff50dcff }, { 1.2, 0xff50dcff }, { -0.3, 0xffaa50ff },
    };

    for (auto [value, argb] : drift)
        EXPECT_EQ (tavlin::driftKnobAccent (value), Colour (argb)) << value;

    // 0.25 is halfway between the first two stops, hence the factor 0.5.
    EXPECT_TRUE (colourNear (tavlin::driftKnobAccent (0.25), mix (Colour (0xffaa50ff), Colour (0xffff50d2), 0.5f), 1));
}

/** A knob in a 120 x 110 area, drawn at scale 1.35. Normal knobs: centre (60, 40.15),
    body radius 28.675, arc radius 32.725, arc thickness 4.05. */
struct KnobCanvas : Canvas
{
    // From the geometry rule at scale 1.35: cy = (110 - 29.7) / 2 = 40.15 and radius = 40.15 -
    // 11.475 = 28.675. The arc lies 3 * 1.35 = 4.05 outside the body.
    static constexpr float cx = 60.0f, cy = 40.15f, radius = 28.675f, arcRadius = 32.725f;

    // lookAndFeel is declared as a member, so it is ready by the time the constructor's body draws
    // with it.
    KnobCanvas (juce::Slider& slider, float position) : Canvas (120, 110)
    {
        lookAndFeel.drawRotarySlider (graphics, 0, 0, 120, 110, position, startAngle, endAngle, slider);
    }

    Colour atAngle (float distance, float proportion) const
    {
        // proportion runs over the sweep as a slider position does: 0 is the start angle, 1 the
        // end angle, 0.5 straight up.
        return at (onCircle ({ cx, cy }, distance, startAngle + proportion * (endAngle - startAngle)));
    }

    tavlin::TavlinLookAndFeel lookAndFeel;
};

TEST (LookAndFeel, PlainKnob)
{
    // A plain juce::Slider rather than a Knob, so the drawing has no accent or modulation position
    // and must use its standard colours, without a marker.
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    KnobCanvas knob (slider, 0.75f);

    // Between the ticks at a quarter of the sweep: the track in 0xffdc5aff at alpha bytes
    // 0x14 and 0x21 under the value arc in 0xff78d2ff at alpha 0.22 and 0xe0.
    const Colour track (0xffdc5aff), value (0xff78d2ff);
    // The layers are listed from bottom to top, as they are drawn. A quarter of the sweep lies
    // left of the centre and within the value arc, which reaches to 0.75.
    EXPECT_TRUE (colourNear (knob.atAngle (KnobCanvas::arcRadius, 0.25f),
                             composite (background, { withAlphaByte (track, 0x14), withAlphaByte (track, 0x21),
                                                      value.withAlpha (0.22f), withAlphaByte (value, 0xe0) }), 3));
    // Beyond the value only the track.
    EXPECT_TRUE (colourNear (knob.atAngle (KnobCanvas::arcRadius, 0.85f),
                             composite (background, { withAlphaByte (track, 0x14), withAlphaByte (track, 0x21) }), 3));

    // A white tick at twelve o'clock (x = 60, from y = 0 to 6.1, 1.28 wide); none between ticks.
    EXPECT_GT (knob.at (60, 2).getBrightness(), background.getBrightness() + 0.4f);
    // A distance of 38.5 lies outside the arc, whose outer edge is at 32.725 + 2.025 = 34.75, so
    // just a tick could colour this point.
    EXPECT_EQ (knob.atAngle (38.5f, 0.45f), background);

    // The pointer, halfway along its length (0.68 R), in 0xff1c2228.
    EXPECT_TRUE (colourNear (knob.atAngle (0.34f * KnobCanvas::radius, 0.75f), Colour (0xff1c2228), 2));

    // The body below the cap: gradient from 0xffd2dae0 at its top to 0xff7a8894 at its bottom.
    const auto bodyY = std::floor (KnobCanvas::cy + 24.5f) + 0.5f;
    // bodyY is 64.5, which gives (64.5 - 11.475) / 57.35, about 0.92 of the gradient. The point is
    // some 24 pixels below the centre, between the cap's radius of 20.575 and the body's 28.675.
    EXPECT_TRUE (colourNear (knob.at (60, (int) bodyY),
                             mix (Colour (0xffd2dae0), Colour (0xff7a8894),
                                  (bodyY - (KnobCanvas::cy - KnobCanvas::radius)) / (2.0f * KnobCanvas::radius)), 3));

    // The cap, left of the centre: gradient from 0xffc6d6e0 to 0xff7a92a4 over its diameter 2R - 12s.
    const auto capRadius = KnobCanvas::radius - 6.0f * 1.35f;
    // Eleven pixels left of the centre, inside the cap and on the side away from the pointer. The
    // row's centre at 40.5 gives about 0.51 of the cap's gradient.
    EXPECT_TRUE (colourNear (knob.at (49, 40),
                             mix (Colour (0xffc6d6e0), Colour (0xff7a92a4), (40.5f - (KnobCanvas::cy - capRadius)) / (2.0f * capRadius)), 3));
}

TEST (LookAndFeel, ModulationMarker)
{
    // underValueArc says whether the value arc was painted at the marker's place first. The knob
    // stands at 0.25, so that is true at the start of the sweep and false at 0.45 and at the end.
    struct Case { const char* name; std::optional<float> modulation; float markerAt; bool underValueArc; };
    const Case cases[] = {
        { "no modulation: at the start", std::nullopt, 0.0f, true },
        { "between ticks", 0.45f, 0.45f, false },
        { "clamped to the end", 1.5f, 1.0f, false },
        { "not a number: at the start", std::nanf (""), 0.0f, true },
    };

    const Colour accent (0xffdc5aff);

    for (const auto& c : cases)
    {
        // A new knob for each case: without a call to setModulationPosition it keeps its initial
        // state, which the first case checks.
        tavlin::Knob slider;
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setName ("cutoff");
        if (c.modulation)
            slider.setModulationPosition (*c.modulation);

        KnobCanvas knob (slider, 0.25f);
        const auto track = composite (background, { withAlphaByte (accent, 0x14), withAlphaByte (accent, 0x21) });
        // The marker is translucent, so its expected colour depends on what lies under it. First
        // the track is worked out, then the value arc where it reaches.
        const auto below = c.underValueArc ? composite (track, { accent.withAlpha (0.22f), withAlphaByte (accent, 0xe0) }) : track;
        EXPECT_TRUE (colourNear (knob.atAngle (KnobCanvas::arcRadius, c.markerAt),
                                 composite (below, { withAlphaByte (accent, 0x2e), withAlphaByte (accent, 0xf2) }), 3)) << c.name;
    }
}

TEST (LookAndFeel, DriftKnobColourFollowsItsValue)
{
    // The drift knob (120 x 110, no caption strip): centre (60, 52.3), radius 40.825. Its
    // pointer is the accent darker(0.55), its value arc the accent at alpha 0xe0 over the
    // wide track.
    struct Case { double value, maximum; Colour accent; };
    // In the last case the range ends at 2, so the position is 0.6 while the value is 1.2. The
    // colour has to follow the value and the arc the position.
    const Case cases[] = {
        { 0.0, 1.0, Colour (0xffaa50ff) },
        { 0.5, 1.0, Colour (0xffff50d2) },
        { 1.0, 1.0, Colour (0xff50dcff) },
        { 1.2, 2.0, Colour (0xff50dcff) }, // values above 1 are drawn as 1
    };

    tavlin::TavlinLookAndFeel lookAndFeel;

    for (const auto& c : cases)
    {
        tavlin::Knob slider;
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setName ("drift");
        slider.setDriftStyle (true);
        slider.setRange (0.0, c.maximum, 0.001);
        slider.setValue (c.value, juce::dontSendNotification);
        const auto position = (float) slider.valueToProportionOfLength (c.value);

        Canvas canvas (120, 110);
        lookAndFeel.drawRotarySlider (canvas.graphics, 0, 0, 120, 110, position, startAngle, endAngle, slider);

        const juce::Point<float> centre (60.0f, 52.3f);
        const auto valueAngle = startAngle + position * (endAngle - startAngle);
        // The pointer lies on the opaque body, so its colour can be expected without compositing.
        EXPECT_TRUE (colourNear (canvas.at (onCircle (centre, 0.34f * 40.825f, valueAngle)), darker (c.accent, 0.55f), 2))
            << "pointer at " << c.value;

        // The arc is probed at 0.45 of the sweep, so the value has to lie beyond that. The cases
        // with positions 1 and 0.6 get here.
        if (position > 0.5f)
        {
            // The drift knob's arc lies 6 s outside its body, twice the distance of a normal knob:
            // 40.825 + 8.1 = 48.925.
            const auto arcRadius = 40.825f + 6.0f * 1.35f;
            const auto expected = composite (background, { withAlphaByte (c.accent, 0x14), withAlphaByte (c.accent, 0x21),
                                                           c.accent.withAlpha (0.22f), withAlphaByte (c.accent, 0xe0) });
            EXPECT_TRUE (colourNear (canvas.at (onCircle (centre, arcRadius, startAngle + 0.45f * (endAngle - startAngle))), expected, 3))
                << "value arc at " << c.value;
        }
    }
}

TEST (LookAndFeel, HoverAndDragBrightenAKnob)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 120.0f, 110.0f);
    const auto draw = [&] (bool hovered, bool dragging)
    {
        Canvas canvas (120, 110);
        tavlin::KnobLook look;
        look.accent = Colour (0xffffaa46);
        look.hovered = hovered;
        look.dragging = dragging;
        // Position 0 draws the value arc without length, and KnobLook carries the mouse state, so
        // no real mouse is needed. The probe is at 40.15 + 28.675 + 4.725 = 73.55, which is row
        // 73.
        tavlin::paintKnob (canvas.graphics, area, 0.0f, startAngle, endAngle, look);
        // Straight down, where no arc runs: just outside the body, on the hover ring.
        return canvas.at (60, (int) (KnobCanvas::cy + KnobCanvas::radius + 3.5f * 1.35f));
    };

    // Row 73 lies inside the hover ring (R + 3.5 s, thickness s) and clear of the accent ring.
    const auto plain = draw (false, false), hovered = draw (true, false), dragged = draw (true, true);
    EXPECT_EQ (plain, background);
    // The ring takes the accent lightened by 0.35 at an alpha of 0.12, so it changes colour with
    // the knob.
    EXPECT_TRUE (colourNear (hovered, composite (background, { brighter (Colour (0xffffaa46), 0.35f).withAlpha (0.12f) }), 2));
    // Dragging has to add something to hovering at this point; how much isn't fixed here.
    EXPECT_NE (dragged, hovered);
}

//==============================================================================
// Combo boxes and pop-up menus.

TEST (LookAndFeel, ComboBoxFace)
{
    // 120 x 24: W = 118.5, H = 22.5; the face's gradient runs from y = 0.75 to y = 23.25.
    struct Case { bool active; Colour base; float top, bottom; };
    // An active box has another base colour and also other shading: its top is lightened more and
    // its bottom darkened less.
    const Case cases[] = {
        { false, Colour (0xff1e1925), 0.1f, 0.2f },
        { true, Colour (0xff261c30), 0.18f, 0.12f },
    };

    for (const auto& c : cases)
    {
        Canvas canvas (120, 24);
        tavlin::paintComboBox (canvas.graphics, 120, 24, c.active);
        for (int y : { 3, 12, 21 })
        {
            // The three rows lie at about 0.12, 0.52 and 0.92 of the gradient, so both end colours
            // and the course between them are checked.
            const auto expected = mix (brighter (c.base, c.top), darker (c.base, c.bottom), ((float) y + 0.5f - 0.75f) / 22.5f);
            EXPECT_TRUE (colourNear (canvas.at (60, y), expected, 1)) << (c.active ? "active" : "idle") << " at y = " << y;
        }
    }

    // The box through the look and feel, with the mouse elsewhere, is the idle face.
    tavlin::TavlinLookAndFeel lookAndFeel;
    juce::ComboBox box;
    box.setBounds (0, 0, 120, 24);
    Canvas throughLookAndFeel (120, 24), idle (120, 24);
    lookAndFeel.drawComboBox (throughLookAndFeel.graphics, 120, 24, false, 0, 0, 0, 0, box);
    tavlin::paintComboBox (idle.graphics, 120, 24, false);
    // Exact equality: the look and feel must add nothing to the shared painter, such as an arrow
    // or a focus outline of its own.
    EXPECT_TRUE (sameImage (throughLookAndFeel.image, idle.image));
}

TEST (LookAndFeel, PopupMenu)
{
    tavlin::TavlinLookAndFeel lookAndFeel;
    // Without a border the items reach the edge of the menu, so the item areas below start at x =
    // 0.
    EXPECT_EQ (lookAndFeel.getPopupMenuBorderSize(), 0);

    Canvas canvas (200, 100);
    lookAndFeel.drawPopupMenuBackground (canvas.graphics, 200, 100);
    EXPECT_EQ (canvas.at (100, 50), Colour (0xff18141e));
    // The outline is translucent and lies over the menu's own fill, not over what is behind the
    // menu.
    EXPECT_TRUE (colourNear (canvas.at (100, 0), composite (Colour (0xff18141e), { Colour (0x61ff6ed2) }), 3));

    // A ticked item in the area (0, 20, 200, 24): r = (4, 22, 192, 20), cy = 32; the tick's
    // inner disc is centred at (12, 32).
    Canvas item (200, 100);
    lookAndFeel.drawPopupMenuItem (item.graphics, { 0, 20, 200, 24 }, false, true, false, true, false, {}, {}, nullptr, nullptr);
    // Pixel (11, 31) lies inside the disc, which is drawn over a fainter halo. Four pixels to the
    // right the halo remains alone.
    EXPECT_TRUE (colourNear (item.at (11, 31), composite (background, { Colour (0x2eff6ed2), Colour (0xfaff6ed2) }), 2));
    EXPECT_TRUE (colourNear (item.at (15, 31), composite (background, { Colour (0x2eff6ed2) }), 2));

    // A highlighted item: the gradient from 0x47ff6ed2 at r's top-left to 0x1cff6ed2 at its bottom-right.
    Canvas highlighted (200, 100);
    lookAndFeel.drawPopupMenuItem (highlighted.graphics, { 0, 20, 200, 24 }, false, true, true, false, false, {}, {}, nullptr, nullptr);
    // Projects the pixel's centre onto the diagonal of r, which is (192, 20) long: the offset
    // (16.5, 9.5) gives 3358 / 37264, about 0.09. The alpha byte there is 71 - 43 * 0.09, rounded
    // to 67.
    const auto t = ((20.5f - 4.0f) * 192.0f + (31.5f - 22.0f) * 20.0f) / (192.0f * 192.0f + 20.0f * 20.0f);
    EXPECT_TRUE (colourNear (highlighted.at (20, 31),
                             composite (background, { Colour (0xffff6ed2).withAlpha ((uint8) std::lround (0x47 + (0x1c - 0x47) * t)) }), 3));

    // A separator: one pixel row at area.y + height / 2 from x + 7 to right - 7.
    Canvas separator (200, 100);
    lookAndFeel.drawPopupMenuItem (separator.graphics, { 0, 20, 200, 9 }, true, false, false, false, false, {}, {}, nullptr, nullptr);
    // The area starts at y = 20 and is 9 high, and 9 / 2 is 4 in whole numbers, hence row 24. The
    // row above and the column just before x = 7 stay empty.
    EXPECT_TRUE (colourNear (separator.at (100, 24), composite (background, { Colour (0x38ff6ed2) }), 2));
    EXPECT_EQ (separator.at (100, 23), background);
    EXPECT_EQ (separator.at (6, 24), background);
}

TEST (LookAndFeel, SliderTextBoxAndComboText)
{
    tavlin::TavlinLookAndFeel lookAndFeel;
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    slider.setLookAndFeel (&lookAndFeel);

    juce::Label* box = nullptr;
    // A slider keeps its text box as a child label made by the look and feel, so the label is
    // looked up after setLookAndFeel, which has it built anew.
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            box = label;

    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getFont(), juce::Font (10.0f, juce::Font::plain));
    EXPECT_EQ (box->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (box->findColour (juce::Label::textColourId), Colour (0xe6dae0e8));
    EXPECT_EQ (box->findColour (juce::Label::backgroundColourId).getAlpha(), 0);
    EXPECT_EQ (box->findColour (juce::Label::outlineColourId).getAlpha(), 0);
    slider.setLookAndFeel (nullptr);

    juce::ComboBox comboBox;
    comboBox.setBounds (0, 0, 100, 22);
    juce::Label text;
    lookAndFeel.positionComboBoxText (comboBox, text);
    // For a box of 100 x 22 this leaves 4 pixels at the left, 10 at the right and 1 above and
    // below.
    EXPECT_EQ (text.getBounds(), juce::Rectangle<int> (4, 1, 86, 20));
    EXPECT_EQ (text.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ (text.getFont().getHeight(), 11.5f);
    EXPECT_TRUE (text.getFont().isBold());
}

//==============================================================================
// Fonts.

/** Makes the look and feel the process's default for the test's duration, as the editor
    does, so that typeface names resolve through it. */
struct DefaultLookAndFeel
{
    DefaultLookAndFeel()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        // Typefaces found under the previous default may still be cached and would be used in
        // place of the embedded ones.
        juce::Typeface::clearTypefaceCache();
    }

    ~DefaultLookAndFeel()
    {
        // The destructor's body runs before the member is destroyed, so the process never holds a
        // default that points to a dead object. The cache is cleared again to keep these faces out
        // of later tests.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    tavlin::TavlinLookAndFeel lookAndFeel;
};

juce::Image drawText (const juce::String& text, const juce::Font& font)
{
    juce::Image image (juce::Image::ARGB, 160, 40, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    // false switches the ellipsis off, so a text that is too wide would not be replaced by a
    // shortened one.
    g.drawText (text, image.getBounds(), juce::Justification::centred, false);
    return image;
}

int litPixels (const juce::Image& image)
{
    int count = 0;
    // The threshold leaves out the faintest edge pixels. The count serves as a measure of how
    // large the text was drawn.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getBrightness() > 0.2f ? 1 : 0;
    return count;
}

TEST (LookAndFeel, EmbeddedFacesStandInForTrebuchetAndTheDefaultSans)
{
   #if ! JUCE_WINDOWS
    // On these platforms the embedded faces must be in use; without this check the skip below
    // could hide that they aren't.
    ASSERT_FALSE (tavlin::usesSystemFonts());
   #endif
    if (tavlin::usesSystemFonts())
        GTEST_SKIP() << "this system draws with its own Trebuchet MS";

    using tavlin::EmbeddedFace;
    tavlin::TavlinLookAndFeel lookAndFeel;
    juce::ComboBox box;
    const std::tuple<const char*, juce::Font, const char*, float> titleFonts[] = {
        { "title font", tavlin::tavlinFont (15.5f, juce::Font::bold), "Bold", 15.5f },
        { "title font, plain", tavlin::tavlinFont (12.0f, juce::Font::plain), "Regular", 12.0f },
        { "combo box font", lookAndFeel.getComboBoxFont (box), "Bold", 11.5f },
        { "pop-up menu font", lookAndFeel.getPopupMenuFont(), "Bold", 14.0f },
    };

    for (const auto& [name, font, style, height] : titleFonts)
    {
        EXPECT_EQ (font.getTypefacePtr()->getName(), "Cantarell") << name;
        EXPECT_EQ (font.getTypefacePtr()->getStyle(), juce::String (style)) << name;
        EXPECT_EQ (font.getHeight(), height) << name;
    }

    // The faces are reached through their own names as well as through the names they stand in
    // for, and through a font without a name. Bold has to pick the bold face of the same family.
    const std::tuple<juce::Font, EmbeddedFace, bool> pinned[] = {
        { juce::Font (10.0f), EmbeddedFace::defaultSans, false },
        { juce::Font (10.0f, juce::Font::bold), EmbeddedFace::defaultSans, true },
        { juce::Font ("Trebuchet MS", 12.0f, juce::Font::bold), EmbeddedFace::title, true },
        { juce::Font ("Trebuchet MS", 12.0f, juce::Font::plain), EmbeddedFace::title, false },
        { juce::Font ("Cantarell", 12.0f, juce::Font::plain), EmbeddedFace::title, false },
        { juce::Font ("DejaVu Sans", 12.0f, juce::Font::bold), EmbeddedFace::defaultSans, true },
    };

    // Compares pointers, so embeddedTypeface has to hand out the same object each time for the
    // same face and weight.
    for (const auto& [font, face, bold] : pinned)
        EXPECT_EQ (lookAndFeel.getTypefaceForFont (font), tavlin::embeddedTypeface (face, bold)) << font.getTypefaceName();

    EXPECT_EQ (tavlin::embeddedTypeface (EmbeddedFace::defaultSans, false)->getName(), "DejaVu Sans");
    EXPECT_EQ (tavlin::embeddedTypeface (EmbeddedFace::defaultSans, true)->getStyle(), "Bold");
    // A null result means that this family isn't pinned: a serif font must not be replaced by one
    // of the embedded faces.
    EXPECT_EQ (tavlin::pinnedTypefaceFor (juce::Font (juce::Font::getDefaultSerifFontName(), 12.0f, juce::Font::plain)), nullptr);
}

TEST (LookAndFeel, DefaultTextIsDrawnWithTheEmbeddedFaces)
{
    if (tavlin::usesSystemFonts())
        GTEST_SKIP() << "this system draws with its own fonts";

    using tavlin::EmbeddedFace;
    // Has to live until the last comparison, since its destructor takes the default look and feel
    // away again.
    const DefaultLookAndFeel pinned;
    // The reference picture names its typeface directly and so doesn't depend on how a font name
    // is resolved. The height is set afterwards because this constructor takes just a typeface.
    const auto embedded = [] (EmbeddedFace face, bool bold)
    {
        return drawText ("Tavlin 2.3.1", juce::Font (tavlin::embeddedTypeface (face, bold)).withHeight (20.0f));
    };

    EXPECT_TRUE (sameImage (drawText ("Tavlin 2.3.1", juce::Font (20.0f)), embedded (EmbeddedFace::defaultSans, false)));
    EXPECT_TRUE (sameImage (drawText ("Tavlin 2.3.1", juce::Font (20.0f, juce::Font::bold)), embedded (EmbeddedFace::defaultSans, true)));
    EXPECT_TRUE (sameImage (drawText ("Tavlin 2.3.1", juce::Font ("Trebuchet MS", 20.0f, juce::Font::bold)), embedded (EmbeddedFace::title, true)));
    // The two faces have to look different, or the comparisons above could not tell when one was
    // used for the other.
    EXPECT_FALSE (sameImage (embedded (EmbeddedFace::title, false), embedded (EmbeddedFace::defaultSans, false)));
}

TEST (LookAndFeel, SymbolButtonsShowTheirGlyphs)
{
    // The gear, the star and the arrows of the preset strip, drawn through the look and
    // feel in the button's text colour, must be real glyphs, not the empty-glyph box that
    // a code point without a glyph (U+E000) gets.
    DefaultLookAndFeel pinned;
    const auto draw = [&] (const char* text)
    {
        juce::TextButton button { juce::String (juce::CharPointer_UTF8 (text)) };
        button.setBounds (0, 0, 30, 30);
        // Pure red on black: blended edges are darker reds, so any green or blue would show a
        // glyph that brings its own colours or ignores the button's.
        button.setColour (juce::TextButton::textColourOffId, Colour (0xffff0000));

        juce::Image image (juce::Image::ARGB, 30, 30, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        pinned.lookAndFeel.drawButtonText (g, button, false, false);
        return image;
    };

    // Drawn the same way as the real symbols, so that the comparison below differs just by the
    // glyph.
    const auto missingGlyph = draw ("\xee\x80\x80");

    for (auto text : { "\xe2\x9a\x99", "\xe2\x98\x85", "\xe2\x80\xb9", "\xe2\x80\xba" })
    {
        const auto image = draw (text);
        int red = 0, otherHue = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
            {
                const auto p = image.getPixelAt (x, y);
                // Counts clearly red pixels; more than four are needed, so a blank image fails.
                red += p.getRed() > 128 ? 1 : 0;
                otherHue += (p.getGreen() > 8 || p.getBlue() > 8) ? 1 : 0;
            }

        EXPECT_GT (red, 4) << text;
        EXPECT_EQ (otherHue, 0) << text;
        // The empty-glyph box would also be red and pass both counts, so the picture is compared
        // with it too.
        EXPECT_FALSE (sameImage (image, missingGlyph)) << text;
    }
}

TEST (LookAndFeel, PanicTextIsBoldWhiteAndScalesWithTheButton)
{
    DefaultLookAndFeel pinned;
    const auto draw = [&] (int height)
    {
        tavlin::StyledButton button ("PANIC");
        button.setBounds (0, 0, 160, height);
        button.setStyle (ButtonStyle::panic);
        juce::Image image (juce::Image::ARGB, 160, height, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        pinned.lookAndFeel.drawButtonText (g, button, false, false);
        return image;
    };

    // clamp(0.22 h, 9, 14): 9 up to h = 40.9, 14 from h = 63.6 on; white at alpha 0xf0.
    EXPECT_LT (litPixels (draw (30)), litPixels (draw (50)));
    // 0.22 * 30 is held at 9 while 0.22 * 50 gives 11, so the taller button shows more pixels. 64
    // and 80 both reach the upper limit of 14 and must show equally many.
    EXPECT_EQ (litPixels (draw (64)), litPixels (draw (80)));

    const auto image = draw (80);
    // A default Colour has brightness 0, so the first lit pixel replaces it.
    Colour brightest;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > brightest.getBrightness())
                brightest = image.getPixelAt (x, y);
    // White at alpha 0xf0 over black leaves 240 in each channel. The brightest pixel is taken
    // because it lies fully inside a letter, where no edge blending dims it.
    EXPECT_TRUE (colourNear (brightest, Colour (0xfff0f0f0), 1));
}

} // namespace

TEST (LookAndFeel, KnobComponentDrawsWhatTheLookAndFeelDrawsForASlider)
{
    // The editor's knobs draw their base and their moving layers themselves; the picture
    // must be what the look and feel draws for the same knob as a rotary slider, at any
    // value, marker and accent.
    struct Case { const char* name; bool drift; double value, modulation; int width, height; };
    // The sizes differ so that the scale does too, and the cases include knobs with and without an
    // accent, both ends of the range, and the drift style.
    const Case cases[] = {
        { "cutoff", false, 0.0, 0.0, 72, 64 },
        { "cutoff", false, 0.37, 0.8, 80, 78 },
        { "attack", false, 1.0, 0.0, 54, 48 },
        { "drift", true, 0.62, 0.0, 120, 110 },
    };

    tavlin::TavlinLookAndFeel lookAndFeel;

    for (const auto& c : cases)
    {
        tavlin::Knob knob;
        knob.setLookAndFeel (&lookAndFeel);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 44, 14);
        knob.setName (c.name);
        // An interval of 0 makes the range continuous, so 0.37 isn't snapped to a step.
        knob.setRange (0.0, 1.0, 0.0);
        knob.setValue (c.value, juce::dontSendNotification);
        knob.setModulationPosition ((float) c.modulation);
        knob.setDriftStyle (c.drift);
        knob.setSize (c.width, c.height);

        Canvas own (c.width, c.height), framework (c.width, c.height);
        knob.paint (own.graphics);
        // The qualified call bypasses Knob's own paint and runs the slider's, which hands the
        // drawing to the look and feel. Both calls use the same knob, so its value, marker and
        // text box area are the same.
        knob.juce::Slider::paint (framework.graphics);
        EXPECT_TRUE (sameImage (own.image, framework.image)) << c.name << " at " << c.value;

        knob.setLookAndFeel (nullptr);
    }
}
