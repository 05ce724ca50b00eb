/*
 * Writes a generated sound setting by setting into the live processor, using the same recipes as
 * the factory presets but the caller's generator.
 */
#include "state/Inspire.h"

namespace tavlin
{
namespace
{
class ProcessorTarget : public RecipeTarget
{
public:
    explicit ProcessorTarget (SoundSettingsAccess& p) : processor (p) {}
    void set (Setting s, float value) override { processor.setSetting (s, value); }

private:
    SoundSettingsAccess& processor;
};
} // namespace

int inspire (SoundSettingsAccess& processor, int categoryId, juce::Random& random)
{
    const auto isCategory = categoryId >= firstCategoryCode && categoryId <= lastCategoryCode;
    // Only an ID outside the category codes spends a draw here; with eight categories a draw of 7
    // gives code 9.
    const auto code = isCategory ? categoryId : firstCategoryCode + random.nextInt (numCategories);
    ProcessorTarget target (processor);

    processor.setSetting (Setting::filterBypass, 0.0f);
    drawCommonValues (random, target, RecipeStyle::inspire);

    processor.setSetting (Setting::unisonVoices, 1.0f);
    processor.setSetting (Setting::unisonSpread, 0.0f);
    processor.setSetting (Setting::monoRetriggerMode, 0.0f);
    // Set after the common draws, unlike in makeFactoryPreset, so a base value wins wherever both
    // write the same setting.
    setRecipeBaseValues (target);

    runCategoryRecipe (code, random, target, RecipeStyle::inspire);
    return code;
}

} // namespace tavlin
