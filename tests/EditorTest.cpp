// The editor window: its size, its controls at opening, what they do when clicked, how
// they follow the processor, and what a screen reader and the keyboard get.

#include "EditorTestHelpers.h"
#include "components/Palette.h"
#include "TestHelpers.h"

#include <set>

namespace tavlin::test
{
// From the smallest size, where the smallest texts (9 px at the design size) stay at 7 px,
// to twice the design size.
TEST (EditorWindow, OpensAtDesignSizeAndResizesOnlyAlongItsRatioFromReadableToTwiceThat)
{
    OpenEditor e;
    EXPECT_EQ (e.editor->getBounds(), juce::Rectangle<int> (0, 0, 1328, 792));
    EXPECT_TRUE (e.editor->isResizable());

    // The constrainer holds the size limits. 1033 and 616 are 7/9 of the design size: 1328 × 7 / 9
    // = 1032.9, rounded to 1033, and 792 × 7 / 9 = 616. The upper limits are exactly twice 1328
    // and 792.
    auto* constrainer = e.editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 1033);
    EXPECT_EQ (constrainer->getMinimumHeight(), 616);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2656);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1584);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1328.0 / 792.0);

    // What the corner resizer or a host asking through the constrainer gets.
    const std::pair<juce::Rectangle<int>, juce::Rectangle<int>> requests[] = {
        { { 0, 0, 5000, 3000 }, { 0, 0, 2656, 1584 } },
        { { 0, 0, 100, 60 }, { 0, 0, 1033, 616 } },
    };

    for (const auto& [asked, expected] : requests)
    {
        auto bounds = asked;
        // The last four flags name the edges being dragged: top and left no, bottom and right yes,
        // so the top-left corner stays at 0, 0. The 10000 × 10000 area is wider than either
        // request, which leaves the constrainer's own size limits to decide the result.
        constrainer->checkBounds (bounds, e.editor->getBounds(), { 0, 0, 10000, 10000 }, false, false, true, true);
        EXPECT_EQ (bounds, expected);
    }
}

// At every size the window is the design-size window scaled: each child stands at its
// design bounds times the scale, within a pixel, and no two children overlap that do not
// at the design size.
TEST (EditorWindow, IsTheDesignSizeWindowScaledAtEverySize)
{
    OpenEditor e;
    // The layout depends on whether the category label has text, so the reference is computed for
    // the state the open editor is in. With the wrong flag the design bounds would belong to
    // another arrangement of the header.
    const auto design = computeEditorLayout (1328, 792, e.label ("label.presetCategoryLabel").getText().isNotEmpty());

    // Smallest size, a size in between, the design size, one and a half times and twice that. 1100
    // × 656 keeps the ratio after rounding: 792 × 1100 / 1328 = 656.02.
    for (const auto& size : { juce::Point<int> (1033, 616), juce::Point<int> (1100, 656), juce::Point<int> (1328, 792),
                              juce::Point<int> (1992, 1188), juce::Point<int> (2656, 1584) })
    {
        SCOPED_TRACE (juce::String (size.x) + "x" + juce::String (size.y));
        e.editor->setSize (size.x, size.y);
        // Width alone gives the scale. At 1033 × 616 that is 0.77786, which puts the design height
        // at 616.07, so the rounding of the height stays far inside the one-pixel tolerance.
        const auto scale = (float) size.x / 1328.0f;
        std::vector<std::pair<juce::String, juce::Rectangle<float>>> placed;

        for (const auto& [id, bounds] : design.children)
        {
            auto& child = e.child (id);
            // getBounds leaves out a component's own transform, so it is applied here. This way a
            // child may reach its place by scaled bounds, by a transform or by both, and the
            // comparison still holds.
            const auto shown = child.getBounds().toFloat().transformedBy (child.getTransform());
            const auto expected = bounds.toFloat() * scale;

            for (const auto& [got, want] : { std::pair (shown.getX(), expected.getX()), std::pair (shown.getY(), expected.getY()),
                                             std::pair (shown.getRight(), expected.getRight()),
                                             std::pair (shown.getBottom(), expected.getBottom()) })
                EXPECT_NEAR (got, want, 1.0f) << id;

            // Overlays are checked for their place above but kept out of the overlap check,
            // because they are meant to lie over the controls.
            if (! id.startsWith ("overlay."))
                placed.emplace_back (id, shown);
        }

        // Starting j at i + 1 takes each pair once and keeps a child from being compared with
        // itself.
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
            {
                // The IDs in placed come from design.children, so both lookups find an entry and
                // may be dereferenced. A pair that already intersects at the design size is let
                // through; an overlap that appears through scaling fails.
                const auto overlapAtDesign = design.find (placed[i].first)->intersects (*design.find (placed[j].first));
                EXPECT_TRUE (overlapAtDesign || ! placed[i].second.intersects (placed[j].second))
                    << placed[i].first << " and " << placed[j].first;
            }
    }
}

