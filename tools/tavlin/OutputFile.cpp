/*
 * Stands between the commands and the shared file-writing code, and keeps their messages out of
 * their output. A command checks its path before the work, writes the bytes after it, then asks
 * messagesFor where to report.
 */
#include "OutputFile.h"

#include "state/FileAccess.h"

#include <csignal>
#include <iostream>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace tavlin::cli
{
namespace
{
bool leadsToStandardOutput (const juce::File& path)
{
   #if JUCE_WINDOWS
    juce::ignoreUnused (path);   // Windows has no path for a process's own standard output
    return false;
   #else
    // Equal device and inode numbers mean the same file under whatever name, and stat follows
    // symbolic links. A path that does not exist fails stat and counts as not standard output.
    struct stat output, standardOutput;
    return ::stat (path.getFullPathName().toRawUTF8(), &output) == 0 && ::fstat (STDOUT_FILENO, &standardOutput) == 0
           && output.st_dev == standardOutput.st_dev && output.st_ino == standardOutput.st_ino;
   #endif
}
} // namespace

void reportWriteSignalsAsErrors()
{
   #if ! JUCE_WINDOWS
    std::signal (SIGXFSZ, SIG_IGN);
    std::signal (SIGPIPE, SIG_IGN);
   #endif
}

bool canWriteTo (const juce::File& file, juce::String& error)
{
    error = checkOutputPath (file);
    return error.isEmpty();
}

bool writeOutput (const juce::File& file, const juce::MemoryBlock& bytes, juce::String& error)
{
    return writeOutputFile (file, bytes.getData(), bytes.getSize(), error);
}

std::ostream& messagesFor (const juce::File& output)
{
    return leadsToStandardOutput (output) ? std::cerr : std::cout;
}

} // namespace tavlin::cli
