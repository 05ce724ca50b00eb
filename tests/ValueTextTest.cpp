// Values with their units: what the window's value boxes, tooltips and screen readers show,
// what the host shows, and what a typed value box text sets.

#include "EditorTestHelpers.h"

#include "state/SettingText.h"

namespace tavlin::test
{
namespace
{
// The minus sign that shown texts use instead of the ASCII hyphen. It needs the UTF-8 pointer
// type, since juce::String takes a plain char pointer as ASCII.
const juce::String minus (juce::CharPointer_UTF8 ("\xe2\x88\x92"));

/** The text a knob shows: its value box, or for a knob without one its tooltip. */
juce::String shownText (juce::Slider& knob)
{
    // JUCE keeps a slider's text box as a Label among its children, so the first Label found is
    // the value box.
    for (auto* child : knob.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child))
            return box->getText();

    return knob.getTooltip();
}

// Finds the box as shownText does, but has no tooltip to fall back on, as the caller needs
// something to type into.
juce::Label& valueBox (juce::Slider& knob)
{
    for (auto* child : knob.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child))
            return *box;

    // A reference cannot stand for "none", so a wrong knob name in a case ends the test here with
    // a message.
    throw std::runtime_error ("knob without a value box");
}

// The setting must have a host parameter, because the lookup result is dereferenced unchecked; the
// oscillator mix has none and cannot be passed.
juce::RangedAudioParameter& parameter (TavlinAudioProcessor& p, Setting s)
{
    return *p.getParameters().getParameter (infoFor (s).id);
}

/** The host parameter's value: what a knob sets (the working copy follows at the next block). */
float parameterValue (TavlinAudioProcessor& p, Setting s)
{
    auto& param = parameter (p, s);
    // The parameter holds a normalised value from 0 to 1; the conversion gives plain units, such
    // as Hz for the cutoff.
    return param.convertFrom0to1 (param.getValue());
}
} // namespace

TEST (ValueTexts, KnobsTooltipsAndTheHostShowValuesWithTheirUnits)
{
    struct Case
    {
        Setting setting;
        float value;
        const char* knob;        // nullptr: a parameter without a knob in the window
        juce::String shown;      // value box text, or "name: value" for a knob without a box
        juce::String host;
    };

    // The cases sit on both sides of each change of form: 440 stays in Hz while 2000 becomes kHz,
    // and 0.35 s shows as ms while 1.0 s shows as s. Coarse and fine tuning cover a negative
    // value, a zero without sign and a positive value with its plus.
    const Case cases[] = {
        { Setting::cutoff,        2000.0f,  "knob.cutoff",        "2.00 kHz", "2.00 kHz" },
        { Setting::cutoff,        440.0f,   "knob.cutoff",        "440 Hz",   "440 Hz" },
        { Setting::cutoff,        12500.0f, "knob.cutoff",        "12.5 kHz", "12.5 kHz" },
        { Setting::decay,         0.35f,    "knob.decay",         "350 ms",   "350 ms" },
        { Setting::release,       1.25f,    "knob.release",       "1.25 s",   "1.25 s" },
        { Setting::delayTime,     1.0f,     "knob.delayTime",     "1.00 s",   "1.00 s" },
        { Setting::osc1Coarse,    -7.0f,    "knob.osc1Coarse",    minus + "7 st", minus + "7 st" },
        { Setting::osc2Coarse,    0.0f,     "knob.osc2Coarse",    "0 st",     "0 st" },
        { Setting::osc1Fine,      5.0f,     "knob.osc1Fine",      "+5 ct",    "+5 ct" },
        { Setting::sustain,       0.43f,    "knob.sustain",       "43 %",     "43 %" },
        { Setting::pulseWidth,    0.5f,     "knob.pulseWidth",    "50 %",     "50 %" },
        { Setting::chorusRate,    1.5f,     "knob.chorusRate",    "1.50 Hz",  "1.50 Hz" },
        { Setting::gain,          0.7f,     "knob.gain",          "0.70",     "0.70" },
        { Setting::unisonSpread,  12.5f,    "knob.unisonSpread",  "Unison spread: 12.5 ct", "12.5 ct" },
        { Setting::driftAmount,   0.432f,   "knob.drift",         "Drift amount: 43.2 %",   "43.2 %" },
        { Setting::lfoRate,       5.0f,     nullptr,              {},         "5.0 Hz" },
    };

    OpenEditor e;

    for (const auto& c : cases)
    {
        e.processor().setSetting (c.setting, c.value);
        // Gives updates that were posted to the message thread their turn before the texts are
        // read.
        OpenEditor::deliverMessages();

        if (c.knob != nullptr)
        {
            EXPECT_EQ (shownText (e.knob (c.knob)), c.shown) << c.knob;
        }

        // The host text is checked for every case, including the one without a knob, and never
        // carries the "name: " prefix of a tooltip.
        EXPECT_EQ (parameter (e.processor(), c.setting).getCurrentValueAsText(), c.host) << infoFor (c.setting).id;
    }

    // The oscillator mix has no parameter: its box follows the same rules.
    e.knob ("knob.oscMix").setValue (0.25, juce::sendNotificationSync);
    EXPECT_EQ (shownText (e.knob ("knob.oscMix")), "25 %");
}

