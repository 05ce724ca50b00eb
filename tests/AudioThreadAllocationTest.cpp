#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// Counts heap allocations made by the thread that sets the flag, so the engine's audio
// callback can be checked for allocation-free operation. The replacements serve the whole
// test executable; outside the counted sections they only forward to the C allocator.
// On glibc the C allocator itself is wrapped too, because the framework's buffers take
// their memory from malloc directly. Sanitizer builds keep their own allocator.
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

#if TAVLIN_COUNT_ALLOCATIONS && defined(__GLIBC__)
 #define TAVLIN_COUNT_MALLOC 1
#else
 #define TAVLIN_COUNT_MALLOC 0
#endif

namespace
{
thread_local bool countAllocations = false;
std::atomic<int> allocationCount { 0 };

void noteAllocation() noexcept
{
    if (countAllocations)
        allocationCount.fetch_add (1);
}

#if TAVLIN_COUNT_ALLOCATIONS
void* allocate (std::size_t size)
{
   #if ! TAVLIN_COUNT_MALLOC
    noteAllocation();
   #endif

    if (auto* p = std::malloc (size > 0 ? size : 1))
        return p;

    throw std::bad_alloc();
}

// Aligned blocks are over-allocated, with the original pointer stored just before the
// aligned address, so one free path serves every platform.
void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    const auto align = std::max (static_cast<std::size_t> (alignment), sizeof (void*));
    auto* raw = static_cast<char*> (allocate (size + align + sizeof (void*)));
    const auto address = reinterpret_cast<std::uintptr_t> (raw + sizeof (void*));
    auto* aligned = reinterpret_cast<char*> ((address + align - 1) & ~(std::uintptr_t) (align - 1));
    std::memcpy (aligned - sizeof (void*), &raw, sizeof (void*));
    return aligned;
}

