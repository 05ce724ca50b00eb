#pragma once

#include "state/SoundSettings.h"

#include <atomic>

namespace tavlin
{

/** The working copies of every sound setting. Written by the setters (any thread) and
    by the block pull (audio thread), read as one snapshot per block: each value is an
    atomic, so no reader ever sees a torn write. */
class SettingsStore
{
public:
    SettingsStore() { reset (constructionDefaults()); }

    float get (Setting s) const noexcept { return values[(size_t) indexOf (s)].load (std::memory_order_relaxed); }
    void set (Setting s, float v) noexcept { values[(size_t) indexOf (s)].store (v, std::memory_order_relaxed); }
    bool isOn (Setting s) const noexcept { return get (s) >= 0.5f; }

    SettingsSnapshot snapshot() const noexcept
    {
        SettingsSnapshot copy;

        for (size_t i = 0; i < values.size(); ++i)
            copy.values[i] = values[i].load (std::memory_order_relaxed);

        return copy;
    }

    void reset (const SettingsSnapshot& from) noexcept
    {
        for (size_t i = 0; i < values.size(); ++i)
            values[i].store (from.values[i], std::memory_order_relaxed);
    }

private:
    std::array<std::atomic<float>, numSettings> values;
};

} // namespace tavlin
