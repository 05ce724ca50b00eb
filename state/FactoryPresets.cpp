/*
 * Builds the factory library in memory: one neutral sound, then generated ones that depend on
 * category code and index. A RecipeTarget adapter lets the shared recipe code write into a plain
 * SoundPreset. Base values go in first, then the common random draws, then the category recipe, so
 * a later write to the same setting replaces an earlier one. Names come from a table and play no
 * part in the sound.
 */
#include "state/FactoryPresets.h"

namespace tavlin
{
namespace
{
// The row is the code minus firstCategoryCode, so rows must stay in category code order. A row
// with fewer than fifteen strings would still compile and leave null pointers at its end.
const char* const presetNames[numCategories][presetsPerCategory] = {
    { "Sub Voltage", "Round Circuit", "Low Orbit", "Rubber Core", "Deep Driver", "Pulse Weight", "Dark Ladder",
      "Clean Sub Bite", "Warm Foundation", "Acid Shadow", "Square Pressure", "Muted Engine", "Octave Anchor",
      "Tight Machine", "Heavy Current" },
    { "Solar Lead", "Silver Line", "Voltage Singer", "Bright Cutter", "Mono Horizon", "Neon Hook", "Analog Cry",
      "Glass Circuit", "Peak Runner", "Sharp Velvet", "Wide Signal", "Ribbon Lead", "Fifth Flame", "Clean Anthem",
      "Late Night Solo" },
    { "Warm Sky", "Slow Aurora", "Velvet Cloud", "Blue Distance", "Soft Cathedral", "Moon Wash", "Wide Memory",
      "Dream Voltage", "Silent Lake", "Chorus Veil", "Glass Horizon", "Deep Bloom", "Pastel Motion", "Open Air",
      "Floating Chord" },
    { "Tiny Spark", "Glass Pluck", "Rubber Pin", "Clockwork Drop", "Bright Droplet", "Wooden Tick", "Short Wire",
      "Digital Harp", "Clean Snap", "Soft Mallet", "Fifth Pluck", "Reso Point", "Fast Echo", "Needle Tone",
      "Little Orbit" },
    { "Soft Keys", "Clean Comp", "Dream EP", "Round House", "Warm Plastic", "Studio Chord", "Bell Keys",
      "Muted Classic", "Chorus Keys", "Air Piano", "Short Organ", "Glass Comp", "Vintage Player", "Wide Keys",
      "Gentle Stab" },
    { "Dark Coast", "Slow Machine", "Ancient Room", "Black Cloud", "Deep Ritual", "Metal Fog", "Sub Memory",
      "Frozen Current", "Wide Cave", "Low Monolith", "Distant Engine", "Night Field", "Rust Horizon",
      "Long Shadow", "Endless Floor" },
    { "Broken Air", "Signal Dust", "Laser Drop", "Dark Sweep", "Radio Ghost", "Small Impact", "Digital Wind",
      "Noise Gate", "Falling Circuit", "Space Click", "Alarm Bloom", "Static Motion", "Filter Scream",
      "Alien Tap", "Reverse Room" },
    { "Controlled Chaos", "Bent Machine", "Unstable Glass", "Wild Memory", "Circuit Animal", "Fractured Lead",
      "Strange Keys", "Noise Organ", "Broken Sequence", "Dark Experiment", "Lost Voltage", "Abstract Motion",
      "Alien Core", "Magnetic Error", "Wide Disorder" },
};

// Keeps only a reference, so the preset must outlive the target.
class PresetTarget : public RecipeTarget
{
public:
    explicit PresetTarget (SoundPreset& p) : preset (p) {}
    void set (Setting s, float value) override { setPresetValue (preset, s, value); }

private:
    SoundPreset& preset;
};
} // namespace

juce::String factoryPresetName (int categoryCode, int index)
{
    // Checked before the subtraction below, where a code under the first one would give a negative
    // row.
    if (categoryCode < firstCategoryCode || categoryCode > lastCategoryCode || index < 0 || index >= presetsPerCategory)
        return {};

    return presetNames[categoryCode - firstCategoryCode][index];
}

SoundPreset makeInitPreset()
{
    SoundPreset p;
    p.name = "Init";
    p.category = "Init";
    p.isFactory = true;
    p.pulseWidth = 0.5f;
    p.gain = 1.0f;
    p.attack = 0.005f;
    p.decay = 0.0f;
    p.sustain = 1.0f;
    p.release = 0.08f;
    p.cutoff = 20000.0f;
    p.resonance = 0.01f;
    p.filterDrive = 0.25f;
    p.oscMix = 0.0f;
    p.noiseFilterCutoff = 20000.0f;
    p.chorusRate = 0.35f;
    p.chorusDepth = 0.45f;
    return p;   // every other value of Init is the record default
}

SoundPreset makeFactoryPreset (int categoryCode, int index)
{
    SoundPreset p;
    p.name = factoryPresetName (categoryCode, index);
    p.category = categoryName (categoryCode);
    p.isFactory = true;

    // The record defaults already hold the other base values: filter unbypassed in
    // 12 dB low-pass, no pulse-width modulation, sine LFOs, poly, no velocity, no glide.
    PresetTarget target (p);
    setRecipeBaseValues (target);

    // Code 2 with index 14 seeds 11 * 1000 + 14 * 73 = 12022, past the 12000 of code 3 with index
    // 0. Still no two seeds meet, as 73 times an index difference below 15 is no multiple of 1000.
    // The recipe continues the sequence the common draws began, so one draw more or less there
    // shifts what the recipe gets.
    juce::Random random ((categoryCode + 9) * 1000 + index * 73);
    drawCommonValues (random, target, RecipeStyle::factory);
    runCategoryRecipe (categoryCode, random, target, RecipeStyle::factory);
    return p;
}

std::vector<SoundPreset> createFactoryPresets()
{
    std::vector<SoundPreset> presets;
    presets.reserve ((size_t) numFactoryPresets);
    presets.push_back (makeInitPreset());

    // A preset lands at 1 + (code - firstCategoryCode) * 15 + index: code 3 with index 2 is at 18.
    for (int code = firstCategoryCode; code <= lastCategoryCode; ++code)
        for (int index = 0; index < presetsPerCategory; ++index)
            presets.push_back (makeFactoryPreset (code, index));

    return presets;
}

} // namespace tavlin