// Two sets gather the IDs and titles seen so far. insert returns false in its second member when
// the value is already there, which is how a duplicate is found and named in the message.
TEST (EditorWindow, EveryChildCarriesAnIdAndEveryControlATitleOfItsOwnAndTakesKeyboardFocus)
{
    OpenEditor e;
    std::set<juce::String> ids, titles;

    for (auto* child : controlsOf (*e.editor))
    {
        const auto id = child->getComponentID();
        EXPECT_TRUE (id.isNotEmpty());
        EXPECT_TRUE (ids.insert (id).second) << "duplicate ID " << id;

        // Overlays and resizers need a unique ID like the rest, but the title and accessibility
        // checks are for controls alone.
        if (id.startsWith ("overlay.") || id.startsWith ("resizer."))
            continue;

        EXPECT_TRUE (child->getTitle().isNotEmpty()) << id;
        EXPECT_TRUE (titles.insert (child->getTitle()).second) << "duplicate title " << child->getTitle();
        EXPECT_TRUE (child->isAccessible()) << id;
    }

    for (const auto* id : { "button.lfo1Target.Pitch", "button.lfo2Target.Pitch", "button.prevPresetButton",
                            "button.favouriteButton", "button.optionsButton", "button.nextPresetButton",
                            "button.presetBrowserButton" })
        EXPECT_TRUE (e.child (id).getTitle().isNotEmpty());

    // Both LFOs have a button reading Pitch, so the title adds the LFO's name; the button text
    // alone would break the rule that titles are unique.
    EXPECT_EQ (e.child ("button.lfo1Target.Pitch").getTitle(), "LFO1 Pitch");
    EXPECT_EQ (e.child ("button.lfo2Target.Pitch").getTitle(), "LFO2 Pitch");
    EXPECT_EQ (e.child ("button.prevPresetButton").getTitle(), "Previous preset");
    EXPECT_EQ (e.child ("button.presetBrowserButton").getTitle(), "Open preset browser");

    // In a window, a screen reader gets the framework's roles and values.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
    {
        // JUCE hands out an accessibility handler only for a component that sits in a native
        // window, so the editor goes on the desktop first. Without a display this part is left
        // out.
        e.editor->addToDesktop (0);
        const std::pair<const char*, juce::AccessibilityRole> roles[] = {
            { "knob.cutoff", juce::AccessibilityRole::slider },
            { "button.panicButton", juce::AccessibilityRole::button },
            { "button.monoButton", juce::AccessibilityRole::button },
            { "list.osc1WaveBox", juce::AccessibilityRole::comboBox },
        };

        for (const auto& [id, role] : roles)
        {
            auto* handler = e.child (id).getAccessibilityHandler();
            ASSERT_NE (handler, nullptr) << id;
            EXPECT_EQ (handler->getRole(), role) << id;
            // A list announces its selected item as its title and its name as its description.
            const auto isList = juce::String (id).startsWith ("list.");
            EXPECT_EQ (isList ? handler->getDescription() : handler->getTitle(), e.child (id).getTitle()) << id;
        }

        auto* cutoff = e.knob ("knob.cutoff").getAccessibilityHandler()->getValueInterface();
        ASSERT_NE (cutoff, nullptr);
        // The value interface must report the knob's real value, not a 0 to 1 position, since that
        // number is what a screen reader reads out.
        EXPECT_DOUBLE_EQ (cutoff->getCurrentValue(), e.knob ("knob.cutoff").getValue());
        e.editor->removeFromDesktop();
    }

    // Knobs and lists answer the keyboard as the framework's controls do.
    for (const auto* id : { "knob.cutoff", "knob.drift", "list.osc1WaveBox", "button.panicButton" })
        EXPECT_TRUE (e.child (id).getWantsKeyboardFocus()) << id;
}

// The expected order is built from the explicit focus orders and compared with what JUCE's
// traverser yields. Then the first and last control and the rows are checked, so a new control
// needs a focus order that fits its place on the grid.
TEST (EditorWindow, KeyboardFocusRunsThroughTheHeaderThenRowByRowFromLeftToRight)
{
    OpenEditor e;
    std::vector<juce::Component*> focusable;

    // Hidden controls and those with empty bounds cannot be reached with Tab, so they are left out
    // here and again from the traverser's list below.
    for (auto* child : controlsOf (*e.editor))
        if (child->getWantsKeyboardFocus() && child->isVisible() && ! child->getBounds().isEmpty())
            focusable.push_back (child);

    // std::sort keeps no order among equals, so the controls need distinct focus orders. One left
    // at 0 would sort first here, while the traverser puts components without an explicit order
    // last, and the comparison would fail.
    std::sort (focusable.begin(), focusable.end(), [] (auto* a, auto* b)
               { return a->getExplicitFocusOrder() < b->getExplicitFocusOrder(); });

    // A large minimum keeps the comparison from passing on two nearly empty lists, and makes
    // front() and back() below valid.
    ASSERT_GT (focusable.size(), 60u);

    // Tab takes that order, through the sections' controls too.
    std::vector<juce::Component*> tabbed;

    const auto controls = controlsOf (*e.editor);

    // The traverser may also return focusable parts inside a control, which have no place in this
    // order. Keeping just the components that controlsOf lists makes the two vectors comparable.
    for (auto* c : juce::KeyboardFocusTraverser().getAllComponents (e.editor.get()))
        if (std::find (controls.begin(), controls.end(), c) != controls.end() && c->isVisible() && ! c->getBounds().isEmpty())
            tabbed.push_back (c);

    EXPECT_EQ (tabbed, focusable);
    EXPECT_EQ (focusable.front()->getComponentID(), "button.prevPresetButton");
    EXPECT_EQ (focusable.back()->getComponentID(), "knob.filterDrive");

    // Row by row: the grid row of each control's centre never decreases along the order.
    int previousRow = -1;

    for (auto* c : focusable)
    {
        // The header takes the top 56 pixels and counts as row -1; below it each row is 144 pixels
        // high. A centre at y = 199 gives (199 - 56) / 144 = 0, one at y = 200 gives 1. These
        // numbers hold at the design size, at which the editor opens.
        const auto row = c->getBounds().getCentreY() < 56 ? -1 : (c->getBounds().getCentreY() - 56) / 144;
        EXPECT_GE (row, previousRow) << c->getComponentID();
        previousRow = row;
    }
}