void freeAligned (void* p) noexcept
{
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
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void __libc_free (void*);

void* malloc (std::size_t size) noexcept                  { noteAllocation(); return __libc_malloc (size); }
void* calloc (std::size_t n, std::size_t size) noexcept   { noteAllocation(); return __libc_calloc (n, size); }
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
void operator delete (void* p, std::align_val_t) noexcept { freeAligned (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { freeAligned (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { freeAligned (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { freeAligned (p); }
#endif

using namespace tavlin;

namespace
{
class AudioThreadAllocation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! TAVLIN_COUNT_ALLOCATIONS)
            GTEST_SKIP() << "allocation counting is off in sanitizer builds";

        processor = test::makePlainProcessor (48000.0, preparedBlockSize);
        test::applySettings (*processor, { { Setting::chorusEnabled, 1.0f }, { Setting::chorusMix, 0.5f },
                                           { Setting::delayEnabled, 1.0f }, { Setting::delayMix, 0.4f },
                                           { Setting::delayFeedback, 0.6f }, { Setting::reverbEnabled, 1.0f },
                                           { Setting::reverbMix, 0.3f }, { Setting::spectrumEnabled, 1.0f },
                                           { Setting::release, 0.5f } });
    }

    /** Runs one block and returns the number of allocations the callback made. */
    int countedBlock (int numSamples, const juce::MidiBuffer& events = {})
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        auto midi = events;
        const auto before = allocationCount.load();

        countAllocations = true;
        processor->processBlock (buffer, midi);
        countAllocations = false;

        return allocationCount.load() - before;
    }

    static juce::MidiBuffer chordBank (int firstNote, int count, bool on)
    {
        juce::MidiBuffer m;

        for (int i = 0; i < count; ++i)
            m.addEvents (on ? test::noteOn (firstNote + 2 * i, 100, i * 7) : test::noteOff (firstNote + 2 * i, i * 7), 0, -1, 0);

        return m;
    }

    static constexpr int preparedBlockSize = 256;
    std::unique_ptr<TavlinAudioProcessor> processor;
};
} // namespace

TEST_F (AudioThreadAllocation, PolyphonicPlayPedalAndWheel)
{
    EXPECT_EQ (countedBlock (256, chordBank (48, 20, true)), 0) << "note-ons with stealing";
    EXPECT_EQ (countedBlock (256, test::combine ({ test::controller (64, 127, 0), chordBank (48, 20, false),
                                                   test::noteOn (60, 90, 200) })), 0) << "pedal";
    EXPECT_EQ (countedBlock (256, test::controller (64, 0, 30)), 0) << "pedal up with generated note-offs";
    EXPECT_EQ (countedBlock (256, test::combine ({ test::pitchWheel (16383, 10), test::pitchWheel (0, 100) })), 0)
        << "pitch wheel";
    EXPECT_EQ (countedBlock (256, test::combine ({ test::noteOn (72, 100, 10), test::controller (120, 0, 50),
                                                   test::noteOn (74, 100, 60), test::controller (123, 0, 200) })), 0)
        << "controllers 120 and 123";

    processor->requestEngineReset();
    EXPECT_EQ (countedBlock (256, test::noteOn (60)), 0) << "requested reset";
}

TEST_F (AudioThreadAllocation, ModeSwitches)
{
    countedBlock (256, chordBank (60, 4, true));

    processor->setSetting (Setting::monoMode, 1.0f);
    EXPECT_EQ (countedBlock (256, test::combine ({ test::noteOn (62, 100, 10), test::noteOn (65, 100, 90),
                                                   test::noteOff (65, 150) })), 0) << "mono on";

    processor->setSetting (Setting::glideTime, 0.3f);
    processor->setSetting (Setting::monoRetriggerMode, 1.0f);
    EXPECT_EQ (countedBlock (256, test::noteOn (70, 100, 5)), 0) << "mono retrigger with glide";

    processor->setSetting (Setting::monoMode, 0.0f);
    EXPECT_EQ (countedBlock (256, test::noteOn (50)), 0) << "mono off";

    processor->setSetting (Setting::harmonyEnabled, 1.0f);
    test::applySettings (*processor, { { Setting::harmonyNotes, 5.0f }, { Setting::harmonyScale, 6.0f } });
    EXPECT_EQ (countedBlock (256, chordBank (40, 12, true)), 0) << "harmony with a bank of held chords";

    processor->setSetting (Setting::harmonyKey, 5.0f);
    EXPECT_EQ (countedBlock (256, test::combine ({ chordBank (40, 6, false), test::noteOn (100, 100, 120) })), 0)
        << "harmony key change";

    processor->setSetting (Setting::harmonyScale, 2.0f);
    processor->setSetting (Setting::harmonyNotes, 3.0f);
    EXPECT_EQ (countedBlock (256, test::combine ({ chordBank (52, 6, false), test::noteOn (127, 100, 3) })), 0)
        << "harmony scale and size change";

    processor->setSetting (Setting::monoMode, 1.0f);
    EXPECT_EQ (countedBlock (256, test::noteOn (64)), 0) << "mono requested while harmony is on";

    processor->setSetting (Setting::harmonyEnabled, 0.0f);
    EXPECT_EQ (countedBlock (256, test::noteOn (64)), 0) << "harmony off";
}

TEST_F (AudioThreadAllocation, EveryPathAndALongBlock)
{
    test::applySettings (*processor, { { Setting::unisonVoices, 8.0f }, { Setting::unisonSpread, 20.0f },
                                       { Setting::unisonRandomPhaseEnabled, 1.0f }, { Setting::unisonPhaseWidth, 1.0f },
                                       { Setting::driftEnabled, 1.0f }, { Setting::driftAmount, 1.0f },
                                       { Setting::lfoTarget, 15.0f }, { Setting::lfo2Target, 15.0f },
                                       { Setting::lfoDepth, 1.0f }, { Setting::lfo2Depth, 1.0f },
                                       { Setting::lfoWaveform, lfoRandom }, { Setting::lfoRate, 20.0f },
                                       { Setting::pwmEnabled, 1.0f }, { Setting::waveType, wavePulse },
                                       { Setting::whiteNoiseMix, 0.5f }, { Setting::pinkNoiseMix, 0.5f },
                                       { Setting::filterModel, 1.0f }, { Setting::filterDrive, 3.0f },
                                       { Setting::softClipEnabled, 1.0f }, { Setting::filterEnvAmount, 1.0f } });

    EXPECT_EQ (countedBlock (256, chordBank (50, 6, true)), 0) << "ladder, unison, every modulation";

    processor->setSetting (Setting::filterModel, 0.0f);
    processor->setSetting (Setting::filterSlope, 1.0f);
    EXPECT_EQ (countedBlock (256), 0) << "state-variable filter";

    EXPECT_EQ (countedBlock (preparedBlockSize * 5 + 17, test::noteOn (80, 100, 900)), 0)
        << "a block longer than the prepared size";
    EXPECT_EQ (countedBlock (0), 0) << "an empty block";
}