TEST (ValueTexts, TypedTextsSetTheValueInTheFormsShownOrAsABareNumber)
{
    struct Case
    {
        const char* knob;
        Setting setting;
        const char* typed;
        float expected;   // NAN: the text is refused and the value stays
    };

    // A bare number is in the setting's own unit: "800" is 800 Hz, "0.2" is 0.2 s and "0.25" is a
    // quarter, not a percentage. A unit scales it, so "43 %" gives 0.43 and "2.5k" gives 2500.
    // Letter case and a decimal comma are accepted, while another quantity's unit or a malformed
    // number is refused.
    const Case cases[] = {
        { "knob.cutoff",     Setting::cutoff,     "2.00 kHz", 2000.0f },
        { "knob.cutoff",     Setting::cutoff,     "2.5k",     2500.0f },
        { "knob.cutoff",     Setting::cutoff,     "440 Hz",   440.0f },
        { "knob.cutoff",     Setting::cutoff,     "800",      800.0f },
        { "knob.cutoff",     Setting::cutoff,     "1,5 KHZ",  1500.0f },
        { "knob.cutoff",     Setting::cutoff,     "loud",     NAN },
        { "knob.cutoff",     Setting::cutoff,     "3 ms",     NAN },
        { "knob.decay",      Setting::decay,      "350 ms",   0.35f },
        { "knob.decay",      Setting::decay,      "1.25 s",   1.25f },
        { "knob.decay",      Setting::decay,      "0.2",      0.2f },
        { "knob.decay",      Setting::decay,      "1-2",      NAN },
        { "knob.osc1Coarse", Setting::osc1Coarse, "\xe2\x88\x92" "7 st", -7.0f },
        { "knob.osc1Coarse", Setting::osc1Coarse, "-7",       -7.0f },
        { "knob.osc1Coarse", Setting::osc1Coarse, "+5 st",    5.0f },
        { "knob.osc1Fine",   Setting::osc1Fine,   "+5 ct",    5.0f },
        { "knob.osc1Fine",   Setting::osc1Fine,   "-12 cents", -12.0f },
        { "knob.sustain",    Setting::sustain,    "43 %",     0.43f },
        { "knob.sustain",    Setting::sustain,    "50%",      0.5f },
        { "knob.sustain",    Setting::sustain,    "0.25",     0.25f },
        { "knob.sustain",    Setting::sustain,    "1 s",      NAN },
        { "knob.gain",       Setting::gain,       "1.5",      1.5f },
    };

    OpenEditor e;

    for (const auto& c : cases)
    {
        // One editor serves all cases, so this is what the previous case left: "loud" and "3 ms"
        // must both leave the cutoff at the 1500 Hz typed before them.
        const auto before = parameterValue (e.processor(), c.setting);
        // The synchronous notification makes the slider take the text as if the user had finished
        // typing. The UTF-8 pointer is needed for the case with the typographic minus.
        valueBox (e.knob (c.knob)).setText (juce::CharPointer_UTF8 (c.typed), juce::sendNotificationSync);
        OpenEditor::deliverMessages();
        const auto after = parameterValue (e.processor(), c.setting);

        // NAN is unequal even to itself, so the marker for a refused text can only be found with
        // isnan.
        if (std::isnan (c.expected))
            EXPECT_EQ (after, before) << c.typed;
        else
            EXPECT_NEAR (after, c.expected, 1.0e-3f) << c.typed;
    }

    // The host reads the same forms.
    auto& cutoff = parameter (e.processor(), Setting::cutoff);
    // The parameter returns a normalised value, and half a hertz allows for rounding on the way to
    // 0 to 1 and back.
    EXPECT_NEAR (cutoff.convertFrom0to1 (cutoff.getValueForText ("2 kHz")), 2000.0f, 0.5f);
}

