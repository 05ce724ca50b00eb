#include "engine/Tanh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using tavlin::tanhFloat;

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
