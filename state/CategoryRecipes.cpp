/*
 * Turns a category code and a random generator into sound settings, written one at a time to a
 * RecipeTarget. A Draws object joins generator, target and style for one call, and the category
 * functions state their ranges and odds through it. A recipe leaves some settings alone, so
 * setRecipeBaseValues has to run before it, or values of an earlier sound remain. For a given seed
 * the sound depends on the number and order of draws: adding, removing or moving one changes what
 * the later ones receive.
 */
#include "state/CategoryRecipes.h"

#include <initializer_list>

namespace tavlin
{
namespace
{
using S = Setting;

// One setting with the limits of its draw. The order of spans in a list is the order in which they
// take their draws.
struct Span
{
    Setting setting;
    float low, high;
};

/** The draw primitives of the recipes, each taking its values from the generator. */
class Draws
{
public:
    // Generator and target are held by reference, so both must outlive this object.
    Draws (juce::Random& r, RecipeTarget& t, RecipeStyle s) : random (r), target (t), style (s) {}

    /** low + (high - low) * u, in single precision. */
    float range (float low, float high) { return low + (high - low) * random.nextFloat(); }
    // nextFloat stays below 1, so a probability of 1 is always true and 0 never is. A draw is used
    // in either case.
    bool chance (float probability) { return random.nextFloat() < probability; }
    // A repeated entry weighs more: { -12, 0, 0, 7 } gives 0 half the time. The list must not be
    // empty.
    int pick (std::initializer_list<int> values) { return values.begin()[random.nextInt ((int) values.size())]; }

    /** A pick from [0 to last]. */
    int pickUpTo (int last) { return random.nextInt (last + 1); }

    void set (Setting s, float value) { target.set (s, value); }
    void set (Setting s, int value) { target.set (s, (float) value); }
    // Switches reach the target as 1 or 0, since it takes floats only.
    void set (Setting s, bool on) { target.set (s, on ? 1.0f : 0.0f); }

    // Takes one draw per span. A draw of 0.5 for the span 0.42 to 0.62 sets 0.52.
    void draw (std::initializer_list<Span> spans)
    {
        for (const auto& span : spans)
            set (span.setting, range (span.low, span.high));
    }

    /** Switches a setting on and draws the values that go with it. */
    void enable (Setting enabled, std::initializer_list<Span> spans)
    {
        // The switch itself uses no draw, so an effect with three spans costs three.
        set (enabled, true);
        draw (spans);
    }

    // Two separate draws, so the oscillators may get the same wave or different ones, each from 0
    // to 4.
    void drawWaves()
    {
        set (S::waveType, pickUpTo (4));
        set (S::osc2WaveType, pickUpTo (4));
    }

    /** `unisonVoices` is fewer if u < p, else more; then the spread and, for Inspire, the
        category's unison phase step. */
    void drawUnison (int code, float probability, int fewer, int more, float spreadLow, float spreadHigh)
    {
        // The voice count comes first because the phase step depends on it. With bass's 0.78, a
        // draw of 0.5 gives one voice and 0.9 gives two.
        const auto voices = chance (probability) ? fewer : more;
        set (S::unisonVoices, voices);
        set (S::unisonSpread, range (spreadLow, spreadHigh));

        // Factory sounds take no draws here, so with the same seed the two styles can part from
        // this point on.
        if (style == RecipeStyle::inspire)
            drawUnisonPhase (code, voices);
    }

    bool isFactory() const noexcept { return style == RecipeStyle::factory; }

private:
    // One category's odds and ranges for the phase step.
    struct PhaseStep
    {
        // If set, a sound with a single voice skips the step before any draw is made.
        bool needsSeveralVoices;
        float probability;   // 1 means the step runs without a draw
        float widthLow, widthHigh;
        float randomPhaseProbability;
    };

