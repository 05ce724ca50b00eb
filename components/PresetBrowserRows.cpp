/*
 * Turns the preset library into list rows and draws them. The building half filters factory and
 * user presets by tab and search text into one flat vector, where headers, presets and the empty
 * notice share a type and are told apart by isHeader. The painting half takes one entry with its
 * state and draws it into the rectangles from presetRowColumns. Nothing is kept between calls, so
 * the rows must be built again when presets, favourites, tab or search change.
 */
#include "components/PresetBrowserRows.h"
#include "components/Palette.h"

#include "components/DisplayPanel.h"
#include "components/OverlayPanel.h"

#include <utility>

namespace tavlin
{

std::vector<PresetListEntry> buildPresetListEntries (const PresetLibrary& library, const juce::String& category,
                                                     const juce::String& search)
{
    const auto all = category == "All";
    const auto favs = category == "Favourites";
    const auto user = category == "User";
    const auto& favourites = library.getFavourites();

    std::vector<PresetListEntry> entries;

    const auto addCollection = [&] (const std::vector<SoundPreset>& presets, bool isFactory, const char* header)
    {
        bool headerAdded = false;

        for (size_t i = 0; i < presets.size(); ++i)
        {
            const auto& preset = presets[i];

            // Favourites are looked up by name and origin together, so a factory and a user preset
            // of the same name are asked about separately.
            if (favs && ! favourites.isFavourite (preset.name, isFactory))
                continue;

            // A user preset with the category "Bass" passes under both "Bass" and "User".
            if (! all && ! favs && ! (user && ! isFactory) && preset.category != category)
                continue;

            if (search.isNotEmpty() && ! preset.name.containsIgnoreCase (search))
                continue;

            // exchange returns the old flag, so the header goes in once, just before the first
            // preset that passes; a collection with none gets no header.
            if (! std::exchange (headerAdded, true))
                entries.push_back ({ header, {}, isFactory, -1, true });

            // The index counts the whole collection, not the listed rows: if a search leaves only
            // the third factory preset, it sits in row 1 with presetIndex 2.
            entries.push_back ({ preset.name, preset.category, isFactory, (int) i, false });
        }
    };

    if (! user)
        addCollection (library.getFactoryPresets(), true, "Factory Presets");

    addCollection (library.getUserPresets(), false, "User Presets");

    if (entries.empty())
        entries.push_back ({ search.isEmpty() ? "No presets in this category" : "No preset name contains the search",
                             {}, true, -1, true });

    return entries;
}

PresetRowColumns presetRowColumns (int rowWidth, int rowHeight) noexcept
{
    const auto w = juce::jmax (0, rowWidth - 12);
    const auto h = juce::jmax (0, rowHeight - 4);
    const auto innerWidth = juce::jmax (0, w - 20);
    constexpr int left = 16, top = 2;

    auto rest = innerWidth;
    const auto take = [&rest] (int wanted) { const auto width = juce::jmin (wanted, rest); rest -= width; return width; };

    // The order of these calls is the priority when space is short, and the name gets what
    // remains. A row 400 wide has innerWidth 368 and leaves the name 136; at 132 the type gets 82,
    // the category 18, and star, gap and name 0.
    const auto typeWidth = take (82);
    const auto categoryWidth = take (120);
    const auto starWidth = take (26);
    const auto gap = take (4);
    const auto right = left + innerWidth;

    PresetRowColumns columns;
    columns.box = { 6, top, w, h };
    columns.type = { right - typeWidth, top, typeWidth, h };
    columns.category = { right - typeWidth - categoryWidth, top, categoryWidth, h };
    columns.star = { left, top, starWidth, h };
    columns.name = { left + starWidth + gap, top, rest, h };
    return columns;
}

void paintPresetRow (juce::Graphics& g, const PresetListEntry& entry, PresetRowState state, int rowWidth, int rowHeight)
{
    const auto columns = presetRowColumns (rowWidth, rowHeight);
    const auto box = columns.box.toFloat();

    if (entry.isHeader)
    {
        g.setColour (palette::withOpacity (palette::rose, 0x29));
        g.fillRoundedRectangle (box, 5.0f);
        drawOverlayText (g, entry.name, columns.box.withX (16).withWidth (juce::jmax (0, columns.box.getWidth() - 20)),
                         palette::overlay::rowCategory, 13.0f, juce::Justification::centredLeft);
        return;
    }

    if (state.selected || state.current)
    {
        // A row that is both current and selected gets the stronger, current tint.
        g.setColour (withAlphaFraction (palette::overlay::rowCurrent, state.current ? 0.46f : 0.28f));
        g.fillRoundedRectangle (box, 5.0f);
    }

    // The star is not ASCII, so juce::String has to be told that the bytes are UTF-8.
    drawOverlayText (g, juce::String (juce::CharPointer_UTF8 (state.favourite ? "\xe2\x98\x85" : "\xe2\x98\x86")),
                     columns.star, state.favourite ? palette::overlay::favouriteStar : palette::overlay::plainStar, 15.0f,
                     juce::Justification::centred);
    drawOverlayText (g, entry.name, columns.name, palette::overlay::rowText, 14.0f, juce::Justification::centredLeft);
    drawOverlayText (g, entry.category, columns.category, palette::overlay::rowCategory, 12.0f, juce::Justification::centred);
    drawOverlayText (g, entry.isFactory ? "Factory" : "User", columns.type,
                     entry.isFactory ? palette::overlay::factoryTag : palette::overlay::userTag, 12.0f,
                     juce::Justification::centredRight);
}

} // namespace tavlin
