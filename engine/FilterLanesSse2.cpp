#include "engine/FilterLanes.h"

// SSE2 is part of every x86-64 processor, the only kind the engine is built for.

namespace tavlin
{

void processFilterLanesSse2 (FilterLanes& lanes, int count, const FilterStageSettings& settings, int mode) noexcept
{
    processFilterLanes<FloatQuad> (lanes, count, settings, mode);
}

} // namespace tavlin
