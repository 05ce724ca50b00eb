/*
 * Shows the library's presets as a list filtered by a category tab and a typed search, and loads
 * the one that is clicked or confirmed with Return. The rows live in entries, which refreshList()
 * rebuilds from category and search while trying to keep the selection; pointers into it end
 * there. Keys reach the search before the list's own handling, and what the search leaves unused
 * can go on to close the overlay. Loading, favourite changes and closing are passed to the owner
 * through the callbacks.
 */
#include "components/PresetBrowserOverlay.h"
#include "components/Palette.h"

#include "components/DisplayPanel.h"
#include "state/PresetLibrary.h"

#include <algorithm>
#include <optional>

namespace tavlin
{
namespace
{
// Sets the list's row height and is also used to find the star under a click, so the two stay in
// step.
constexpr int rowHeight = 30;
// The step to a second row of tabs is the tab height plus the gap, 22 + 5.
constexpr int tabHeight = 22, tabGap = 5, tabRowStep = 27;


/** The panel and the content area inside its margins, for an overlay of w × h. */
struct BrowserGeometry
{
    juce::Rectangle<int> panel, content;
};

// Painting, layout and the outside-click test all take their rectangles from here, so they cannot
// drift apart. An overlay of 1000 × 700 gives a 910 × 520 panel at (45, 90) and a content area of
// 866 × 492 at (67, 104). Below the minimum of 420 × 320 the panel grows past the overlay instead
// of shrinking.
BrowserGeometry browserGeometry (int w, int h) noexcept
{
    const auto pw = juce::jlimit (420, 920, w - 90);
    const auto ph = juce::jlimit (320, 520, h - 140);
    const auto panel = centredPanel (w, h, pw, ph);
    return { panel, { panel.getX() + 22, panel.getY() + 14, juce::jmax (0, pw - 44), juce::jmax (0, ph - 28) } };
}

int tabWidthFor (const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (displayFont (11.5f), text, 0.0f, 0.0f);
    // The text starts at x = 0, so the right edge of its box is its width; -1 takes in all glyphs.
    const auto textWidth = glyphs.getBoundingBox (0, -1, true).getRight();
    return juce::jlimit (50, 124, juce::roundToInt (textWidth) + 18);
}

/** The next row from `from` in the direction of `step` that holds a preset, or -1. With no
    row selected, Down starts before the first row and Up after the last. */
int nextPresetRow (const std::vector<PresetListEntry>& entries, int from, int step)
{
    const auto n = (int) entries.size();

    // A row past the end counts as no selection too, which covers an index from a longer list.
    if (from < 0 || from >= n)
        from = step > 0 ? -1 : n;

    // With a header, A, a header and B, going down from A (row 1) skips row 2 and returns 3. From
    // B there is nothing further and the result is -1.
    for (auto row = from + step; row >= 0 && row < n; row += step)
        if (! entries[(size_t) row].isHeader)
            return row;

    return -1;
}
/** The search line at the right end of the title row, in the tab band's colours: "Search"
    and the typed text. */
void drawSearchLine (juce::Graphics& g, juce::Rectangle<int> titleRow, const juce::String& text)
{
    const auto width = juce::jmin (300, titleRow.getWidth() / 2);
    // titleRow is a copy, so cutting the field from it leaves the caller's rectangle alone.
    const auto field = titleRow.removeFromRight (width).withSizeKeepingCentre (width, juce::jmin (26, titleRow.getHeight()));
    g.setColour (palette::withOpacity (palette::pink, 0x1a));
    g.fillRoundedRectangle (field.toFloat(), 8.0f);
    g.setColour (palette::withOpacity (palette::pink, 0x57));
    g.drawRoundedRectangle (field.toFloat().reduced (0.5f), 8.0f, 1.0f);

    auto inside = field.reduced (10, 0);
    drawOverlayText (g, "Search", inside.removeFromLeft (52), palette::overlay::hint, 12.0f,
                     juce::Justification::centredLeft);
    drawOverlayText (g, text, inside, palette::lightText, 14.0f, juce::Justification::centredLeft);
}
} // namespace

PresetBrowserOverlay::PresetBrowserOverlay (PresetLibrary& presets, Callbacks c)
    : library (presets), callbacks (std::move (c))
{
    setComponentID ("overlay.PresetBrowserOverlay");

    for (const auto& name : browserCategoryNames)
    {
        auto* button = categoryButtons.add (new LeftClickButton (name));
        button->setComponentID ("button.category." + name);
        button->setColour (juce::TextButton::buttonColourId, palette::overlay::button);
        button->setColour (juce::TextButton::buttonOnColourId, palette::overlay::tabOn);
        button->setColour (juce::TextButton::textColourOffId, palette::overlay::buttonText);
        button->setColour (juce::TextButton::textColourOnId, palette::white);
        // The name is captured by copy because the handler runs long after the loop has ended.
        button->onClick = [this, name] { selectCategory (name); };
    }

    list.setComponentID ("list.presets");
    list.setTitle ("Presets");
    list.setModel (this);
    list.setRowHeight (rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.setOutlineThickness (0);
    list.setExplicitFocusOrder (1);   // focus starts in the list
    // JUCE asks key listeners before the component's own keyPressed(), which lets the search and
    // the header-skipping arrows come ahead of the list's handling.
    list.addKeyListener (this);

    closeButton.setComponentID ("button.close");
    closeButton.onClick = [this] { close(); };

    // The list goes in first: tabs wrapped onto a second row lie over its top edge and
    // must stay clickable there.
    addAndMakeVisible (list);

    for (auto* button : categoryButtons)
        addAndMakeVisible (button);

    addAndMakeVisible (closeButton);
    // Marks the tab of the starting category, since no click has done so yet.
    updateCategoryButtons();
}

PresetBrowserOverlay::~PresetBrowserOverlay()
{
    // Undoes both registrations while this object is still whole, so the list is not left with
    // pointers to it during its own destruction.
    list.removeKeyListener (this);
    list.setModel (nullptr);
}

//==============================================================================
void PresetBrowserOverlay::refreshList()
{
    const auto* selected = entryAt (list.getSelectedRow());
    // A copy is needed, because the pointer goes into entries and the assignment below invalidates
    // it.
    const auto previous = selected != nullptr ? std::optional<PresetListEntry> (*selected) : std::nullopt;

    entries = buildPresetListEntries (library, currentCategory, search);
    // The list has to learn the new row count before a row can be selected in it.
    list.updateContent();
    // Passing false leaves the scroll position alone, so marking a favourite does not move the
    // list under the mouse.
    selectRowOf (previous ? &*previous : nullptr, false);
    // Rows can change their look while their number stays the same, for instance when a star is
    // toggled.
    list.repaint();
}

void PresetBrowserOverlay::updateCategoryButtons()
{
    for (auto* button : categoryButtons)
    {
        const auto selected = button->getButtonText() == currentCategory;
        // Sent without notification, as this only shows a choice already made and must not act as
        // another click.
        button->setToggleState (selected, juce::dontSendNotification);
        button->setColour (juce::TextButton::buttonColourId, selected ? palette::overlay::tabOn : palette::overlay::button);
        button->setColour (juce::TextButton::textColourOffId, selected ? palette::white : palette::overlay::buttonText);
    }
}

void PresetBrowserOverlay::selectCategory (const juce::String& category)
{
    // Set first, because both the rebuild and the tab colours read it. A typed search stays in
    // force, so category and search narrow the list together.
    currentCategory = category;
    refreshList();
    updateCategoryButtons();
    // Replaces the selection that refreshList() tried to keep: a new category starts at the loaded
    // preset, or at the top if that is not in it.
    showCurrentPresetOrTop();
}

void PresetBrowserOverlay::close()
{
    callbacks.close();
}

void PresetBrowserOverlay::visibilityChanged()
{
    // Every opening starts at the current preset (or the list's top), without a search.
    if (! isVisible())
    {
        search.clear();
        return;
    }

    showCurrentPresetOrTop();
}

void PresetBrowserOverlay::showCurrentPresetOrTop()
{
    const auto current = std::find_if (entries.begin(), entries.end(),
                                       [this] (const auto& e) { return isCurrentPreset (e); });
    selectRowOf (current != entries.end() ? &*current : nullptr, true);

    // With nothing selected there was no row to scroll to, so the list is moved to its top here.
    if (current == entries.end())
        list.scrollToEnsureRowIsOnscreen (0);
}

// Compares by content and not by address, so wanted may be a copy made before the list was
// rebuilt. If it is null or has no match, the selection is cleared.
void PresetBrowserOverlay::selectRowOf (const PresetListEntry* wanted, bool scrollToIt)
{
    for (size_t row = 0; wanted != nullptr && row < entries.size(); ++row)
    {
        const auto& e = entries[row];

        // Index and name must both agree. If user preset 3 is gone and another has taken its
        // index, the differing name prevents the wrong row from being selected.
        if (! e.isHeader && e.isFactory == wanted->isFactory && e.presetIndex == wanted->presetIndex && e.name == wanted->name)
        {
            // The list's second argument means "do not scroll", hence the negation.
            list.selectRow ((int) row, ! scrollToIt);
            return;
        }
    }

    list.deselectAllRows();
}

//==============================================================================
juce::Rectangle<int> PresetBrowserOverlay::getPanelBounds() const
{
    return browserGeometry (getWidth(), getHeight()).panel;
}

void PresetBrowserOverlay::paint (juce::Graphics& g)
{
    const auto [panel, content] = browserGeometry (getWidth(), getHeight());
    drawPresetPanel (g, panel, palette::withOpacity (palette::overlay::shade, 0xb9), palette::withOpacity (palette::black, 0x6e));

    const auto titleRow = content.withHeight (juce::jmin (34, content.getHeight()));
    drawOverlayText (g, "Preset Browser", titleRow, palette::lightText, 22.0f, juce::Justification::centredLeft);

    // The hint and the search line share the right end of the title row, so just one of them is
    // drawn.
    if (search.isEmpty())
        drawOverlayText (g, "Select a sound to load it into Tavlin v" JucePlugin_VersionString, titleRow, palette::overlay::hint, 12.0f,
                         juce::Justification::centredRight);
    else
        drawSearchLine (g, titleRow, search);

    // Has to match the 44 in resized(). The band is 34 high and the first row of tabs starts 6
    // below its top with a height of 22, which leaves 6 pixels on both sides.
    const auto t = juce::jmin (44, content.getHeight());
    const auto band = juce::Rectangle<int> (content.getX(), content.getY() + t, content.getWidth(),
                                            juce::jmin (34, content.getHeight() - t)).toFloat();
    g.setColour (palette::withOpacity (palette::pink, 0x1a));
    g.fillRoundedRectangle (band, 8.0f);
    g.setColour (palette::withOpacity (palette::skyBlue, 0x1f));
    g.drawRoundedRectangle (band.reduced (0.5f), 8.0f, 1.0f);
}

void PresetBrowserOverlay::resized()
{
    const auto content = browserGeometry (getWidth(), getHeight()).content;
    const auto ch = content.getHeight();
    // Title, tabs, gap and close strip take their height in turn, each limited to what is left, so
    // a low panel yields zero heights, not negative ones. For a content height of 492: 44 + 36
    // leaves 412, the gap of 6 leaves 406, and the list gets 406 - 42 - 8 = 356.
    const auto t = juce::jmin (44, ch);
    const auto tabArea = juce::jmin (36, ch - t);
    auto rest = ch - t - tabArea;

    const auto x0 = content.getX() + 5;
    const auto tabsWidth = juce::jmax (0, content.getWidth() - 10);
    auto x = x0, y = content.getY() + t + 6;

    for (auto* button : categoryButtons)
    {
        const auto width = tabWidthFor (button->getButtonText());

        // The first tab always fits: tabs are at most 124 wide and the smallest panel leaves 366.
        // At full height a second row spans 77 to 99 below the content's top, while the list
        // begins at 90.
        if (x + width > x0 + tabsWidth)
        {
            x = x0;
            y += tabRowStep;
        }

        button->setBounds (x, y, width, tabHeight);
        x += width + tabGap;
    }

    const auto gap = juce::jmin (6, rest);
    const auto listTop = content.getY() + t + tabArea + gap;
    rest -= gap;
    const auto closeStrip = juce::jmin (42, rest);

    closeButton.setBounds (content.getX() + (content.getWidth() - 90) / 2, listTop + rest - closeStrip + (closeStrip - 24) / 2,
                           90, 24);
    // Starts 4 pixels below listTop and ends 4 above the close strip.
    list.setBounds (content.getX(), listTop + 4, content.getWidth(), juce::jmax (0, rest - closeStrip - 8));
}

//==============================================================================
int PresetBrowserOverlay::getNumRows()
{
    return (int) entries.size();
}

const PresetListEntry* PresetBrowserOverlay::entryAt (int row) const noexcept
{
    // The list reports -1 when nothing is selected, which gives null here. The pointer is valid
    // until entries is next rebuilt.
    return juce::isPositiveAndBelow (row, entries.size()) ? &entries[(size_t) row] : nullptr;
}

bool PresetBrowserOverlay::isCurrentPreset (const PresetListEntry& entry) const
{
    // The factory flag is compared as well, so a user preset that shares its name with a factory
    // preset is not marked in its place.
    return ! entry.isHeader && entry.name == library.getCurrentPresetName()
           && entry.isFactory == library.isCurrentPresetFactory();
}

void PresetBrowserOverlay::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    // JUCE also asks for rows beyond the last entry when the list has space left; those stay
    // blank.
    if (const auto* entry = entryAt (row))
        paintPresetRow (g, *entry,
                        { rowIsSelected, isCurrentPreset (*entry),
                          library.getFavourites().isFavourite (entry->name, entry->isFactory) },
                        width, height);
}

void PresetBrowserOverlay::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    const auto* entry = entryAt (row);

