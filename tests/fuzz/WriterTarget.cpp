// The writers' target: random names, sizes and things standing at the path, with short
// writes and failures injected into the write path. A write either lands whole or says
// it did not, and never changes what it was not asked to write.

#include "FuzzTargets.h"

#include "state/FileAccess.h"

#include <filesystem>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace tavlin::fuzz
{
namespace
{
const std::vector<std::string> writerTokens = {
    "PresetFavourites.xml", ".xml", ".bwpresetbank", ".tmp", ".tavlin-", "..", ".", "~", " ", "\t", "\n", "\\", ":",
    "*", "?", "CON", "nul", "\xc3\xa4", std::string (200, 'n'), std::string ("\x00\xff", 2)
};

enum class Standing { nothing, file, folder, fifo, linkToFile, linkToNothing, linkLoop, linkToDevice, count };

/** One input read as a write: what stands at the path, which writer, how much, which
    step fails, and the name. */
struct WritePlan
{
    Standing standing = Standing::nothing;
    bool commandLine = false;
    size_t size = 0;
    size_t chunkLimit = 0;      // 0: whole chunks
    int failingStep = -1;       // a WriteStep, or -1 for none
    int failingCall = 0;
    juce::String name;

    explicit WritePlan (const Bytes& data)
    {
        size_t pos = 0;
        const auto next = [&] { return pos < data.size() ? data[pos++] : (uint8_t) 0; };

        standing = (Standing) (next() % (int) Standing::count);
        commandLine = (next() & 1) != 0;
        size = (size_t) next() | ((size_t) next() << 8);
        const auto chunk = (size_t) next();
        chunkLimit = chunk == 0 ? 0 : 1 + chunk * chunk;
        failingStep = next() % 5 - 1;
        failingCall = next() % 16;

        // Any character but the separator and NUL: ASCII bytes as they are, the others as
        // letters from other scripts. A leading '~' would name the home folder.
        const juce::juce_wchar others[] = { 0xe4, 0xdf, 0x4e2d, 0x1f3b9, 0x202e, 0xfeff, 0x130 };

        for (; pos < data.size() && name.length() < 300; ++pos)
        {
            const auto b = data[pos];
            name += b == '/' || b == 0 ? juce::juce_wchar ('_')
                                       : b < 0x80 ? (juce::juce_wchar) b : others[b % std::size (others)];
        }

        if (name.isEmpty() || name.startsWithChar ('~'))
            name = "_" + name;
    }
};

bool isFifo (const juce::File& file)
{
   #if JUCE_WINDOWS
    juce::ignoreUnused (file);
    return false;
   #else
    struct stat info;
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode);
   #endif
}

juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

// Temporary files in the folder and below it, other than the written path itself (a
// name may look like one).
juce::StringArray temporariesIn (const juce::File& folder, const juce::File& written)
{
    juce::StringArray names;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, ".tavlin-*", juce::File::findFiles))
        if (entry.getFile() != written)
            names.add (entry.getFile().getFullPathName());

    return names;
}

// Empties the folder completely. The framework's folder walk skips names made of dots
// alone ("....."), which are plain names here: what one input left there under such a
// name would stand in the next input's way.
void removeAll (const juce::File& folder)
{
    std::error_code ignored;
    std::filesystem::remove_all (folder.getFullPathName().toStdString(), ignored);
}

class WriterFuzz
{
public:
    ~WriterFuzz() { removeAll (folder); }

