#pragma once

// The filter's arithmetic alone, free of the framework, so that the code compiled for wider
// vector registers can take it too.

namespace tavlin
{

enum FilterMode : int { lowPass = 0, bandPass = 1, highPass = 2 };

/** One sample of the filter on any number type, a float or float lanes (one filter per
    lane): advances the integrator states s1 and s2 and returns the mode's output. */
template <typename Real>
inline Real stateVariableStep (Real in, Real g, Real R2, Real h, Real& s1, Real& s2, int mode) noexcept
{
    const Real hp = h * (in - s1 * (g + R2) - s2);
    const Real bp = hp * g + s1;
    s1 = hp * g + bp;
    const Real lp = bp * g + s2;
    s2 = bp * g + lp;

    switch (mode)
    {
        case bandPass: return bp;
        case highPass: return hp;
        default:       return lp;
    }
}

} // namespace tavlin