    void drawUnisonPhase (int code, int voices)
    {
        // Rows follow the category codes, starting at firstCategoryCode. A new category needs its
        // row at the matching place.
        static constexpr PhaseStep steps[numCategories] = {
            { true,  0.2f,  0.02f, 0.12f, 0.15f },   // Bass
            { true,  0.45f, 0.08f, 0.32f, 0.35f },   // Lead
            { false, 1.0f,  0.25f, 0.7f,  0.8f },    // Pad
            { true,  0.18f, 0.02f, 0.1f,  0.12f },   // Pluck
            { true,  0.35f, 0.05f, 0.2f,  0.25f },   // Keys
            { false, 1.0f,  0.4f,  1.0f,  0.9f },    // Drone
            { true,  0.55f, 0.12f, 0.65f, 0.65f },   // FX
            { true,  1.0f,  0.2f,  1.0f,  0.85f },   // Experimental
        };

        // The code is not checked here: each recipe passes its own fixed code. Lead passes 3 and
        // so reads steps[1].
        const auto& step = steps[code - firstCategoryCode];

        if (step.needsSeveralVoices && voices <= 1)
            return;

        // The comparison with 1 has to stand first, because chance would use up a draw even when
        // the answer is certain.
        if (step.probability < 1.0f && ! chance (step.probability))
            return;

        // When the step is skipped, both settings keep what they had: width 0 and random phase off
        // after setRecipeBaseValues.
        set (S::unisonPhaseWidth, range (step.widthLow, step.widthHigh));
        set (S::unisonRandomPhaseEnabled, chance (step.randomPhaseProbability));
    }

