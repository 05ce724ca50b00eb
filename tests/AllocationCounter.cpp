/*
 * Routes the allocation functions through noteAllocation, which adds one to a count while the
 * calling thread's flag is set. The begin function raises the flag; the end function lowers it and
 * takes the count. The flag belongs to a thread but the count is shared, so counted sections on
 * two threads must not overlap.
 */
#include "AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// Counts heap allocations made by the thread that sets the flag. The replacements serve
// the whole test executable; outside the counted sections they only forward to the C allocator.
// On glibc the C allocator itself is wrapped too, because the framework's buffers take
// their memory from malloc directly. Sanitizer builds keep their own allocator.
#if TAVLIN_COUNT_ALLOCATIONS && defined(__GLIBC__)
 #define TAVLIN_COUNT_MALLOC 1
#else
 #define TAVLIN_COUNT_MALLOC 0
#endif

namespace
{
// Both variables are constant-initialised, so an allocation made before main, by another static
// object's constructor, already finds them valid.
thread_local bool countAllocations = false;
std::atomic<int> allocationCount { 0 };

#if TAVLIN_COUNT_ALLOCATIONS
void noteAllocation() noexcept
{
    if (countAllocations)
        allocationCount.fetch_add (1);
}

void* allocate (std::size_t size)
{
   #if ! TAVLIN_COUNT_MALLOC
    // With malloc wrapped, the call below notes the request itself; noting it here too would count
    // one operator new twice.
    noteAllocation();
   #endif

    // malloc may answer a size of 0 with null, which would pass for exhausted memory; operator new
    // owes a real pointer even then.
    if (auto* p = std::malloc (size > 0 ? size : 1))
        return p;

    throw std::bad_alloc();
}

// Aligned blocks are over-allocated, with the original pointer stored just before the
// aligned address, so one free path serves every platform.
void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    const auto align = std::max (static_cast<std::size_t> (alignment), sizeof (void*));
    // Room for the worst shift plus the stored pointer. With 8-byte pointers, size 100 and
    // alignment 64, 172 bytes are requested; for a block at 1008, 1016 rounds up to 1024, the
    // pointer goes to 1016 and the data ends at 1124, before the block's end at 1180.
    auto* raw = static_cast<char*> (allocate (size + align + sizeof (void*)));
    const auto address = reinterpret_cast<std::uintptr_t> (raw + sizeof (void*));
    auto* aligned = reinterpret_cast<char*> ((address + align - 1) & ~(std::uintptr_t) (align - 1));
    std::memcpy (aligned - sizeof (void*), &raw, sizeof (void*));
    return aligned;
}

void freeAligned (void* p) noexcept
{
    // Deleting null must do nothing, and there is no stored pointer in front of it to read.
    if (p == nullptr)
        return;

    void* raw;
    std::memcpy (&raw, static_cast<char*> (p) - sizeof (void*), sizeof (void*));
    std::free (raw);
}
#endif
} // namespace

#if TAVLIN_COUNT_MALLOC
extern "C"
{
// The C library's own entry points: calling malloc from its replacement would recurse without end.
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void __libc_free (void*);

void* malloc (std::size_t size) noexcept                  { noteAllocation(); return __libc_malloc (size); }
void* calloc (std::size_t n, std::size_t size) noexcept   { noteAllocation(); return __libc_calloc (n, size); }
// Each call counts, even one that shrinks the block or could leave it in place.
void* realloc (void* p, std::size_t size) noexcept        { noteAllocation(); return __libc_realloc (p, size); }
void* memalign (std::size_t a, std::size_t size) noexcept { noteAllocation(); return __libc_memalign (a, size); }
void* aligned_alloc (std::size_t a, std::size_t size) noexcept { noteAllocation(); return __libc_memalign (a, size); }
void free (void* p) noexcept                              { __libc_free (p); }

int posix_memalign (void** result, std::size_t a, std::size_t size) noexcept
{
    noteAllocation();
    *result = __libc_memalign (a, size);
    return *result != nullptr ? 0 : 12;   // ENOMEM
}
}
#endif

#if TAVLIN_COUNT_ALLOCATIONS
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }

void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
// The aligned forms receive an address inside a malloc block, which std::free cannot take, so they
// must go through freeAligned.
void operator delete (void* p, std::align_val_t) noexcept { freeAligned (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { freeAligned (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { freeAligned (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { freeAligned (p); }
#endif

namespace tavlin::test
{
void beginCountingAllocations() noexcept { countAllocations = true; }

int endCountingAllocations() noexcept
{
    // The flag goes down before the count is taken, and the exchange leaves 0 for the next
    // section, since beginning one does not reset it.
    countAllocations = false;
    return allocationCount.exchange (0);
}
} // namespace tavlin::test
