/*
 * Checks the built-in presets against a second implementation of their recipes. For each preset a
 * small generator is seeded from the category code and the index, and expectedStart, common and
 * one recipe function fill in the expected values, which are then compared field by field. One
 * generator feeds all the draws of a preset, so the order of statements in these functions is part
 * of the expected data: moving, adding or removing a draw changes the values after it. The other
 * tests pin the list layout, the fixed Init preset, rules that hold across categories and the
 * preset a new processor starts with.
 */
#include "StateTestHelpers.h"

#include "state/FactoryPresets.h"

#include <array>
#include <functional>

using namespace tavlin;

namespace
{
/** The generator as the library defines it, written out independently: a 48-bit LCG
    (x * 0x5DEECE66D + 11 mod 2^48) whose output is bits 16 to 47 of the new state. */
struct Lcg48
{
    // The seed becomes the state unchanged, and the first number comes from the state after one
    // step.
    explicit Lcg48 (int64_t seed) : state ((uint64_t) seed) {}

    uint32_t next()
    {
        // The product may wrap at 64 bits without harm: the mask keeps only the low 48 bits, and
        // those are the same either way.
        state = (state * 25214903917ull + 11ull) & 0xFFFFFFFFFFFFull;
        return (uint32_t) (state >> 16);
    }

    float u()
    {
        // A float holds 24 significant bits, so numbers from 4294967168 up round to 2^32 and would
        // give exactly 1. The next line replaces that with 1 - 2^-23 to keep the result below 1.
        const auto f = (float) next() / 4294967296.0f;
        return f < 1.0f ? f : 1.0f - 1.0f / 8388608.0f;
    }

    // Scales the number by n and keeps the upper 32 bits, which gives 0 to n - 1 without a
    // remainder. For n = 4 the number 4232237901 is 0.985 of the full range, times 4 is 3.94, so
    // the result is 3.
    int below (int n) { return (int) (((uint64_t) next() * (uint64_t) n) >> 32); }
    float range (float a, float b) { return a + (b - a) * u(); }

    // Picks by position, so a value listed twice is twice as likely: { -12, 0, 0, 7 } gives 0 in
    // half of the cases.
    template <size_t N>
    float from (const std::array<int, N>& list) { return (float) list[(size_t) below ((int) N)]; }