    if (entry == nullptr || entry->isHeader)
        return;

    // The click position is relative to the row. The visible row width leaves out the scroll bar.
    if (presetRowColumns (list.getVisibleRowWidth(), rowHeight).star.contains (e.getPosition()))
        toggleFavourite (*entry);
    else
        loadRow (row);
}

void PresetBrowserOverlay::returnKeyPressed (int lastRowSelected)
{
    // With no row selected this is -1, which loadRow() ignores.
    loadRow (lastRowSelected);
}

// The search gets the key first, so one Escape empties a typed search and the next one closes the
// overlay.
bool PresetBrowserOverlay::keyPressed (const juce::KeyPress& key)
{
    // Keys the focused tab or button left unused.
    return editSearch (key) || OverlayPanel::keyPressed (key);
}

bool PresetBrowserOverlay::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Up and Down step over the headers, from preset to preset. The search goes before
    // the list's own keys, which take Backspace for deleting.
    const auto step = key.isKeyCode (juce::KeyPress::upKey) ? -1 : key.isKeyCode (juce::KeyPress::downKey) ? 1 : 0;

    // Arrows with a modifier carry no printable character, so editSearch() returns false and the
    // list handles them itself.
    if (step == 0 || key.getModifiers().isAnyModifierKeyDown())
        return editSearch (key);

    if (const auto row = nextPresetRow (entries, list.getSelectedRow(), step); row >= 0)
        list.selectRow (row);

    // Reported as used even when there is no further preset; otherwise the list would move the
    // selection itself and could land on a header.
    return true;
}

