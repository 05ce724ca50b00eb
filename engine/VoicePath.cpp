#include "engine/VoicePath.h"

#include <initializer_list>

namespace tavlin
{

bool runsHere (VoicePath path) noexcept
{
    switch (path)
    {
        case VoicePath::plain: return true;
        case VoicePath::sse2:  return true;   // every x86-64 processor has SSE2
        case VoicePath::avx2:  return __builtin_cpu_supports ("avx2") != 0;   // the processor and the system
        default:               return false;
    }
}

VoicePath fastestVoicePath() noexcept
{
    for (auto path : { VoicePath::avx2, VoicePath::sse2 })
        if (runsHere (path))
            return path;

    return VoicePath::plain;
}

} // namespace tavlin
