#pragma once

// Heap allocation counting for tests of code that must not allocate (the audio callback,
// the spectrum analyser). The replacements of the allocation functions live in
// AllocationCounter.cpp and serve the whole test executable.

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
 #define TAVLIN_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
 #if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
  #define TAVLIN_COUNT_ALLOCATIONS 0
 #endif
#endif

#ifndef TAVLIN_COUNT_ALLOCATIONS
 #define TAVLIN_COUNT_ALLOCATIONS 1
#endif

namespace tavlin::test
{
/** False in sanitizer builds, which keep their own allocator. */
constexpr bool allocationCountingAvailable = TAVLIN_COUNT_ALLOCATIONS != 0;

void beginCountingAllocations() noexcept;
int endCountingAllocations() noexcept;

/** Runs fn and returns the number of heap allocations the calling thread made meanwhile. */
template <typename Function>
int allocationsDuring (Function&& fn)
{
    beginCountingAllocations();
    fn();
    return endCountingAllocations();
}
} // namespace tavlin::test
