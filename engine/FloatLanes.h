#pragma once

// Float lanes for the voices' work side by side: four lanes (SSE2) and, in code compiled for
// AVX2, eight. Each lane does exactly what the scalar float code does, so a template written
// once gives the same results, bit for bit, as a scalar float, four lanes or eight.
// Comparisons give masks: all bits set in the lanes where they hold.

#include "engine/DoublePair.h"

#if defined(__AVX2__)
 #include <immintrin.h>
#endif

namespace tavlin
{
#if TAVLIN_DOUBLE_PAIRS
/** Four floats (SSE2); their doubles come in two pairs. */
struct FloatQuad
{
    using Doubles = DoublePair;
    static constexpr int width = 4;

    __m128 v;

    FloatQuad (__m128 x) noexcept : v (x) {}
    FloatQuad (float x) noexcept : v (_mm_set1_ps (x)) {}

    static FloatQuad load (const float* p) noexcept { return _mm_loadu_ps (p); }
    void store (float* p) const noexcept { _mm_storeu_ps (p, v); }

    friend FloatQuad operator+ (FloatQuad a, FloatQuad b) noexcept { return _mm_add_ps (a.v, b.v); }
    friend FloatQuad operator- (FloatQuad a, FloatQuad b) noexcept { return _mm_sub_ps (a.v, b.v); }
    friend FloatQuad operator* (FloatQuad a, FloatQuad b) noexcept { return _mm_mul_ps (a.v, b.v); }
    friend FloatQuad operator/ (FloatQuad a, FloatQuad b) noexcept { return _mm_div_ps (a.v, b.v); }
    friend FloatQuad operator< (FloatQuad a, FloatQuad b) noexcept { return _mm_cmplt_ps (a.v, b.v); }
    friend FloatQuad operator> (FloatQuad a, FloatQuad b) noexcept { return _mm_cmpgt_ps (a.v, b.v); }

    /** True where a >= b does not hold, NaN lanes included. */
    friend FloatQuad notGreaterOrEqual (FloatQuad a, FloatQuad b) noexcept { return _mm_cmpnge_ps (a.v, b.v); }

    /** b where b < a, else a: SSE's minimum, which gives b for a NaN a. */
    friend FloatQuad lowerOf (FloatQuad a, FloatQuad b) noexcept { return _mm_min_ps (a.v, b.v); }

    friend FloatQuad select (FloatQuad mask, FloatQuad whereSet, FloatQuad elsewhere) noexcept
    {
        return _mm_or_ps (_mm_and_ps (mask.v, whereSet.v), _mm_andnot_ps (mask.v, elsewhere.v));
    }

    friend FloatQuad magnitudeOf (FloatQuad x) noexcept { return _mm_andnot_ps (_mm_set1_ps (-0.0f), x.v); }

    /** The magnitude of m with the sign of x (m's sign bit clear). */
    friend FloatQuad withSignOf (FloatQuad m, FloatQuad x) noexcept
    {
        return _mm_or_ps (m.v, _mm_and_ps (x.v, _mm_set1_ps (-0.0f)));
    }

    Doubles lowDoubles() const noexcept { return _mm_cvtps_pd (v); }
    Doubles highDoubles() const noexcept { return _mm_cvtps_pd (_mm_movehl_ps (v, v)); }

    static FloatQuad fromDoubles (Doubles low, Doubles high) noexcept
    {
        return _mm_movelh_ps (_mm_cvtpd_ps (low.v), _mm_cvtpd_ps (high.v));
    }
};
#endif

#if defined(__AVX2__)
/** Four doubles (AVX2). */
struct DoubleQuad
{
    __m256d v;

    DoubleQuad (__m256d x) noexcept : v (x) {}
    DoubleQuad (double x) noexcept : v (_mm256_set1_pd (x)) {}

    friend DoubleQuad operator+ (DoubleQuad a, DoubleQuad b) noexcept { return _mm256_add_pd (a.v, b.v); }
    friend DoubleQuad operator- (DoubleQuad a, DoubleQuad b) noexcept { return _mm256_sub_pd (a.v, b.v); }
    friend DoubleQuad operator* (DoubleQuad a, DoubleQuad b) noexcept { return _mm256_mul_pd (a.v, b.v); }
    friend DoubleQuad operator/ (DoubleQuad a, DoubleQuad b) noexcept { return _mm256_div_pd (a.v, b.v); }
};

/** Eight floats (AVX2); their doubles come in two quads. */
struct FloatOctet
{
    using Doubles = DoubleQuad;
    static constexpr int width = 8;

    __m256 v;

    FloatOctet (__m256 x) noexcept : v (x) {}
    FloatOctet (float x) noexcept : v (_mm256_set1_ps (x)) {}

    static FloatOctet load (const float* p) noexcept { return _mm256_loadu_ps (p); }
    void store (float* p) const noexcept { _mm256_storeu_ps (p, v); }

    friend FloatOctet operator+ (FloatOctet a, FloatOctet b) noexcept { return _mm256_add_ps (a.v, b.v); }
    friend FloatOctet operator- (FloatOctet a, FloatOctet b) noexcept { return _mm256_sub_ps (a.v, b.v); }
    friend FloatOctet operator* (FloatOctet a, FloatOctet b) noexcept { return _mm256_mul_ps (a.v, b.v); }
    friend FloatOctet operator/ (FloatOctet a, FloatOctet b) noexcept { return _mm256_div_ps (a.v, b.v); }
    friend FloatOctet operator< (FloatOctet a, FloatOctet b) noexcept { return _mm256_cmp_ps (a.v, b.v, _CMP_LT_OQ); }
    friend FloatOctet operator> (FloatOctet a, FloatOctet b) noexcept { return _mm256_cmp_ps (a.v, b.v, _CMP_GT_OQ); }

    friend FloatOctet notGreaterOrEqual (FloatOctet a, FloatOctet b) noexcept
    {
        return _mm256_cmp_ps (a.v, b.v, _CMP_NGE_UQ);
    }

    friend FloatOctet lowerOf (FloatOctet a, FloatOctet b) noexcept { return _mm256_min_ps (a.v, b.v); }

    friend FloatOctet select (FloatOctet mask, FloatOctet whereSet, FloatOctet elsewhere) noexcept
    {
        return _mm256_blendv_ps (elsewhere.v, whereSet.v, mask.v);
    }

    friend FloatOctet magnitudeOf (FloatOctet x) noexcept { return _mm256_andnot_ps (_mm256_set1_ps (-0.0f), x.v); }

    friend FloatOctet withSignOf (FloatOctet m, FloatOctet x) noexcept
    {
        return _mm256_or_ps (m.v, _mm256_and_ps (x.v, _mm256_set1_ps (-0.0f)));
    }

    Doubles lowDoubles() const noexcept { return _mm256_cvtps_pd (_mm256_castps256_ps128 (v)); }
    Doubles highDoubles() const noexcept { return _mm256_cvtps_pd (_mm256_extractf128_ps (v, 1)); }

    static FloatOctet fromDoubles (Doubles low, Doubles high) noexcept
    {
        return _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm256_cvtpd_ps (low.v)), _mm256_cvtpd_ps (high.v), 1);
    }
};
#endif
} // namespace tavlin
