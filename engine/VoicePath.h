#pragma once

namespace tavlin
{

/** The code that runs the voices' per-sample stages: the scalar code, one voice after the
    other, or several voices side by side in vector lanes, four (SSE2) or eight (AVX2) at a
    time. Every path gives the same sound, bit for bit. */
enum class VoicePath : int { plain = 0, sse2 = 1, avx2 = 2 };

/** Whether this processor (and this build) can run the path. */
bool runsHere (VoicePath path) noexcept;

/** The widest path this processor runs. */
VoicePath fastestVoicePath() noexcept;

} // namespace tavlin
