// The preset browser, the save and options panels, the About box and the preset dialogs,
// used the way a person uses them: mouse clicks, wheel turns and key presses go through
// the editor's window, dialogs are found on the desktop and answered there.

#include "EditorTestHelpers.h"

#include "components/DisplayPanel.h"
#include "state/PresetBankFile.h"
#include "state/PresetMessages.h"

#include <algorithm>
#include <functional>
#include <tuple>


namespace tavlin::test
{
namespace
{
/** The open editor in a window of its own, so that mouse and keyboard events reach it as
    they reach it in a host. */
struct WindowedEditor : OpenEditor
{
    // The base class takes the setup, and the editor already exists when this body runs. A test
    // passes in a function that prepares the processor (user presets, favourites, settings) and
    // gets a visible window to act on.
    explicit WindowedEditor (std::function<void (TavlinAudioProcessor&)> setup = {}) : OpenEditor (std::move (setup))
    {
        // The peer that addToDesktop creates is what mouseEvent, turnWheel and press send their
        // events to; without a peer those three would dereference a null pointer. toFront with
        // true also asks for the keyboard focus, and the messages are delivered so that the window
        // has settled before the first event.
        editor->setVisible (true);
        editor->addToDesktop (0);
        editor->toFront (true);
        deliverMessages();
    }

    PresetLibrary& presets() { return processor().getPresets(); }
    // Several tests compare this folder with the root of a file dialog or look in it for written
    // files, so it must stay the one the preset store uses.
    const juce::File& folder() { return host.temp.folder; }

    // The prefix is added here, so callers give the bare name: "AboutOverlay" looks up the child
    // whose id is "overlay.AboutOverlay". The template type must fit the component found under
    // that id.
    template <typename OverlayType>
    OverlayType& overlay (const juce::String& id) { return child<OverlayType> ("overlay." + id); }

    PresetBrowserOverlay& browser()  { return overlay<PresetBrowserOverlay> ("PresetBrowserOverlay"); }
    PresetSaveOverlay& saver()       { return overlay<PresetSaveOverlay> ("PresetSaveOverlay"); }
    PresetOptionsOverlay& options()  { return overlay<PresetOptionsOverlay> ("PresetOptionsOverlay"); }
    AboutOverlay& about()            { return overlay<AboutOverlay> ("AboutOverlay"); }
    MessageOverlay& messagePanel()   { return overlay<MessageOverlay> ("MessageOverlay"); }

    // Looks among the direct children of the parent only, so a part nested deeper needs its own
    // parent or findDescendant. It is static because it needs nothing from the editor.
    template <typename T = juce::Component>
    static T& part (juce::Component& parent, const juce::String& id)
    {
        auto* c = dynamic_cast<T*> (parent.findChildWithID (id));

        // An absent id and a component of another type both end here. Throwing stops the test with
        // the id in its message, where a null reference would crash the whole run.
        if (c == nullptr)
            throw std::runtime_error (("no part " + id).toStdString());

        return *c;
    }

    juce::ListBox& list() { return part<juce::ListBox> (browser(), "list.presets"); }

    /** The save panel as a person opens it: through the options panel. */
    void openSavePanel()
    {
        // The options panel has to be open before its entry can be clicked, and that entry closes
        // it again as it opens the save panel. Tests that go this way therefore also cover the
        // hand-over between the two panels.
        click ("button.optionsButton");
        clickCentre (part (options(), "button.savePresetOrBank"));
    }

    void openImportDialog()
    {
        // On return a file dialog is standing on the desktop. The caller must answer it through
        // OpenFileDialog, by choose or cancel, before going on with the editor.
        click ("button.optionsButton");
        clickCentre (part (options(), "button.importPresetOrBank"));
    }

    /** Replaces the save panel's name, as pasting it would. */
    void setPresetName (const juce::String& name)
    {
        // A text editor announces a changed text by a posted message, so the save panel learns of
        // the new name only when messages are delivered. Reading its message or its buttons before
        // that would show the state for the old name.
        part<juce::TextEditor> (saver(), "text.presetName").setText (name);
        deliverMessages();
    }

    /** A press and release of a mouse button (the left one unless told) at a point of the
        component. */
    void clickAt (juce::Component& c, juce::Point<int> local, int button = juce::ModifierKeys::leftButtonModifier)
    {
        // The first event carries no button and brings the mouse over the component, as a real
        // pointer would arrive before it presses. The second adds the button, and the third drops
        // it at the same point, which completes the click. Messages are delivered last, because a
        // click may only post its effect.
        mouseEvent (c, local, {});
        mouseEvent (c, local, button);
        mouseEvent (c, local, {});
        deliverMessages();
    }

    /** The mouse moved to a point of the component, no button down. The display's pointer
        goes there too, so that no event of the real pointer moves the mouse elsewhere. */
    void moveTo (juce::Component& c, juce::Point<int> local)
    {
        // Local coordinates are turned into screen coordinates here, while mouseEvent turns the
        // same point into the editor's own, so both describe one place.
        juce::Desktop::setMousePosition (c.localPointToGlobal (local));
        mouseEvent (c, local, {});
        deliverMessages();
    }

    // The peer belongs to the editor, so the point is converted from the component to the editor,
    // which also takes in any scaling between them. Empty modifiers mean a move or, after a press,
    // a release. Nothing is delivered here, so callers can send several events and then call
    // deliverMessages once.
    void mouseEvent (juce::Component& c, juce::Point<int> local, juce::ModifierKeys buttons)
    {
        // A second apart, so that no two clicks make a double click.
        editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                             editor->getLocalPoint (&c, local).toFloat(), buttons,
                                             juce::MouseInputSource::defaultPressure, 0.0f, clock += 1000);
    }

    // The centre is taken in the component's own coordinates, so this also works for a panel part
    // that is scaled with its overlay.
    void clickCentre (juce::Component& c) { clickAt (c, c.getLocalBounds().getCentre()); }

    /** Clicks a row of the browser's list at (mx, my) inside the row. */
    void clickRow (int row, int mx, int my = 15)
    {
        // Scrolling comes first because getRowPosition with true gives the position relative to
        // the list as it is scrolled now. Asked before, a row further down would give a point
        // outside the list. The default my of 15 is the middle of a 30-pixel row.
        list().scrollToEnsureRowIsOnscreen (row);
        clickAt (list(), list().getRowPosition (row, true).getPosition() + juce::Point<int> (mx, my));
    }

    // A negative deltaY moves the view down the content, a positive one moves it back up. The
    // wheel event happens at the centre of the component, so whatever lies there receives it.
    void turnWheel (juce::Component& c, float deltaY)
    {
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        // The wheel shares the clock with the mouse buttons, so time keeps rising over a mixed
        // sequence of clicks and turns.
        editor->getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                             editor->getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat(),
                                             clock += 1000, wheel);
        deliverMessages();
    }

    // No component is named: the key goes to whichever one has the keyboard focus and may pass
    // from there to its parents. Tests that depend on the receiver check or set the focus first.
    void press (const juce::KeyPress& key)
    {
        editor->getPeer()->handleKeyPress (key);
        deliverMessages();
    }

    void press (int keyCode) { press (juce::KeyPress (keyCode)); }

    void type (const juce::String& text)
    {
        // Each character is a key press of its own with messages delivered after it, so the editor
        // reacts to every intermediate text. Typing "oth" makes a search see "o", "ot" and "oth".
        for (auto character : text)
            press (juce::KeyPress ((int) character, {}, character));
    }

    /** The names of the browser's rows, headers included. */
    juce::StringArray rowNames()
    {
        // The entries are taken in order, one name for each, so an index in the result is also a
        // row number. A notice such as "No presets in this category" appears as a row too.
        juce::StringArray names;

        for (const auto& entry : browser().getEntries())
            names.add (entry.name);

        return names;
    }

    int rowOf (const juce::String& name)
    {
        // Gives -1 when the name is not listed. The comparison respects letter case and the first
        // match wins, so a user preset that shares a factory preset's name could not be told apart
        // here.
        return rowNames().indexOf (name);
    }

    // Event time in milliseconds, shared by mouseEvent and turnWheel, which raise it by 1000
    // before each use. It starts at the present time and then runs ahead of it.
    juce::int64 clock = juce::Time::currentTimeMillis();
};

// Without a primary display the editor could have no window of its own, so the fixture asks this
// before each test.
bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// Searches depth first: a child is tested before its own children, and one branch is finished
// before the next begins. The parent itself is not tested, and an empty matches accepts the first
// component of the type.
template <typename T>
T* findDescendant (juce::Component& parent, std::function<bool (T&)> matches = {})
{
    for (auto* child : parent.getChildren())
    {
        if (auto* c = dynamic_cast<T*> (child); c != nullptr && (! matches || matches (*c)))
            return c;

        if (auto* found = findDescendant<T> (*child, matches))
            return found;
    }

    return nullptr;
}

/** The newest window of that kind on the desktop, or nullptr. */
template <typename T>
T* findWindow()
{
    auto& desktop = juce::Desktop::getInstance();

    // Counting down from the end lets the window added last win when two of a kind are open. The
    // dynamic_cast decides the kind, so a class derived from T counts as well.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = dynamic_cast<T*> (desktop.getComponent (i)))
            return window;

    return nullptr;
}

/** The pop-up menu on the desktop, or nullptr. */
juce::Component* findMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();

    // The framework keeps its menu window class to itself, so the window is recognised by its
    // name. The visibility test passes over a menu that is already hidden but still on the
    // desktop.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent (i); window->getName() == "menu" && window->isVisible())
            return window;

    return nullptr;
}

juce::StringArray buttonTexts (juce::Component& window)
{
    juce::StringArray texts;
    // The match function returns false for every button, so the search does not stop early and
    // visits all text buttons below the window. The texts are gathered as a side effect, in the
    // order of the children, and the search's own result is of no use.
    findDescendant<juce::TextButton> (window, [&texts] (juce::TextButton& b) { texts.add (b.getButtonText()); return false; });
    return texts;
}

