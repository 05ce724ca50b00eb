#pragma once

// Two double lanes for the hot loops of the engine. Each lane does exactly what the scalar
// code does, so results are bit for bit the same; where SSE2 is missing the scalar code
// runs alone.
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
 #include <emmintrin.h>
 #define TAVLIN_DOUBLE_PAIRS 1
#else
 #define TAVLIN_DOUBLE_PAIRS 0
#endif

namespace tavlin
{
#if TAVLIN_DOUBLE_PAIRS
/** Two doubles with the arithmetic operators, so that templates evaluate the same
    expressions, in the same order, on a pair of lanes as on one double. */
struct DoublePair
{
    __m128d v;

    DoublePair (__m128d x) noexcept : v (x) {}
    DoublePair (double x) noexcept : v (_mm_set1_pd (x)) {}

    friend DoublePair operator+ (DoublePair a, DoublePair b) noexcept { return _mm_add_pd (a.v, b.v); }
    friend DoublePair operator- (DoublePair a, DoublePair b) noexcept { return _mm_sub_pd (a.v, b.v); }
    friend DoublePair operator* (DoublePair a, DoublePair b) noexcept { return _mm_mul_pd (a.v, b.v); }
    friend DoublePair operator/ (DoublePair a, DoublePair b) noexcept { return _mm_div_pd (a.v, b.v); }
};
#endif
} // namespace tavlin
