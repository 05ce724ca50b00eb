// The editor's painting, probed on headless pictures of the window: colours at places
// where the design fixes them, composited over what lies beneath; the switches' lights;
// the panels' emphasis; the "Saved" notice; the category badge and the maker line.

#include "EditorTestHelpers.h"

#include <functional>
#include <set>

namespace tavlin::test
{
namespace
{
/** A colour with its channels as numbers, for working out composites. */
struct Argb
{
    // Channels run from 0 to 255 as floats and are not premultiplied. Keeping the fractions lets
    // several layers be stacked without a rounding error at each one; the tolerance in
    // expectColour then absorbs the rounding of the painted picture.
    float a, r, g, b;

    // Unpacks 0xAARRGGBB: 0x40ff78c8 becomes a = 64, r = 255, g = 120, b = 200.
    static Argb of (juce::uint32 c)
    {
        return { (float) (c >> 24), (float) ((c >> 16) & 0xff), (float) ((c >> 8) & 0xff), (float) (c & 0xff) };
    }
};

/** src drawn over an opaque dst. */
Argb over (Argb dst, Argb src)
{
    // The share of src that covers dst. For 0xb8000000, k = 184 / 255 = 0.72, so black leaves 28%
    // of what lies beneath. dst's own alpha is ignored and the result is given alpha 255, so it
    // can serve as the dst of the next layer.
    const auto k = src.a / 255.0f;
    return { 255.0f, src.r * k + dst.r * (1.0f - k), src.g * k + dst.g * (1.0f - k), src.b * k + dst.b * (1.0f - k) };
}

Argb over (Argb dst, juce::uint32 src) { return over (dst, Argb::of (src)); }

/** A vertical gradient's colour at pixel row y (sampled at the row's centre). */
Argb gradientAt (juce::uint32 top, float topY, juce::uint32 bottom, float bottomY, int y)
{
    // Rows beyond either end take that end's colour. For the header bar at row 28 of 0 to 56, t =
    // 28.5 / 56 = 0.51, and red goes from 42 towards 28, giving about 34.9. topY and bottomY must
    // differ, or this divides by zero.
    const auto t = juce::jlimit (0.0f, 1.0f, ((float) y + 0.5f - topY) / (bottomY - topY));
    const auto a = Argb::of (top), b = Argb::of (bottom);
    // Alpha is interpolated along with the colours, so a translucent gradient can be passed to
    // over as its src.
    return { a.a + (b.a - a.a) * t, a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

Argb pixel (const juce::Image& image, int x, int y)
{
    return Argb::of (image.getPixelAt (x, y).getARGB());
}

// The plain sum of the three channels, 0 to 765. That is why thresholds below are written as 3
// times a level.
float brightness (const juce::Image& image, int x, int y)
{
    const auto p = pixel (image, x, y);
    return p.r + p.g + p.b;
}

// Alpha is not compared. The tolerance is in levels of 0 to 255 for each channel on its own, and 0
// asks for equality.
void expectColour (Argb actual, Argb expected, float tolerance, const juce::String& what)
{
    EXPECT_NEAR (actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR (actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR (actual.b, expected.b, tolerance) << what;
}

// At scale 1 a pixel of the picture has the same coordinates as a point in the window, so probes
// can use layout positions directly.
juce::Image paintEditor (OpenEditor& e)
{
    return e.editor->createComponentSnapshot (e.editor->getLocalBounds(), true, 1.0f);
}

void setSettings (OpenEditor& e, const std::vector<std::pair<Setting, float>>& settings)
{
    for (const auto& [s, v] : settings)
        e.processor().setSetting (s, v);
}

// The window's background at row y of a 792-pixel-high window, away from the engraving.
Argb backgroundAt (int y)
{
    // The gradient is opaque at both ends, as over needs of its dst. At row 150, t = 150.5 / 792 =
    // 0.19 and red is 32 - 14 * 0.19 = 29.3; the black layer at 38 / 255 then brings it to about
    // 25.
    return over (gradientAt (0xff202227, 0.0f, 0xff121418, 792.0f, y), 0x26000000);
}

// A panel's body at row y, for the panel rectangle spanning rows top to bottom.
Argb panelBodyAt (int y, float top, float bottom)
{
    // Both layers are nearly opaque: 0xf5 lets 4% through and 0xfa 2%, so hardly anything of the
    // background reaches the result. Their order matters, as the gradient on top decides the
    // colour.
    return over (over (backgroundAt (y), 0xf5181a1f), gradientAt (0xfa22252d, top, 0xfa121419, bottom, y));
}

// The middle of a switch's LED lamp, one row under its centre (clear of the highlight).
juce::Point<int> lampOf (const juce::Component& button)
{
    // getBounds is relative to the button's parent while the picture is in window coordinates, so
    // the point is right for buttons whose parent starts at the window's origin. The lamp lies
    // below the button, outside its bounds.
    const auto b = button.getBounds();
    return { b.getX() + b.getWidth() / 2, b.getBottom() + 7 + 1 };
}
} // namespace

// Expected colours are built from the bottom layer up, in the order the window must draw them. At
// the accent line, the body is darkened by 0x37 (22%) before the tint adds its 4%; swapping the
// two would give another colour. The spectrum well's gradient spans rows 57 to 475, so row 266
// sits at its middle.
TEST (EditorPainting, DesignSizeColoursAtDocumentedPlaces)
{
    OpenEditor e;
    const auto image = paintEditor (e);

    // The OSC1 panel is P = (1, 57, 216, 138); its inner top shadow fades from 0x37 black at
    // row 59 and the light-tint line 0x0a97d0ff covers row 59 from x = 11 to 207.
    const struct
    {
        const char* what;
        juce::Point<int> at;
        Argb expected;
    } probes[] = {
        { "header bar", { 60, 28 }, gradientAt (0xff2a3038, 0.0f, 0xff1c222a, 56.0f, 28) },
        { "background between two panels", { 220, 150 }, backgroundAt (150) },
        { "OSC1 panel body", { 40, 180 }, panelBodyAt (180, 57.0f, 195.0f) },
        { "OSC1 accent line over the inner shadow", { 100, 59 },
          over (over (panelBodyAt (59, 57.0f, 195.0f), 0x37000000), 0x0a97d0ff) },
        { "spectrum well", { 1039, 266 },
          over (over (backgroundAt (266), 0x8c0c0d11), gradientAt (0xfa22252d, 57.0f, 0xfa121419, 475.0f, 266)) },
    };

    for (const auto& p : probes)
        expectColour (pixel (image, p.at.x, p.at.y), p.expected, 3.0f, p.what);
}

TEST (EditorPainting, LedsLightFromTheProcessorsSettings)
{
    const juce::uint32 violet = 0xffdc5aff, blue = 0xff5ab4ff, green = 0xff5affaa, dark = 0xff2d3236;
    // Pairs a button with the colour its lamp has when lit. The whole table is checked in every
    // case below, so a lamp that lights when it shouldn't fails as surely as one that stays dark.
    const std::pair<const char*, juce::uint32> leds[] = {
        { "button.filterMode.LP", violet },     { "button.filterMode.BP", violet },
        { "button.filterMode.HP", violet },     { "button.bypassButton", 0xffff4646 },
        { "button.filterModel.SVF", 0xff78b4ff }, { "button.filterModel.Ladder", 0xffdc8cff },
        { "button.filterSlope.12dB", violet },  { "button.filterSlope.24dB", violet },
        { "button.monoButton", blue },          { "button.retrigButton", blue },
        { "button.randButton", blue },          { "button.pwmButton", green },
        { "button.lfo1Target.Pitch", green },   { "button.lfo1Target.PWM", green },
        { "button.lfo1Target.Cutoff", green },  { "button.lfo1Target.Reso", green },
        { "button.lfo2Target.Pitch", green },   { "button.lfo2Target.PWM", green },
        { "button.lfo2Target.Cutoff", green },  { "button.lfo2Target.Reso", green },
    };

    const struct
    {
        const char* what;
        // LFO targets are bit masks, lowest bit first: Pitch, PWM, Cutoff, Reso. So 0b1010 lights
        // PWM and Reso, and 0b0101 lights Pitch and Cutoff; the two LFOs get opposite patterns,
        // which shows up any mix-up between them.
        std::vector<std::pair<Setting, float>> settings;
        // The complete set of lit lamps; those not named must be dark. It includes lamps lit by
        // settings the case leaves alone, such as LP, SVF and 12dB in the Retrig case, so a change
        // of those defaults has to be followed here.
        std::set<juce::String> lit;
    } cases[] = {
        { "state-variable low-pass at 12 dB",
          { { Setting::filterModel, 0 }, { Setting::filterMode, 0 }, { Setting::filterSlope, 0 } },
          { "button.filterMode.LP", "button.filterModel.SVF", "button.filterSlope.12dB" } },
        { "bypassed band-pass at 24 dB",
          { { Setting::filterMode, 1 }, { Setting::filterSlope, 1 }, { Setting::filterBypass, 1 } },
          { "button.filterMode.BP", "button.filterModel.SVF", "button.filterSlope.24dB", "button.bypassButton" } },
        { "the ladder lights LP and Ladder whatever mode and slope hold",
          { { Setting::filterModel, 1 }, { Setting::filterMode, 2 }, { Setting::filterSlope, 1 } },
          { "button.filterMode.LP", "button.filterModel.Ladder" } },
        { "Retrig stays dark without Mono",
          { { Setting::monoMode, 0 }, { Setting::monoRetriggerMode, 1 } },
          { "button.filterMode.LP", "button.filterModel.SVF", "button.filterSlope.12dB" } },
        { "Mono with Retrig, random phase, PWM and one LFO bit pattern each",
          { { Setting::monoMode, 1 }, { Setting::monoRetriggerMode, 1 }, { Setting::unisonRandomPhaseEnabled, 1 },
            { Setting::pwmEnabled, 1 }, { Setting::lfoTarget, 0b1010 }, { Setting::lfo2Target, 0b0101 } },
          { "button.filterMode.LP", "button.filterModel.SVF", "button.filterSlope.12dB", "button.monoButton",
            "button.retrigButton", "button.randButton", "button.pwmButton", "button.lfo1Target.PWM",
            "button.lfo1Target.Reso", "button.lfo2Target.Pitch", "button.lfo2Target.Cutoff" } },
    };

    for (const auto& c : cases)
    {
        // A fresh editor for each case keeps one case's settings from leaking into the next.
        OpenEditor e;
        setSettings (e, c.settings);
        const auto image = paintEditor (e);

        for (const auto& [id, colour] : leds)
        {
            const auto lamp = lampOf (e.button (id));
            const auto lit = c.lit.count (id) > 0;
            expectColour (pixel (image, lamp.x, lamp.y), Argb::of (lit ? colour : dark), 2.0f,
                          juce::String (c.what) + ": " + id + (lit ? " lit" : " dark"));
        }
    }
}

// Compares the place where a lamp would be with the switches off and on, in the same editor. The
// tolerance of 0 means even a faint change there fails, without the test having to know any lamp
// colour.
TEST (EditorPainting, HarmonyClipAndEffectSwitchesHaveNoLed)
{
    const std::pair<const char*, Setting> switches[] = {
        { "button.harmonyButton", Setting::harmonyEnabled }, { "button.clipButton", Setting::softClipEnabled },
        { "button.chorusButton", Setting::chorusEnabled },   { "button.delayButton", Setting::delayEnabled },
        { "button.reverbButton", Setting::reverbEnabled },
    };

    OpenEditor e;

    for (const auto& [id, s] : switches)
        e.processor().setSetting (s, 0.0f);

    const auto off = paintEditor (e);

    for (const auto& [id, s] : switches)
        e.processor().setSetting (s, 1.0f);

    const auto on = paintEditor (e);

    for (const auto& [id, s] : switches)
    {
        const auto lamp = lampOf (e.button (id));
        expectColour (pixel (on, lamp.x, lamp.y), pixel (off, lamp.x, lamp.y), 0.0f, id);
    }
}

TEST (EditorPainting, PanelEmphasisFollowsFlagsMouseAndGlow)
{
    using Setup = std::function<void (OpenEditor&)>;
    // These helpers return actions that run later, in the loop, so the inner lambdas capture by
    // value: the outer parameters are gone by then.
    const auto set = [] (Setting s, float v) { return Setup ([s, v] (OpenEditor& e) { e.processor().setSetting (s, v); }); };
    const auto mouseAt = [] (int x, int y) { return Setup ([x, y] (OpenEditor& e) { e.editor->setPaintedMousePosition ({ x, y }); }); };
    const auto glowAt = [] (float phase) { return Setup ([phase] (OpenEditor& e) { e.editor->setGlowPhase (phase); }); };
    const Setup nothing = [] (OpenEditor&) {};
    const auto pi = juce::MathConstants<float>::pi;

    // Probes sit on a panel's left outline (x = cell x + 1) or, for the pulse, its outer one.
    const struct
    {
        const char* what;
        juce::Point<int> probe;
        // Both run on the same editor, after on top of before, so whatever before set still holds
        // unless after overwrites it.
        Setup before, after;
        bool brightens; // else unchanged
    } cases[] = {
        { "a plain panel brightens under the mouse", { 297, 414 }, nothing, mouseAt (400, 414), true },
        { "a flagged panel is brighter than a plain one", { 667, 126 }, set (Setting::harmonyEnabled, 0),
          set (Setting::harmonyEnabled, 1), true },
        { "the filter panel is flagged while not bypassed", { 667, 560 }, set (Setting::filterBypass, 1),
          set (Setting::filterBypass, 0), true },
        { "a flagged panel ignores the mouse", { 667, 126 }, set (Setting::harmonyEnabled, 1), mouseAt (700, 170),
          false },
        { "a glowing panel ignores the mouse", { 815, 170 }, nothing, mouseAt (850, 170), false },
        { "a glowing panel's outer outline pulses with the glow", { 813, 170 }, glowAt (1.5f * pi), glowAt (0.5f * pi),
          true },
    };

    for (const auto& c : cases)
    {
        OpenEditor e;
        c.before (e);
        // The first picture has to be taken before c.after changes the editor, as brightness is
        // compared between the two states and not with a fixed colour.
        const auto before = brightness (paintEditor (e), c.probe.x, c.probe.y);
        c.after (e);
        const auto after = brightness (paintEditor (e), c.probe.x, c.probe.y);

        // The margin of 3 on a sum of three channels is about one level per channel, which keeps
        // rounding from passing as emphasis. The unchanged cases must match exactly.
        if (c.brightens)
            EXPECT_GT (after, before + 3.0f) << c.what;
        else
            EXPECT_EQ (after, before) << c.what;
    }
}

TEST (EditorPainting, SavedNoticeDrawsOverTheChildrenAtFullOpacity)
{
    OpenEditor e;
    // Expected colours are built on this picture, so the probed places must not change for any
    // other reason during the ticks that follow.
    const auto without = paintEditor (e);

    e.editor->showSavedNotice();

    // The timer is driven by hand to carry the notice past its fade-in. The asserts below stop the
    // test if it isn't at full opacity, because the layer alphas in the probes hold just there.
    for (int tick = 0; tick < 20; ++tick)
        e.editor->timerCallback();

    ASSERT_TRUE (e.editor->getSavedNotice().active);
    ASSERT_EQ (e.editor->getSavedNotice().alpha, 1.0f);
    const auto with = paintEditor (e);

    // Body (604, 376, 120, 40) in black at alpha 0.72 over a halo 6 pixels wider in
    // 0xffff78c8 at alpha 0.25; "Saved" in white in the middle.
    const struct
    {
        const char* what;
        juce::Point<int> at;
        // Bottom layer first. The body probe lists the halo too, since the halo runs on beneath
        // the body. An empty list means the pixel must stay as it was without the notice.
        std::vector<juce::uint32> layers;
    } probes[] = {
        { "body", { 612, 386 }, { 0x40ff78c8, 0xb8000000 } },
        { "halo", { 600, 386 }, { 0x40ff78c8 } },
        { "outside", { 596, 386 }, {} },
    };

    for (const auto& p : probes)
    {
        auto expected = pixel (without, p.at.x, p.at.y);

        for (auto layer : p.layers)
            expected = over (expected, layer);

        expectColour (pixel (with, p.at.x, p.at.y), expected, 3.0f, p.what);
    }

    float brightest = 0.0f;

    // Scans the middle of the body for the text. The black body lets through at most 28% of 765,
    // about 213, so a sum above 600 can come from the white letters but not from anything beneath.
    for (int y = 386; y < 406; ++y)
        for (int x = 640; x < 690; ++x)
            brightest = std::max (brightest, brightness (with, x, y));

    EXPECT_GT (brightest, 3.0f * 200.0f) << "the white text";
}

TEST (EditorPainting, CategoryBadgeOnlyBehindAShownCategoryAtLeastTenPixelsHigh)
{
    // Factory preset 16 has a category: the label stands at (518, 14, 53, 16).
    OpenEditor e ([] (TavlinAudioProcessor& p) { p.getPresets().selectFactoryPreset (16); });
    auto& label = e.label ("label.presetCategoryLabel");
    ASSERT_TRUE (label.getText().isNotEmpty());
    const auto shownBounds = label.getBounds();
    // Three pixels left of the label, where the badge reaches out but no text is drawn. The row is
    // fixed at 14 + 8 = 22, which still lies beside the label when it is cut to 10 rows (14 to 23)
    // or 9 (14 to 22).
    const juce::Point<int> probe (shownBounds.getX() - 3, shownBounds.getCentreY());

    // Starts from shownBounds each time, so heights don't build up from case to case; the label
    // keeps its top left corner.
    const auto show = [&] (const juce::String& text, int height)
    {
        label.setText (text, juce::dontSendNotification);
        label.setBounds (shownBounds.withHeight (height));
        return pixel (paintEditor (e), probe.x, probe.y);
    };

    // The baseline for the cases below: a badge must equal this pixel with 0x2eff50d7 (18%) laid
    // over it. The last case asks for empty text again after badges have been painted, so one that
    // lingers fails.
    const auto noBadge = show ({}, 16);
    const struct
    {
        const char* what;
        juce::String text;
        int height;
        bool badge;
    } cases[] = {
        { "shown category", "Lead", 16, true },
        { "exactly ten pixels high", "Lead", 10, true },
        { "nine pixels high", "Lead", 9, false },
        { "empty text", "", 16, false },
    };

    for (const auto& c : cases)
        expectColour (show (c.text, c.height), c.badge ? over (noBadge, 0x2eff50d7) : noBadge, 2.0f, c.what);
}

TEST (EditorPainting, MakerLineShowsAtEverySize)
{
    // The maker line's box at the design size, and at twice that size.
    const struct
    {
        juce::Point<int> size;
        // In pixels of the window at that size; the second box is the first with every number
        // doubled.
        juce::Rectangle<int> region;
        bool text;
    } cases[] = {
        { { 1328, 792 }, { 94, 32, 312, 18 }, true },
        { { 2656, 1584 }, { 188, 64, 624, 36 }, true },
    };

    for (const auto& c : cases)
    {
        OpenEditor e;
        e.editor->setSize (c.size.x, c.size.y);
        const auto image = paintEditor (e);
        float brightest = 0.0f;

        // The brightest pixel of the box is taken, as the exact place of the letters depends on
        // how the font is rendered. getBottom and getRight are exclusive: at the design size the
        // rows are 32 to 49.
        for (int y = c.region.getY(); y < c.region.getBottom(); ++y)
            for (int x = c.region.getX(); x < c.region.getRight(); ++x)
                brightest = std::max (brightest, brightness (image, x, y));

        if (c.text)
            EXPECT_GT (brightest, 3.0f * 180.0f) << c.size.x;
        else
            EXPECT_LT (brightest, 3.0f * 120.0f) << c.size.x;
    }
}

TEST (EditorPainting, PwmButtonFollowsTheSettingAtEveryPaint)
{
    OpenEditor e;
    auto& pwm = e.button ("button.pwmButton");

    // Going on, off and on again catches a button stuck in either state as well as one that
    // follows a single change.
    for (auto on : { true, false, true })
    {
        e.processor().setSetting (Setting::pwmEnabled, on ? 1.0f : 0.0f);
        // The picture is thrown away; painting is what matters. timerCallback is not called here,
        // so the button must agree with the setting after the paint alone.
        paintEditor (e);
        EXPECT_EQ (pwm.getToggleState(), on);
    }
}

} // namespace tavlin::test