TEST (EditorWindow, ControlsCarryTheirTextsTogglesGroupsNamesAndStyles)
{
    OpenEditor e;

    namespace colours = palette::button;
    // A default colour stands for "no lit colour to check" in the table below, as for the panic
    // button, which has no lit state there.
    const juce::Colour none;
    struct ButtonRow { const char* id; const char* text; bool toggles; juce::Colour onColour; };
    const ButtonRow buttons[] = {
        { "button.panicButton", "PANIC", false, none },
        { "button.lfo1Target.Reso", "Reso", true, colours::standardOn },
        { "button.randButton", "Rand", true, colours::standardOn },
        { "button.favouriteButton", "\xe2\x98\x85", true, colours::favouriteOn },
        { "button.optionsButton", "\xe2\x9a\x99", false, colours::stripOn },
        { "button.inspireButton", "Inspire", false, colours::inspireOn },
        { "button.harmonyButton", "OFF", true, colours::toggleOn },
        { "button.aboutButton", "About", false, colours::aboutOn },
        { "button.filterMode.BP", "BP", false, colours::standardOn },
        { "button.filterModel.Ladder", "Ladder", false, colours::standardOn },
        { "button.filterSlope.24dB", "24 dB", false, colours::standardOn },
        { "button.spectrumButton", "ON", true, colours::spectrumOn },
        { "button.clipButton", "CLIP", true, colours::toggleOn },
    };

    for (const auto& row : buttons)
    {
        auto& b = e.button (row.id);
        // Some texts hold characters outside ASCII, written as UTF-8 bytes. A juce::String made
        // straight from a char pointer expects ASCII, so the text goes through CharPointer_UTF8.
        EXPECT_EQ (b.getButtonText(), juce::String (juce::CharPointer_UTF8 (row.text))) << row.id;
        // The filter mode, model and slope rows expect false although those buttons can be lit: a
        // click on one must not flip it by itself, or a second click would leave its group with
        // none lit.
        EXPECT_EQ (b.getClickingTogglesState(), row.toggles) << row.id;

        if (row.onColour != none)
        {
            EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), row.onColour) << row.id;
        }
    }

    // The filter's mode, model and slope buttons each light one of their own group: turning
    // one on turns off the others of its group and leaves the other groups alone.
    const std::vector<std::vector<const char*>> groups = {
        { "button.filterMode.LP", "button.filterMode.BP", "button.filterMode.HP" },
        { "button.filterModel.SVF", "button.filterModel.Ladder" },
        { "button.filterSlope.12dB", "button.filterSlope.24dB" },
    };

    for (const auto& group : groups)
    {
        for (const auto* chosen : group)
        {
            // This lambda is called on the spot and records which buttons of the other groups are
            // lit before the change. Groups are told apart by address, which works because both
            // loops refer to elements of the same vector.
            const auto othersBefore = [&]
            {
                juce::StringArray lit;

                for (const auto& other : groups)
                    if (&other != &group)
                        for (const auto* id : other)
                            if (e.button (id).getToggleState())
                                lit.add (id);

                return lit;
            }();

            // Without a notification the click handlers stay out of it and the grouping alone is
            // tested. The handler of Ladder, for one, forces low pass and 12 dB, which would
            // change the other groups.
            e.button (chosen).setToggleState (true, juce::dontSendNotification);

            for (const auto* id : group)
                EXPECT_EQ (e.button (id).getToggleState(), juce::String (id) == chosen) << chosen << " then " << id;

            // Every button lit before must still be lit. Had choosing BP put out the lit slope
            // button, its ID would be in this list and the check would name both.
            for (const auto& id : othersBefore)
                EXPECT_TRUE (e.button (id).getToggleState()) << chosen << " turned off " << id;
        }
    }

    const std::pair<const char*, const char*> knobNames[] = {
        { "knob.cutoff", "cutoff" }, { "knob.resonance", "reso" }, { "knob.pulseWidth", "pwm" },
        { "knob.drift", "drift" }, { "knob.unisonPhaseWidth", "unisonPhaseWidth" }, { "knob.gain", "" },
    };

    for (const auto& [id, name] : knobNames)
        EXPECT_EQ (e.knob (id).getName(), name) << id;

    const std::pair<const char*, ButtonStyle> styles[] = {
        { "button.panicButton", ButtonStyle::panic },        { "button.presetBrowserButton", ButtonStyle::presetBrowserOpener },
        { "button.inspireButton", ButtonStyle::inspire },    { "button.driftButton", ButtonStyle::drift },
        { "button.chorusButton", ButtonStyle::effectHeader }, { "button.spectrumButton", ButtonStyle::effectHeader },
        { "button.randButton", ButtonStyle::rounded },
    };

    for (const auto& [id, style] : styles)
        EXPECT_EQ (buttonStyleOf (e.button (id)), style) << id;

    EXPECT_TRUE (e.child<Knob> ("knob.drift").isDriftStyle());
    EXPECT_FALSE (e.child<Knob> ("knob.cutoff").isDriftStyle());

    EXPECT_EQ (e.button ("button.spectrumButton").getTooltip(), "Toggle spectrum analyzer");
    EXPECT_EQ (e.label ("label.browserHintLabel").getText(), "CLICK TO OPEN PRESET BROWSER");
    EXPECT_EQ (e.label ("caption.gain").getText(), "Vol");
    EXPECT_EQ (e.label ("caption.noiseFilterCutoff").getText(), "N.Filter");
    // Item indexes count from 0 while item IDs are free numbers other than 0. Index 3 is the
    // fourth wave, and the first entry of the notes list has ID 3, because that list uses the
    // number of notes as its ID.
    EXPECT_EQ (e.list ("list.lfo1WaveBox").getItemText (3), "Ramp Up");
    EXPECT_EQ (e.list ("list.harmonyNotesBox").getItemId (0), 3);
    bool clicksHere = true, clicksOnChildren = true;
    // Both flags are written by reference. They start as true, so a false can come from the call
    // alone. The label has to let clicks through to what lies beneath it.
    e.label ("label.presetNameLabel").getInterceptsMouseClicks (clicksHere, clicksOnChildren);
    EXPECT_FALSE (clicksHere || clicksOnChildren);
}

