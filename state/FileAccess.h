#pragma once

#include <juce_core/juce_core.h>

namespace tavlin
{

/** Reads a whole file into memory, but only a regular file of at most maxBytes: a
    directory, a FIFO, a device or anything larger is refused without blocking and
    without reading past the limit. Returns false (and an empty block) when refused or
    unreadable. */
bool readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& result);

/** Replaces the target's content with the given bytes, or leaves it exactly as it was.

    The bytes go to a temporary file in the target's folder (a hidden name ending in
    ".tmp", so it never matches a "*.xml" listing), which is flushed to disk and checked
    (stream status and its size on disk) before it is renamed over the target. On any
    failure (disk full, quota, a file size limit, a target that is a directory) the
    temporary file is removed and false is returned. The target's folder must exist. */
bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes);

/** A free name for the temporary file replaceFileContent writes before it replaces the
    target: beside the target, hidden, ending in ".tmp", different on every call. */
juce::File temporaryFileFor (const juce::File& target);

inline bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& data)
{
    return replaceFileContent (target, data.getData(), data.getSize());
}

} // namespace tavlin
