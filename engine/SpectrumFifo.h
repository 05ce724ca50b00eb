#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace tavlin
{

/** Single-writer, single-reader ring of output samples for the spectrum display. The
    audio thread pushes every output sample, so the reader sees one continuous stream at
    the engine's sample rate; the editor's timer reads. The ring holds about a sixth of a
    second at 192 kHz, so a late timer tick loses nothing. */
class SpectrumFifo
{
public:
    static constexpr int capacity = 32768;
    static constexpr int maxRead = 1024;

    /** Writer side: stores the sample while there is room. */
    void push (float value) noexcept
    {
        const auto end = endIndex.load (std::memory_order_relaxed);
        const auto next = (end + 1) % capacity;

        if (next == startIndex.load (std::memory_order_acquire))
            return;   // full: one slot always stays free

        buffer[(size_t) end].store (value, std::memory_order_relaxed);
        endIndex.store (next, std::memory_order_release);
    }

    /** Reader side: copies up to 1024 queued samples into destination. */
    int read (float* destination) noexcept
    {
        const auto start = startIndex.load (std::memory_order_relaxed);
        const auto end = endIndex.load (std::memory_order_acquire);
        const auto ready = ((end - start) % capacity + capacity) % capacity;
        const auto n = std::min (ready, maxRead);

        for (int i = 0; i < n; ++i)
            destination[i] = buffer[(size_t) ((start + i) % capacity)].load (std::memory_order_relaxed);

        startIndex.store ((start + n) % capacity, std::memory_order_release);
        return n;
    }

    int numReady() const noexcept
    {
        const auto ready = endIndex.load (std::memory_order_acquire) - startIndex.load (std::memory_order_acquire);
        return (ready % capacity + capacity) % capacity;
    }

private:
    std::array<std::atomic<float>, capacity> buffer {};
    std::atomic<int> startIndex { 0 }, endIndex { 0 };
};

} // namespace tavlin