//==============================================================================
TEST (EditorOpening, SwitchesThatAreOnShowLitWithTheirTextsAndTheirHandlersRanOnce)
{
    // The settings are made through the callback given to OpenEditor and no control is clicked, so
    // everything checked below is the result of opening the editor.
    OpenEditor e ([] (TavlinAudioProcessor& p)
    {
        for (auto s : { Setting::driftEnabled, Setting::chorusEnabled, Setting::delayEnabled, Setting::reverbEnabled,
                        Setting::harmonyEnabled, Setting::softClipEnabled, Setting::unisonRandomPhaseEnabled })
            p.setSetting (s, 1.0f);

        p.setSetting (Setting::spectrumEnabled, 0.0f);
        // The LFO target is a sum with one weight for each lit button: Pitch 1 plus Cutoff 4 makes
        // 5, which leaves PWM dark.
        p.setSetting (Setting::lfoTarget, 5.0f);
        p.setSetting (Setting::unisonVoices, 6.0f);
        p.setSetting (Setting::waveType, 3.0f);
    });

    // Drift, the effects, harmony and the spectrum spell their state as ON or OFF. CLIP, Rand, the
    // target buttons and Mono keep their own text and show the state by lighting up.
    const std::tuple<const char*, bool, const char*> buttons[] = {
        { "button.driftButton", true, "ON" },         { "button.chorusButton", true, "ON" },
        { "button.delayButton", true, "ON" },         { "button.reverbButton", true, "ON" },
        { "button.harmonyButton", true, "ON" },       { "button.spectrumButton", false, "OFF" },
        { "button.clipButton", true, "CLIP" },        { "button.randButton", true, "Rand" },
        { "button.lfo1Target.Pitch", true, "Pitch" }, { "button.lfo1Target.PWM", false, "PWM" },
        { "button.lfo1Target.Cutoff", true, "Cutoff" }, { "button.monoButton", false, "Mono" },
    };

    for (const auto& [id, lit, text] : buttons)
    {
        EXPECT_EQ (e.button (id).getToggleState(), lit) << id;
        EXPECT_EQ (e.button (id).getButtonText(), text) << id;
    }

    // The drift handler ran through its attachment: the glow follows the switch.
    EXPECT_EQ (buttonGlowOf (e.button ("button.driftButton")), 1.0f);
    // Harmony is on, and it locks Mono. The lock has to be in place from opening, not just after a
    // click on the harmony button.
    EXPECT_FALSE (e.button ("button.monoButton").isEnabled());
    // The stored value is the number of voices and not the position in the list: 6 voices is the
    // item with ID 4.
    EXPECT_EQ (e.list ("list.unisonVoicesBox").getSelectedId(), 4);
    EXPECT_EQ (e.list ("list.osc1WaveBox").getText(), "Saw");
    EXPECT_EQ (e.list ("list.inspireCategoryBox").getSelectedId(), 1);
}

// The changes are made while no editor exists, so no control can have followed them live. What the
// second editor shows must have been read from the processor as it was built.
TEST (EditorOpening, ClosingAndReopeningRebuildsEveryControlFromTheProcessor)
{
    OpenEditor e;
    e.close();
    // The preset comes first because loading it replaces the sound. Changing settings afterwards
    // keeps the 640 and makes the display add the asterisk that marks an edited preset.
    e.processor().getPresets().selectFactoryPreset (5);
    e.processor().setSetting (Setting::cutoff, 640.0f);
    e.processor().setSetting (Setting::reverbEnabled, 1.0f);
    e.processor().setSetting (Setting::harmonyKey, 2.0f);
    e.open();

    EXPECT_NEAR (e.knob ("knob.cutoff").getValue(), 640.0, 0.5);
    EXPECT_EQ (e.button ("button.reverbButton").getButtonText(), "ON");
    EXPECT_EQ (e.list ("list.harmonyKeyBox").getText(), "D");
    // The cutoff was changed after the preset was loaded.
    EXPECT_EQ (e.label ("label.presetNameLabel").getText(), e.processor().getPresets().getFactoryPresets()[5].name + " *");
}

