/*
 * Joins the library's two preset lists into one run of numbers, factory presets first, and
 * translates such a number back to a list and a position by subtracting the factory count.
 */
#include "state/PresetCatalogue.h"

namespace tavlin
{
namespace
{
// Signed on purpose: subtracting it from a small index must give a negative number, not a huge
// unsigned one.
int numFactory (const PresetLibrary& library)
{
    return (int) library.getFactoryPresets().size();
}
} // namespace

std::vector<PresetListing> listPresets (const PresetLibrary& library)
{
    std::vector<PresetListing> listing;
    int index = 0;

    for (const auto* list : { &library.getFactoryPresets(), &library.getUserPresets() })
        for (const auto& preset : *list)
            listing.push_back ({ index++, preset.name, preset.category, preset.isFactory });

    return listing;
}

const SoundPreset* presetAt (const PresetLibrary& library, int index)
{
    const auto& factory = library.getFactoryPresets();
    const auto& user = library.getUserPresets();

    if (juce::isPositiveAndBelow (index, factory.size()))
        return &factory[(size_t) index];

    // With 121 factory presets, index 121 is user preset 0. Index -1 gives -122 here and falls
    // through to nullptr.
    if (juce::isPositiveAndBelow (index - numFactory (library), user.size()))
        return &user[(size_t) (index - numFactory (library))];

    return nullptr;
}

int findPresetByName (const PresetLibrary& library, const juce::String& name)
{
    for (const auto& entry : listPresets (library))
        if (entry.name == name)
            return entry.index;

    return -1;
}

bool selectPresetAt (PresetLibrary& library, int index)
{
    // A negative index also goes to the factory call, unchanged.
    return index < numFactory (library) ? library.selectFactoryPreset (index)
                                        : library.selectUserPreset (index - numFactory (library));
}

} // namespace tavlin