    uint64_t state;
};

// What a drawn preset holds before its first draw. Fields that a recipe leaves alone, or sets only
// in a branch that is not taken, must still have these values: a bass without chorus keeps
// chorusRate 0.35 and chorusDepth 0.25.
SoundPreset expectedStart (const char* name, const char* category)
{
    SoundPreset p;
    p.name = name;
    p.category = category;
    p.isFactory = true;
    p.noiseFilterCutoff = 9000.0f;
    p.lfoRate = 0.25f;
    p.lfo2Rate = 0.15f;
    p.chorusRate = 0.35f;
    p.chorusDepth = 0.25f;
    p.delayTime = 0.25f;
    p.delayFeedback = 0.18f;
    p.reverbSize = 0.35f;
    p.reverbDamp = 0.45f;
    return p;
}

// Must run before the recipe, because it takes the first four numbers after the seed. Gain comes
// first, which is what makes it easy to check by hand below.
void common (Lcg48& g, SoundPreset& p)
{
    p.gain = g.range (0.68f, 0.88f);
    p.pulseWidth = g.range (0.38f, 0.62f);
    p.osc1Fine = g.range (-2.5f, 2.5f);
    p.osc2Fine = g.range (-5.0f, 5.0f);
}

void bass (Lcg48& g, SoundPreset& p)
{
    // Four wave types here, 0 to 3, where the other recipes draw from five.
    p.waveType = g.below (4);
    p.osc2WaveType = g.below (4);
    p.osc2Coarse = g.from (std::array<int, 4> { -12, 0, 0, 7 });
    p.oscMix = g.range (0.42f, 0.62f);
    p.attack = g.range (0.003f, 0.018f);
    p.decay = g.range (0.09f, 0.36f);
    p.sustain = g.range (0.42f, 0.78f);
    p.release = g.range (0.035f, 0.28f);
    p.cutoff = g.range (120.0f, 1850.0f);
    p.resonance = g.range (0.06f, 0.48f);
    p.filterEnvAmount = g.range (0.28f, 0.78f);
    p.filterDrive = g.range (0.55f, 2.25f);
    p.filterKeyTrack = g.range (0.1f, 0.55f);
    // The comparison uses up one number whichever way it goes, so the draws after it do not shift.
    p.unisonVoices = g.u() < 0.78f ? 1 : 2;
    p.unisonSpread = g.range (0.0f, 5.5f);
    p.whiteNoiseMix = g.range (0.0f, 0.035f);
    p.pinkNoiseMix = g.range (0.0f, 0.025f);
    p.lfoTarget = g.u() < 0.35f ? 4 : 0;
    p.lfoRate = g.range (0.08f, 1.2f);
    p.lfoDepth = g.range (0.0f, 0.08f);
    p.monoMode = true;

    // The three chorus draws happen only when the branch is taken. Nothing is drawn after them, so
    // they cannot move another value.
    if (g.u() < 0.12f)
    {
        p.chorusEnabled = true;
        p.chorusRate = g.range (0.1f, 0.45f);
        p.chorusDepth = g.range (0.08f, 0.22f);
        p.chorusMix = g.range (0.04f, 0.12f);
    }
}

void lead (Lcg48& g, SoundPreset& p)
{
    p.waveType = g.below (5);
    p.osc2WaveType = g.below (5);
    p.osc2Coarse = g.from (std::array<int, 5> { -12, 0, 0, 7, 12 });
    p.oscMix = g.range (0.38f, 0.72f);
    p.attack = g.range (0.003f, 0.045f);
    p.decay = g.range (0.12f, 0.65f);
    p.sustain = g.range (0.48f, 0.92f);
    p.release = g.range (0.08f, 0.62f);
    p.cutoff = g.range (950.0f, 7800.0f);
    p.resonance = g.range (0.1f, 0.9f);
    p.filterEnvAmount = g.range (0.12f, 0.62f);
    p.filterDrive = g.range (0.15f, 1.85f);
    p.filterKeyTrack = g.range (0.2f, 0.8f);
    p.unisonVoices = g.u() < 0.5f ? 1 : 4;
    p.unisonSpread = g.range (3.0f, 15.0f);
    p.lfoTarget = g.u() < 0.45f ? 1 : 4;
    p.lfoRate = g.range (0.25f, 4.5f);
    p.lfoDepth = g.range (0.015f, 0.18f);

    // Glide is drawn only for mono leads. The delay condition below therefore uses the number
    // right after this one, or the one after that when the branch was taken.
    if (g.u() < 0.55f)
    {
        p.monoMode = true;
        p.glideTime = g.range (0.0f, 0.09f);
    }

    // Three more numbers are used when the delay is on, which moves the reverb and chorus draws
    // along. Reordering these blocks would change the expected values.
    if (g.u() < 0.7f)
    {
        p.delayEnabled = true;
        p.delayTime = g.range (0.18f, 0.46f);
        p.delayFeedback = g.range (0.14f, 0.36f);
        p.delayMix = g.range (0.07f, 0.25f);
    }

    if (g.u() < 0.45f)
    {
        p.reverbEnabled = true;
        p.reverbSize = g.range (0.22f, 0.55f);
        p.reverbDamp = g.range (0.35f, 0.7f);
        p.reverbMix = g.range (0.05f, 0.2f);
    }

    if (g.u() < 0.35f)
    {
        p.chorusEnabled = true;
        p.chorusRate = g.range (0.18f, 0.9f);
        p.chorusDepth = g.range (0.1f, 0.38f);
        p.chorusMix = g.range (0.05f, 0.22f);
    }
}

// Has no conditional draws, so each drone uses the same count of numbers and a given field always
// comes from the same position in the sequence.
void drone (Lcg48& g, SoundPreset& p)
{
    p.waveType = g.below (5);
    p.osc2WaveType = g.below (5);
    p.osc1Coarse = g.from (std::array<int, 4> { -24, -12, -12, 0 });
    p.osc2Coarse = g.from (std::array<int, 5> { -24, -12, 0, 7, 12 });
    p.oscMix = g.range (0.36f, 0.72f);
    p.attack = g.range (1.4f, 4.8f);
    p.decay = g.range (1.2f, 4.8f);
    p.sustain = g.range (0.76f, 1.0f);
    p.release = g.range (2.4f, 5.0f);
    p.cutoff = g.range (260.0f, 4300.0f);
    p.resonance = g.range (0.04f, 0.48f);
    p.filterEnvAmount = g.range (0.0f, 0.26f);
    p.filterDrive = g.range (0.0f, 1.65f);
    p.filterKeyTrack = g.range (0.0f, 0.35f);
    p.unisonVoices = g.u() < 0.45f ? 4 : 8;
    p.unisonSpread = g.range (12.0f, 28.0f);
    p.whiteNoiseMix = g.range (0.02f, 0.16f);
    p.pinkNoiseMix = g.range (0.03f, 0.2f);
    p.noiseColor = g.range (0.25f, 0.78f);
    p.noiseFilterCutoff = g.range (1200.0f, 9500.0f);
    // Switched on without a draw, as are the delay and reverb below; only their amounts vary.
    p.chorusEnabled = true;
    p.chorusRate = g.range (0.025f, 0.24f);
    p.chorusDepth = g.range (0.38f, 0.82f);
    p.chorusMix = g.range (0.24f, 0.5f);
    p.delayEnabled = true;
    p.delayTime = g.range (0.42f, 1.05f);
    p.delayFeedback = g.range (0.24f, 0.58f);
    p.delayMix = g.range (0.13f, 0.34f);
    p.reverbEnabled = true;
    p.reverbSize = g.range (0.68f, 1.0f);
    p.reverbDamp = g.range (0.22f, 0.65f);
    p.reverbMix = g.range (0.32f, 0.62f);
    p.lfoTarget = 4;
    p.lfoRate = g.range (0.01f, 0.16f);
    p.lfoDepth = g.range (0.07f, 0.26f);
    p.lfo2Target = g.u() < 0.55f ? 1 : 4;
    p.lfo2Rate = g.range (0.008f, 0.12f);
    p.lfo2Depth = g.range (0.015f, 0.12f);
}

void experimental (Lcg48& g, SoundPreset& p)
{
    // The first number after the common ones decides, for about 18 in 100 seeds, whether the wider
    // limits apply throughout the recipe.
    const bool w = g.u() < 0.18f;
    const std::array<int, 10> coarse { -24, -19, -12, -7, 0, 5, 7, 12, 19, 24 };

    // Replaces the gain drawn in common. The earlier number stays used up, so the sequence runs on
    // from there.
    p.gain = g.range (0.58f, 0.82f);
    p.waveType = g.below (5);
    p.osc2WaveType = g.below (5);
    p.osc1Coarse = g.from (coarse);
    p.osc2Coarse = g.from (coarse);
    p.oscMix = g.range (0.05f, 0.95f);
    // The flag changes the limits but not the number of draws. A draw of 0.5 gives an attack of
    // 0.8015 with the narrow limit and 1.7515 with the wide one.
    p.attack = g.range (0.003f, w ? 3.5f : 1.6f);
    p.decay = g.range (0.04f, w ? 4.5f : 2.4f);
    p.sustain = g.range (0.0f, 1.0f);
    p.release = g.range (0.04f, w ? 4.8f : 2.8f);
    p.cutoff = g.range (w ? 35.0f : 180.0f, w ? 19000.0f : 13500.0f);
    p.resonance = g.range (0.04f, w ? 1.65f : 1.1f);
    p.filterEnvAmount = g.range (0.0f, w ? 1.0f : 0.78f);
    p.filterDrive = g.range (0.0f, w ? 4.4f : 2.8f);
    p.filterKeyTrack = g.range (0.0f, 1.0f);
    p.whiteNoiseMix = g.range (0.0f, w ? 0.48f : 0.28f);
    p.pinkNoiseMix = g.range (0.0f, w ? 0.48f : 0.28f);
    p.noiseColor = g.range (0.0f, 1.0f);
    p.noiseFilterCutoff = g.range (120.0f, 18000.0f);
    p.unisonVoices = g.u() < 0.6f ? 1 : 4;
    p.unisonSpread = g.range (0.0f, w ? 30.0f : 22.0f);
    // Targets 0 to 7, or 0 to 15 with the wider limits.
    p.lfoTarget = g.below (w ? 16 : 8);
    p.lfoRate = g.range (0.02f, w ? 14.0f : 7.5f);
    p.lfoDepth = g.range (0.02f, w ? 0.78f : 0.45f);

    if (g.u() < 0.55f)
    {
        p.chorusEnabled = true;
        p.chorusRate = g.range (0.04f, w ? 6.0f : 2.2f);
        p.chorusDepth = g.range (0.04f, w ? 0.9f : 0.55f);
        p.chorusMix = g.range (0.04f, w ? 0.62f : 0.38f);
    }

    if (g.u() < 0.7f)
    {
        p.delayEnabled = true;
        p.delayTime = g.range (0.03f, w ? 1.35f : 0.85f);
        p.delayFeedback = g.range (0.1f, w ? 0.82f : 0.56f);
        p.delayMix = g.range (0.05f, w ? 0.56f : 0.34f);
    }

    if (g.u() < 0.7f)
    {
        p.reverbEnabled = true;
        p.reverbSize = g.range (0.18f, w ? 1.0f : 0.82f);
        p.reverbDamp = g.range (0.0f, 0.85f);
        p.reverbMix = g.range (0.05f, w ? 0.58f : 0.38f);
    }

    // Here the flag also changes how likely the branch is, not just the limits inside it.
    if (g.u() < (w ? 0.75f : 0.4f))
    {
        p.lfo2Target = g.below (w ? 16 : 8);
        p.lfo2Rate = g.range (0.02f, w ? 12.0f : 5.5f);
        p.lfo2Depth = g.range (0.02f, w ? 0.7f : 0.35f);
    }
}

// Name, category and factory flag are compared directly; the rest goes through the field table, so
// a field added there is checked without a change here. The float comparison allows a few units in
// the last place, enough for small rounding differences between two ways of computing the same
// range.
void expectSameValues (const SoundPreset& actual, const SoundPreset& expected)
{
    EXPECT_EQ (actual.name, expected.name);
    EXPECT_EQ (actual.category, expected.category);
    EXPECT_EQ (actual.isFactory, expected.isFactory);

    for (const auto& field : presetValueFields())
        EXPECT_FLOAT_EQ (presetValue (actual, field), presetValue (expected, field))
            << actual.name << ": " << infoFor (field.setting).id;
}

const std::vector<SoundPreset>& factoryList()
{
    // Built on first use and then shared by the tests, which only read it.
    static const auto list = createFactoryPresets();
    return list;
}
} // namespace

