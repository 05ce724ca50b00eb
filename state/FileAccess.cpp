/*
 * Reads a small file whole while guarding against paths that would block or never end. Each
 * platform opens the path first and checks the type on the open handle, so the thing checked is
 * the thing read. Both then share one size-limited loop that is handed a platform read function.
 */
#include "state/FileAccess.h"

#include "state/NativeFileHeaders.h"

#include <cerrno>

namespace tavlin
{
namespace
{
// Reads the rest of an open file in chunks; false when it holds more than maxBytes.
template <typename ReadChunk>
bool readAtMost (size_t maxBytes, juce::MemoryBlock& result, ReadChunk&& readChunk)
{
    juce::MemoryOutputStream out (result, false);
    char chunk[16384];

    for (;;)
    {
        const auto got = readChunk (chunk, sizeof (chunk));

        if (got < 0)
            return false;

        if (got == 0)
            return true;

        // Tested before the chunk is stored, so the block never exceeds maxBytes. With a limit of
        // 20000, a first chunk of 16384 fits and a second of 5000 makes 21384 and fails; exactly
        // 20000 passes.
        if (out.getDataSize() + (size_t) got > maxBytes)
            return false;

        out.write (chunk, (size_t) got);
    }
}

#if JUCE_WINDOWS
bool readOpenRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& result)
{
    const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
        return false;

    // Devices (CON, a pipe) report another type; directories do not open at all.
    auto ok = GetFileType (handle) == FILE_TYPE_DISK;

    if (ok)
        ok = readAtMost (maxBytes, result, [handle] (char* buffer, size_t size) -> juce::int64
                         {
                             DWORD got = 0;
                             // DWORD is unsigned, so the count is widened to a signed type that
                             // can carry -1 for a failed read.
                             return ReadFile (handle, buffer, (DWORD) size, &got, nullptr) ? (juce::int64) got : -1;
                         });

    CloseHandle (handle);
    return ok;
}
#else
bool readOpenRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& result)
{
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
        return false;

    struct stat info;
    // The size test refuses a large file before any read; readAtMost still counts, because the
    // file can grow after fstat.
    auto ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && (juce::uint64) info.st_size <= maxBytes;

    if (ok)
        ok = readAtMost (maxBytes, result, [fd] (char* buffer, size_t size) -> juce::int64
                         {
                             for (;;)
                             {
                                 const auto got = ::read (fd, buffer, size);

                                 // A signal can interrupt a read before any byte arrives; that is
                                 // retried, not reported as an error.
                                 if (got >= 0 || errno != EINTR)
                                     return (juce::int64) got;
                             }
                         });

    ::close (fd);
    return ok;
}
#endif
} // namespace

bool readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& result)
{
    result.reset();

    if (file != juce::File() && readOpenRegularFile (file, maxBytes, result))
        return true;

    // A failed read can leave the first chunks in the block.
    result.reset();
    return false;
}

} // namespace tavlin