/** A file chooser as it stands on the desktop (the framework's own dialog where the
    system has none), answered as a person would answer it. */
struct OpenFileDialog
{
    // Both pointers are looked up once, when the object is made, so it must be created after the
    // dialog has opened. The order of the two members matters as well: browser is initialised from
    // box.
    juce::FileChooserDialogBox* box = findWindow<juce::FileChooserDialogBox>();
    juce::FileBrowserComponent* browser = box != nullptr ? findDescendant<juce::FileBrowserComponent> (*box) : nullptr;

    // False when there is no dialog or when it holds no file browser. Tests check this before
    // choose or cancel, which use the pointers without a test of their own.
    explicit operator bool() const { return browser != nullptr; }

    /** Types the name into the file name field and presses the dialog's action button. */
    void choose (const juce::String& fileName)
    {
        // A full path works as well as a bare name: the import test gives one to reach a file
        // outside the dialog's folder.
        browser->setFileName (fileName);
        // The action button is known by its text, which equals the browser's action verb. That
        // holds for opening as well as saving, so one method serves both kinds of dialog.
        auto* action = findDescendant<juce::TextButton> (*box, [this] (juce::TextButton& b)
                                                         { return b.getButtonText() == browser->getActionVerb(); });
        // triggerClick only posts the click, so its effect comes with the delivery of messages
        // that follows. If the dialog then asks a further question, that window is still open on
        // return and the test has to answer it.
        action->triggerClick();
        OpenEditor::deliverMessages();
    }

    void cancel()
    {
        // Zero is the result of a dismissed dialog, so the code waiting for the chooser is told
        // that no file was chosen.
        box->exitModalState (0);
        OpenEditor::deliverMessages();
    }
};

class Overlays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running at all, so a machine without a
        // display reports these tests as skipped and not as failed.
        if (! hasDisplay())
            GTEST_SKIP() << "needs a display: run under xvfb-run";
    }

    void TearDown() override
    {
        // Whatever dialog a failed test left open goes before the editor.
        for (int i = 0; i < 10 && juce::Component::getCurrentlyModalComponent() != nullptr; ++i)
        {
            // One dialog is dismissed in each round, since closing one can bring another below it
            // to the front. Delivering messages lets the dismissal finish before the next look,
            // and the limit of ten rounds ends the loop even if a dialog will not go.
            juce::Component::getCurrentlyModalComponent()->exitModalState (0);
            OpenEditor::deliverMessages();
        }
    }
};

/** A user preset file written outside the editor, as a copy of the current sound. */
void writeUserPreset (PresetLibrary& presets, const juce::String& name, const juce::String& category)
{
    // An ASSERT leaves only this function, not the test that called it, and needs a void return
    // type. The store only writes the file; the library lists the preset after the rescan, so
    // leaving out the second step gives a preset that exists on disk but in no list.
    ASSERT_TRUE (presets.getStore().write (presets.captureAsUserPreset (name, category)));
    presets.rescanUserPresets();
}

// Compares pixel by pixel and stops at the first difference. The sizes are compared first, so that
// both images are read over the same range of coordinates.
bool samePicture (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

int countCategory (const std::vector<SoundPreset>& list, const juce::String& category)
{
    // The category must match exactly, letter case included. The count is cast to int because
    // callers compare it with row numbers, which can be -1.
    return (int) std::count_if (list.begin(), list.end(), [&] (const auto& p) { return p.category == category; });
}
} // namespace

//==============================================================================
TEST_F (Overlays, BrowserTabsFilterTheListUnderItsHeaders)
{
    // The two user presets have different categories, so a tab can show both, one or none of them.
    WindowedEditor e ([] (TavlinAudioProcessor& p)
    {
        writeUserPreset (p.getPresets(), "Sub Rumble", "Bass");
        writeUserPreset (p.getPresets(), "My Keys", "Keys");
    });

    const auto& factory = e.presets().getFactoryPresets();
    // The expected numbers of factory rows come from the library itself, so the table stays right
    // when factory presets are added or removed.
    const auto numFactory = (int) factory.size();

    struct Case
    {
        const char* tab;
        int factoryRows;               // presets under "Factory Presets"; -1: no such header
        juce::StringArray userRows;    // presets under "User Presets"; empty: no such header
    };

    const Case cases[] = {
        { "All", numFactory, { "Sub Rumble", "My Keys" } },
        { "Bass", countCategory (factory, "Bass"), { "Sub Rumble" } },
        { "Lead", countCategory (factory, "Lead"), {} },
        { "User", -1, { "Sub Rumble", "My Keys" } },
        { "Favourites", -1, {} },
    };

    e.click ("button.presetBrowserButton");
    ASSERT_TRUE (e.browser().isVisible());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tab);
        e.clickCentre (WindowedEditor::part (e.browser(), juce::String ("button.category.") + c.tab));
        // This must hold before the rows mean anything, so a failure here ends the test instead of
        // producing a mismatch for each row.
        ASSERT_EQ (e.browser().getCurrentCategory(), c.tab);

        const auto& entries = e.browser().getEntries();
        const auto names = e.rowNames();
        const auto factoryHeader = names.indexOf ("Factory Presets");
        const auto userHeader = names.indexOf ("User Presets");

        // Under a tab that lists factory presets their header is the very first row; under the
        // others it is absent, and indexOf gives -1.
        EXPECT_EQ (factoryHeader, c.factoryRows < 0 ? -1 : 0);
        // The user header follows the factory block. With 5 factory rows the header is row 0, the
        // presets are rows 1 to 5, and the user header is row 6, which is factoryRows + 1. Without
        // a factory block it moves up to row 0.
        EXPECT_EQ (userHeader, c.userRows.isEmpty() ? -1 : (c.factoryRows < 0 ? 0 : c.factoryRows + 1));

        if (c.factoryRows < 0 && c.userRows.isEmpty())
        {
            EXPECT_EQ (names, juce::StringArray ("No presets in this category"));
            // The notice counts as a header, which makes it a row that cannot be loaded or
            // starred. The list holds nothing else, so the checks of single rows below are left
            // out for this tab.
            EXPECT_TRUE (entries[0].isHeader);
            continue;
        }

        // Rows 1 to factoryRows are the factory presets. The test of factoryHeader inside the
        // condition skips the loop under "User", where row 0 belongs to the other block.
        for (int row = factoryHeader + 1; factoryHeader >= 0 && row <= c.factoryRows; ++row)
        {
            const auto& entry = entries[(size_t) row];
            ASSERT_TRUE (entry.isFactory && ! entry.isHeader);
            // presetIndex points into the library's factory list and not into the rows. Under a
            // filtered tab the two differ, so this check catches an entry that would load a
            // different preset from the one it names.
            EXPECT_EQ (entry.name, factory[(size_t) entry.presetIndex].name);
            EXPECT_TRUE (juce::String (c.tab) == "All" || entry.category == c.tab) << entry.name;
        }

        juce::StringArray listedUsers;

        // Everything from the user header to the end of the list must be a user preset, so a stray
        // header or factory row after it would fail here.
        for (int row = userHeader + 1; userHeader >= 0 && row < (int) entries.size(); ++row)
        {
            EXPECT_FALSE (entries[(size_t) row].isFactory || entries[(size_t) row].isHeader);
            listedUsers.add (entries[(size_t) row].name);
        }

        // Both sides are sorted because only the set of names matters in this test; the order of
        // user presets has a test of its own.
        listedUsers.sort (false);
        auto expectedUsers = c.userRows;
        expectedUsers.sort (false);
        EXPECT_EQ (listedUsers, expectedUsers);
    }
}

TEST_F (Overlays, BrowserKeepsItsTabBetweenOpeningsAndMarksOnlyThatTab)
{
    WindowedEditor e;
    e.click ("button.presetBrowserButton");
    e.clickCentre (WindowedEditor::part (e.browser(), "button.category.Pad"));
    e.clickCentre (WindowedEditor::part (e.browser(), "button.close"));
    ASSERT_FALSE (e.browser().isVisible());
    ASSERT_FALSE (e.editor->isBrowserVisible());

    e.click ("button.presetBrowserButton");
    EXPECT_EQ (e.browser().getCurrentCategory(), "Pad");
    // There are no user presets here, so the list is the factory presets of "Pad" and one header
    // above them: 6 presets would give 7 entries.
    EXPECT_EQ (e.browser().getEntries().size(), (size_t) countCategory (e.presets().getFactoryPresets(), "Pad") + 1);

    for (const auto& name : browserCategoryNames)
    {
        auto& tab = WindowedEditor::part<juce::TextButton> (e.browser(), "button.category." + name);
        // All tabs are checked, not just the chosen one, so a tab that stayed marked from an
        // earlier choice would be noticed. The mark consists of the toggle state and two colours,
        // and they have to agree.
        const auto selected = name == "Pad";
        EXPECT_EQ (tab.getToggleState(), selected) << name;
        EXPECT_EQ (tab.findColour (juce::TextButton::buttonColourId), juce::Colour (selected ? 0xff763a8a : 0xff202230)) << name;
        EXPECT_EQ (tab.findColour (juce::TextButton::textColourOffId), juce::Colour (selected ? 0xffffffff : 0xffd7dae2)) << name;
    }
}