    Outcome run (const Bytes& data)
    {
        const WritePlan plan (data);
        removeAll (folder);
        folder.getChildFile ("elsewhere").createDirectory();

        const auto neighbour = folder.getChildFile ("Neighbour.xml");
        neighbour.replaceWithText ("neighbour");
        const auto path = folder.getChildFile (plan.name);

        if (path.getParentDirectory() != folder || path.exists())
            return {};   // "." or "..", or a name already taken here

        const auto target = place (plan.standing, path);
        const auto before = contentOf (target);
        const auto wasFifo = isFifo (path), wasLink = path.isSymbolicLink(), wasFolder = path.isDirectory();

        juce::MemoryBlock content (plan.size);

        for (size_t i = 0; i < plan.size; ++i)
            content[i] = (char) (i * 31 + plan.size);

        auto injected = false;
        int calls[4] = {};
        setWriteFaultsForTesting ([&] (WriteStep step, size_t size) -> juce::int64
        {
            if ((int) step == plan.failingStep && calls[(int) step]++ == plan.failingCall)
            {
                injected = true;
                return -1;
            }

            return (juce::int64) (step == WriteStep::chunk && plan.chunkLimit > 0 ? juce::jmin (size, plan.chunkLimit)
                                                                                 : size);
        });

        // A FIFO without a reader would hold the command-line writer: only the stores try it.
        const auto commandLine = plan.commandLine && ! wasFifo;
        juce::String error;
        const auto written = commandLine
                                 ? writeOutputFile (path, content.getData(), content.getSize(), error)
                                 : replaceFileContent (path, content);
        setWriteFaultsForTesting ({});

        const auto fault = check (plan, commandLine, path, target, content, before, written, injected, error);
        const auto kept = isFifo (path) == wasFifo && path.isSymbolicLink() == wasLink && path.isDirectory() == wasFolder;

        if (fault.isNotEmpty())
            return { true, fault };

        if (! kept)
            return { true, "the write replaced what stood at " + plan.name.quoted() };

        if (neighbour.loadFileAsString() != "neighbour")
            return { true, "the neighbour file changed" };

        if (const auto left = temporariesIn (folder, path); ! left.isEmpty())
            return { true, "a temporary file was left: " + left[0] };

        return { written, {} };
    }

private:
    /** Puts the thing the plan wants at the path; returns the file a write lands in, or
        nothing where there is no file to compare. */
    juce::File place (Standing standing, const juce::File& path)
    {
        const auto other = folder.getChildFile ("elsewhere").getChildFile ("target.xml");

        switch (standing)
        {
            case Standing::file:          path.replaceWithText ("previous"); return path;
            case Standing::folder:        path.createDirectory(); return {};
            // The framework's createSymbolicLink is called on the link's target.
            case Standing::linkToFile:    other.replaceWithText ("previous"); other.createSymbolicLink (path, false); return other;
            case Standing::linkToNothing: other.createSymbolicLink (path, false); return other;
            case Standing::linkLoop:      path.createSymbolicLink (path, false); return {};
            case Standing::linkToDevice:  juce::File ("/dev/null").createSymbolicLink (path, false); return {};
            case Standing::fifo:
               #if ! JUCE_WINDOWS
                ::mkfifo (path.getFullPathName().toRawUTF8(), 0600);
               #endif
                return {};   // reading it would wait for a writer
            case Standing::nothing:
            case Standing::count:         break;
        }

        return path;
    }

    static juce::String check (const WritePlan& plan, bool commandLine, const juce::File& path, const juce::File& target,
                               const juce::MemoryBlock& content, const juce::MemoryBlock& before, bool written,
                               bool injected, const juce::String& error)
    {
        const auto writable = plan.standing == Standing::nothing || plan.standing == Standing::file
                              || plan.standing == Standing::linkToFile || plan.standing == Standing::linkToNothing
                              || (plan.standing == Standing::linkToDevice && commandLine);

        if (written && injected)
            return "a write whose step failed reported success";

        if (written && ! writable)
            return "a write to " + path.getFullPathName().quoted() + " succeeded where nothing may be written";

        if (written && target != juce::File() && ! sameBytes (contentOf (target), content))
            return "a write reported success but the file holds other bytes";

        if (! written && target.existsAsFile() && ! sameBytes (contentOf (target), before))
            return "a failed write changed the file";

        if (! written && commandLine && ! error.startsWith ("cannot write "))
            return "a failed write gave no reason: " + error.quoted();

        // Names the file system takes: no step failed, so the write must land.
        if (! written && ! injected && writable && plan.name.getNumBytesAsUTF8() <= 200)
            return "a plain write to " + path.getFullPathName().quoted() + " failed: " + error;

        return {};
    }

    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("tavlin-fuzz-writer-" + juce::Uuid().toString(), {}, false) };
};
} // namespace

Target writerTarget()
{
    auto fuzz = std::make_shared<WriterFuzz>();
    return { "writer", writerTokens, 512, [fuzz] (const Bytes& data) { return fuzz->run (data); } };
}

} // namespace tavlin::fuzz