TEST (FactoryPresets, ListLayoutAndNames)
{
    const auto& list = factoryList();
    // Init plus eight categories of 15 presets. A category with code c starts at 1 + 15 * (c - 2):
    // Bass at 1, Lead at 16, and Experimental at 106, ending at 120.
    ASSERT_EQ (list.size(), 121u);
    EXPECT_EQ (list[0].name, "Init");
    EXPECT_EQ (list[1].name, "Sub Voltage");
    EXPECT_EQ (list[16].name, "Solar Lead");
    EXPECT_EQ (list[120].name, "Wide Disorder");
    EXPECT_EQ (list[1 + 15 * 3 + 7].name, "Digital Harp");   // Pluck, index 7
    EXPECT_EQ (list[1 + 15 * 6 + 14].category, "FX");

    for (const auto& p : list)
        EXPECT_TRUE (p.isFactory) << p.name;
}

TEST (FactoryPresets, TwoBuildsAreIdentical)
{
    // Calls the builder twice instead of using the shared list, so that state carried from one
    // build to the next would show up as a difference.
    EXPECT_TRUE (createFactoryPresets() == createFactoryPresets());
}

TEST (FactoryPresets, InitValues)
{
    // Init is not drawn, so this starts from a plain SoundPreset rather than expectedStart. Fields
    // not listed here must keep their SoundPreset defaults.
    auto expected = SoundPreset();
    expected.name = expected.category = "Init";
    expected.isFactory = true;
    expected.pulseWidth = 0.5f;
    expected.gain = 1.0f;
    expected.attack = 0.005f;
    expected.decay = 0.0f;
    expected.sustain = 1.0f;
    expected.release = 0.08f;
    expected.cutoff = 20000.0f;
    expected.resonance = 0.01f;
    expected.filterDrive = 0.25f;
    expected.oscMix = 0.0f;
    expected.noiseColor = 0.5f;
    expected.noiseFilterCutoff = 20000.0f;
    expected.lfoRate = expected.lfo2Rate = 5.0f;
    expected.chorusRate = 0.35f;
    expected.chorusDepth = 0.45f;
    expected.chorusMix = 0.0f;
    expected.delayTime = 0.35f;
    expected.delayFeedback = 0.25f;
    expected.delayMix = 0.0f;
    expected.reverbSize = 0.5f;
    expected.reverbDamp = 0.5f;
    expected.reverbMix = 0.0f;
    expectSameValues (factoryList()[0], expected);
}