// The points lie in pairs on both sides of the star column's edges: x 15 and 16, x 41 and 42, y 1
// and 2. A column that is off by one pixel in any of these places swaps a load for a toggle and
// fails.
TEST_F (Overlays, ClickingARowLoadsThePresetAndClosesTheBrowserAndTheStarColumnTogglesTheFavourite)
{
    struct Case
    {
        int mx, my;
        bool toggles;   // else loads
    };

    // The star column spans x 16 to 41 and y 2 to 27 of a 30-pixel row.
    const Case cases[] = { { 15, 15, false }, { 16, 15, true }, { 41, 15, true }, { 42, 15, false },
                           { 20, 2, true }, { 20, 1, false }, { 20, 27, true }, { 200, 15, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mx) + ", " + juce::String (c.my));
        // Each point gets its own editor, so a favourite set or a preset loaded by one click
        // cannot influence the next.
        WindowedEditor e ([] (TavlinAudioProcessor& p) { writeUserPreset (p.getPresets(), "Glass Bell", "Keys"); });
        auto& presets = e.presets();

        e.click ("button.presetBrowserButton");
        const auto row = e.rowOf ("Glass Bell");
        // Row 0 is a header and -1 means not listed, so a preset's row must be above 0.
        ASSERT_GT (row, 0);
        e.clickRow (row, c.mx, c.my);

        // The second argument says whether the name is that of a factory preset. Favourites are
        // kept separately for the two kinds, so a user preset is asked for with false.
        const auto favourite = presets.getFavourites().isFavourite ("Glass Bell", false);
        EXPECT_EQ (favourite, c.toggles);
        // One expected value drives all the checks: a click on the star leaves the browser open
        // and "Init" current, while a click elsewhere in the row closes the browser and loads
        // "Glass Bell". Neither click may do both.
        EXPECT_EQ (e.browser().isVisible(), c.toggles);
        EXPECT_EQ (e.editor->isBrowserVisible(), c.toggles);
        EXPECT_EQ (presets.getCurrentPresetName(), c.toggles ? "Init" : "Glass Bell");
        EXPECT_EQ (presets.isCurrentPresetFactory(), c.toggles);
        EXPECT_EQ (e.label ("label.presetNameLabel").getText(), presets.getCurrentPresetName());
        EXPECT_EQ (e.presets().canDeleteCurrentPreset(), ! c.toggles);
    }
}

TEST_F (Overlays, LoadingAFactoryRowMakesItCurrentWithItsIndex)
{
    WindowedEditor e;
    e.click ("button.presetBrowserButton");
    // Any preset other than the first would do, since the first is already current. The index
    // needs at least eight factory presets in the library.
    const auto& target = e.presets().getFactoryPresets()[7];
    // An x of 120 is well to the right of the star column, so the click loads.
    e.clickRow (e.rowOf (target.name), 120);

    EXPECT_FALSE (e.browser().isVisible());
    EXPECT_EQ (e.presets().getCurrentPresetName(), target.name);
    EXPECT_TRUE (e.presets().isCurrentPresetFactory());
    EXPECT_EQ (e.presets().getCurrentPresetIndex(), 7);
    // The index and name could be right while the sound was not applied, so one setting is
    // compared with the value stored in the preset.
    EXPECT_EQ (e.setting (Setting::cutoff), presetValue (target, Setting::cutoff));
}

TEST_F (Overlays, UnstarringUnderFavouritesRemovesTheRowAtOnceAndTheEditorsStarFollows)
{
    WindowedEditor e ([] (TavlinAudioProcessor& p)
    {
        // The favourites are set before the editor exists, so the check of the star button below
        // also shows that the editor reads them when it opens. The arguments are the name, whether
        // it is a factory preset, and the new state.
        auto& favourites = p.getPresets().getFavourites();
        favourites.setFavourite ("Init", true, true);
        favourites.setFavourite (p.getPresets().getFactoryPresets()[3].name, true, true);
    });

    ASSERT_TRUE (e.button ("button.favouriteButton").getToggleState());
    e.click ("button.presetBrowserButton");
    e.clickCentre (WindowedEditor::part (e.browser(), "button.category.Favourites"));
    ASSERT_EQ (e.rowNames(), juce::StringArray ("Factory Presets", "Init", e.presets().getFactoryPresets()[3].name));

    // An x of 20 hits the star column. "Init" is both the row removed and the current preset, so
    // the row must go and the star on the editor must change with it.
    e.clickRow (e.rowOf ("Init"), 20);
    EXPECT_EQ (e.rowNames(), juce::StringArray ("Factory Presets", e.presets().getFactoryPresets()[3].name));
    EXPECT_FALSE (e.presets().getFavourites().isFavourite ("Init", true));
    EXPECT_FALSE (e.button ("button.favouriteButton").getToggleState());
    EXPECT_TRUE (e.browser().isVisible());

    // Row 1 is now the preset that stood in row 2 before. Removing it empties the tab, the header
    // goes too, and the notice takes row 0.
    e.clickRow (1, 20);
    EXPECT_EQ (e.rowNames(), juce::StringArray ("No presets in this category"));
    e.clickRow (0, 20);   // the notice cannot be clicked
    EXPECT_TRUE (e.browser().isVisible());
    // None of the clicks on stars has loaded anything: the current preset is the same as at the
    // start.
    EXPECT_EQ (e.presets().getCurrentPresetName(), "Init");
}

TEST_F (Overlays, BrowserKeyboardStartsInTheListMovesOverPresetsLoadsWithReturnAndClosesWithEscape)
{
    WindowedEditor e ([] (TavlinAudioProcessor& p)
    {
        writeUserPreset (p.getPresets(), "Low One", "Bass");
        writeUserPreset (p.getPresets(), "Low Two", "Bass");
        // Makes "Init" the current preset, which the "User" tab does not list. The selection there
        // therefore starts empty, and the first arrow key has to find a row by itself.
        p.getPresets().selectFactoryPreset (0);
    });

    e.click ("button.presetBrowserButton");
    // The focus may arrive a few messages after the browser opens, so the test waits for it
    // instead of checking once.
    ASSERT_TRUE (OpenEditor::deliverMessagesUntil ([&e] { return e.list().hasKeyboardFocus (false); }));
    e.clickCentre (WindowedEditor::part (e.browser(), "button.category.User"));
    // Clicking a tab can take the focus to that tab. It is given back here so that the arrow keys
    // below act on the list itself.
    e.list().grabKeyboardFocus();
    ASSERT_EQ (e.list().getSelectedRow(), -1);   // "Init" is not listed under "User"

    // Rows: 0 "User Presets", 1 and 2 the presets. Up never lands on the header.
    const std::pair<int, int> steps[] = { { juce::KeyPress::downKey, 1 }, { juce::KeyPress::downKey, 2 },
                                          { juce::KeyPress::downKey, 2 }, { juce::KeyPress::upKey, 1 },
                                          { juce::KeyPress::upKey, 1 } };

    for (const auto& [key, expectedRow] : steps)
    {
        // The table is one continuous sequence: 1, 2, then Down at the last row stays at 2, then
        // 1, and Up at the first preset stays at 1. Both ends are thus tested by pressing the key
        // once more than there are rows.
        e.press (key);
        EXPECT_EQ (e.list().getSelectedRow(), expectedRow);
    }

    // The name is read before Return, because Return closes the browser and the selected row is
    // the one to be loaded.
    const auto selectedName = e.browser().getEntries()[1].name;
    e.press (juce::KeyPress::returnKey);
    EXPECT_FALSE (e.browser().isVisible());
    EXPECT_EQ (e.presets().getCurrentPresetName(), selectedName);
    EXPECT_FALSE (e.presets().isCurrentPresetFactory());

    // Reopened, the selection starts at the current preset; Escape closes without loading.
    e.click ("button.presetBrowserButton");
    EXPECT_EQ (e.list().getSelectedRow(), 1);
    // The selection moves to the other preset first. If Escape loaded the selected row, the
    // current name would change, and the last check would show it.
    e.press (juce::KeyPress::downKey);
    e.press (juce::KeyPress::escapeKey);
    EXPECT_FALSE (e.browser().isVisible());
    EXPECT_FALSE (e.editor->isBrowserVisible());
    EXPECT_EQ (e.presets().getCurrentPresetName(), selectedName);
}

TEST_F (Overlays, TypingSearchesTheTabBackspaceEditsAndEscapeClearsBeforeItCloses)
{
    WindowedEditor e ([] (TavlinAudioProcessor& p)
    {
        // The names are chosen for the search: "glass" matches the first two, "glassy" only the
        // second, and "Other" neither. They also differ in letter case, so a search that respects
        // case would miss them.
        writeUserPreset (p.getPresets(), "Glass Pad", "Pad");
        writeUserPreset (p.getPresets(), "glassy keys", "Keys");
        writeUserPreset (p.getPresets(), "Other", "Pad");
        p.getPresets().selectFactoryPreset (0);
    });

    e.click ("button.presetBrowserButton");
    e.clickCentre (WindowedEditor::part (e.browser(), "button.category.User"));
    const auto allUser = e.rowNames();
    // Takes a picture of the top 48 pixels of the panel, where the search line is drawn. The test
    // learns from the pixels whether the line shows, so the picture without a search has to be
    // taken before anything is typed.
    const auto titleRow = [&e] { return e.browser().createComponentSnapshot (e.browser().getPanelBounds().withHeight (48)); };
    const auto withoutSearch = titleRow();

    // Typed while the tab has the focus; any letter case matches.
    e.type ("GLASS");
    EXPECT_EQ (e.rowNames(), juce::StringArray ("User Presets", "Glass Pad", "glassy keys"));
    EXPECT_EQ (e.list().getSelectedRow(), 1);
    EXPECT_FALSE (samePicture (titleRow(), withoutSearch));   // the search line shows

    e.type ("y");
    EXPECT_EQ (e.rowNames(), juce::StringArray ("User Presets", "glassy keys"));

    e.press (juce::KeyPress::backspaceKey);
    EXPECT_EQ (e.rowNames(), juce::StringArray ("User Presets", "Glass Pad", "glassy keys"));
    // After "GLASSY" the only match is selected. Backspace brings "Glass Pad" back above it, so
    // the selection has to move from row 1 to row 2 to stay on the same preset.
    EXPECT_EQ (e.list().getSelectedRow(), 2);   // still on "glassy keys"

    // Arrows and Return work on the rows found.
    e.press (juce::KeyPress::upKey);
    EXPECT_EQ (e.list().getSelectedRow(), 1);

    // Escape clears the search first, leaving the browser open on the whole tab.
    e.press (juce::KeyPress::escapeKey);
    EXPECT_TRUE (e.browser().isVisible());
    EXPECT_EQ (e.rowNames(), allUser);
    // An exact match is expected, so the title row must return to how it looked before the search,
    // with nothing of the search left behind.
    EXPECT_TRUE (samePicture (titleRow(), withoutSearch));

    // "oth" leaves "Other" as the only match and selects it, so Return can load it with no arrow
    // key pressed.
    e.type ("oth");
    e.press (juce::KeyPress::returnKey);
    EXPECT_FALSE (e.browser().isVisible());
    EXPECT_EQ (e.presets().getCurrentPresetName(), "Other");

    // A new opening starts without a search; with none, Escape closes.
    e.click ("button.presetBrowserButton");
    // The browser was closed by Return with "oth" still in the search. Had the search survived the
    // closing, only "Other" would be listed here.
    EXPECT_EQ (e.rowNames(), allUser);
    e.type ("zzz");
    // This notice differs from the one for an empty tab, so a user can see that the search, and
    // not the tab, is the reason for the empty list.
    EXPECT_EQ (e.rowNames(), juce::StringArray ("No preset name contains the search"));
    e.press (juce::KeyPress::escapeKey);
    EXPECT_TRUE (e.browser().isVisible());
    e.press (juce::KeyPress::escapeKey);
    EXPECT_FALSE (e.browser().isVisible());
}