TEST (ValueTexts, EveryFloatSettingReadsBackTheTextItShows)
{
    for (int i = 0; i < numSettings; ++i)
    {
        const auto s = settingAt (i);
        const auto& info = infoFor (s);

        if (info.kind != SettingKind::floatValue)
            continue;

        // Both ends of the range and points between them, some of which need more digits than a
        // text shows.
        for (const auto fraction : { 0.0f, 0.013f, 0.37f, 0.5f, 0.999f, 1.0f })
        {
            const auto value = info.minimum + fraction * (info.maximum - info.minimum);
            const auto text = settingValueText (s, value);
            const auto read = settingValueFromText (s, text);
            // Stops the test on an unreadable text, as the next line dereferences the result.
            ASSERT_TRUE (read.has_value()) << info.id << " " << text;
            // Compares texts and not values, because showing a value rounds it. The value read
            // back may differ slightly from the original but must show as the same text.
            EXPECT_EQ (settingValueText (s, *read), text) << info.id;
        }
    }
}

TEST (ValueTexts, CaptionlessListsAndTheDriftKnobTellTheirNameAndValue)
{
    OpenEditor e;
    e.processor().setSetting (Setting::unisonVoices, 4.0f);
    e.processor().setSetting (Setting::harmonyNotes, 5.0f);
    // The two settings above were changed on the processor, so the editor is told to fetch them.
    // The category and the drift are changed through their own controls instead.
    e.editor->refreshFromProcessor();
    e.list ("list.inspireCategoryBox").setSelectedId (4, juce::sendNotificationSync);
    e.knob ("knob.drift").setValue (0.25, juce::sendNotificationSync);
    OpenEditor::deliverMessages();

    const std::tuple<const char*, const char*, const char*> named[] = {
        { "list.unisonVoicesBox", "Unison voices", "4" },
        { "list.harmonyNotesBox", "Harmony notes", "5" },
        { "list.inspireCategoryBox", "Inspire category", "Pad" },
        { "knob.drift", "Drift amount", "25.0 %" },
    };

    // The mouse rests on a list's text label: that is where the tooltip must be.
    for (const auto& [id, name, value] : named)
    {
        auto& c = e.child (id);
        // A list's first child is its text label, which covers the list; a knob without a value
        // box has no children and is pointed at itself.
        auto* pointed = c.getNumChildComponents() > 0 ? c.getChildComponent (0) : &c;
        auto* tip = dynamic_cast<juce::TooltipClient*> (pointed);
        ASSERT_NE (tip, nullptr) << id;
        EXPECT_EQ (tip->getTooltip(), juce::String (name) + ": " + value) << id;
    }

    // The accessibility checks need a window on a display, so on a machine without one the test
    // ends after the tooltips.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return;

    // JUCE hands out accessibility handlers only for components inside a native window, so the
    // editor has to be on the desktop before they are asked for.
    e.editor->addToDesktop (0);

    for (const auto& [id, name, value] : named)
    {
        auto* handler = e.child (id).getAccessibilityHandler();
        ASSERT_NE (handler, nullptr) << id;
        // A screen reader gets name and value separately, where the tooltip joins them: "Unison
        // voices" and "4" against "Unison voices: 4".
        EXPECT_EQ (handler->getTitle(), name) << id;
        ASSERT_NE (handler->getValueInterface(), nullptr) << id;
        EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), value) << id;
    }

    e.editor->removeFromDesktop();
}

} // namespace tavlin::test
