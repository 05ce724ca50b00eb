#pragma once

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

/** e^z - 1 for 0 <= z <= 19 to about 2^-46 relative: z = (32m + j) ln2 / 32 + r with
    |r| <= ln2 / 64, 2^(j/32) from the table, 2^m added to its exponent and a degree-6
    series for e^r - 1, which keeps small z accurate relative to the result. */
inline double expMinusOne (double z) noexcept
{
    constexpr double step = 0x1.62e42fefa39efp-6, inverseStep = 0x1.71547652b82fep+5;

    // Adding 1.5 * 2^52 rounds z / step to the integer held in the low mantissa bits.
    constexpr double shifter = 0x1.8p52;
    const auto shifted = z * inverseStep + shifter;
    uint64_t k;
    std::memcpy (&k, &shifted, sizeof (k));
    const auto r = z - (shifted - shifter) * step;

    uint64_t bits;
    std::memcpy (&bits, &powersOfTwo[k & 31], sizeof (bits));
    bits += (k >> 5) << 52;
    double scale;
    std::memcpy (&scale, &bits, sizeof (scale));

    // Estrin's scheme: the terms are independent, so they pipeline.
    const auto r2 = r * r;
    const auto p = r * (1.0 + r * 0.5)
                 + r2 * r * ((1.0 / 6.0 + r * (1.0 / 24.0)) + r2 * (1.0 / 120.0 + r * (1.0 / 720.0)));
    return scale * p + (scale - 1.0);
}
} // namespace detail

/** Single-precision hyperbolic tangent, tanh|x| = m / (m + 2) with m = e^(2|x|) - 1 in
    double precision. Rounded once to float it is the correctly rounded tanh in all but
    vanishingly rare cases (none in a sweep of every 7th float), and inline it is cheaper
    than the library call, which matters because every voice takes it on every sample. */
inline float tanhFloat (float x) noexcept
{
    const auto magnitude = std::abs (x);

    // Below 2^-12 tanh(x) rounds to x (NaN passes through too); above 9.1 it rounds to +-1.
    if (! (magnitude >= 0.000244140625f))
        return x;

    if (magnitude > 9.1f)
        return std::copysign (1.0f, x);

    const auto m = detail::expMinusOne (2.0 * (double) magnitude);
    return std::copysign ((float) (m / (m + 2.0)), x);
}

} // namespace tavlin