TEST_F (Overlays, MouseWheelScrollsTheBrowserList)
{
    WindowedEditor e;
    e.click ("button.presetBrowserButton");
    ASSERT_EQ (e.list().getViewport()->getViewPositionY(), 0);
    // The test relies on the factory presets filling more than the list's height; with a list that
    // fits, the view could not move.
    e.turnWheel (e.list(), -0.5f);
    EXPECT_GT (e.list().getViewport()->getViewPositionY(), 0);
}

TEST_F (Overlays, BrowserPanelIsCentredAndKeepsItsMinimumSize)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> panel;
    };

    // pw = clamp (w - 90, 420, 920), ph = clamp (h - 140, 320, 520), centred on integer halves.
    const Case cases[] = { { 1328, 792, { 204, 136, 920, 520 } }, { 664, 396, { 45, 38, 574, 320 } },
                           { 400, 300, { -10, -10, 420, 320 } }, { 2656, 1584, { 868, 532, 920, 520 } } };

    WindowedEditor e;

    for (const auto& c : cases)
    {
        // The overlay is sized directly, without the editor's layout. For 664 x 396, 664 - 90 =
        // 574 is within the limits, but 396 - 140 = 256 is raised to 320; x is 332 - 287 = 45 and
        // y is 198 - 160 = 38. For 400 x 300 both minimums apply, so the panel is larger than the
        // browser and starts at -10, -10.
        e.browser().setSize (c.w, c.h);
        EXPECT_EQ (e.browser().getPanelBounds(), c.panel) << c.w << " x " << c.h;
    }
}

TEST_F (Overlays, TabsWrapOntoASecondRowOnANarrowBrowserAndStayClickableOverTheList)
{
    struct Case
    {
        int w, h;
        bool wraps;
    };

    const Case cases[] = { { 1328, 792, false }, { 664, 396, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.w);
        // Each width has an editor of its own, because the loop leaves the browser resized and on
        // another tab.
        WindowedEditor e;
        e.click ("button.presetBrowserButton");
        e.browser().setSize (c.w, c.h);

        // Content x = panel x + 22, tab rows from content top + 44 + 6, tab width available cw - 10.
        const auto panel = e.browser().getPanelBounds();
        // 27 is the content inset of 22 plus 5, and 54 is twice 22 plus 10. For the 664 x 396
        // browser the panel starts at 45, 38 and is 574 wide, so x0 is 72, y0 is 38 + 64 = 102,
        // and right is 72 + 574 - 54 = 592.
        const auto x0 = panel.getX() + 27, y0 = panel.getY() + 14 + 50, right = x0 + panel.getWidth() - 54;
        // An empty rectangle stands for no tab yet, so the first pass of the loop checks the
        // starting corner instead of a gap.
        juce::Rectangle<int> previous;
        int rows = 1;

        for (const auto& name : browserCategoryNames)
        {
            const auto bounds = WindowedEditor::part (e.browser(), "button.category." + name).getBounds();
            juce::GlyphArrangement text;
            text.addLineOfText (displayFont (11.5f), name, 0.0f, 0.0f);
            // The width follows the text: 40.3 pixels round to 40 and give 58 with the 18 of
            // padding. A text of 20 pixels would give 38 and is raised to 50; a very long one
            // stops at 124.
            const auto expectedWidth = juce::jlimit (50, 124, juce::roundToInt (text.getBoundingBox (0, -1, true).getRight()) + 18);
            EXPECT_EQ (bounds.getWidth(), expectedWidth) << name;
            EXPECT_EQ (bounds.getHeight(), 22) << name;
            EXPECT_LE (bounds.getRight(), right) << name;

            if (previous.isEmpty())
            {
                EXPECT_EQ (bounds.getPosition(), juce::Point<int> (x0, y0));
            }
            else if (bounds.getY() == previous.getY())
            {
                // In the same row the next tab starts 5 pixels after the right edge of the one
                // before it.
                EXPECT_EQ (bounds.getX(), previous.getRight() + 5) << name;
            }
            else
            {
                // A new row begins at the left edge again, 27 pixels lower: the tab height of 22
                // and a gap of 5.
                EXPECT_EQ (bounds.getPosition(), juce::Point<int> (x0, previous.getY() + 27)) << name;
                // A wrap is right only if the tab would not have fitted: placed after the previous
                // one with its gap, it would have passed the right limit.
                EXPECT_GT (previous.getRight() + 5 + bounds.getWidth(), right) << name;
                ++rows;
            }

            previous = bounds;
        }

        EXPECT_EQ (rows > 1, c.wraps);

        // The last tab's lower edge, over the list's top when wrapped, still selects it.
        auto& last = WindowedEditor::part (e.browser(), "button.category.User");
        // Tabs are 22 pixels high, so this is y 19, near the lower edge. If the list lay in front
        // of the tabs there, the click would reach a row instead and the category would not
        // change.
        e.clickAt (last, { last.getWidth() / 2, last.getHeight() - 3 });
        EXPECT_EQ (e.browser().getCurrentCategory(), "User");
        EXPECT_TRUE (e.browser().isVisible());
    }
}

//==============================================================================
// Hovering, right clicks, open lists and resizing, as a person meets them.

TEST_F (Overlays, ButtonsShowTheMouseAndReturnToTheirOwnColoursWhenItLeaves)
{
    WindowedEditor e ([] (TavlinAudioProcessor& p)
    {
        // With the effects off their buttons are not lit, so every button in the loop starts from
        // the same kind of state. The assertion in the loop checks this for each one.
        for (auto s : { Setting::chorusEnabled, Setting::delayEnabled, Setting::reverbEnabled, Setting::harmonyEnabled,
                         Setting::softClipEnabled, Setting::spectrumEnabled })
            p.setSetting (s, 0.0f);
    });

    // A resting place for the mouse on the note display, away from the buttons in the list.
    const auto elsewhere = [&e] { e.moveTo (e.child ("display.NoteDisplay"), { 20, 20 }); };

    for (const auto* id : { "button.prevPresetButton", "button.favouriteButton", "button.optionsButton",
                            "button.nextPresetButton", "button.harmonyButton", "button.clipButton",
                            "button.chorusButton", "button.delayButton", "button.reverbButton",
                            "button.spectrumButton", "button.lfo1Target.Pitch", "button.aboutButton" })
    {
        SCOPED_TRACE (id);
        auto& b = e.button (id);
        ASSERT_FALSE (b.getToggleState());

        // A point of the body clear of the text.
        const auto bodyPixel = [&b] { return b.createComponentSnapshot (b.getLocalBounds()).getPixelAt (5, b.getHeight() / 2); };
        const auto own = b.findColour (juce::TextButton::buttonColourId);
        // The mouse is moved away before the first picture, since nothing is known about where it
        // was when the window opened.
        elsewhere();
        const auto before = bodyPixel();

        e.moveTo (b, b.getLocalBounds().getCentre());
        // If the mouse did not arrive, the comparison of colours after it would say nothing about
        // hovering.
        ASSERT_TRUE (b.isOver());
        EXPECT_NE (bodyPixel(), before) << "the hovered button looks different";

        elsewhere();
        // The button's own colour must be as before. A hover effect made by changing that colour
        // and not restoring it would be caught here, even if the pixel happened to match.
        EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), own);
        EXPECT_EQ (bodyPixel(), before);
    }
}

TEST_F (Overlays, AClickThatClosesAnOpenListActsOnNothingBeneathIt)
{
    WindowedEditor e;
    auto& box = e.child<juce::ComboBox> ("list.lfo2WaveBox");
    auto& pitch = e.button ("button.lfo2Target.Pitch");
    // Remembered so that the test can show later that the click did not choose an item from the
    // list either.
    const auto wave = e.setting (Setting::lfo2Waveform);
    ASSERT_FALSE (pitch.getToggleState());

    e.clickCentre (box);
    // The list opens by way of messages, so the test waits until it is active. The further
    // delivery lets the menu finish opening before the next click is sent.
    ASSERT_TRUE (OpenEditor::deliverMessagesUntil ([&box] { return box.isPopupActive(); }));
    OpenEditor::deliverMessages();

    e.clickCentre (pitch);
    // The first click is used up by closing the list. Both the button and the setting behind it
    // are checked, so a change that reached the processor without showing on the button would not
    // be missed.
    EXPECT_FALSE (box.isPopupActive());
    EXPECT_FALSE (pitch.getToggleState());
    EXPECT_EQ (e.setting (Setting::lfo2Target), 0.0f);
    EXPECT_EQ (e.setting (Setting::lfo2Waveform), wave);

    // With the list closed, the next click reaches the button.
    e.clickCentre (pitch);
    EXPECT_TRUE (pitch.getToggleState());
    EXPECT_EQ (e.setting (Setting::lfo2Target), 1.0f);
}

