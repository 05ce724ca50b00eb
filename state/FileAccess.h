#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace tavlin
{

/** Reads a whole file into memory, but only a regular file of at most maxBytes: a
    directory, a FIFO, a device or anything larger is refused without blocking and
    without reading past the limit. Returns false (and an empty block) when refused or
    unreadable. */
bool readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& result);

/** Where a write to a path lands once symbolic links are followed. */
struct WriteTarget
{
    enum class Kind
    {
        newFile,      // nothing there yet, or a link to nothing: created through a temporary file
        regularFile,  // replaced through a temporary file beside it
        stream,       // a character device or a FIFO (/dev/null, /dev/stdout, a pipe): written in place
        refused       // a folder, a socket, a block device, a link loop, a missing folder
    };

    Kind kind = Kind::refused;
    juce::File file;       // the last link's target, or the path itself
    juce::String problem;  // why it is refused, as "is a folder"
};

WriteTarget findWriteTarget (const juce::File& path);

/** Replaces the content of a regular file (or creates it) with the given bytes, or
    leaves it exactly as it was. A symbolic link is followed and its target replaced;
    anything that is not a regular file (a folder, a device, a FIFO) is left alone and
    false returned.

    The bytes go to a temporary file in the target's folder (see temporaryFileFor),
    written in chunks until every byte is on disk and flushed, then renamed over the
    target, and the folder is flushed so that the new name survives a power cut. On any
    failure (disk full, quota, a file size limit) the temporary file is removed and
    false is returned. The target's folder must exist. */
bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes);

inline bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& data)
{
    return replaceFileContent (target, data.getData(), data.getSize());
}

/** Writes an output named on a command line: a regular or new file as
    replaceFileContent does; a character device or FIFO in place, so that /dev/null,
    /dev/stdout and pipes work; anything else is refused. On failure, error is one line
    naming the path and the reason. */
bool writeOutputFile (const juce::File& path, const void* data, size_t numBytes, juce::String& error);

/** An error line when nothing can be written at the path (see findWriteTarget), else
    an empty string: checked before work whose result would go there. */
juce::String checkOutputPath (const juce::File& path);

/** A free name for the temporary file replaceFileContent writes before it replaces the
    target: beside the target, hidden, ending in ".tmp", different on every call. */
juce::File temporaryFileFor (const juce::File& target);

/** Removes the temporary files replaceFileContent names (see temporaryFileFor) that
    were last written more than a day ago: left behind by a writer that was killed. */
void removeStaleTemporaryFiles (const juce::File& folder);

/** The steps of a write, for tests that make one of them fail. */
enum class WriteStep { create, chunk, flush, rename };

/** Test seam for the write path. Called before each step: for a chunk with the number
    of bytes about to be handed to the system, returning how many the system gets
    (fewer makes a short write); for the other steps with 0. A negative result makes
    the step fail as a full disk would. Empty (the default): every step runs as it is.
    Not for use while another thread writes. */
using WriteFaults = std::function<juce::int64 (WriteStep step, size_t numBytes)>;
void setWriteFaultsForTesting (WriteFaults faults);

} // namespace tavlin