TEST (FactoryPresets, FirstDrawOfSubVoltageByHand)
{
    // Seed (2 + 9) * 1000 + 0 * 73 = 11000. Next state 11000 * 25214903917 + 11
    // = 277363943087011 (below 2^48); bits 16..47 = 4232237901; / 2^32 = 0.98539466;
    // gain = 0.68 + 0.2 * 0.98539466 = 0.87707889.
    EXPECT_FLOAT_EQ (factoryList()[1].gain, 0.87707889f);
    // Ties the local generator to the number worked out by hand, since the recipe comparisons
    // depend on it.
    EXPECT_EQ (Lcg48 (11000).next(), 4232237901u);
}

TEST (FactoryPresets, DrawnValuesMatchTheRecipes)
{
    // The code sets both the seed and the place in the list, so it has to fit the category.
    struct Recipe { int code; const char* category; std::function<void (Lcg48&, SoundPreset&)> draw; };
    const Recipe recipes[] = { { 2, "Bass", bass }, { 3, "Lead", lead }, { 7, "Drone", drone },
                               { 9, "Experimental", experimental } };

    for (const auto& recipe : recipes)
    {
        for (int index = 0; index < 15; ++index)
        {
            // For Lead (code 3) and index 2 the list position is 1 + 15 * 1 + 2 = 18 and the seed
            // below is 12 * 1000 + 2 * 73 = 12146.
            const auto& actual = factoryList()[(size_t) (1 + 15 * (recipe.code - 2) + index)];
            // The name is taken from the preset itself, so this test compares drawn values and
            // category; names are pinned in the layout test.
            auto expected = expectedStart (actual.name.toRawUTF8(), recipe.category);
            Lcg48 g ((recipe.code + 9) * 1000 + index * 73);
            common (g, expected);
            recipe.draw (g, expected);
            expectSameValues (actual, expected);
        }
    }
}