//==============================================================================
TEST (EditorHandlers, LadderForcesLowPassAndTwelveDecibelsAndLocksTheOtherModes)
{
    OpenEditor e;
    // High pass and 24 dB are stored first, as 2 and 1. Both differ from the 0 that Ladder forces;
    // from low pass and 12 dB the checks below would pass even if Ladder changed nothing.
    e.click ("button.filterMode.HP");
    e.click ("button.filterSlope.24dB");
    ASSERT_EQ (e.setting (Setting::filterMode), 2.0f);
    ASSERT_EQ (e.setting (Setting::filterSlope), 1.0f);

    e.click ("button.filterModel.Ladder");

    for (auto s : { Setting::filterMode, Setting::filterSlope })
    {
        EXPECT_EQ (e.setting (s), 0.0f) << infoFor (s).id;
        // The forced values have to arrive at the host's parameters as well as in the processor's
        // settings, or the host would keep showing the old mode and slope.
        EXPECT_EQ (hostValue (e.processor(), s), 0.0f) << infoFor (s).id;
    }

    EXPECT_EQ (hostValue (e.processor(), Setting::filterModel), 1.0f);

    // Even the 12 dB button goes dark, although the stored slope is 0, which is 12 dB. The click
    // on each disabled button must have no effect, which the settings read after the loop confirm.
    for (const auto* id : { "button.filterMode.BP", "button.filterMode.HP", "button.filterSlope.12dB", "button.filterSlope.24dB" })
    {
        EXPECT_FALSE (e.button (id).isEnabled()) << id;
        EXPECT_FALSE (e.button (id).getToggleState()) << id;
        e.click (id);
    }

    EXPECT_TRUE (e.button ("button.filterMode.LP").getToggleState());
    EXPECT_EQ (e.setting (Setting::filterMode), 0.0f);
    EXPECT_EQ (e.setting (Setting::filterSlope), 0.0f);

    // Going back to SVF unlocks the buttons and lights the slope that is stored now. That is 12
    // dB: the 24 dB chosen before Ladder does not come back.
    e.click ("button.filterModel.SVF");
    EXPECT_TRUE (e.button ("button.filterMode.HP").isEnabled());
    EXPECT_TRUE (e.button ("button.filterSlope.12dB").getToggleState());
}

TEST (EditorHandlers, HarmonyTurnsMonoAndRetriggerOffAndLocksThem)
{
    OpenEditor e;
    // Mono has to be clicked first. Retrigger is locked while Mono is off, and a click on a
    // disabled button does nothing.
    e.click ("button.monoButton");
    e.click ("button.retrigButton");
    ASSERT_TRUE (e.setting (Setting::monoMode) >= 0.5f);
    ASSERT_TRUE (e.setting (Setting::monoRetriggerMode) >= 0.5f);

    e.click ("button.harmonyButton");
    EXPECT_EQ (e.button ("button.harmonyButton").getButtonText(), "ON");
    EXPECT_EQ (e.setting (Setting::monoMode), 0.0f);
    EXPECT_EQ (e.setting (Setting::monoRetriggerMode), 0.0f);
    EXPECT_FALSE (e.button ("button.monoButton").isEnabled());
    EXPECT_FALSE (e.button ("button.retrigButton").isEnabled());

    e.click ("button.harmonyButton");
    EXPECT_EQ (e.button ("button.harmonyButton").getButtonText(), "OFF");
    EXPECT_TRUE (e.button ("button.monoButton").isEnabled());
    // Turning harmony off frees Mono but does not turn it on again. Retrigger depends on Mono, so
    // it stays locked until Mono is clicked.
    EXPECT_FALSE (e.button ("button.retrigButton").isEnabled());
}

