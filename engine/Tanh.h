#pragma once

#include "engine/FloatLanes.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace tavlin
{
namespace detail
{
// 2^(j/32) for j = 0..31, correctly rounded.
alignas (64) inline constexpr double powersOfTwo[32] = {
    0x1.0000000000000p+0, 0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0, 0x1.11301d0125b51p+0,
    0x1.172b83c7d517bp+0, 0x1.1d4873168b9aap+0, 0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0,
    0x1.306fe0a31b715p+0, 0x1.371a7373aa9cbp+0, 0x1.3dea64c123422p+0, 0x1.44e086061892dp+0,
    0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0, 0x1.6247eb03a5585p+0,
    0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0, 0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0,
    0x1.8ace5422aa0dbp+0, 0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f090p+0, 0x1.a5503b23e255dp+0,
    0x1.ae89f995ad3adp+0, 0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0, 0x1.cb720dcef9069p+0,
    0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0, 0x1.ea4afa2a490dap+0, 0x1.f50765b6e4540p+0,
};

constexpr double expStep = 0x1.62e42fefa39efp-6, inverseExpStep = 0x1.71547652b82fep+5;

// Adding 1.5 * 2^52 rounds z / step to the integer held in the low mantissa bits.
constexpr double expShifter = 0x1.8p52;

/** 2^(k/32) for the integer k held in the low mantissa bits of shifted: 2^(k mod 32 / 32)
    from the table, 2^(k div 32) added to its exponent. */
inline double powerOfTwoScale (double shifted) noexcept
{
    uint64_t k, bits;
    std::memcpy (&k, &shifted, sizeof (k));
    std::memcpy (&bits, &powersOfTwo[k & 31], sizeof (bits));
    bits += (k >> 5) << 52;
    double scale;
    std::memcpy (&scale, &bits, sizeof (scale));
    return scale;
}

#if TAVLIN_DOUBLE_PAIRS
inline DoublePair powerOfTwoScale (DoublePair shifted) noexcept
{
    const auto k = _mm_castpd_si128 (shifted.v);
    const auto k0 = _mm_cvtsi128_si32 (k) & 31;
    const auto k1 = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (k, _MM_SHUFFLE (3, 2, 3, 2))) & 31;
    const auto table = _mm_castpd_si128 (_mm_loadh_pd (_mm_load_sd (&powersOfTwo[k0]), &powersOfTwo[k1]));
    return _mm_castsi128_pd (_mm_add_epi64 (table, _mm_slli_epi64 (_mm_srli_epi64 (k, 5), 52)));
}
#endif

#if defined(__AVX2__)
inline DoubleQuad powerOfTwoScale (DoubleQuad shifted) noexcept
{
    const auto k = _mm256_castpd_si256 (shifted.v);
    const auto table = _mm256_i64gather_pd (powersOfTwo, _mm256_and_si256 (k, _mm256_set1_epi64x (31)), 8);
    return _mm256_castsi256_pd (_mm256_add_epi64 (_mm256_castpd_si256 (table), _mm256_slli_epi64 (_mm256_srli_epi64 (k, 5), 52)));
}
#endif

/** e^z - 1 for 0 <= z <= 19 to about 2^-46 relative: z = (32m + j) ln2 / 32 + r with
    |r| <= ln2 / 64, 2^(j/32) from the table, 2^m added to its exponent and a degree-6
    series for e^r - 1, which keeps small z accurate relative to the result. */
template <typename Real>
inline Real expMinusOne (Real z) noexcept
{
    const Real shifted = z * inverseExpStep + expShifter;
    const Real r = z - (shifted - expShifter) * expStep;
    const Real scale = powerOfTwoScale (shifted);

    // Estrin's scheme: the terms are independent, so they pipeline.
    const Real r2 = r * r;
    const Real p = r * (1.0 + r * 0.5)
                 + r2 * r * ((1.0 / 6.0 + r * (1.0 / 24.0)) + r2 * (1.0 / 120.0 + r * (1.0 / 720.0)));
    return scale * p + (scale - 1.0);
}

/** tanh of a magnitude a in 2^-12 .. 9.1: m / (m + 2) with m = e^(2a) - 1. */
template <typename Real>
inline Real tanhOfMagnitude (Real a) noexcept
{
    const Real m = expMinusOne (2.0 * a);
    return m / (m + 2.0);
}
} // namespace detail

/** Single-precision hyperbolic tangent, worked out in double precision. Rounded once to
    float it is the correctly rounded tanh in all but vanishingly rare cases (none in a
    sweep of every 7th float), and inline it is cheaper than the library call, which
    matters because every voice takes it on every sample. */
inline float tanhFloat (float x) noexcept
{
    const auto magnitude = std::abs (x);

    // Below 2^-12 tanh(x) rounds to x (NaN passes through too); above 9.1 it rounds to +-1.
    if (! (magnitude >= 0.000244140625f))
        return x;

    if (magnitude > 9.1f)
        return std::copysign (1.0f, x);

    return std::copysign ((float) detail::tanhOfMagnitude ((double) magnitude), x);
}

/** tanhFloat of every lane: the lanes' magnitudes are worked out in double lanes, two
    sets of them per set of floats. Lanes outside 2^-12 .. 9.1 are worked out on 9.1 and
    replaced, as tanhFloat treats them. */
template <typename Floats>
inline Floats tanhLanes (Floats x) noexcept
{
    const auto magnitude = magnitudeOf (x);
    const auto bounded = lowerOf (magnitude, Floats (9.1f));
    auto result = Floats::fromDoubles (detail::tanhOfMagnitude (bounded.lowDoubles()),
                                       detail::tanhOfMagnitude (bounded.highDoubles()));
    result = select (magnitude > Floats (9.1f), Floats (1.0f), result);
    result = select (notGreaterOrEqual (magnitude, Floats (0.000244140625f)), magnitude, result);   // NaN too
    return withSignOf (result, x);
}

/** out[j] = tanhFloat (in[j]) for j < count, bit for bit; in and out may be the same
    array. Where SSE2 is available four values are worked out at a time, in two pairs of
    double lanes, which is what makes the per-voice filter stages cheap. */
inline void tanhFloats (const float* in, float* out, int count) noexcept
{
    int j = 0;

#if TAVLIN_DOUBLE_PAIRS
    for (; j + FloatQuad::width <= count; j += FloatQuad::width)
        tanhLanes (FloatQuad::load (in + j)).store (out + j);
#endif

    for (; j < count; ++j)
        out[j] = tanhFloat (in[j]);
}

} // namespace tavlin
