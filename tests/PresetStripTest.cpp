// The preset strip names the current preset, marks it edited once the sound changes after a
// load, and follows a host restoring a state while the window is open.

#include "EditorTestHelpers.h"

#include <functional>

using namespace tavlin;

namespace
{
// Runs the editor's timer step by hand, so the label is up to date without waiting for the real
// timer.
juce::String stripText (test::OpenEditor& e)
{
    e.editor->timerCallback();
    return e.label ("label.presetNameLabel").getText();
}

// Returns nothing because ASSERT_TRUE needs a void function. A failure there leaves this helper
// but not the calling test. The selection goes past the editor, so the editor has to be refreshed
// afterwards.
void loadFactoryPreset (test::OpenEditor& e, const juce::String& name)
{
    auto& library = e.processor().getPresets();
    ASSERT_TRUE (library.selectFactoryPreset (test::factoryIndexOf (library, name)));
    e.editor->refreshFromProcessor();
}
} // namespace

TEST (PresetStrip, SoundChangedAfterALoadIsMarkedUntilAPresetIsLoadedOrSaved)
{
    // Changes from the window and from outside it, since the mark must depend on the sound and not
    // on which control was touched. The knobs notify synchronously, so the parameter has changed
    // before the strip is read.
    const std::pair<const char*, std::function<void (test::OpenEditor&)>> changes[] = {
        { "a knob", [] (test::OpenEditor& e) { e.knob ("knob.cutoff").setValue (700.0, juce::sendNotificationSync); } },
        { "the oscillator mix", [] (test::OpenEditor& e) { e.knob ("knob.oscMix").setValue (0.123, juce::sendNotificationSync); } },
        { "Inspire", [] (test::OpenEditor& e) { e.click ("button.inspireButton"); } },
        { "host automation",
          [] (test::OpenEditor& e) { e.processor().getParameters().getParameter ("resonance")->setValueNotifyingHost (0.9f); } },
    };

    // Ways to end the edited state; each returns the name the strip must then show without the
    // star.
    const std::pair<const char*, std::function<juce::String (test::OpenEditor&)>> ends[] = {
        { "loading the next preset",
          [] (test::OpenEditor& e)
          {
              e.click ("button.nextPresetButton");
              return e.processor().getPresets().getCurrentPresetName();
          } },
        { "saving",
          [] (test::OpenEditor& e)
          {
              EXPECT_EQ (e.processor().getPresets().saveCurrentSound ("Kept", "Lead", false),
                         PresetLibrary::SaveResult::saved);
              // The save went straight to the library, so the editor must be told to read the
              // presets again.
              e.editor->rebuildPresetMenu();
              return juce::String ("Kept");
          } },
    };

    for (const auto& [change, makeChange] : changes)
    {
        for (const auto& [end, endEdit] : ends)
        {
            SCOPED_TRACE (juce::String (change) + ", then " + end);
            // A new editor for each of the eight combinations, so neither the edit nor the saved
            // "Kept" carries over; saved twice without overwrite, "Kept" would be refused.
            test::OpenEditor e;
            loadFactoryPreset (e, "Solar Lead");
            EXPECT_EQ (stripText (e), "Solar Lead");

            makeChange (e);
            EXPECT_EQ (stripText (e), "Solar Lead *");

            const auto loaded = endEdit (e);
            // Makes sure the ending really moved on to another preset and did not merely clear the
            // mark.
            EXPECT_NE (loaded, "Solar Lead");
            EXPECT_EQ (stripText (e), loaded);
        }
    }
}

TEST (PresetStrip, FollowsAHostRestoringAState)
{
    // A second processor with a folder of its own supplies the state, so nothing but the state's
    // bytes passes between the two.
    test::ProcessorWithFolder saving;
    ASSERT_TRUE (saving.presets().selectFactoryPreset (test::factoryIndexOf (saving.presets(), "Solar Lead")));
    juce::MemoryBlock named;
    saving.processor->getStateInformation (named);
    // The same state cut to its first 224 bytes, which no longer carries the preset's name.
    const juce::MemoryBlock recordOnly (named.getData(), 224);

    test::OpenEditor e;
    auto& library = e.processor().getPresets();
    // Starts from a user preset that can be deleted, so name, category, favourite button and the
    // right to delete all have to change at the restore.
    ASSERT_EQ (library.saveCurrentSound ("Mine", "User", false), PresetLibrary::SaveResult::saved);
    library.getFavourites().setFavourite ("Solar Lead", true, true);
    e.editor->rebuildPresetMenu();
    ASSERT_EQ (stripText (e), "Mine");
    ASSERT_TRUE (e.processor().getPresets().canDeleteCurrentPreset());

    e.processor().setStateInformation (named.getData(), (int) named.getSize());
    EXPECT_EQ (stripText (e), "Solar Lead");
    EXPECT_EQ (e.label ("label.presetCategoryLabel").getText(), "Lead");
    // The favourite was set in this editor's library and not in the saving one, so the button has
    // to look the restored name up here.
    EXPECT_TRUE (e.child<juce::Button> ("button.favouriteButton").getToggleState());
    EXPECT_FALSE (e.processor().getPresets().canDeleteCurrentPreset());

    // A state saved before preset names were kept names no preset.
    e.processor().setStateInformation (recordOnly.getData(), (int) recordOnly.getSize());
    // Without a name there is nothing to compare the sound with, so the strip shows a placeholder
    // that is marked as edited, hides the category and clears the favourite button.
    EXPECT_EQ (stripText (e), "Untitled *");
    EXPECT_FALSE (e.label ("label.presetCategoryLabel").isVisible());
    EXPECT_FALSE (e.child<juce::Button> ("button.favouriteButton").getToggleState());
}