// Each target button adds or removes its own weight and leaves the others alone: Pitch 1 and
// Cutoff 4 give 5, a second click on Pitch leaves 4, and Reso alone on the second LFO gives 8.
TEST (EditorHandlers, ListsAndTargetButtonsStoreTheirSettings)
{
    OpenEditor e;
    e.click ("button.lfo1Target.Pitch");
    e.click ("button.lfo1Target.Cutoff");
    EXPECT_EQ (e.setting (Setting::lfoTarget), 5.0f);
    e.click ("button.lfo1Target.Pitch");
    EXPECT_EQ (e.setting (Setting::lfoTarget), 4.0f);
    e.click ("button.lfo2Target.Reso");
    EXPECT_EQ (e.setting (Setting::lfo2Target), 8.0f);

    // Item ID and stored value are related in three ways. Waves and scales store the ID minus 1,
    // since JUCE keeps ID 0 for "nothing selected"; the notes list stores the ID itself; the
    // voices list stores the voice count, 6 for ID 4.
    const std::tuple<const char*, int, Setting, float> lists[] = {
        { "list.unisonVoicesBox", 4, Setting::unisonVoices, 6.0f },
        { "list.osc2WaveBox", 5, Setting::osc2WaveType, 4.0f },
        { "list.lfo2WaveBox", 6, Setting::lfo2Waveform, 5.0f },
        { "list.harmonyScaleBox", 7, Setting::harmonyScale, 6.0f },
        { "list.harmonyNotesBox", 5, Setting::harmonyNotes, 5.0f },
    };

    for (const auto& [id, itemId, s, expected] : lists)
    {
        // A synchronous notification runs the list's handler before the call returns. With an
        // asynchronous one the setting would still hold its old value on the next line.
        e.list (id).setSelectedId (itemId, juce::sendNotificationSync);
        EXPECT_EQ (e.setting (s), expected) << id;
    }

    e.knob ("knob.oscMix").setValue (0.3, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (e.setting (Setting::oscMix), 0.3f);
}

TEST (EditorHandlers, StepsWrapWithinTheirOwnCollection)
{
    OpenEditor e;
    auto& library = e.processor().getPresets();
    const auto numFactory = (int) library.getFactoryPresets().size();

    // The editor opens on factory preset 0, so one step back has to wrap to the last one, and one
    // step forward from there returns to 0.
    e.click ("button.prevPresetButton");
    EXPECT_EQ (library.getCurrentPresetIndex(), numFactory - 1);
    EXPECT_EQ (e.label ("label.presetNameLabel").getText(), library.getFactoryPresets().back().name);
    e.click ("button.nextPresetButton");
    EXPECT_EQ (library.getCurrentPresetIndex(), 0);

    for (const auto* name : { "Alpha", "Beta", "Gamma" })
        ASSERT_EQ (library.saveCurrentSound (name, "Pad", false), PresetLibrary::SaveResult::saved);

    // A user preset whose name matches none: "›" gives the second, "‹" the last.
    auto stray = library.captureAsUserPreset ("Stray", "Pad");
    library.applyPreset (stray);
    const auto& users = library.getUserPresets();
    // Three entries show that capturing "Stray" did not store it, so it has no position of its own
    // in the list. A step then counts from position 0: one forward gives 1, one back wraps to 2.
    ASSERT_EQ (users.size(), 3u);
    e.click ("button.nextPresetButton");
    EXPECT_EQ (library.getCurrentPresetName(), users[1].name);
    // The last step made users[1] current. Without applying the stray preset again, going back
    // would lead to users[0] and the wrap would go untested.
    library.applyPreset (stray);
    e.click ("button.prevPresetButton");
    EXPECT_EQ (library.getCurrentPresetName(), users[2].name);
    EXPECT_FALSE (library.isCurrentPresetFactory());
    EXPECT_TRUE (e.processor().getPresets().canDeleteCurrentPreset());
}

// A step has to find its position by file and not by name. With a, b and c all named "Same", a
// search by name from b would find a and step to b again, so c and d would never be reached.
TEST (EditorHandlers, StepsPassEveryUserPresetWhenSeveralShareAName)
{
    OpenEditor e;
    auto& library = e.processor().getPresets();
    const auto folder = library.getStore().getFolder();

    // Writing the files directly gives presets that share a name and a category and differ by file
    // alone. The library learns of them through the rescan below.
    for (const auto* file : { "a.xml", "b.xml", "c.xml" })
        ASSERT_TRUE (folder.getChildFile (file).replaceWithText ("<PRESET name=\"Same\" category=\"Pad\"/>"));

    ASSERT_TRUE (folder.getChildFile ("d.xml").replaceWithText ("<PRESET name=\"Other\" category=\"Pad\"/>"));
    library.rescanUserPresets();
    ASSERT_TRUE (library.selectUserPreset (0));
    const auto start = library.getCurrentPresetFile();

    for (const auto* button : { "button.nextPresetButton", "button.prevPresetButton" })
    {
        std::set<juce::String> visited;

        for (int i = 0; i < 4; ++i)
        {
            // The current file is noted before each click, so the starting preset counts as
            // visited. Four clicks through four presets must see each once and end where they
            // began, in either direction.
            visited.insert (library.getCurrentPresetFile().getFileName());
            e.click (button);
        }

        EXPECT_EQ (visited.size(), 4u) << button;
        EXPECT_EQ (library.getCurrentPresetFile(), start) << button;
    }
}

TEST (EditorHandlers, PresetDisplayShowsInitForNoNameAndHidesACategoryThatRepeatsTheName)
{
    OpenEditor e;
    auto& library = e.processor().getPresets();

    // The presets below are changed through the library and not through a button, so the display
    // is updated by hand before reading it. A category that is not shown must be both invisible
    // and without bounds, which gives its space back to the layout.
    const auto expectShown = [&e] (const juce::String& name, const juce::String& category)
    {
        e.editor->updatePresetDisplay();
        auto& categoryLabel = e.label ("label.presetCategoryLabel");
        EXPECT_EQ (e.label ("label.presetNameLabel").getText(), name);
        EXPECT_EQ (categoryLabel.getText(), category);
        EXPECT_EQ (categoryLabel.isVisible(), category.isNotEmpty());
        EXPECT_EQ (categoryLabel.getBounds().isEmpty(), category.isEmpty());
    };

    library.applyPreset (library.captureAsUserPreset ("", "Lead"));
    expectShown ("Untitled *", "Lead");

    // The spaces around the name are trimmed for display. The category "Lead" equals "lead" apart
    // from case, so it counts as a repeat and is hidden.
    ASSERT_EQ (library.saveCurrentSound (" lead ", "Lead", false), PresetLibrary::SaveResult::saved);
    expectShown ("lead", "");

    ASSERT_EQ (library.saveCurrentSound ("Glass", "Keys", false), PresetLibrary::SaveResult::saved);
    expectShown ("Glass", "Keys");
}

// The button's lit state is compared with what the library reports. Stepping away and back shows
// that the star belongs to the current preset and does not just keep the state of the last click.
TEST (EditorHandlers, FavouriteStarFollowsTheStoreAfterClicksAndPresetChanges)
{
    OpenEditor e;
    auto& library = e.processor().getPresets();

    e.click ("button.favouriteButton");
    EXPECT_TRUE (library.isCurrentPresetFavourite());
    EXPECT_TRUE (e.button ("button.favouriteButton").getToggleState());

    e.click ("button.nextPresetButton");
    EXPECT_FALSE (e.button ("button.favouriteButton").getToggleState());
    e.click ("button.prevPresetButton");
    EXPECT_TRUE (e.button ("button.favouriteButton").getToggleState());

    e.click ("button.favouriteButton");
    EXPECT_FALSE (library.isCurrentPresetFavourite());
    EXPECT_FALSE (e.button ("button.favouriteButton").getToggleState());
}

TEST (EditorHandlers, DeleteWithAFactoryPresetDoesNothing)
{
    OpenEditor e;
    EXPECT_FALSE (e.processor().getPresets().canDeleteCurrentPreset());
    e.editor->openPresetOptions();
    // findChildWithID looks at direct children only, so the overlay is found first and then the
    // entry inside it.
    auto* deleteEntry = e.editor->findChildWithID ("overlay.PresetOptionsOverlay")->findChildWithID ("button.deleteUserPreset");
    ASSERT_NE (deleteEntry, nullptr);
    EXPECT_FALSE (deleteEntry->isEnabled());
    // triggerClick posts a message and returns at once. Until the messages are delivered nothing
    // has happened, and the checks below would pass without testing the click.
    dynamic_cast<juce::Button*> (deleteEntry)->triggerClick();
    OpenEditor::deliverMessages();
    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), 0);
    EXPECT_FALSE (e.child ("overlay.MessageOverlay").isVisible());
}

