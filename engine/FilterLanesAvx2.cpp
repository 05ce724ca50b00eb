// Compiled for AVX2 (and nothing else of the engine is): the engine calls these functions
// only on processors that have it. Everything compiled here is either of the eight-lane
// types or has internal linkage, so no function shared with the rest of the program is
// emitted in AVX2 code.

#include "engine/FilterLanes.h"

#if ! defined(__AVX2__)
 #error "this file must be compiled for AVX2 (see cmake/TavlinPlugin.cmake)"
#endif

namespace tavlin
{

void processFilterLanesAvx2 (FilterLanes& lanes, int count, const FilterStageSettings& settings, int mode) noexcept
{
    processFilterLanes<FloatOctet> (lanes, count, settings, mode);
}

void tanhFloatsAvx2 (const float* in, float* out, int count) noexcept
{
    int j = 0;

    for (; j + FloatOctet::width <= count; j += FloatOctet::width)
        tanhLanes (FloatOctet::load (in + j)).store (out + j);

    if (j < count)
    {
        // The rest in one vector, padded with zeros.
        alignas (32) float rest[FloatOctet::width] = {};

        for (int k = j; k < count; ++k)
            rest[k - j] = in[k];

        tanhLanes (FloatOctet::load (rest)).store (rest);

        for (int k = j; k < count; ++k)
            out[k] = rest[k - j];
    }
}

} // namespace tavlin
