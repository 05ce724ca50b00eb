// The write side of FileAccess.h: where a path leads, temporary-and-rename for files,
// in-place writes for devices and FIFOs, and a write loop that finishes or says why not.

#include "state/FileAccess.h"

#include "state/NativeFileHeaders.h"

#if ! JUCE_WINDOWS
 #include <climits>
 #include <cstdlib>
 #include <cstring>
#endif

#include <atomic>
#include <cerrno>
#include <iterator>

namespace tavlin
{
namespace
{
// At most this much per system call: Linux takes at most about 2 GiB in one write, and
// a signal, a full pipe or a file size limit can cut any call short.
constexpr size_t maxChunkBytes = 8 << 20;
constexpr int maxLinkDepth = 40;
const juce::String temporaryPrefix (".tavlin-");
const juce::String temporarySuffix (".tmp");

WriteFaults& writeFaults()
{
    static WriteFaults faults;
    return faults;
}

//==============================================================================
#if JUCE_WINDOWS
using Handle = HANDLE;
const Handle noHandle = INVALID_HANDLE_VALUE;

juce::String lastError()
{
    wchar_t text[512] = {};
    FormatMessageW (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, text,
                    (DWORD) std::size (text), nullptr);
    return juce::String (text).trim();
}

void failAsFullDisk() { SetLastError (ERROR_DISK_FULL); }
bool wasInterrupted() { return false; }

Handle createExclusive (const juce::File& file)
{
    return CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
}

Handle openExisting (const juce::File& file)
{
    return CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool isStream (Handle handle) { return GetFileType (handle) != FILE_TYPE_DISK; }

juce::int64 writeSome (Handle handle, const void* data, size_t numBytes)
{
    DWORD written = 0;
    return WriteFile (handle, data, (DWORD) numBytes, &written, nullptr) ? (juce::int64) written : -1;
}

bool flushToDisk (Handle handle) { return FlushFileBuffers (handle) != 0; }
bool closeHandle (Handle handle) { return CloseHandle (handle) != 0; }
void copyPermissions (Handle, const juce::File&) {} // ReplaceFile keeps the target's attributes

juce::File realFolderOf (const juce::File& file) { return file.getParentDirectory(); }

// What stands at the path, links followed: a missing one gives newFile.
WriteTarget::Kind existingKind (const juce::File& path, juce::String& problem)
{
    const auto handle = CreateFileW (path.getFullPathName().toWideCharPointer(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
    {
        const auto error = GetLastError();

        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return WriteTarget::Kind::newFile;

        problem = lastError();
        return WriteTarget::Kind::refused;
    }

    BY_HANDLE_FILE_INFORMATION info {};
    auto kind = WriteTarget::Kind::regularFile;

    if (isStream (handle))
    {
        kind = WriteTarget::Kind::stream;
    }
    else if (GetFileInformationByHandle (handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    {
        problem = "it is a folder";
        kind = WriteTarget::Kind::refused;
    }

    CloseHandle (handle);
    return kind;
}

bool moveOver (const juce::File& source, const juce::File& target)
{
    // A reader in another instance or a virus scanner can hold the target open for a
    // moment. The framework's ReplaceFile keeps the target's attributes; NTFS journals
    // the rename, and a folder cannot be flushed without backup rights, so there is no
    // folder flush on Windows.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        if (attempt > 0)
            juce::Thread::sleep (50);

        if (source.replaceFileIn (target))
            return true;
    }

    return false;
}

void flushFolder (const juce::File&) {}

#else
//==============================================================================
using Handle = int;
const Handle noHandle = -1;

juce::String lastError() { return std::strerror (errno); }
void failAsFullDisk() { errno = ENOSPC; }
bool wasInterrupted() { return errno == EINTR; }

Handle createExclusive (const juce::File& file)
{
    return ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
}

Handle openExisting (const juce::File& file)
{
    // Blocks on a FIFO until a reader comes, as a shell's redirection does.
    for (;;)
    {
        const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC | O_NOCTTY);

        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

bool isStreamMode (mode_t mode) { return S_ISCHR (mode) || S_ISFIFO (mode); }

bool isStream (Handle fd)
{
    struct stat info;
    return ::fstat (fd, &info) == 0 && isStreamMode (info.st_mode);
}

juce::int64 writeSome (Handle fd, const void* data, size_t numBytes) { return (juce::int64) ::write (fd, data, numBytes); }
bool flushToDisk (Handle fd) { return ::fsync (fd) == 0; }
bool closeHandle (Handle fd) { return ::close (fd) == 0; }

// The new file gets the permissions of the one it replaces (a private file stays private).
void copyPermissions (Handle fd, const juce::File& target)
{
    struct stat info;

    if (::stat (target.getFullPathName().toRawUTF8(), &info) == 0)
        ::fchmod (fd, info.st_mode & 07777);
}

// The folder a link's relative target is read from: its own folder, links resolved.
juce::File realFolderOf (const juce::File& file)
{
    char resolved[PATH_MAX];
    const auto folder = file.getParentDirectory();
    return ::realpath (folder.getFullPathName().toRawUTF8(), resolved) != nullptr ? juce::File (resolved) : folder;
}

juce::String describeMode (mode_t mode)
{
    if (S_ISDIR (mode))  return "it is a folder";
    if (S_ISSOCK (mode)) return "it is a socket";
    if (S_ISBLK (mode))  return "it is a block device";
    return "it is no regular file, character device or FIFO";
}

WriteTarget::Kind existingKind (const juce::File& path, juce::String& problem)
{
    struct stat info;

    if (::stat (path.getFullPathName().toRawUTF8(), &info) != 0)
    {
        if (errno == ENOENT)
            return WriteTarget::Kind::newFile;

        problem = errno == ELOOP ? juce::String ("it is a loop of symbolic links") : lastError();
        return WriteTarget::Kind::refused;
    }

    if (S_ISREG (info.st_mode))
        return WriteTarget::Kind::regularFile;

    if (isStreamMode (info.st_mode))
        return WriteTarget::Kind::stream;

    problem = describeMode (info.st_mode);
    return WriteTarget::Kind::refused;
}

bool moveOver (const juce::File& source, const juce::File& target)
{
    return ::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
}

// Makes the folder's new entry durable: without it a power cut soon after the rename can
// bring back the old name (or no file at all) on some file systems.
void flushFolder (const juce::File& folder)
{
    const auto fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (fd >= 0)
    {
        ::fsync (fd);
        ::close (fd);
    }
}
#endif

//==============================================================================
/** False (and the system's error set as a full disk) when the test seam fails the step. */
bool stepAllowed (WriteStep step)
{
    if (writeFaults() && writeFaults() (step, 0) < 0)
    {
        failAsFullDisk();
        return false;
    }

    return true;
}

bool writeAll (Handle handle, const void* data, size_t numBytes, juce::String& reason)
{
    auto* next = static_cast<const char*> (data);

    while (numBytes > 0)
    {
        auto chunk = juce::jmin (numBytes, maxChunkBytes);

        if (writeFaults())
        {
            const auto allowed = writeFaults() (WriteStep::chunk, chunk);

            if (allowed < 0)
            {
                failAsFullDisk();
                reason = lastError();
                return false;
            }

            chunk = juce::jmin (chunk, (size_t) allowed);
        }

        const auto written = writeSome (handle, next, chunk);

        if (written < 0 && wasInterrupted())
            continue;

        if (written <= 0)
        {
            reason = written < 0 ? lastError() : juce::String ("the system took no bytes");
            return false;
        }

        next += written;
        numBytes -= (size_t) written;
    }

    return true;
}

/** A new temporary file beside the target, created exclusively. */
Handle createTemporaryFor (const juce::File& target, juce::File& temporary)
{
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        temporary = temporaryFileFor (target);

        if (! stepAllowed (WriteStep::create))
            return noHandle;

        // Another writer took the name between choosing and creating it: choose again.
        if (const auto handle = createExclusive (temporary); handle != noHandle || ! temporary.exists())
            return handle;
    }

    return noHandle;
}

bool writeThroughTemporary (const juce::File& target, const void* data, size_t numBytes, juce::String& reason)
{
    juce::File temporary;
    const auto handle = createTemporaryFor (target, temporary);

    if (handle == noHandle)
    {
        reason = lastError();
        return false;
    }

    copyPermissions (handle, target);
    const auto fail = [&]
    {
        reason = reason.isNotEmpty() ? reason : lastError();
        temporary.deleteFile();
        return false;
    };

    const auto written = writeAll (handle, data, numBytes, reason)
                         && stepAllowed (WriteStep::flush) && flushToDisk (handle);

    // Closing can report a failed delayed write (network file systems).
    if (! closeHandle (handle) || ! written)
        return fail();

    if (! (stepAllowed (WriteStep::rename) && moveOver (temporary, target)))
        return fail();

    flushFolder (target.getParentDirectory());
    return true;
}

bool writeInPlace (const juce::File& path, const void* data, size_t numBytes, juce::String& reason)
{
    const auto handle = stepAllowed (WriteStep::create) ? openExisting (path) : noHandle;

    if (handle == noHandle)
    {
        reason = lastError();
        return false;
    }

    // Checked again on the open handle: the path may have been replaced meanwhile.
    auto ok = isStream (handle);

    if (! ok)
        reason = "it is no longer a device or FIFO";
    else
        ok = writeAll (handle, data, numBytes, reason);

    if (! closeHandle (handle) && ok)
    {
        reason = lastError();
        return false;
    }

    return ok;
}

/** Where the chain of symbolic links starting at the path ends, by name: also for a link
    to nothing, whose target is the file to create. */
juce::File lastLinkTarget (const juce::File& path)
{
    auto file = path;

    for (int depth = 0; depth < maxLinkDepth && file.isSymbolicLink(); ++depth)
        file = realFolderOf (file).getChildFile (file.getNativeLinkedTarget());

    return file;
}

bool write (const juce::File& path, const void* data, size_t numBytes, bool streamsInPlace, juce::String& error)
{
    const auto target = findWriteTarget (path);
    juce::String reason = target.problem;
    auto ok = false;

    switch (target.kind)
    {
        case WriteTarget::Kind::newFile:
        case WriteTarget::Kind::regularFile:
            ok = writeThroughTemporary (target.file, data, numBytes, reason);
            break;

        case WriteTarget::Kind::stream:
            if (streamsInPlace)
                ok = writeInPlace (target.file, data, numBytes, reason);
            else
                reason = "it is a device or FIFO, not a file";

            break;

        case WriteTarget::Kind::refused:
            break;
    }

    if (! ok)
        error = "cannot write " + path.getFullPathName() + ": " + reason;

    return ok;
}
} // namespace

WriteTarget findWriteTarget (const juce::File& path)
{
    if (path == juce::File())
        return { WriteTarget::Kind::refused, path, "no path given" };

    juce::String problem;
    const auto kind = existingKind (path, problem);

    // A device or FIFO is opened by the name given (/dev/stdout leads to a pipe that has
    // no name of its own); a file's temporary goes beside the link's final target.
    if (kind == WriteTarget::Kind::stream || kind == WriteTarget::Kind::refused)
        return { kind, path, problem };

    const auto file = lastLinkTarget (path);

    if (kind == WriteTarget::Kind::newFile && ! file.getParentDirectory().isDirectory())
        return { WriteTarget::Kind::refused, file, "its folder does not exist" };

    return { kind, file, {} };
}

bool replaceFileContent (const juce::File& target, const void* data, size_t numBytes)
{
    juce::String error;
    return write (target, data, numBytes, false, error);
}

bool writeOutputFile (const juce::File& path, const void* data, size_t numBytes, juce::String& error)
{
    return write (path, data, numBytes, true, error);
}

juce::String checkOutputPath (const juce::File& path)
{
    const auto target = findWriteTarget (path);

    if (target.kind == WriteTarget::Kind::refused)
        return "cannot write " + path.getFullPathName() + ": " + target.problem;

    if (target.kind != WriteTarget::Kind::stream && ! target.file.getParentDirectory().hasWriteAccess())
        return "cannot write " + path.getFullPathName() + ": its folder is not writable";

    return {};
}

juce::File temporaryFileFor (const juce::File& target)
{
    // Each writer takes its own name, so two instances saving at once never share one.
    static std::atomic<juce::int64> counter { 0 };
    juce::Random random (juce::Time::getHighResolutionTicks() + 7919 * counter.fetch_add (1));
    return target.getParentDirectory().getNonexistentChildFile (
        temporaryPrefix + juce::String::toHexString (random.nextInt64()), temporarySuffix, false);
}

void removeStaleTemporaryFiles (const juce::File& folder)
{
    const auto cutOff = juce::Time::getCurrentTime() - juce::RelativeTime::days (1);

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, temporaryPrefix + "*" + temporarySuffix,
                                                            juce::File::findFiles))
        if (entry.getModificationTime() < cutOff && ! entry.getFile().isSymbolicLink())
            entry.getFile().deleteFile();
}

void setWriteFaultsForTesting (WriteFaults faults)
{
    writeFaults() = std::move (faults);
}

} // namespace tavlin
