#pragma once

#include "state/SoundSettings.h"

#include <juce_core/juce_core.h>

namespace tavlin
{

/** The sound categories, by code (the code is also the item ID of the editor's category
    lists, where ID 1 is "Any"). */
constexpr int firstCategoryCode = 2;
constexpr int lastCategoryCode = 9;
constexpr int numCategories = lastCategoryCode - firstCategoryCode + 1;

/** "Bass", "Lead", "Pad", "Pluck", "Keys", "Drone", "FX", "Experimental"; empty for
    any other code. */
juce::String categoryName (int code);

/** Where a recipe puts its values: a preset record or the processor's setters. */
class RecipeTarget
{
public:
    virtual ~RecipeTarget() = default;
    virtual void set (Setting s, float value) = 0;
};

/** The factory library and Inspire run the same recipes with a few differences: Inspire
    draws no pulse width, never sets mono or glide, uses a denser Drone unison and adds
    a unison phase step after the unison spread. */
enum class RecipeStyle { factory, inspire };

/** The values every recipe starts from, without draws: noise off, slow LFOs at depth
    0 without destinations, chorus, delay and reverb off with mild settings, no unison
    phase spread. */
void setRecipeBaseValues (RecipeTarget& target);

/** The draws every sound starts with: gain, pulse width (factory only) and the two
    fine tunings. */
void drawCommonValues (juce::Random& random, RecipeTarget& target, RecipeStyle style);

/** Runs the category's recipe, taking its draws in order from the generator. */
void runCategoryRecipe (int code, juce::Random& random, RecipeTarget& target, RecipeStyle style);

} // namespace tavlin
