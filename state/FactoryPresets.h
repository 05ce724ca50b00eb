#pragma once

#include "state/CategoryRecipes.h"
#include "state/SoundPreset.h"

#include <vector>

namespace tavlin
{

constexpr int presetsPerCategory = 15;
constexpr int numFactoryPresets = 1 + numCategories * presetsPerCategory;

/** The neutral starting sound, factory preset 0. */
SoundPreset makeInitPreset();

/** Factory preset `index` (0 to 14) of a category: the category recipe run on a
    generator seeded with (code + 9) * 1000 + index * 73, so every machine builds the
    same sound. */
SoundPreset makeFactoryPreset (int categoryCode, int index);

/** "Init", then fifteen presets per category in category order: 121 presets. */
std::vector<SoundPreset> createFactoryPresets();

/** The preset names of a category, index 0 to 14; empty for an unknown code. */
juce::String factoryPresetName (int categoryCode, int index);

} // namespace tavlin
