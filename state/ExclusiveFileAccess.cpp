#include "state/ExclusiveFileAccess.h"

#include "state/NativeFileHeaders.h"

#include <optional>

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <sys/file.h>
#endif

namespace tavlin
{
namespace
{
// Tries to take the lock until it is taken, fails for another reason or time is up.
template <typename TryLock>
bool lockWithin (int timeoutMs, TryLock&& tryLock)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);

    for (;;)
    {
        if (const auto outcome = tryLock(); outcome.has_value())
            return *outcome;

        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;

        juce::Thread::sleep (1);
    }
}
} // namespace

#if JUCE_WINDOWS
ScopedFileLock::ScopedFileLock (const juce::File& lockFile, int timeoutMs)
    : handle (CreateFileW (lockFile.getFullPathName().toWideCharPointer(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr))
{
    if (handle == INVALID_HANDLE_VALUE)
        return;

    locked = lockWithin (timeoutMs, [this]() -> std::optional<bool>
    {
        OVERLAPPED start {};

        if (LockFileEx (handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start))
            return true;

        return GetLastError() == ERROR_LOCK_VIOLATION ? std::nullopt : std::optional<bool> (false);
    });
}

ScopedFileLock::~ScopedFileLock()
{
    if (handle == INVALID_HANDLE_VALUE)
        return;

    if (locked)
    {
        OVERLAPPED start {};
        UnlockFileEx (handle, 0, 1, 0, &start);
    }

    CloseHandle (handle);
}

NewNameResult moveToNewName (const juce::File& source, const juce::File& target)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
    if (MoveFileExW (source.getFullPathName().toWideCharPointer(), target.getFullPathName().toWideCharPointer(),
                     MOVEFILE_WRITE_THROUGH))
        return NewNameResult::moved;

    const auto error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? NewNameResult::taken : NewNameResult::failed;
}
#else
ScopedFileLock::ScopedFileLock (const juce::File& lockFile, int timeoutMs)
    : fd (::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644))
{
    if (fd < 0)
        return;

    locked = lockWithin (timeoutMs, [this]() -> std::optional<bool>
    {
        if (::flock (fd, LOCK_EX | LOCK_NB) == 0)
            return true;

        return errno == EWOULDBLOCK || errno == EINTR ? std::nullopt : std::optional<bool> (false);
    });
}

ScopedFileLock::~ScopedFileLock()
{
    if (fd >= 0)
        ::close (fd);   // lets go of the lock
}

namespace
{
// The new name survives a power cut only once the folder's entry is on disk.
void flushFolderOf (const juce::File& file)
{
    const auto folder = ::open (file.getParentDirectory().getFullPathName().toRawUTF8(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (folder >= 0)
    {
        ::fsync (folder);
        ::close (folder);
    }
}

NewNameResult moveToNewNameUnflushed (const char* from, const char* to)
{
    // A hard link is made only under a free name.
    if (::link (from, to) == 0)
    {
        ::unlink (from);
        return NewNameResult::moved;
    }

    if (errno == EEXIST)
        return NewNameResult::taken;

    // File systems without hard links (FAT, some network shares): claim the free name
    // with an empty file, then move the complete file over the claim.
    const auto claim = ::open (to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);

    if (claim < 0)
        return errno == EEXIST ? NewNameResult::taken : NewNameResult::failed;

    ::close (claim);

    if (::rename (from, to) == 0)
        return NewNameResult::moved;

    ::unlink (to);
    return NewNameResult::failed;
}
} // namespace

NewNameResult moveToNewName (const juce::File& source, const juce::File& target)
{
    const auto result = moveToNewNameUnflushed (source.getFullPathName().toRawUTF8(),
                                                target.getFullPathName().toRawUTF8());

    if (result == NewNameResult::moved)
        flushFolderOf (target);

    return result;
}
#endif

bool ScopedFileLock::isLocked() const noexcept
{
    return locked;
}

} // namespace tavlin
