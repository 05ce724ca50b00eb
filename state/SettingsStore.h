#pragma once

#include "state/SoundSettings.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <thread>

namespace tavlin
{

/** The working copies of every sound setting, shared by the threads that change the sound
    and the audio thread.

    The sound is changed in changes: a single setter, or a whole preset load or state
    restore, between beginChange and endChange on any thread but the audio thread. Changes
    nest and are serialised by a lock. The audio thread holds the store for a moment at the
    start of each block (tryHoldForBlock), to pull the host parameters in and copy every
    value out; it never waits: while a change is under way it does not get the store and the
    block keeps the previous block's settings. So each block sees a change whole or not at
    all, and so does anything that reads the store inside a change of its own.

    Single values can be read at any time (each is an atomic), for example by the displays. */
class SettingsStore
{
public:
    SettingsStore()
    {
        const auto defaults = constructionDefaults();

        for (size_t i = 0; i < values.size(); ++i)
            values[i].store (defaults.values[i], std::memory_order_relaxed);
    }

    float get (Setting s) const noexcept { return values[(size_t) indexOf (s)].load (std::memory_order_relaxed); }
    bool isOn (Setting s) const noexcept { return get (s) >= 0.5f; }

    /** Only while holding the store: inside a change, or the audio thread's hold. */
    void set (Setting s, float v) noexcept { values[(size_t) indexOf (s)].store (v, std::memory_order_relaxed); }

    /** All values; consistent while the caller holds the store. */
    SettingsSnapshot snapshot() const noexcept
    {
        SettingsSnapshot copy;

        for (size_t i = 0; i < values.size(); ++i)
            copy.values[i] = values[i].load (std::memory_order_relaxed);

        return copy;
    }

    /** Opens a change (not on the audio thread). The outermost one waits for a block's
        hold to end, which takes microseconds. */
    void beginChange()
    {
        changeLock.enter();

        if (changeDepth++ > 0)
            return;

        while (! tryHold())
            std::this_thread::yield();
    }

    /** Closes a change; true when it was the outermost one, so the whole change is made. */
    bool endChange()
    {
        const auto outermost = --changeDepth == 0;

        if (outermost)
            release();

        changeLock.exit();
        return outermost;
    }

    /** Asks the next block to reset the engine. Made inside a change, the request reaches
        the audio thread together with the change's values. */
    void requestReset() noexcept { resetRequested.store (true, std::memory_order_relaxed); }

    /** Audio thread, at the start of a block: holds the store unless a change is being made. */
    bool tryHoldForBlock() noexcept { return tryHold(); }
    void releaseFromBlock() noexcept { release(); }

    /** Audio thread, while holding the store: whether a reset was asked for since the last call. */
    bool takeResetRequest() noexcept { return resetRequested.exchange (false, std::memory_order_relaxed); }

private:
    // The sequence is odd while a change or a block holds the store.
    bool tryHold() noexcept
    {
        auto s = sequence.load (std::memory_order_relaxed);
        return (s & 1u) == 0 && sequence.compare_exchange_strong (s, s + 1, std::memory_order_acquire,
                                                                  std::memory_order_relaxed);
    }

    void release() noexcept { sequence.fetch_add (1, std::memory_order_release); }

    std::array<std::atomic<float>, numSettings> values;
    std::atomic<bool> resetRequested { false };
    std::atomic<uint32_t> sequence { 0 };
    juce::CriticalSection changeLock;
    int changeDepth = 0;   // guarded by changeLock
};

} // namespace tavlin