TEST (FactoryPresets, CategoryInvariants)
{
    // Goes through the finished list, so these rules also cover categories whose values are not
    // redrawn above.
    for (const auto& p : factoryList())
    {
        if (p.category == "Bass")
        {
            EXPECT_TRUE (p.monoMode) << p.name;
            EXPECT_LE (p.waveType, 3) << p.name;
            EXPECT_LE (p.osc2WaveType, 3) << p.name;
        }

        if (p.category == "Pad" || p.category == "Drone")
        {
            EXPECT_TRUE (p.chorusEnabled && p.reverbEnabled) << p.name;
            EXPECT_GE (p.unisonVoices, 4) << p.name;
        }

        if (p.category == "Pluck")
        {
            EXPECT_TRUE (p.delayEnabled) << p.name;
        }

        // The drawn presets must leave these features at their neutral setting. Init is left out
        // of this check.
        if (p.name != "Init")
        {
            EXPECT_EQ (p.filterModel, 0) << p.name;
            EXPECT_FALSE (p.pwmEnabled || p.softClipEnabled || p.driftEnabled) << p.name;
        }
    }
}

TEST (FactoryPresets, ProcessorStartsOnInit)
{
    test::ProcessorWithFolder p;
    EXPECT_EQ (p.presets().getCurrentPresetName(), "Init");
    EXPECT_TRUE (p.presets().isCurrentPresetFactory());
    EXPECT_EQ (p.presets().getCurrentPresetIndex(), 0);
    // Reads the processor's settings as well as the preset name, to show that Init was applied and
    // not just selected. The three values are exact in float, so an exact comparison is fitting.
    EXPECT_EQ (p.processor->getSetting (Setting::cutoff), 20000.0f);
    EXPECT_EQ (p.processor->getSetting (Setting::gain), 1.0f);
    EXPECT_EQ (p.processor->getSetting (Setting::filterDrive), 0.25f);
    EXPECT_EQ (p.presets().getFactoryPresets().size(), 121u);
}