TEST_F (Overlays, OnlyTheLeftMouseButtonPressesButtons)
{
    WindowedEditor e;

    for (const auto* id : { "button.monoButton", "button.lfo1Target.Pitch", "button.optionsButton", "button.nextPresetButton" })
    {
        SCOPED_TRACE (id);
        auto& b = e.button (id);
        const auto toggled = b.getToggleState();
        int clicks = 0;
        // The counter takes the place of whatever onClick held. It refers to a variable of this
        // pass, so these buttons must not be clicked again after the pass has ended; the options
        // panel is therefore opened below by a call to the editor and not by its button.
        b.onClick = [&clicks] { ++clicks; };

        for (const auto button : { juce::ModifierKeys::rightButtonModifier, juce::ModifierKeys::middleButtonModifier })
            e.clickAt (b, b.getLocalBounds().getCentre(), button);

        // A button could change its toggle state without calling onClick, so the count and the
        // state are both checked.
        EXPECT_EQ (clicks, 0);
        EXPECT_EQ (b.getToggleState(), toggled);

        // The left click shows that the point was right and the button works; without it, clicks
        // that missed the button would pass the test too.
        e.clickCentre (b);
        EXPECT_EQ (clicks, 1);
    }

    // The panels' buttons too.
    e.editor->openPresetOptions();
    auto& close = WindowedEditor::part (e.options(), "button.close");
    e.clickAt (close, close.getLocalBounds().getCentre(), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (e.options().isVisible());
    e.clickCentre (close);
    EXPECT_FALSE (e.options().isVisible());
}

TEST_F (Overlays, RampDownFitsItsListAndItsMenu)
{
    WindowedEditor e ([] (TavlinAudioProcessor& p)
    {
        // The value 4 selects "Ramp Down" in both waveform lists, which the loop confirms from the
        // text of each box.
        p.setSetting (Setting::lfoWaveform, 4.0f);
        p.setSetting (Setting::lfo2Waveform, 4.0f);
    });

    for (const auto* id : { "list.lfo1WaveBox", "list.lfo2WaveBox" })
    {
        SCOPED_TRACE (id);
        auto& box = e.child<juce::ComboBox> (id);
        ASSERT_EQ (box.getText(), "Ramp Down");

        // The list's text, in the font it is drawn with, within the label's text area.
        auto* label = findDescendant<juce::Label> (box);
        ASSERT_NE (label, nullptr);
        // The border is taken off because the label does not draw its text there. The full width
        // would let a text pass that is squeezed or cut off on screen.
        const auto textArea = label->getBorderSize().subtractedFrom (label->getLocalBounds());
        // The look and feel may draw with a font other than the one set in the label, so the font
        // is asked for where the drawing gets it.
        const auto drawnFont = label->getLookAndFeel().getLabelFont (*label);
        EXPECT_LE (drawnFont.getStringWidthFloat ("Ramp Down"), (float) textArea.getWidth());
        // A lower limit, so that the text cannot be made to fit by a font too small to read.
        EXPECT_GE (drawnFont.getHeight(), 8.0f);

        // The menu's item text runs from 22 pixels in to 8 pixels before the item's right edge;
        // the menu has one column and no border.
        e.clickCentre (box);
        juce::Component* menu = nullptr;
        // The function stores the menu as it looks for it, so menu is set as soon as the wait
        // succeeds.
        ASSERT_TRUE (OpenEditor::deliverMessagesUntil ([&menu] { return (menu = findMenuWindow()) != nullptr; }));
        const auto menuFont = menu->getLookAndFeel().getPopupMenuFont();
        // The 30 is the sum of the two insets, 22 on the left and 8 on the right. A text of 70
        // pixels therefore needs a menu at least 100 wide.
        EXPECT_LE (menuFont.getStringWidthFloat ("Ramp Down") + 30.0f, (float) menu->getWidth());

        // The menu must be gone before the next list is opened; otherwise findMenuWindow could
        // return this one and the wrong menu would be measured.
        juce::PopupMenu::dismissAllActiveMenus();
        OpenEditor::deliverMessages();
    }
}

TEST_F (Overlays, SwitchingBrowserTabsShowsTheCurrentPresetOrTheListsTop)
{
    WindowedEditor e ([] (TavlinAudioProcessor& p)
    {
        auto& presets = p.getPresets();
        // The last factory preset stands far down the "All" list, so it can be seen there only if
        // the browser scrolls to it.
        presets.selectFactoryPreset ((int) presets.getFactoryPresets().size() - 1);
    });

    const auto current = e.presets().getCurrentPresetName();
    const auto category = e.presets().getFactoryPresets().back().category;
    // "Bass" serves as the tab without the current preset. If the last factory preset belonged to
    // it, the checks for the list's top would test the wrong case.
    ASSERT_NE (category, "Bass");

    const auto tab = [&e] (const juce::String& name)
    {
        e.clickCentre (WindowedEditor::part (e.browser(), "button.category." + name));
    };

    const auto currentRowShown = [&e, &current]
    {
        // The row counts as shown only if it is listed, selected and completely inside the list. A
        // row cut off at the top or the bottom edge is not enough.
        const auto row = e.rowOf (current);
        const auto position = e.list().getRowPosition (row, true);
        return row >= 0 && e.list().isRowSelected (row) && position.getY() >= 0
               && position.getBottom() <= e.list().getHeight();
    };

    e.click ("button.presetBrowserButton");
    tab ("All");
    EXPECT_TRUE (currentRowShown());

    tab ("Bass");
    // The "All" tab was scrolled down to the current preset. "Bass" does not contain it, so the
    // old scroll position must not be carried over and the list starts at the top.
    EXPECT_EQ (e.list().getViewport()->getViewPositionY(), 0);

    e.turnWheel (e.list(), -0.5f);
    // Makes sure that the wheel really moved the list; only then does the next tab begin from a
    // position that has to be corrected.
    ASSERT_GT (e.list().getViewport()->getViewPositionY(), 0);
    tab (category);
    EXPECT_TRUE (currentRowShown());

    tab ("Bass");
    e.turnWheel (e.list(), -0.5f);
    tab ("All");
    EXPECT_TRUE (currentRowShown());
}

TEST_F (Overlays, SaveAndOptionsPanelsFollowAResizeWhileOpen)
{
    struct Case
    {
        const char* overlayId;
        std::function<void (WindowedEditor&)> open;
    };

    const Case cases[] = {
        { "PresetSaveOverlay", [] (WindowedEditor& e) { e.openSavePanel(); } },
        { "PresetOptionsOverlay", [] (WindowedEditor& e) { e.click ("button.optionsButton"); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.overlayId);
        // The editor is made anew for each panel and used at two sizes in a row, so the second
        // size also tests a resize that follows another one.
        WindowedEditor e;
        c.open (e);
        auto& overlay = e.overlay<OverlayPanel> (c.overlayId);
        ASSERT_TRUE (overlay.isVisible());

        // The overlay covers the design-size window and scales with it.
        for (const auto& size : { juce::Point<int> (1100, 656), juce::Point<int> (2656, 1584) })
        {
            e.editor->setSize (size.x, size.y);
            const auto window = e.editor->getLocalBounds().toFloat();
            // The overlay keeps its design coordinates and is scaled by a transform, so its bounds
            // must go through that transform before they can be compared with the window.
            const auto covered = overlay.getBounds().toFloat().transformedBy (overlay.getTransform());
            // These two limit how far the overlay may stick out, by less than a pixel on either
            // edge. The check after them also counts falling short, with less than two pixels for
            // both edges together, which leaves room for rounding in the scale.
            EXPECT_LT (covered.getRight() - window.getRight(), 1.0f);
            EXPECT_LT (covered.getBottom() - window.getBottom(), 1.0f);
            EXPECT_LT (std::abs (covered.getRight() - window.getRight()) + std::abs (covered.getBottom() - window.getBottom()), 2.0f);

            const auto centre = overlay.getPanelBounds().getCentre().toFloat().transformedBy (overlay.getTransform());
            // The panel has to stay in the middle of the window; a distance of up to 1.5 pixels
            // can come from rounding.
            EXPECT_LT (centre.getDistanceFrom (window.getCentre()), 1.5f);

            // "Close" lies in the panel and still closes it at the new size.
            EXPECT_TRUE (overlay.getPanelBounds().contains (WindowedEditor::part (overlay, "button.close").getBounds()));
        }

        // The panel is closed at the last size, so this click passes through the scaled transform
        // and shows that the mouse and the drawing agree about where the button is.
        e.clickCentre (WindowedEditor::part (overlay, "button.close"));
        EXPECT_FALSE (overlay.isVisible());
    }
}

TEST_F (Overlays, UserPresetsAreListedByNameIgnoringCaseWithNumbersInOrder)
{
    WindowedEditor e ([] (TavlinAudioProcessor& p)
    {
        for (const auto* name : { "bass 10", "Zed", "Bass 2", "alpha", "Bass 1" })
            writeUserPreset (p.getPresets(), name, "User");
    });

    e.click ("button.presetBrowserButton");
    e.clickCentre (WindowedEditor::part (e.browser(), "button.category.User"));
    // The presets are written in a mixed order. "bass 10" comes after "Bass 2" because 10 is
    // compared with 2 as a number; compared character by character, the 1 would put it before.
    // "alpha" comes before "Zed" whatever their letter case.
    EXPECT_EQ (e.rowNames(), juce::StringArray ({ "User Presets", "alpha", "Bass 1", "Bass 2", "bass 10", "Zed" }));
}

//==============================================================================
TEST_F (Overlays, EachPanelClosesOnAClickOutsideItAndStaysOpenOnAClickInside)
{
    struct Case
    {
        // The table names each overlay along with two functions: one opens it through the editor,
        // the other reads the editor's own flag. Checking the flag and the visibility together
        // shows when the two have come apart.
        const char* overlayId;
        std::function<void (TavlinAudioProcessorEditor&)> open;
        std::function<bool (TavlinAudioProcessorEditor&)> flag;
        juce::Point<int> emptyInside;   // relative to the panel's top left
    };

    const Case cases[] = {
        { "PresetBrowserOverlay", [] (auto& ed) { ed.openPresetBrowser(); }, [] (auto& ed) { return ed.isBrowserVisible(); }, { 8, 8 } },
        { "PresetSaveOverlay", [] (auto& ed) { ed.openPresetSave(); }, [] (auto& ed) { return ed.isSaveVisible(); }, { 20, 250 } },
        { "PresetOptionsOverlay", [] (auto& ed) { ed.openPresetOptions(); }, [] (auto& ed) { return ed.isOptionsVisible(); }, { 20, 220 } },
        { "AboutOverlay", [] (auto& ed) { ed.toggleAbout(); }, [] (auto& ed) { return ed.isAboutVisible(); }, { 20, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.overlayId);
        WindowedEditor e;
        c.open (*e.editor);
        auto& overlay = e.overlay<OverlayPanel> (c.overlayId);
        const auto panel = overlay.getPanelBounds();

        // Inside, on empty panel; then just inside the right and bottom edges; then outside.
        for (const auto& inside : { panel.getPosition() + c.emptyInside, panel.getBottomRight() - juce::Point<int> (1, 1) })
        {
            // Right and bottom are exclusive in a rectangle. For a panel at 204, 136 of 920 x 520
            // the bottom right is 1124, 656, so the last point inside is 1123, 655 and the click
            // there must not close the panel.
            e.clickAt (overlay, inside);
            EXPECT_TRUE (overlay.isVisible());
            EXPECT_TRUE (c.flag (*e.editor));
        }

        // The bottom right corner itself is the first point outside, just one pixel from the last
        // click inside. Together the two fix the edge exactly.
        e.clickAt (overlay, panel.getBottomRight());
        EXPECT_FALSE (overlay.isVisible());
        EXPECT_FALSE (c.flag (*e.editor));
        // The controls must be there again after closing; the About box, for one, hides them while
        // it is open.
        EXPECT_TRUE (e.child ("knob.cutoff").isVisible());
    }
}

//==============================================================================
TEST_F (Overlays, SavePanelShowsOverwriteWhileTheTypedNameIsTaken)
{
    WindowedEditor e ([] (TavlinAudioProcessor& p) { writeUserPreset (p.getPresets(), "Warm Pad", "Pad"); });
    e.openSavePanel();
    auto& nameField = WindowedEditor::part<juce::TextEditor> (e.saver(), "text.presetName");
    auto& overwrite = WindowedEditor::part (e.saver(), "button.overwritePreset");

    // Opening the panel must put the focus in the name field, since the keys typed below go to
    // whatever has it.
    ASSERT_TRUE (nameField.hasKeyboardFocus (false));
    EXPECT_EQ (nameField.getText(), "Init");
    EXPECT_EQ (WindowedEditor::part<juce::ComboBox> (e.saver(), "list.category").getText(), "User");

    // With "Init" selected, the first typed character replaces it instead of being added to its
    // end.
    nameField.selectAll();
    const std::tuple<const char*, const char*, bool> steps[] = {
        { "Warm Pa", "", false },
        { "d", PresetMessages::nameTaken, true },
    };

    for (const auto& [typed, message, taken] : steps)
    {
        // The steps build on each other: "Warm Pa" is free, and one more character makes "Warm
        // Pad", which is taken. The warning thus has to appear while typing, before any attempt to
        // save.
        e.type (typed);
        EXPECT_EQ (e.saver().getMessage(), message) << typed;
        EXPECT_EQ (overwrite.isVisible(), taken) << typed;
    }

    // Back at "Warm Pa" the message and the button must vanish again, so that an overwrite cannot
    // be chosen for a name that is no longer taken.
    e.press (juce::KeyPress::backspaceKey);
    EXPECT_EQ (e.saver().getMessage(), "");
    EXPECT_FALSE (overwrite.isVisible());
}

TEST_F (Overlays, SavePanelRefusesAndExplainsWithoutWritingAnything)
{
    struct Case
    {
        // The cases show that spaces around a name do not count: a name of spaces alone is treated
        // as empty, and " Warm Pad " meets the existing "Warm Pad".
        const char* name;
        const char* buttonId;
        const char* message;
        bool overwriteShown;
    };

    const Case cases[] = {
        { "", "button.savePreset", PresetMessages::enterName, false },
        { "   ", "button.savePreset", PresetMessages::enterName, false },
        { "   ", "button.saveToBank", PresetMessages::enterName, false },
        { " Warm Pad ", "button.savePreset", PresetMessages::alreadyExists, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.buttonId) + " '" + c.name + "'");
        WindowedEditor e ([] (TavlinAudioProcessor& p)
        {
            writeUserPreset (p.getPresets(), "Warm Pad", "Pad");
            p.getPresets().selectFactoryPreset (0);
            // The sound now differs from the one in the file, so an unwanted write would change
            // the file's text and be noticed in the comparison below.
            p.setSetting (Setting::cutoff, 1234.0f);
        });

        const auto folderBefore = e.folder().findChildFiles (juce::File::findFiles, false);
        const auto oldFile = e.presets().getStore().fileFor ("Warm Pad").loadFileAsString();

        e.openSavePanel();
        e.setPresetName (c.name);
        e.clickCentre (WindowedEditor::part (e.saver(), c.buttonId));

        EXPECT_EQ (e.saver().getMessage(), c.message);
        EXPECT_EQ (WindowedEditor::part (e.saver(), "button.overwritePreset").isVisible(), c.overwriteShown);
        EXPECT_TRUE (e.saver().isVisible());
        // For "Save to bank" the name is checked before a file is asked for, so no dialog may have
        // opened.
        EXPECT_EQ (findWindow<juce::FileChooserDialogBox>(), nullptr);
        // An equal number of files shows that nothing was added, and the equal text of the old
        // file shows that nothing was replaced.
        EXPECT_EQ (e.folder().findChildFiles (juce::File::findFiles, false).size(), folderBefore.size());
        EXPECT_EQ (e.presets().getStore().fileFor ("Warm Pad").loadFileAsString(), oldFile);
        EXPECT_EQ (e.presets().getCurrentPresetName(), "Init");
        EXPECT_FALSE (e.editor->getSavedNotice().active);
    }
}

TEST_F (Overlays, SavingWritesTheSafeFileKeepsTheNameAndShowsTheNotice)
{
    struct Case
    {
        // The first case has characters that the file name replaces with underscores, while the
        // name inside the file keeps them. The second has spaces that are trimmed from both. The
        // third goes through the refusal and the overwrite.
        const char* typed;
        int categoryId;
        bool overwrite;   // saved by "Overwrite Preset" after the refusal
        const char* fileName;
        const char* name;
        const char* category;
    };

    const Case cases[] = {
        { "a/b:c", 2, false, "a_b_c.xml", "a/b:c", "Lead" },
        { "  Night Drive ", 9, false, "Night Drive.xml", "Night Drive", "User" },
        { "Warm Pad", 8, true, "Warm Pad.xml", "Warm Pad", "Experimental" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        WindowedEditor e ([] (TavlinAudioProcessor& p)
        {
            // Present in every case, although only the last one overwrites it; in the other two it
            // is simply another preset in the folder.
            writeUserPreset (p.getPresets(), "Warm Pad", "Pad");
            p.getPresets().selectFactoryPreset (0);
            p.setSetting (Setting::cutoff, 1234.0f);
        });

        e.openSavePanel();
        auto& nameField = WindowedEditor::part<juce::TextEditor> (e.saver(), "text.presetName");
        // Selected first so that the typed name replaces the proposed "Init".
        nameField.selectAll();
        e.type (c.typed);
        WindowedEditor::part<juce::ComboBox> (e.saver(), "list.category").setSelectedId (c.categoryId);

        if (c.overwrite)
        {
            // Return does what the save button does, and here it is refused because the name is
            // taken. Only after that does the test press the button for overwriting, in the order
            // a user would meet them.
            e.press (juce::KeyPress::returnKey);
            ASSERT_EQ (e.saver().getMessage(), PresetMessages::alreadyExists);
            e.clickCentre (WindowedEditor::part (e.saver(), "button.overwritePreset"));
        }
        else
        {
            e.press (juce::KeyPress::returnKey);
        }

        SoundPreset written;
        ASSERT_TRUE (OpenEditor::deliverMessagesUntil ([&] { return e.folder().getChildFile (c.fileName).existsAsFile(); }));
        ASSERT_TRUE (readPresetFile (e.folder().getChildFile (c.fileName), written));
        EXPECT_EQ (written.name, c.name);
        EXPECT_EQ (written.category, c.category);
        // The value set before saving must be in the file, which shows that the current sound was
        // captured and, in the overwrite case, that the old contents are gone.
        EXPECT_EQ (presetValue (written, Setting::cutoff), 1234.0f);

        EXPECT_FALSE (e.saver().isVisible());
        EXPECT_FALSE (e.editor->isSaveVisible());
        EXPECT_TRUE (e.editor->getSavedNotice().active);
        EXPECT_EQ (e.presets().getCurrentPresetName(), c.name);
        EXPECT_FALSE (e.presets().isCurrentPresetFactory());
        // The index counts factory presets, so it is -1 while a user preset is current.
        EXPECT_EQ (e.presets().getCurrentPresetIndex(), -1);
        EXPECT_EQ (e.label ("label.presetNameLabel").getText(), c.name);
        EXPECT_TRUE (e.presets().canDeleteCurrentPreset());
        // The browser was not opened in this test, so its entries must have been brought up to
        // date by the save itself.
        EXPECT_GE (e.rowOf (c.name), 0);
        EXPECT_EQ (e.browser().getEntries()[(size_t) e.rowOf (c.name)].category, c.category);
    }
}

TEST_F (Overlays, AFailedWriteChangesNothingAndSaysSoInThePluginsOwnPanel)
{
    WindowedEditor e ([] (TavlinAudioProcessor& p)
    {
        // A file where the presets folder should be: no preset file can be written.
        const auto folder = p.getPresets().getStore().getFolderPath();
        // The folder is removed first because a file cannot take the path of an existing folder.
        // After that, every write to a path below it fails.
        folder.deleteRecursively();
        folder.replaceWithText ("no folder");
    });

    e.openSavePanel();
    e.setPresetName ("Blocked");
    e.press (juce::KeyPress::returnKey);

    EXPECT_TRUE (e.saver().isVisible());
    // The save panel's own line stays empty: it is used for problems with the name, while a failed
    // write is reported in the message panel over it.
    EXPECT_EQ (e.saver().getMessage(), "");
    EXPECT_TRUE (e.messagePanel().isVisible());
    EXPECT_EQ (e.messagePanel().getTitleText(), PresetMessages::saveFailedTitle);
    EXPECT_EQ (e.messagePanel().getMessageText(), PresetMessages::saveFailed);
    EXPECT_EQ (findWindow<juce::AlertWindow>(), nullptr);
    EXPECT_FALSE (e.editor->getSavedNotice().active);
    // The new name must not be taken over before the file is written. The name, the kind, the list
    // and the right to delete all have to be as they were.
    EXPECT_EQ (e.presets().getCurrentPresetName(), "Init");
    EXPECT_TRUE (e.presets().isCurrentPresetFactory());
    EXPECT_TRUE (e.presets().getUserPresets().empty());
    EXPECT_FALSE (e.presets().canDeleteCurrentPreset());

    // "OK" (Return) leaves the save panel open, to try another name.
    e.press (juce::KeyPress::returnKey);
    // The key closes the message only. If it also reached the save panel behind, it would start
    // another save, and that would fail and show the message again.
    EXPECT_FALSE (e.messagePanel().isVisible());
    EXPECT_TRUE (e.saver().isVisible());
}

TEST_F (Overlays, SaveToBankOntoAFileThatIsNoBankLeavesItAndSaysWhyInThePluginsOwnPanel)
{
    WindowedEditor e;
    const auto bank = e.folder().getChildFile ("Foreign.bwpresetbank");
    ASSERT_TRUE (bank.replaceWithText ("<!DOCTYPE PRESETBANK>\n<PRESETBANK><PRESET name=\"Kept\"/></PRESETBANK>\n"));
    // The text is read back from the file, so the later comparison is between two readings made in
    // the same way.
    const auto before = bank.loadFileAsString();

    e.openSavePanel();
    e.setPresetName ("Bank Sound");
    e.clickCentre (WindowedEditor::part (e.saver(), "button.saveToBank"));

    OpenFileDialog dialog;
    ASSERT_TRUE (dialog) << "no file dialog";
    dialog.choose ("Foreign.bwpresetbank");

    // The file dialog asks before choosing a file that exists: the user says yes.
    auto* replaceQuestion = findWindow<juce::AlertWindow>();
    ASSERT_NE (replaceQuestion, nullptr);
    // One is the result of agreeing to replace the file. The refusal tested below therefore comes
    // from the plugin, which looks at the file's contents even after the user has agreed.
    replaceQuestion->exitModalState (1);
    OpenEditor::deliverMessages();

    // The preset in the file must still be there, character for character: the save stops before
    // it touches the file.
    EXPECT_EQ (bank.loadFileAsString(), before);
    EXPECT_TRUE (e.messagePanel().isVisible());
    EXPECT_EQ (e.messagePanel().getTitleText(), PresetMessages::saveFailedTitle);
    EXPECT_EQ (e.messagePanel().getMessageText(), PresetMessages::bankNotReadable);
    EXPECT_EQ (findWindow<juce::AlertWindow>(), nullptr);

    // "OK" leaves the save panel open, to choose another file.
    e.press (juce::KeyPress::returnKey);
    EXPECT_FALSE (e.messagePanel().isVisible());
    EXPECT_TRUE (e.saver().isVisible());
}

TEST_F (Overlays, EscapeClosesTheSavePanelFromTheNameField)
{
    WindowedEditor e;
    e.openSavePanel();
    // Return and Escape are handled from inside a text field here, so the test is of use only if
    // the field really has the focus.
    ASSERT_TRUE (WindowedEditor::part (e.saver(), "text.presetName").hasKeyboardFocus (false));
    e.press (juce::KeyPress::escapeKey);
    EXPECT_FALSE (e.saver().isVisible());
    EXPECT_FALSE (e.editor->isSaveVisible());
    EXPECT_TRUE (e.presets().getUserPresets().empty());
}

TEST_F (Overlays, SaveToBankAsksForTheBankFileAndAddsTheSoundTakenWhenAsked)
{
    struct Case
    {
        // A name without an extension gets the bank extension, and another extension is replaced
        // by it: "Other.txt" becomes "Other.bwpresetbank". A cancelled dialog writes nothing, so
        // it has no file name to expect.
        const char* chosen;   // typed into the dialog; nullptr cancels it
        const char* written;
    };

    const Case cases[] = { { "MyBank", "MyBank.bwpresetbank" }, { "Other.txt", "Other.bwpresetbank" }, { nullptr, nullptr } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen != nullptr ? c.chosen : "cancelled");
        WindowedEditor e ([] (TavlinAudioProcessor& p) { p.setSetting (Setting::cutoff, 777.0f); });

        e.openSavePanel();
        e.setPresetName ("Bank Sound");
        // The id 3 stands for "Pad" in the category list, which the bank's preset is checked
        // against below.
        WindowedEditor::part<juce::ComboBox> (e.saver(), "list.category").setSelectedId (3);
        e.clickCentre (WindowedEditor::part (e.saver(), "button.saveToBank"));

        OpenFileDialog dialog;
        ASSERT_TRUE (dialog) << "no file dialog";
        EXPECT_EQ (dialog.box->getName(), "Save preset to bank");
        EXPECT_TRUE (dialog.browser->isSaveMode());
        // The dialog proposes a file name of its own in the presets folder, so a user can accept
        // it without typing.
        EXPECT_EQ (dialog.browser->getSelectedFile (0), e.folder().getChildFile ("UserPresets.bwpresetbank"));

        // The setting is changed while the dialog is open, as a host's automation could do. The
        // bank must hold 777 and not 100, so the sound has to be captured when the button is
        // pressed and not when the file is chosen.
        e.processor().setSetting (Setting::cutoff, 100.0f);

        if (c.chosen == nullptr)
        {
            dialog.cancel();
            // Cancelling goes back to the save panel with nothing written, so the name and
            // category can still be used.
            EXPECT_TRUE (e.saver().isVisible());
            EXPECT_EQ (e.folder().findChildFiles (juce::File::findFiles, false, "*.bwpresetbank").size(), 0);
            continue;
        }

        dialog.choose (c.chosen);
        std::vector<SoundPreset> bank;
        ASSERT_TRUE (readBankFile (e.folder().getChildFile (c.written), bank));
        ASSERT_EQ (bank.size(), 1u);
        EXPECT_EQ (bank[0].name, "Bank Sound");
        EXPECT_EQ (bank[0].category, "Pad");
        EXPECT_EQ (presetValue (bank[0], Setting::cutoff), 777.0f);
        EXPECT_FALSE (e.saver().isVisible());
        // A preset saved to a bank is stored in that file only and does not become one of the user
        // presets.
        EXPECT_TRUE (e.presets().getUserPresets().empty());
    }
}

//==============================================================================
TEST_F (Overlays, EveryOptionClosesThePanelAndRunsItsCommand)
{
    struct Case
    {
        const char* entryId;
        // Called once for each case, after the entry was clicked. For the import it also cancels
        // the dialog, so nothing modal is left when the editor goes.
        std::function<bool (WindowedEditor&)> commandRan;
    };

    const Case cases[] = {
        { "button.savePresetOrBank", [] (WindowedEditor& e) { return e.saver().isVisible(); } },
        { "button.importPresetOrBank", [] (WindowedEditor&)
          {
              // The object looks for the dialog as it is created, so it has to be made here, after
              // the click, and not together with the table.
              OpenFileDialog dialog;
              // The conversion to bool is explicit, so the result needs a cast. It is stored
              // before cancel closes the dialog.
              const auto shown = (bool) dialog;

              if (shown)
                  dialog.cancel();

              return shown;
          } },
        { "button.reloadUserPresets", [] (WindowedEditor& e) { return e.presets().getUserPresets().size() == 2; } },
        { "button.deleteUserPreset", [] (WindowedEditor& e)
          { return e.messagePanel().isVisible() && e.messagePanel().getMessageText().contains ("Mine"); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.entryId);
        WindowedEditor e ([] (TavlinAudioProcessor& p)
        {
            writeUserPreset (p.getPresets(), "Mine", "Lead");
            // The entry for deleting works only while a user preset is current, so "Mine" is
            // selected for all cases.
            p.getPresets().selectUserPreset (0);
        });

        // A preset file that only a reload finds.
        ASSERT_TRUE (e.presets().getStore().write (e.presets().captureAsUserPreset ("Arrived Later", "Pad")));

        e.click ("button.optionsButton");
        ASSERT_TRUE (e.options().isVisible());
        // Before the reload the library knows only "Mine"; with the file written above there are
        // two, which is the number the reload case expects.
        e.clickCentre (WindowedEditor::part (e.options(), c.entryId));

        EXPECT_FALSE (e.options().isVisible());
        EXPECT_FALSE (e.editor->isOptionsVisible());
        EXPECT_TRUE (c.commandRan (e));
    }
}

TEST_F (Overlays, DeleteIsOfferedOnlyForAUserPreset)
{
    for (const auto userPresetCurrent : { false, true })
    {
        // The user preset exists in both cases, so what decides whether the entry is enabled is
        // which preset is current and not whether there is one to delete.
        WindowedEditor e ([userPresetCurrent] (TavlinAudioProcessor& p)
        {
            writeUserPreset (p.getPresets(), "Mine", "Lead");

            if (userPresetCurrent)
                p.getPresets().selectUserPreset (0);
        });

        e.click ("button.optionsButton");
        auto& entry = WindowedEditor::part (e.options(), "button.deleteUserPreset");
        EXPECT_EQ (entry.isEnabled(), userPresetCurrent);

        if (! userPresetCurrent)
        {
            // A click on the disabled entry does nothing at all: the panel does not close, as it
            // would for a command, and no question appears.
            e.clickCentre (entry);
            EXPECT_TRUE (e.options().isVisible());
            EXPECT_FALSE (e.messagePanel().isVisible());
            EXPECT_EQ (findWindow<juce::AlertWindow>(), nullptr);
        }
    }
}

//==============================================================================
TEST_F (Overlays, DeleteAsksByNameInThePluginsOwnPanelAndOnlyDeleteRemovesThePreset)
{
    struct Case
    {
        int key;
        bool deleted;
    };

    for (const auto& c : { Case { juce::KeyPress::escapeKey, false }, Case { juce::KeyPress::returnKey, true } })
    {
        WindowedEditor e ([] (TavlinAudioProcessor& p)
        {
            writeUserPreset (p.getPresets(), "Doomed", "Lead");
            p.getPresets().selectUserPreset (0);
            // Marked as a favourite so that the test can see whether the mark goes together with
            // the preset, and stays when the user cancels.
            p.getPresets().getFavourites().setFavourite ("Doomed", false, true);
        });

        e.click ("button.optionsButton");
        e.clickCentre (WindowedEditor::part (e.options(), "button.deleteUserPreset"));

        auto& question = e.messagePanel();
        ASSERT_TRUE (question.isVisible());
        EXPECT_FALSE (e.options().isVisible());
        EXPECT_EQ (findWindow<juce::AlertWindow>(), nullptr);
        EXPECT_EQ (question.getTitleText(), "Delete User Preset");
        EXPECT_EQ (question.getMessageText(), "Delete the user preset \"Doomed\"?");
        // The texts come in the order of the buttons. Return stands for the first and Escape for
        // the second, as the two cases show.
        EXPECT_EQ (buttonTexts (question), juce::StringArray ({ "Delete", "Cancel" }));

        e.press (c.key);
        EXPECT_FALSE (question.isVisible());

        // The checks follow the deletion everywhere it must show: the file, the current preset,
        // the favourite, the right to delete and the label. After a deletion "Init" becomes
        // current; after Escape all of them are unchanged.
        EXPECT_EQ (e.presets().getStore().fileFor ("Doomed").existsAsFile(), ! c.deleted);
        EXPECT_EQ (e.presets().getCurrentPresetName(), c.deleted ? "Init" : "Doomed");
        EXPECT_EQ (e.presets().getFavourites().isFavourite ("Doomed", false), ! c.deleted);
        EXPECT_EQ (e.presets().canDeleteCurrentPreset(), ! c.deleted);
        EXPECT_EQ (e.label ("label.presetNameLabel").getText(), c.deleted ? "Init" : "Doomed");
    }
}

TEST_F (Overlays, ImportAsksForAPresetOrBankAndReportsEveryFailureInThePluginsOwnPanel)
{
    struct Case
    {
        // Two of these files can be imported and two cannot. From a bank the first preset becomes
        // current, and the extension is recognised in capitals too. "Empty.bwpresetbank" is
        // well-formed XML but contains no preset, so it is reported like a file that cannot be
        // read.
        const char* fileName;
        const char* content;
        bool reported;
        const char* title;          // nullptr: any title and text
        const char* message;
        const char* imported;       // the current preset afterwards
    };

    const Case cases[] = {
        { "Solo.xml", "<PRESET name=\"Solo\" category=\"Lead\"/>", false, nullptr, nullptr, "Solo" },
        { "Broken.xml", "not xml", true, nullptr, nullptr, "Init" },
        { "Two.BWPRESETBANK", "<PRESETBANK><PRESET name=\"First\"/><PRESET name=\"Second\"/></PRESETBANK>", false,
          nullptr, nullptr, "First" },
        { "Empty.bwpresetbank", "<PRESETBANK><OTHER/></PRESETBANK>", true, PresetMessages::bankErrorTitle,
          PresetMessages::bankUnreadable, "Init" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        WindowedEditor e;
        // The source lies outside the presets folder, so the editor cannot have found it by
        // scanning its own presets.
        TemporaryFolder elsewhere;
        const auto source = elsewhere.file (c.fileName);
        source.replaceWithText (c.content);

        e.openImportDialog();

        OpenFileDialog dialog;
        ASSERT_TRUE (dialog) << "no file dialog";
        EXPECT_EQ (dialog.box->getName(), "Import preset file or preset bank");
        EXPECT_FALSE (dialog.browser->isSaveMode());
        EXPECT_EQ (dialog.browser->getRoot(), e.folder());

        // The dialog starts in the presets folder, so the file elsewhere is given by its full
        // path.
        dialog.choose (source.getFullPathName());
        EXPECT_EQ (findWindow<juce::AlertWindow>(), nullptr);
        auto& report = e.messagePanel();
        // Checked for the good files as well: a successful import must not show a message.
        ASSERT_EQ (report.isVisible(), c.reported);

        if (c.reported)
        {
            EXPECT_TRUE (report.getTitleText().isNotEmpty());
            EXPECT_TRUE (report.getMessageText().isNotEmpty());

            if (c.title != nullptr)
            {
                EXPECT_EQ (report.getTitleText(), c.title);
                EXPECT_EQ (report.getMessageText(), c.message);
            }

            e.press (juce::KeyPress::escapeKey);
            EXPECT_FALSE (report.isVisible());
        }

        // A failed import must leave the current preset alone, so "Init" is expected after both
        // bad files. The label is checked too, because it is updated separately from the library.
        EXPECT_EQ (e.presets().getCurrentPresetName(), c.imported);
        EXPECT_EQ (e.label ("label.presetNameLabel").getText(), c.imported);
    }
}

TEST_F (Overlays, FileDialogsStartInThePresetsFolderWithTheirPatterns)
{
    struct Case
    {
        const char* command;
        std::function<void (WindowedEditor&)> open;
        // The refused names include "d.bwpreset" and a name ending in ".xm", each an accepted
        // extension cut short. A pattern that matched only the beginning of an extension would let
        // them through.
        juce::StringArray accepted, refused;
    };

    const Case cases[] = {
        { "import", [] (WindowedEditor& e) { e.openImportDialog(); },
          { "a.xml", "b.bwpresetbank" }, { "c.txt", "d.bwpreset", "PresetFavourites.xm" } },
        { "save to bank", [] (WindowedEditor& e)
          {
              e.openSavePanel();
              e.clickCentre (WindowedEditor::part (e.saver(), "button.saveToBank"));
          },
          { "b.bwpresetbank" }, { "a.xml", "c.txt" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.command);
        WindowedEditor e;
        c.open (e);

        OpenFileDialog dialog;
        ASSERT_TRUE (dialog) << "no file dialog";
        EXPECT_EQ (dialog.browser->getRoot(), e.folder());
        // A modal dialog keeps clicks from reaching the editor until it is answered.
        EXPECT_TRUE (dialog.box->isCurrentlyModal());

        // Suitability is decided by the name alone, so none of these files has to exist.
        for (const auto& name : c.accepted)
            EXPECT_TRUE (dialog.browser->isFileSuitable (e.folder().getChildFile (name))) << name;

        for (const auto& name : c.refused)
            EXPECT_FALSE (dialog.browser->isFileSuitable (e.folder().getChildFile (name))) << name;

        dialog.cancel();
        // After cancelling, the dialog must be gone from the desktop and the preset unchanged,
        // whichever command opened it.
        EXPECT_EQ (findWindow<juce::FileChooserDialogBox>(), nullptr);
        EXPECT_EQ (e.presets().getCurrentPresetName(), "Init");
    }
}

//==============================================================================
TEST_F (Overlays, AboutClosesByItsButtonAnOutsideClickAndEscapeAndHidesTheControlsMeanwhile)
{
    // Four of these close the box. The fifth, a click inside the panel, is there to show that not
    // every click does.
    enum class Way { button, outside, escape, aboutButton, inside };

    struct Case
    {
        Way way;
        bool closes;
    };

    const Case cases[] = { { Way::button, true }, { Way::outside, true }, { Way::escape, true },
                           { Way::aboutButton, true }, { Way::inside, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.way);
        WindowedEditor e;
        e.click ("button.aboutButton");
        auto& about = e.about();
        ASSERT_TRUE (about.isVisible());
        EXPECT_TRUE (about.isOpaque());
        EXPECT_FALSE (e.child ("knob.cutoff").isVisible());
        // The overlay is 1328 x 792 in its own coordinates, so its centre is 664, 396. Half of 420
        // x 250 taken from that gives a panel at 454, 271.
        EXPECT_EQ (about.getPanelBounds(), juce::Rectangle<int> (664 - 210, 396 - 125, 420, 250));

        switch (c.way)
        {
            case Way::button:      e.clickCentre (WindowedEditor::part (about, "button.close")); break;
            case Way::outside:     e.clickAt (about, { 5, 5 }); break;
            case Way::escape:      e.press (juce::KeyPress::escapeKey); break;
            // The same button that opened the box closes it. One click must count once: if it
            // closed the box as an outside click and then toggled it as well, the box would be
            // open again and the case would fail.
            case Way::aboutButton: e.clickCentre (e.button ("button.aboutButton")); break;
            case Way::inside:      e.clickAt (about, about.getPanelBounds().getPosition() + juce::Point<int> (10, 10)); break;
        }

        EXPECT_EQ (about.isVisible(), ! c.closes);
        EXPECT_EQ (e.editor->isAboutVisible(), ! c.closes);
        // The controls are hidden exactly as long as the box is open, so their visibility is the
        // opposite of the box's in every case.
        EXPECT_EQ (e.child ("knob.cutoff").isVisible(), c.closes);
    }
}

} // namespace tavlin::test
