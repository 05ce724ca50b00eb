#pragma once

#include <cmath>

namespace tavlin
{

/** Single-precision hyperbolic tangent computed through the double-precision exponential.
    Rounded once to float it is as accurate as the C library's tanhf (the true value
    correctly rounded in all but rare ties) and several times faster, which matters
    because every voice takes it on every sample. */
inline float tanhFloat (float x) noexcept
{
    const auto magnitude = std::abs (x);

    // Below 2^-12 tanh(x) rounds to x; above 9.1 it rounds to +-1 (and NaN passes through).
    if (magnitude < 0.000244140625f)
        return x;

    if (magnitude > 9.1f)
        return std::copysign (1.0f, x);

    const auto e = std::exp (2.0 * (double) x);
    return (float) ((e - 1.0) / (e + 1.0));
}

} // namespace tavlin
