#include "engine/FilterLanes.h"
#include "engine/Tanh.h"
#include "engine/VoicePath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

using tavlin::tanhFloat;
using tavlin::tanhFloats;

// The engine's tanh must be the true tanh rounded to float: compare with the double
// library tanh rounded once, over a dense sweep of every finite float magnitude.
TEST (EngineTanh, MatchesTheCorrectlyRoundedTanhAcrossTheFloatRange)
{
    int mismatches = 0;
    float worst = 0.0f;

    for (uint32_t bits = 0; bits < 0x7f800000u; bits += 997)
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));

        for (const auto value : { x, -x })
        {
            if (tanhFloat (value) != (float) std::tanh ((double) value))
            {
                ++mismatches;
                worst = value;
            }
        }
    }

    EXPECT_EQ (mismatches, 0) << "for example at " << worst;
}

TEST (EngineTanh, SpecialValues)
{
    EXPECT_EQ (tanhFloat (0.0f), 0.0f);
    EXPECT_TRUE (std::signbit (tanhFloat (-0.0f)));
    EXPECT_EQ (tanhFloat (1.0e-20f), 1.0e-20f);
    EXPECT_EQ (tanhFloat (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ (tanhFloat (-std::numeric_limits<float>::infinity()), -1.0f);
    EXPECT_EQ (tanhFloat (9.2f), 1.0f);
    EXPECT_TRUE (std::isnan (tanhFloat (std::numeric_limits<float>::quiet_NaN())));
}

// The batch form must give the scalar result bit for bit in every lane, including the
// lanes that take the small-argument, saturated, infinite and NaN paths and the tail that
// does not fill a whole group.
TEST (EngineTanh, BatchEqualsScalarBitForBit)
{
    const auto bitsOf = [] (float f) { uint32_t b; std::memcpy (&b, &f, sizeof (b)); return b; };
    std::vector<float> values { 0.0f, -0.0f, 0.000244140625f, 0.00024414f, -0.000244140625f, 9.1f, -9.1f,
                                9.100001f, 9.099999f, 1.0e-30f, 0.5f, -3.0f, 20.0f,
                                std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::denorm_min() };

    for (uint32_t bits = 0; bits < 0x7f800000u; bits += 65537)
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        values.push_back (x);
        values.push_back (-x);
    }

    // The four-lane batch, and the eight-lane one where the processor has AVX2.
    std::vector<std::pair<const char*, void (*) (const float*, float*, int) noexcept>> batches { { "SSE2", tanhFloats } };

    if (tavlin::runsHere (tavlin::VoicePath::avx2))
        batches.push_back ({ "AVX2", tavlin::tanhFloatsAvx2 });

    for (const auto& [name, tanhBatch] : batches)
    {
        for (const auto length : { values.size(), values.size() - 1, values.size() - 2, values.size() - 3,
                                   values.size() - 5, size_t { 1 } })
        {
            std::vector<float> batch (length);
            tanhBatch (values.data(), batch.data(), (int) length);

            int mismatches = 0;

            for (size_t i = 0; i < length; ++i)
                mismatches += bitsOf (batch[i]) != bitsOf (tanhFloat (values[i])) ? 1 : 0;

            EXPECT_EQ (mismatches, 0) << name << " batch of " << length;
        }
    }

    // In place, as the filter uses it.
    auto inPlace = values;
    tanhFloats (inPlace.data(), inPlace.data(), (int) inPlace.size());
    EXPECT_EQ (bitsOf (inPlace[5]), bitsOf (tanhFloat (9.1f)));
    EXPECT_EQ (inPlace[13], 1.0f);
    EXPECT_TRUE (std::isnan (inPlace[15]));
}
