#pragma once

#include "state/CategoryRecipes.h"
#include "state/SoundSettingsAccess.h"

namespace tavlin
{

/** Item ID of "Any" in the editor's Inspire category list; 2 to 9 are category codes. */
constexpr int anyCategoryId = 1;

/** Generates a new sound of the chosen category straight into the processor through its
    setters: the category recipe of the factory library with Inspire's differences. "Any"
    (or any ID that is no category code) draws the category. Leaves the current preset's name, flag and
    index alone and requests no engine reset (the button handler does). The editor
    passes juce::Random::getSystemRandom(). Returns the category code used. */
int inspire (SoundSettingsAccess& processor, int categoryId, juce::Random& random);

} // namespace tavlin
