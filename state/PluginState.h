#pragma once

#include "state/SoundSettingsAccess.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace tavlin
{

/** The plug-in state the host keeps with its project: every working copy plus the
    selected preset index, as a flat little-endian record without header, followed by the
    preset part that names the sound. */
constexpr size_t pluginStateSize = 224;

/** The preset part: the preset the sound came from (an empty name: none) and whether the
    sound was changed after that preset was loaded. */
struct StatePreset
{
    juce::String name, category;
    bool isFactory = false;
    bool edited = false;

    bool operator== (const StatePreset& other) const noexcept;
};

/** Replaces the block's content with the 224-byte record and the preset part. */
void writePluginState (const SoundSettingsAccess& processor, int currentPresetIndex, const StatePreset& preset,
                       juce::MemoryBlock& destination);

/** What restoring a state found besides the sound. */
struct RestoredState
{
    juce::String refusal;              // why the bytes are no state; empty when restored
    int presetIndex = 0;               // the stored index, unchecked
    std::optional<StatePreset> preset; // none for a record saved without the preset part

    bool wasRestored() const noexcept { return refusal.isEmpty(); }
};

/** Restores a state through the setters, which clamp every value. Bytes that cannot be a
    state (shorter than the record, or followed by anything but a well-formed preset part)
    are refused before anything changes. Nothing past numBytes is read. */
RestoredState readPluginState (SoundSettingsAccess& processor, const void* data, size_t numBytes);

} // namespace tavlin
