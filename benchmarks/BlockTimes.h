#pragma once

// The processing time of every block of a benchmark run: the slowest block, and the
// medians of the blocks with and without MIDI events, beside the average the framework
// reports. The slowest block is wall time and so takes in whatever else the machine did;
// the medians do not.

#include <algorithm>
#include <chrono>
#include <vector>

class BlockTimes
{
public:
    BlockTimes()
    {
        quietBlocks.reserve (1 << 16);
        eventBlocks.reserve (1 << 10);
    }

    /** Times one call of processBlock and returns its seconds; quiet: the block has no
        MIDI events. */
    template <typename ProcessBlock>
    double time (bool quiet, ProcessBlock&& processBlock)
    {
        const auto start = std::chrono::steady_clock::now();
        processBlock();
        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

        slowest = std::max (slowest, seconds);
        (quiet ? quietBlocks : eventBlocks).push_back (seconds);
        return seconds;
    }

    double slowestSeconds() const noexcept { return slowest; }
    double medianQuietSeconds() { return median (quietBlocks); }
    double medianEventSeconds() { return median (eventBlocks); }

private:
    static double median (std::vector<double>& times)
    {
        if (times.empty())
            return 0.0;

        const auto middle = times.begin() + (std::ptrdiff_t) (times.size() / 2);
        std::nth_element (times.begin(), middle, times.end());
        return *middle;
    }

    double slowest = 0.0;
    std::vector<double> quietBlocks, eventBlocks;
};