    juce::Random& random;
    RecipeTarget& target;
    RecipeStyle style;
};

// The wave picks stop at 3, while drawWaves goes up to 4, so a bass never gets the last wave.
void bass (Draws& d)
{
    d.set (S::waveType, d.pick ({ 0, 1, 2, 3 }));
    d.set (S::osc2WaveType, d.pick ({ 0, 1, 2, 3 }));
    d.set (S::osc2Coarse, d.pick ({ -12, 0, 0, 7 }));
    d.draw ({ { S::oscMix, 0.42f, 0.62f }, { S::attack, 0.003f, 0.018f }, { S::decay, 0.09f, 0.36f },
              { S::sustain, 0.42f, 0.78f }, { S::release, 0.035f, 0.28f }, { S::cutoff, 120.0f, 1850.0f },
              { S::resonance, 0.06f, 0.48f }, { S::filterEnvAmount, 0.28f, 0.78f },
              { S::filterDrive, 0.55f, 2.25f }, { S::filterKeyTrack, 0.1f, 0.55f } });
    // The 2 is bass's own category code, which selects its row in the phase table.
    d.drawUnison (2, 0.78f, 1, 2, 0.0f, 5.5f);
    d.draw ({ { S::whiteNoiseMix, 0.0f, 0.035f }, { S::pinkNoiseMix, 0.0f, 0.025f } });
    // Rate and depth are drawn whichever target comes out, so this choice does not alter the
    // number of draws.
    d.set (S::lfoTarget, d.chance (0.35f) ? 4 : 0);
    d.draw ({ { S::lfoRate, 0.08f, 1.2f }, { S::lfoDepth, 0.0f, 0.08f } });

    // Mono mode is fixed for factory basses and costs no draw, so it does not shift the draws that
    // follow.
    if (d.isFactory())
        d.set (S::monoMode, true);

    // About 12 basses in 100 get a chorus. The others use one draw here instead of four and keep
    // the base values.
    if (d.chance (0.12f))
        d.enable (S::chorusEnabled, { { S::chorusRate, 0.1f, 0.45f }, { S::chorusDepth, 0.08f, 0.22f },
                                      { S::chorusMix, 0.04f, 0.12f } });
}

// Delay, reverb and chorus are decided independently. About 11 leads in 100 get all three (0.7 *
// 0.45 * 0.35) and about as many get none (0.3 * 0.55 * 0.65).
void lead (Draws& d)
{
    d.drawWaves();
    d.set (S::osc2Coarse, d.pick ({ -12, 0, 0, 7, 12 }));
    d.draw ({ { S::oscMix, 0.38f, 0.72f }, { S::attack, 0.003f, 0.045f }, { S::decay, 0.12f, 0.65f },
              { S::sustain, 0.48f, 0.92f }, { S::release, 0.08f, 0.62f }, { S::cutoff, 950.0f, 7800.0f },
              { S::resonance, 0.1f, 0.9f }, { S::filterEnvAmount, 0.12f, 0.62f },
              { S::filterDrive, 0.15f, 1.85f }, { S::filterKeyTrack, 0.2f, 0.8f } });
    d.drawUnison (3, 0.5f, 1, 4, 3.0f, 15.0f);
    d.set (S::lfoTarget, d.chance (0.45f) ? 1 : 4);
    d.draw ({ { S::lfoRate, 0.25f, 4.5f }, { S::lfoDepth, 0.015f, 0.18f } });

    // The style is tested first, so Inspire skips the draw for mono mode as well as the glide
    // time.
    if (d.isFactory() && d.chance (0.55f))
    {
        d.set (S::monoMode, true);
        d.draw ({ { S::glideTime, 0.0f, 0.09f } });
    }

    if (d.chance (0.7f))
        d.enable (S::delayEnabled, { { S::delayTime, 0.18f, 0.46f }, { S::delayFeedback, 0.14f, 0.36f },
                                     { S::delayMix, 0.07f, 0.25f } });

    if (d.chance (0.45f))
        d.enable (S::reverbEnabled, { { S::reverbSize, 0.22f, 0.55f }, { S::reverbDamp, 0.35f, 0.7f },
                                      { S::reverbMix, 0.05f, 0.2f } });

    if (d.chance (0.35f))
        d.enable (S::chorusEnabled, { { S::chorusRate, 0.18f, 0.9f }, { S::chorusDepth, 0.1f, 0.38f },
                                      { S::chorusMix, 0.05f, 0.22f } });
}

// Chorus and reverb belong to each pad and are enabled without a chance draw; only the delay and
// the second LFO are optional.
void pad (Draws& d)
{
    d.drawWaves();
    d.set (S::osc2Coarse, d.pick ({ -12, 0, 7, 12 }));
    d.draw ({ { S::oscMix, 0.38f, 0.68f }, { S::attack, 0.65f, 2.8f }, { S::decay, 0.8f, 2.8f },
              { S::sustain, 0.68f, 1.0f }, { S::release, 1.4f, 4.6f }, { S::cutoff, 850.0f, 6200.0f },
              { S::resonance, 0.04f, 0.42f }, { S::filterEnvAmount, 0.04f, 0.32f },
              { S::filterDrive, 0.0f, 0.85f }, { S::filterKeyTrack, 0.1f, 0.45f } });
    // Pads get four voices in 60 of 100 cases and eight otherwise, so there is always more than
    // one voice to spread.
    d.drawUnison (4, 0.6f, 4, 8, 10.0f, 24.0f);
    d.enable (S::chorusEnabled, { { S::chorusRate, 0.06f, 0.45f }, { S::chorusDepth, 0.28f, 0.68f },
                                  { S::chorusMix, 0.18f, 0.38f } });
    d.enable (S::reverbEnabled, { { S::reverbSize, 0.58f, 0.95f }, { S::reverbDamp, 0.28f, 0.72f },
                                  { S::reverbMix, 0.22f, 0.46f } });
    d.set (S::lfoTarget, 4);
    d.draw ({ { S::lfoRate, 0.025f, 0.28f }, { S::lfoDepth, 0.045f, 0.2f } });

    if (d.chance (0.55f))
        d.enable (S::delayEnabled, { { S::delayTime, 0.3f, 0.78f }, { S::delayFeedback, 0.18f, 0.46f },
                                     { S::delayMix, 0.06f, 0.22f } });

    // Without this branch the second LFO stays at its base values, with target 0 and depth 0.
    if (d.chance (0.35f))
    {
        d.set (S::lfo2Target, 1);
        d.draw ({ { S::lfo2Rate, 0.04f, 0.22f }, { S::lfo2Depth, 0.01f, 0.07f } });
    }
}

// A pluck sets neither LFO, so both keep the base depth of 0. The delay is always on and only the
// reverb is left to chance.
void pluck (Draws& d)
{
    d.drawWaves();
    d.set (S::osc2Coarse, d.pick ({ 0, 0, 7, 12 }));
    // Sustain ends at 0.18 and decay at 0.32, so a held note falls away quickly.
    d.draw ({ { S::oscMix, 0.36f, 0.66f }, { S::attack, 0.003f, 0.014f }, { S::decay, 0.055f, 0.32f },
              { S::sustain, 0.0f, 0.18f }, { S::release, 0.045f, 0.34f }, { S::cutoff, 1500.0f, 10500.0f },
              { S::resonance, 0.12f, 0.95f }, { S::filterEnvAmount, 0.45f, 0.92f },
              { S::filterDrive, 0.0f, 1.15f }, { S::filterKeyTrack, 0.25f, 0.85f } });
    d.drawUnison (5, 0.82f, 1, 2, 0.0f, 8.5f);
    d.enable (S::delayEnabled, { { S::delayTime, 0.14f, 0.36f }, { S::delayFeedback, 0.16f, 0.42f },
                                 { S::delayMix, 0.1f, 0.28f } });

    if (d.chance (0.45f))
        d.enable (S::reverbEnabled, { { S::reverbSize, 0.18f, 0.52f }, { S::reverbDamp, 0.35f, 0.75f },
                                      { S::reverbMix, 0.05f, 0.18f } });
}

// Reverb is always on. Chorus, delay and the first LFO each have their own chance, so a plain key
// sound with reverb alone is possible.
void keys (Draws& d)
{
    d.drawWaves();
    d.set (S::osc2Coarse, d.pick ({ -12, 0, 0, 7, 12 }));
    d.draw ({ { S::oscMix, 0.4f, 0.64f }, { S::attack, 0.003f, 0.055f }, { S::decay, 0.18f, 0.9f },
              { S::sustain, 0.28f, 0.72f }, { S::release, 0.1f, 0.85f }, { S::cutoff, 950.0f, 7200.0f },
              { S::resonance, 0.04f, 0.52f }, { S::filterEnvAmount, 0.1f, 0.55f },
              { S::filterDrive, 0.0f, 1.05f }, { S::filterKeyTrack, 0.2f, 0.75f } });
    d.drawUnison (6, 0.82f, 1, 2, 0.0f, 7.5f);
    d.enable (S::reverbEnabled, { { S::reverbSize, 0.22f, 0.58f }, { S::reverbDamp, 0.36f, 0.78f },
                                  { S::reverbMix, 0.06f, 0.24f } });

    if (d.chance (0.42f))
        d.enable (S::chorusEnabled, { { S::chorusRate, 0.12f, 0.75f }, { S::chorusDepth, 0.1f, 0.34f },
                                      { S::chorusMix, 0.05f, 0.2f } });

    if (d.chance (0.36f))
        d.enable (S::delayEnabled, { { S::delayTime, 0.16f, 0.4f }, { S::delayFeedback, 0.1f, 0.3f },
                                     { S::delayMix, 0.04f, 0.18f } });

    // In the other 70 of 100 cases the first LFO keeps its base target and depth, both 0.
    if (d.chance (0.3f))
    {
        d.set (S::lfoTarget, 4);
        d.draw ({ { S::lfoRate, 0.05f, 0.75f }, { S::lfoDepth, 0.01f, 0.1f } });
    }
}

// Noise, all three effects and both LFOs are set for each drone, so the draw count differs only
// through Inspire's phase step.
void drone (Draws& d)
{
    d.drawWaves();
    d.set (S::osc1Coarse, d.pick ({ -24, -12, -12, 0 }));
    d.set (S::osc2Coarse, d.pick ({ -24, -12, 0, 7, 12 }));
    d.draw ({ { S::oscMix, 0.36f, 0.72f }, { S::attack, 1.4f, 4.8f }, { S::decay, 1.2f, 4.8f },
              { S::sustain, 0.76f, 1.0f }, { S::release, 2.4f, 5.0f }, { S::cutoff, 260.0f, 4300.0f },
              { S::resonance, 0.04f, 0.48f }, { S::filterEnvAmount, 0.0f, 0.26f },
              { S::filterDrive, 0.0f, 1.65f }, { S::filterKeyTrack, 0.0f, 0.35f } });

    // The styles differ in odds and in the upper spread limit. A draw of 0.5 gives a factory drone
    // eight voices, because it is not below 0.45, and an Inspire drone four, because it is below
    // 0.65.
    if (d.isFactory())
        d.drawUnison (7, 0.45f, 4, 8, 12.0f, 28.0f);
    else
        d.drawUnison (7, 0.65f, 4, 8, 12.0f, 26.0f);

    d.draw ({ { S::whiteNoiseMix, 0.02f, 0.16f }, { S::pinkNoiseMix, 0.03f, 0.2f },
              { S::noiseColor, 0.25f, 0.78f }, { S::noiseFilterCutoff, 1200.0f, 9500.0f } });
    d.enable (S::chorusEnabled, { { S::chorusRate, 0.025f, 0.24f }, { S::chorusDepth, 0.38f, 0.82f },
                                  { S::chorusMix, 0.24f, 0.5f } });
    d.enable (S::delayEnabled, { { S::delayTime, 0.42f, 1.05f }, { S::delayFeedback, 0.24f, 0.58f },
                                 { S::delayMix, 0.13f, 0.34f } });
    d.enable (S::reverbEnabled, { { S::reverbSize, 0.68f, 1.0f }, { S::reverbDamp, 0.22f, 0.65f },
                                  { S::reverbMix, 0.32f, 0.62f } });
    d.set (S::lfoTarget, 4);
    d.draw ({ { S::lfoRate, 0.01f, 0.16f }, { S::lfoDepth, 0.07f, 0.26f } });
    // The first LFO's target is fixed at 4, so in 45 of 100 drones both LFOs share it.
    d.set (S::lfo2Target, d.chance (0.55f) ? 1 : 4);
    d.draw ({ { S::lfo2Rate, 0.008f, 0.12f }, { S::lfo2Depth, 0.015f, 0.12f } });
}

// Uses wide ranges in place of a typical sound, so neighbouring draws can be far apart: cutoff
// alone runs from 160 to 14500.
void fx (Draws& d)
{
    d.drawWaves();
    // Each oscillator picks on its own from seven equally likely tunings, so the two can lie up to
    // 48 apart.
    d.set (S::osc1Coarse, d.pick ({ -24, -12, 0, 7, 12, 19, 24 }));
    d.set (S::osc2Coarse, d.pick ({ -24, -12, 0, 7, 12, 19, 24 }));
    d.draw ({ { S::oscMix, 0.1f, 0.9f }, { S::attack, 0.003f, 1.25f }, { S::decay, 0.08f, 2.4f },
              { S::sustain, 0.0f, 0.85f }, { S::release, 0.08f, 3.5f }, { S::cutoff, 160.0f, 14500.0f },
              { S::resonance, 0.12f, 1.35f }, { S::filterEnvAmount, 0.0f, 0.85f },
              { S::filterDrive, 0.0f, 3.6f }, { S::filterKeyTrack, 0.0f, 0.75f },
              { S::whiteNoiseMix, 0.04f, 0.34f }, { S::pinkNoiseMix, 0.02f, 0.3f },
              { S::noiseColor, 0.0f, 1.0f }, { S::noiseFilterCutoff, 350.0f, 14000.0f } });
    d.drawUnison (8, 0.55f, 1, 4, 0.0f, 24.0f);
    d.enable (S::delayEnabled, { { S::delayTime, 0.05f, 1.1f }, { S::delayFeedback, 0.22f, 0.72f },
                                 { S::delayMix, 0.14f, 0.48f } });
    d.enable (S::reverbEnabled, { { S::reverbSize, 0.32f, 0.92f }, { S::reverbDamp, 0.2f, 0.78f },
                                  { S::reverbMix, 0.16f, 0.52f } });
    d.set (S::lfoTarget, d.chance (0.5f) ? 4 : 1);
    d.draw ({ { S::lfoRate, 0.08f, 8.0f }, { S::lfoDepth, 0.05f, 0.5f } });

    if (d.chance (0.5f))
        d.enable (S::chorusEnabled, { { S::chorusRate, 0.08f, 2.5f }, { S::chorusDepth, 0.08f, 0.75f },
                                      { S::chorusMix, 0.05f, 0.46f } });

    // Targets 0 to 7 are equally likely here, including 0, the value setRecipeBaseValues gives.
    if (d.chance (0.45f))
    {
        d.set (S::lfo2Target, d.pickUpTo (7));
        d.draw ({ { S::lfo2Rate, 0.05f, 6.5f }, { S::lfo2Depth, 0.04f, 0.38f } });
    }
}

void experimental (Draws& d)
{
    // Drawn before anything else because it sets the limits for the whole recipe. About 18 sounds
    // in 100 are wild.
    const auto wild = d.chance (0.18f);
    // Chooses between two limits without a draw, so the wild and the normal form take their values
    // in the same order.
    const auto either = [wild] (float ifWild, float otherwise) { return wild ? ifWild : otherwise; };
    // It must be static: a constexpr list needs its array at a fixed address. Both oscillators
    // pick from these ten values.
    static constexpr std::initializer_list<int> coarse { -24, -19, -12, -7, 0, 5, 7, 12, 19, 24 };

    // Replaces the gain from drawCommonValues if that ran before, with a lower range: 0.58 to 0.82
    // instead of 0.68 to 0.88.
    d.draw ({ { S::gain, 0.58f, 0.82f } });
    d.drawWaves();
    d.set (S::osc1Coarse, d.pick (coarse));
    d.set (S::osc2Coarse, d.pick (coarse));
    // Wild moves some lower limits too. A cutoff draw of 0.5 gives 35 + 18965 * 0.5 = 9517.5 when
    // wild and 180 + 13320 * 0.5 = 6840 otherwise.
    d.draw ({ { S::oscMix, 0.05f, 0.95f }, { S::attack, 0.003f, either (3.5f, 1.6f) },
              { S::decay, 0.04f, either (4.5f, 2.4f) }, { S::sustain, 0.0f, 1.0f },
              { S::release, 0.04f, either (4.8f, 2.8f) },
              { S::cutoff, either (35.0f, 180.0f), either (19000.0f, 13500.0f) },
              { S::resonance, 0.04f, either (1.65f, 1.1f) }, { S::filterEnvAmount, 0.0f, either (1.0f, 0.78f) },
              { S::filterDrive, 0.0f, either (4.4f, 2.8f) }, { S::filterKeyTrack, 0.0f, 1.0f },
              { S::whiteNoiseMix, 0.0f, either (0.48f, 0.28f) }, { S::pinkNoiseMix, 0.0f, either (0.48f, 0.28f) },
              { S::noiseColor, 0.0f, 1.0f }, { S::noiseFilterCutoff, 120.0f, 18000.0f } });
    d.drawUnison (9, 0.6f, 1, 4, 0.0f, either (30.0f, 22.0f));
    // Only a wild sound can reach targets 8 to 15.
    d.set (S::lfoTarget, d.pickUpTo (wild ? 15 : 7));
    d.draw ({ { S::lfoRate, 0.02f, either (14.0f, 7.5f) }, { S::lfoDepth, 0.02f, either (0.78f, 0.45f) } });

    if (d.chance (0.55f))
        d.enable (S::chorusEnabled, { { S::chorusRate, 0.04f, either (6.0f, 2.2f) },
                                      { S::chorusDepth, 0.04f, either (0.9f, 0.55f) },
                                      { S::chorusMix, 0.04f, either (0.62f, 0.38f) } });

    if (d.chance (0.7f))
        d.enable (S::delayEnabled, { { S::delayTime, 0.03f, either (1.35f, 0.85f) },
                                     { S::delayFeedback, 0.1f, either (0.82f, 0.56f) },
                                     { S::delayMix, 0.05f, either (0.56f, 0.34f) } });

    if (d.chance (0.7f))
        d.enable (S::reverbEnabled, { { S::reverbSize, 0.18f, either (1.0f, 0.82f) },
                                      { S::reverbDamp, 0.0f, 0.85f },
                                      { S::reverbMix, 0.05f, either (0.58f, 0.38f) } });

    // Here wild changes the odds as well as the limits. Over all sounds the second LFO is used in
    // about 46 of 100 (0.18 * 0.75 + 0.82 * 0.4).
    if (d.chance (either (0.75f, 0.4f)))
    {
        d.set (S::lfo2Target, d.pickUpTo (wild ? 15 : 7));
        d.draw ({ { S::lfo2Rate, 0.02f, either (12.0f, 5.5f) }, { S::lfo2Depth, 0.02f, either (0.7f, 0.35f) } });
    }
}
} // namespace

juce::String categoryName (int code)
{
    static const char* const names[numCategories] = { "Bass", "Lead", "Pad", "Pluck", "Keys", "Drone", "FX", "Experimental" };
    // The range is tested before the array is read. Code 4 gives names[2], "Pad".
    return code >= firstCategoryCode && code <= lastCategoryCode ? names[code - firstCategoryCode] : "";
}

void setRecipeBaseValues (RecipeTarget& target)
{
    // Effects that are off still get rates, sizes and mixes, so nothing of an earlier sound is
    // left in them. Settings outside this table, such as osc1Coarse, monoMode and glideTime, are
    // not touched.
    static constexpr std::pair<Setting, float> values[] = {
        { S::whiteNoiseMix, 0.0f }, { S::pinkNoiseMix, 0.0f }, { S::noiseColor, 0.5f },
        { S::noiseFilterCutoff, 9000.0f },
        { S::unisonPhaseWidth, 0.0f }, { S::unisonRandomPhaseEnabled, 0.0f },
        { S::lfoTarget, 0.0f }, { S::lfoRate, 0.25f }, { S::lfoDepth, 0.0f },
        { S::lfo2Target, 0.0f }, { S::lfo2Rate, 0.15f }, { S::lfo2Depth, 0.0f },
        { S::chorusEnabled, 0.0f }, { S::chorusRate, 0.35f }, { S::chorusDepth, 0.25f }, { S::chorusMix, 0.0f },
        { S::delayEnabled, 0.0f }, { S::delayTime, 0.25f }, { S::delayFeedback, 0.18f }, { S::delayMix, 0.0f },
        { S::reverbEnabled, 0.0f }, { S::reverbSize, 0.35f }, { S::reverbDamp, 0.45f }, { S::reverbMix, 0.0f },
    };

    for (const auto& [setting, value] : values)
        target.set (setting, value);
}

void drawCommonValues (juce::Random& random, RecipeTarget& target, RecipeStyle style)
{
    // Draws keeps no values of its own between calls; what carries over to the recipe is the
    // generator's position.
    Draws d (random, target, style);
    d.draw ({ { S::gain, 0.68f, 0.88f } });

    // Inspire skips this draw, so with the same seed its fine tunings already differ from the
    // factory's.
    if (d.isFactory())
        d.draw ({ { S::pulseWidth, 0.38f, 0.62f } });

    // The second oscillator may stray twice as far as the first. A draw of 0.5 leaves either one
    // at 0.
    d.draw ({ { S::osc1Fine, -2.5f, 2.5f }, { S::osc2Fine, -5.0f, 5.0f } });
}

void runCategoryRecipe (int code, juce::Random& random, RecipeTarget& target, RecipeStyle style)
{
    // The order must match the category codes, as in categoryName and the phase table; code 2 runs
    // bass.
    static void (* const recipes[numCategories]) (Draws&) = { bass, lead, pad, pluck, keys, drone, fx, experimental };

    // Any other code, such as 1 for "Any", returns without a draw and without setting a value.
    if (code < firstCategoryCode || code > lastCategoryCode)
        return;

    Draws d (random, target, style);
    recipes[code - firstCategoryCode] (d);
}

} // namespace tavlin