TEST (EditorHandlers, AboutHidesEveryControlButAboutAndClosingRestoresOtherOverlays)
{
    OpenEditor e;
    // The browser is opened before About, so there is another overlay whose state has to survive
    // while About is shown.
    e.editor->openPresetBrowser();
    e.click ("button.aboutButton");

    for (auto* child : controlsOf (*e.editor))
    {
        const auto id = child->getComponentID();
        // Besides About's own button and overlay, the open browser and the corner resizer stay
        // visible; every other control must be hidden.
        const auto shouldShow = id == "button.aboutButton" || id == "overlay.AboutOverlay"
                             || id == "overlay.PresetBrowserOverlay" || id == "resizer.corner";
        EXPECT_EQ (child->isVisible(), shouldShow) << id;
    }

    e.click ("button.aboutButton");
    EXPECT_FALSE (e.editor->isAboutVisible());
    EXPECT_TRUE (e.child ("knob.cutoff").isVisible());
    EXPECT_TRUE (e.child ("overlay.PresetBrowserOverlay").isVisible());
    EXPECT_FALSE (e.child ("overlay.AboutOverlay").isVisible());

    e.editor->closePresetBrowser();
    EXPECT_FALSE (e.child ("overlay.PresetBrowserOverlay").isVisible());
    // A component can hold the keyboard focus only while it is on screen. In a run where the
    // editor is not in a window, the second half of the condition lets the check pass.
    EXPECT_TRUE (e.button ("button.aboutButton").hasKeyboardFocus (false) || ! e.editor->isShowing());
}

//==============================================================================
TEST (EditorFollowsProcessor, HostAutomationAndPresetLoadsShowInTheControls)
{
    OpenEditor e;
    auto& p = e.processor();
    p.prepareToPlay (48000.0, 256);

    setHostValue (p, Setting::chorusEnabled, 1.0f);
    setHostValue (p, Setting::spectrumEnabled, 0.0f);
    setHostValue (p, Setting::cutoff, 500.0f);
    setHostValue (p, Setting::filterMode, 2.0f);
    // The host's changes go through one processed block and then one tick, called directly because
    // the test does not wait for the timer.
    processBlock (p, 256);
    e.editor->timerCallback();

    EXPECT_EQ (e.button ("button.chorusButton").getButtonText(), "ON");
    EXPECT_EQ (e.button ("button.spectrumButton").getButtonText(), "OFF");
    EXPECT_FALSE (e.child<OutputScopeDisplay> ("display.OutputScopeDisplay").isSpectrumEnabled());
    EXPECT_NEAR (e.knob ("knob.cutoff").getValue(), 500.0, 1.0);
    EXPECT_TRUE (e.button ("button.filterMode.HP").getToggleState());

    p.getPresets().selectFactoryPreset (20);
    e.editor->refreshFromProcessor();
    // The knob is compared with the processor's own setting instead of a fixed number, so the
    // check still holds if the factory sound is changed.
    EXPECT_NEAR (e.knob ("knob.release").getValue(), p.getSetting (Setting::release), 0.001);
    EXPECT_EQ (e.label ("label.presetNameLabel").getText(), p.getPresets().getFactoryPresets()[20].name);
}