bool PresetBrowserOverlay::editSearch (const juce::KeyPress& key)
{
    // Without a search both keys are left unused, which is how Escape gets through to close the
    // overlay.
    if (key.isKeyCode (juce::KeyPress::escapeKey) || key.isKeyCode (juce::KeyPress::backspaceKey))
    {
        if (search.isEmpty())
            return false;

        setSearch (key.isKeyCode (juce::KeyPress::escapeKey) ? juce::String() : search.dropLastCharacters (1));
        return true;
    }

    const auto character = key.getTextCharacter();
    const auto modifiers = key.getModifiers();

    // Refuses control characters, so Return and Tab keep their own meaning, as well as shortcuts.
    // Space and shifted letters pass.
    if (character < ' ' || character == 0x7f || modifiers.isCommandDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
        return false;

    setSearch (search + juce::String::charToString (character));
    return true;
}

void PresetBrowserOverlay::setSearch (const juce::String& text)
{
    search = text;
    // Keeps the selected preset if it still matches the new text and otherwise clears the
    // selection, which the test below depends on.
    refreshList();

    // Return loads the first match while the selected preset is not among them.
    if (const auto selected = list.getSelectedRow(); selected >= 0)
        list.scrollToEnsureRowIsOnscreen (selected);
    else if (const auto first = nextPresetRow (entries, -1, 1); first >= 0)
        list.selectRow (first);

    // A letter may have been typed while a tab had the focus; moving it to the list makes the next
    // Return load the selected preset.
    list.grabKeyboardFocus();
    // The search text is painted by the overlay itself, which the list's repaint does not cover.
    repaint();
}

void PresetBrowserOverlay::toggleFavourite (const PresetListEntry& entry)
{
    auto& favourites = library.getFavourites();
    favourites.setFavourite (entry.name, entry.isFactory, ! favourites.isFavourite (entry.name, entry.isFactory));
    // entry may refer to an element of entries, which is rebuilt here, so it must not be read
    // after this call.
    refreshList();
    callbacks.favouritesChanged();
}

void PresetBrowserOverlay::loadRow (int row)
{
    const auto* entry = entryAt (row);

    if (entry == nullptr || entry->isHeader)
        return;

    // presetIndex counts within the factory or the user presets, so the flag decides which of them
    // it is used on.
    const auto loaded = entry->isFactory ? library.selectFactoryPreset (entry->presetIndex)
                                         : library.selectUserPreset (entry->presetIndex);

    // A failed load leaves the browser open and reports nothing to the owner.
    if (! loaded)
        return;

    // The owner hears of the new preset before it is asked to close the overlay.
    callbacks.presetLoaded();
    callbacks.close();
}

} // namespace tavlin
