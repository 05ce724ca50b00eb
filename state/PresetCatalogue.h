#pragma once

#include "state/PresetLibrary.h"

#include <vector>

namespace tavlin
{

/** One numbered view of every preset: the factory presets at 0 to 120, then the user
    presets in scan order. Used by the command-line tools. */
struct PresetListing
{
    int index;
    juce::String name;
    juce::String category;
    bool isFactory;
};

std::vector<PresetListing> listPresets (const PresetLibrary& library);

/** The preset at a catalogue index, or nullptr. */
const SoundPreset* presetAt (const PresetLibrary& library, int index);

/** The catalogue index of the first preset named exactly so (factory before user), or -1. */
int findPresetByName (const PresetLibrary& library, const juce::String& name);

/** Selects a preset by catalogue index as the editor does: a factory preset becomes the
    current index, a user preset is applied. False for an index outside the catalogue. */
bool selectPresetAt (PresetLibrary& library, int index);

} // namespace tavlin
