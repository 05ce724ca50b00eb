#pragma once

#include <juce_core/juce_core.h>

namespace tavlin
{

/** An advisory lock on a lock file, shared by every process that takes the same file:
    flock on POSIX, LockFileEx on Windows. The lock file is created when missing and
    kept afterwards; the lock is held while the object lives (and ends with the process
    at the latest). Locks taken through two objects exclude each other within one
    process as well. */
class ScopedFileLock
{
public:
    /** Waits up to timeoutMs for a holder in another process to let go. */
    ScopedFileLock (const juce::File& lockFile, int timeoutMs);
    ~ScopedFileLock();

    bool isLocked() const noexcept;

    ScopedFileLock (const ScopedFileLock&) = delete;
    ScopedFileLock& operator= (const ScopedFileLock&) = delete;

private:
   #if JUCE_WINDOWS
    void* handle;
   #else
    int fd;
   #endif
    bool locked = false;
};

enum class NewNameResult { moved, taken, failed };

/** Gives a complete file a name in the same folder that no entry has yet, in one step:
    when two processes pick the same free name at once, one gets moved and the other
    taken. After moved the source is gone and the folder is flushed to disk; otherwise
    the source stays where it was. */
NewNameResult moveToNewName (const juce::File& source, const juce::File& target);

} // namespace tavlin
