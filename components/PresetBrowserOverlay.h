#pragma once

#include "components/LeftClickButton.h"
#include "components/OverlayPanel.h"
#include "components/PresetBrowserRows.h"

#include <functional>

namespace tavlin
{

class PresetLibrary;

/** The preset browser: a dimmed backdrop over the whole editor and a centred panel with a
    row of category tabs, the presets of the selected tab (factory, then user, each under
    its header) and "Close". Clicking a preset loads it and closes the browser; clicking
    its star toggles it as a favourite. The list takes the keyboard focus: Up and Down
    move between presets, Return loads the selected one, Escape closes. Typing searches:
    the list keeps the presets of the tab whose names contain the typed text, shown in a
    search line in the title row; Backspace edits it, Escape clears it before it closes
    the browser. The selected tab stays selected between openings; the search does not. */
class PresetBrowserOverlay : public OverlayPanel,
                             public juce::ListBoxModel,
                             private juce::KeyListener
{
public:
    /** What the browser tells the window around it. */
    struct Callbacks
    {
        std::function<void()> close;

        /** A row's star was toggled. */
        std::function<void()> favouritesChanged;

        /** A row's preset is now the current sound (the browser closes next). */
        std::function<void()> presetLoaded;
    };

    PresetBrowserOverlay (PresetLibrary&, Callbacks);
    ~PresetBrowserOverlay() override;

    /** Rebuilds the rows from the processor's presets, favourites and the current tab,
        keeping the selected preset selected while it is still listed. */
    void refreshList();

    /** Marks the current tab's button as selected. */
    void updateCategoryButtons();

    /** Shows the tab of that name (one of browserCategoryNames) and its rows. */
    void selectCategory (const juce::String& category);

    const juce::String& getCurrentCategory() const noexcept          { return currentCategory; }
    const std::vector<PresetListEntry>& getEntries() const noexcept  { return entries; }

    juce::Rectangle<int> getPanelBounds() const override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    bool keyPressed (const juce::KeyPress&) override;

    // ListBoxModel
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void returnKeyPressed (int lastRowSelected) override;

private:
    void close() override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;

    /** Typing, Backspace and Escape on the search; whether the key was used. */
    bool editSearch (const juce::KeyPress&);
    void setSearch (const juce::String&);

    void loadRow (int row);
    void toggleFavourite (const PresetListEntry&);
    void selectRowOf (const PresetListEntry* wanted, bool scrollToIt);
    /** Selects the current preset's row and scrolls to it; the list's top without one. */
    void showCurrentPresetOrTop();
    bool isCurrentPreset (const PresetListEntry&) const;
    const PresetListEntry* entryAt (int row) const noexcept;

    PresetLibrary& library;
    Callbacks callbacks;
    juce::ListBox list;
    LeftClickButton closeButton { "Close" };
    juce::OwnedArray<juce::TextButton> categoryButtons;
    juce::String currentCategory { "All" };
    juce::String search;
    std::vector<PresetListEntry> entries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserOverlay)
};

} // namespace tavlin
