#pragma once

#include "state/SoundSettingsAccess.h"

#include <juce_core/juce_core.h>

namespace tavlin
{

/** The plug-in state the host keeps with its project: every working copy plus the
    selected preset index, as a flat little-endian record without header. */
constexpr size_t pluginStateSize = 224;

/** Replaces the block's content with the 224-byte record. */
void writePluginState (const SoundSettingsAccess& processor, int currentPresetIndex,
                       juce::MemoryBlock& destination);

/** Restores a record of any length through the setters. Missing core values count as
    0 (false for switches); an optional group whose bytes are missing takes its
    defaults; bytes past the record are ignored and nothing past numBytes is read.
    Returns the stored preset index, unchecked. */
int readPluginState (SoundSettingsAccess& processor, const void* data, size_t numBytes);

} // namespace tavlin