// Each tick hands the spectrum display every sample that arrived since the last, so its
// stream has no gaps even at 192 kHz (about 3200 samples a tick).
TEST (EditorFollowsProcessor, EachTickTakesEveryWaitingSpectrumSample)
{
    OpenEditor e;
    auto& p = e.processor();
    p.prepareToPlay (48000.0, 512);
    // One block with a note and 15 more make 16 × 512 = 8192 samples. The assertion below proves
    // that the feed dropped none before the tick.
    processBlock (p, 512, noteOn (60));

    for (int block = 0; block < 15; ++block)
        processBlock (p, 512);

    const auto& fifo = p.getFeeds().spectrum;
    const auto& scope = e.child<OutputScopeDisplay> ("display.OutputScopeDisplay");
    const auto waiting = fifo.numReady();
    ASSERT_EQ (waiting, 16 * 512);

    e.editor->timerCallback();
    EXPECT_EQ (fifo.numReady(), 0);
    // The display is new and its index starts at 0, so after one tick it must equal the 8192
    // samples that were waiting. An empty feed alone would not show that they reached the display.
    EXPECT_EQ (scope.getFifoIndex(), waiting) << "every sample reached the display";
    EXPECT_EQ (scope.getSampleRate(), 48000.0);

    // Switched off, the tick leaves the samples where they are.
    p.setSetting (Setting::spectrumEnabled, 0.0f);
    processBlock (p, 512);
    // The count is taken after the block, whatever the block added while the spectrum is off. What
    // matters is that the tick does not change it.
    const auto whileOff = fifo.numReady();
    e.editor->timerCallback();
    EXPECT_EQ (fifo.numReady(), whileOff);
}

// Each tick stands for 16 ms. The notice fades in over 250 ms, so the first tick gives an alpha of
// 16 / 250 = 0.064 and a scale of 1.1 - 0.0064 = 1.0936.
TEST (EditorFollowsProcessor, SavedNoticeAndGlowAnimateByTheTick)
{
    OpenEditor e;
    e.editor->showSavedNotice();
    e.editor->timerCallback();
    EXPECT_FLOAT_EQ (e.editor->getSavedNotice().alpha, 16.0f / 250.0f);
    EXPECT_FLOAT_EQ (e.editor->getSavedNotice().scale, 1.1f - 0.1f * 16.0f / 250.0f);

    // With the tick above this makes 113 ticks, or 1808 ms, by which time the notice must have
    // ended and its alpha be back at 0.
    for (int tick = 1; tick < 113; ++tick)
        e.editor->timerCallback();

    EXPECT_FALSE (e.editor->getSavedNotice().active);
    EXPECT_EQ (e.editor->getSavedNotice().alpha, 0.0f);

    // The count goes on to 180 ticks in all. 180 × 0.035 = 6.3, just past a full turn of 6.283, so
    // the phase must be close to 0 again; without the wrap it would be 6.3.
    for (int tick = 113; tick < 180; ++tick)
        e.editor->timerCallback();

    EXPECT_GE (e.editor->getGlowPhase(), 0.0f);
    EXPECT_LT (e.editor->getGlowPhase(), 0.5f);   // wrapped once after 180 steps of 0.035
}

// A window on screen that nobody sees (minimised, or hidden by its host) does no work
// and ticks slowly; once shown again it picks up where it stopped, the samples it missed
// still waiting in the feed.
TEST (EditorFollowsProcessor, AWindowNobodySeesSkipsItsTicks)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no display";

    OpenEditor e;
    auto& p = e.processor();
    p.prepareToPlay (48000.0, 512);
    // A sounding note gives the meter something to show. With silence, its level would be 0 both
    // hidden and shown, and the last check would have nothing to see.
    processBlock (p, 512, noteOn (60));
    const auto& fifo = p.getFeeds().spectrum;
    const auto& meter = e.child<OutputMeterDisplay> ("display.OutputMeterDisplay");

    e.editor->addToDesktop (0);
    e.editor->setVisible (false);
    // Other tests tick an editor that has no window at all, and there the work is done. This one
    // must have a window and be hidden, since that combination is what makes a tick skip its work.
    ASSERT_NE (e.editor->getPeer(), nullptr);

    for (int tick = 0; tick < 4; ++tick)
        e.editor->timerCallback();

    EXPECT_EQ (e.editor->getGlowPhase(), 0.0f);
    EXPECT_EQ (fifo.numReady(), 512) << "the spectrum feed is left alone";
    EXPECT_EQ (meter.getDisplayedLevel (0), 0.0f);
    // An interval of 200 ms or more means at most five ticks a second, enough to notice that the
    // window is shown again.
    EXPECT_GE (e.editor->getTimerInterval(), 200) << "it looks only a few times a second";

    e.editor->setVisible (true);
    // A single tick after showing must do everything: bring the interval back to 16 ms, move the
    // glow, empty the feed of its 512 samples and raise the meter.
    e.editor->timerCallback();
    EXPECT_EQ (e.editor->getTimerInterval(), 16);
    EXPECT_GT (e.editor->getGlowPhase(), 0.0f);
    EXPECT_EQ (fifo.numReady(), 0);
    EXPECT_GT (meter.getDisplayedLevel (0), 0.0f);
    e.editor->removeFromDesktop();
}

} // namespace tavlin::test
