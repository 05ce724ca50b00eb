#pragma once

#include "state/PresetLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace tavlin
{

/** One row of the preset browser: a preset, a section header or the empty-list notice. */
struct PresetListEntry
{
    juce::String name;       // preset name, or the header text
    juce::String category;   // empty for headers
    bool isFactory = true;   // true for the notice
    int presetIndex = -1;    // index into the factory or user list; -1 for headers
    bool isHeader = false;   // a header or the notice, which cannot be loaded
};

/** The browser's tabs, in order. */
inline const juce::StringArray browserCategoryNames { "All", "Favourites", "Bass", "Lead", "Pad", "Pluck",
                                                      "Keys", "FX", "Drone", "Experimental", "User" };

/** The rows for a tab: the factory presets that pass under a "Factory Presets" header
    (none under "User"), then the user presets under a "User Presets" header; "All"
    passes every preset, "Favourites" the favourites, any other tab the presets whose
    category equals its text. A search passes only the names that contain it, in any
    letter case. With no preset, the single notice row. */
std::vector<PresetListEntry> buildPresetListEntries (const PresetLibrary&, const juce::String& category,
                                                     const juce::String& search = {});

/** The columns of a preset row of the given size: the star at the left edge, the name,
    the category and the type ("Factory" or "User") at the right end. */
struct PresetRowColumns
{
    juce::Rectangle<int> box, star, name, category, type;
};

PresetRowColumns presetRowColumns (int rowWidth, int rowHeight) noexcept;

/** What a row shows besides its entry. */
struct PresetRowState
{
    bool selected = false;
    bool current = false;     // the preset is the processor's current preset
    bool favourite = false;
};

void paintPresetRow (juce::Graphics&, const PresetListEntry&, PresetRowState, int rowWidth, int rowHeight);

} // namespace tavlin
