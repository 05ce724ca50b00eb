// What a write does to whatever stands at its path (a device, a FIFO, a link, a folder),
// and that a write cut short or failing at any step either finishes or says it did not.

#include "StateTestHelpers.h"

#include "state/FileAccess.h"
#include "state/UserPresetStore.h"

#include <cstring>
#include <future>

#if ! JUCE_WINDOWS
 #include <sys/socket.h>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <sys/sysmacros.h>
 #include <sys/un.h>
 #include <unistd.h>
#endif

using namespace tavlin;

namespace
{
const juce::String neighbourText ("the file beside the target");

/** Removes the test seam's faults however the test ends. */
struct ScopedWriteFaults
{
    // The faults are one setting for the whole program, and the destructor clears it instead of
    // restoring an earlier one. Two of these must therefore not be alive at once.
    explicit ScopedWriteFaults (WriteFaults faults) { setWriteFaultsForTesting (std::move (faults)); }
    ~ScopedWriteFaults() { setWriteFaultsForTesting ({}); }
};

// The first term repeats every 256 bytes and the second shifts it by one every 251, so a block
// that is lost, doubled or out of place shows up in a comparison. Byte 0 is 0, for example, while
// byte 256 is 1792 + 1, which is 1 after the cut to eight bits.
juce::MemoryBlock patternOf (size_t size)
{
    juce::MemoryBlock data (size);

    for (size_t i = 0; i < size; ++i)
        data[i] = (char) (i * 7 + i / 251);

    return data;
}
} // namespace

#if ! JUCE_WINDOWS
namespace
{
/** A symbolic link at the path to the target (which need not exist). */
bool makeLink (const juce::File& at, const juce::String& target)
{
    return ::symlink (target.toRawUTF8(), at.getFullPathName().toRawUTF8()) == 0;
}

// Follows links, unlike the two checks below, because makeDevice may have had to put a link to the
// system's device at the path.
bool isCharacterDevice (const juce::File& file)
{
    struct stat info;
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISCHR (info.st_mode);
}

// Looks at the path itself without following a link, so a FIFO that was replaced by a link to
// something else does not pass.
bool isFifo (const juce::File& file)
{
    struct stat info;
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode);
}

bool isSocket (const juce::File& file)
{
    struct stat info;
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISSOCK (info.st_mode);
}

// A device node of our own where the system allows it (as root), else a link to the
// system's: a write that replaced the path would then replace the link, never /dev/null.
juce::File makeDevice (const juce::File& file, const char* systemDevice, dev_t number)
{
    // Creating a device node needs privileges. Where it fails, the number goes unused and the link
    // takes the node's place.
    if (::mknod (file.getFullPathName().toRawUTF8(), S_IFCHR | 0666, number) != 0)
        makeLink (file, systemDevice);

    return file;
}

// Binding is what creates the entry in the folder, and the entry stays after the descriptor is
// closed. Nobody listens on it afterwards; the test needs only its file type.
void makeSocket (const juce::File& file)
{
    const auto fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The copy is cut to the size of sun_path, so the path of the test folder has to be short
    // enough to fit that field.
    file.getFullPathName().copyToUTF8 (address.sun_path, sizeof (address.sun_path));
    ::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address));
    ::close (fd);
}

// One kind of thing that can stand at a path, with what both ways of writing should make of it.
// The plug-in's replaceFileContent has no field of its own because it has to refuse every one of
// these.
struct TargetCase
{
    const char* what;
    std::function<juce::File (const juce::File& folder)> make;   // the path written to
    bool commandLineWrites;      // writeOutputFile succeeds
    // Null where the write succeeds, and read only where it fails.
    const char* message;         // else: what its error says
    // Run once after replaceFileContent and once after writeOutputFile, so it must not alter the
    // path itself.
    std::function<bool (const juce::File& path)> unchanged;      // after either write
};

const TargetCase targetCases[] = {
    { "a character device",
      [] (const juce::File& f) { return makeDevice (f.getChildFile ("null"), "/dev/null", makedev (1, 3)); },
      true, nullptr, isCharacterDevice },
    { "a FIFO",
      [] (const juce::File& f)
      {
          const auto fifo = f.getChildFile ("pipe");
          ::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600);
          return fifo;
      },
      true, nullptr, isFifo },
    { "a folder",
      [] (const juce::File& f)
      {
          // Creating the inner file also creates the folder around it. The file then serves as the
          // mark that the folder was neither emptied nor replaced.
          f.getChildFile ("Folder.xml").getChildFile ("inside.txt").create();
          return f.getChildFile ("Folder.xml");
      },
      false, "Folder.xml: it is a folder",
      [] (const juce::File& p) { return p.getChildFile ("inside.txt").existsAsFile(); } },
    { "a socket",
      [] (const juce::File& f)
      {
          makeSocket (f.getChildFile ("socket"));
          return f.getChildFile ("socket");
      },
      false, "socket: it is a socket", isSocket },
    { "a loop of symbolic links",
      [] (const juce::File& f)
      {
          // The links name each other, a to b and b to a, so following either one never reaches a
          // file.
          makeLink (f.getChildFile ("a"), "b");
          makeLink (f.getChildFile ("b"), "a");
          return f.getChildFile ("a");
      },
      false, "a: it is a loop of symbolic links",
      [] (const juce::File& p) { return p.isSymbolicLink() && p.getSiblingFile ("b").isSymbolicLink(); } },
    { "a file in a missing folder",
      [] (const juce::File& f) { return f.getChildFile ("missing").getChildFile ("out.wav"); },
      false, "its folder does not exist",
      [] (const juce::File& p) { return ! p.getParentDirectory().exists(); } },
};

// The bytes a FIFO's reader receives while the write runs. The reader is there before the
// write starts and gives up after ten seconds, so that a write that never comes cannot
// stall the test.
std::future<juce::MemoryBlock> readerOf (const juce::File& fifo, size_t expected)
{
    // Opened here and not in the task, whose start time is not known, so that the FIFO has a
    // reader as soon as this function returns. O_NONBLOCK keeps the open from waiting for a
    // writer.
    const auto fd = ::open (fifo.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK);

    return std::async (std::launch::async, [fd, expected]
    {
        juce::MemoryBlock received;
        char buffer[4096];
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;

        while (received.getSize() < expected && juce::Time::getMillisecondCounter() < deadline)
        {
            // Before a writer connects, the read returns 0, and while a connected writer has sent
            // nothing it returns -1. Neither means the end of the data here, so both lead to a
            // short sleep and another try until the expected size or the deadline is reached.
            if (const auto got = ::read (fd, buffer, sizeof (buffer)); got > 0)
                received.append (buffer, (size_t) got);
            else
                juce::Thread::sleep (1);
        }

        ::close (fd);
        // After a timeout this holds only what arrived, and the caller's comparison with the full
        // content then fails.
        return received;
    });
}
} // namespace

TEST (WriteTargets, OnlyRegularFilesAreReplacedDevicesAndFifosAreWrittenInPlace)
{
    // More than the 65536 bytes a Linux pipe holds by default, so writing to the FIFO can finish
    // only if it goes on while the reader empties the pipe.
    const auto content = patternOf (70000);

    for (const auto& c : targetCases)
    {
        test::TemporaryFolder temp;
        const auto neighbour = temp.file ("Neighbour.xml");
        ASSERT_TRUE (neighbour.replaceWithText (neighbourText));
        const auto path = c.make (temp.folder);
        const auto entriesBefore = test::namesIn (temp.folder);
        // Decided before either write, so that a write which wrongly replaced the FIFO cannot also
        // switch off the checks meant for it.
        const auto fifo = isFifo (path);

        // The plug-in's stores write regular files only, without waiting for a reader.
        EXPECT_FALSE (replaceFileContent (path, content)) << c.what;
        EXPECT_TRUE (c.unchanged (path)) << c.what;

        // The reader starts only after the store's write has been refused, so that write met a
        // FIFO with no reader. For other targets the future stays empty, and get must not be
        // called on it.
        auto received = fifo ? readerOf (path, content.getSize()) : std::future<juce::MemoryBlock>();
        juce::String error;
        EXPECT_EQ (writeOutputFile (path, content.getData(), content.getSize(), error), c.commandLineWrites) << c.what;

        if (c.commandLineWrites)
        {
            EXPECT_TRUE (error.isEmpty()) << c.what << ": " << error;
        }
        else
        {
            EXPECT_TRUE (error.startsWith ("cannot write ") && error.contains (c.message)) << c.what << ": " << error;
        }

        if (fifo)
        {
            // Waits for the reader task, which ends by itself at its deadline at the latest.
            EXPECT_TRUE (received.get() == content) << c.what;
        }

        EXPECT_TRUE (c.unchanged (path)) << c.what;
        EXPECT_EQ (neighbour.loadFileAsString(), neighbourText) << c.what;
        // The names were listed after the target was made, so a leftover temporary file, a new
        // folder or a missing entry shows as a difference.
        EXPECT_EQ (test::namesIn (temp.folder), entriesBefore) << c.what << ": something was left or removed";
    }
}

TEST (WriteTargets, ALinkIsFollowedAndItsTargetReplacedKeepingItsPermissions)
{
    test::TemporaryFolder temp;
    const auto elsewhere = temp.file ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());
    const auto target = elsewhere.getChildFile ("Real.xml");
    ASSERT_TRUE (target.replaceWithText ("old"));
    ::chmod (target.getFullPathName().toRawUTF8(), 0600);

    // A relative link, reached through a second, absolute one.
    const auto link = temp.file ("Link.xml");
    ASSERT_TRUE (makeLink (link, "elsewhere/Real.xml"));
    const auto secondLink = temp.file ("Second.xml");
    ASSERT_TRUE (makeLink (secondLink, link.getFullPathName()));

    // Each pass writes a different text, so the second cannot succeed on what the first left in
    // the target.
    for (const auto& [path, text] : { std::pair { link, "first" }, std::pair { secondLink, "second" } })
    {
        juce::String error;
        ASSERT_TRUE (writeOutputFile (path, text, std::strlen (text), error)) << error;
        EXPECT_TRUE (link.isSymbolicLink() && secondLink.isSymbolicLink());
        EXPECT_EQ (target.loadFileAsString(), text);
    }

    ASSERT_TRUE (replaceFileContent (link, "store", 5));
    EXPECT_EQ (target.loadFileAsString(), "store");
    EXPECT_TRUE (link.isSymbolicLink());
    // Looks in the folder of the real file, since a temporary file placed beside the target would
    // be left there and not beside the link.
    EXPECT_EQ (test::namesIn (elsewhere), juce::StringArray ("Real.xml")) << "a temporary file was left";

    struct stat info;
    ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &info), 0);
    // The mode was set to 0600 on the old file. A replacement that took the default permissions
    // for new files would normally be readable by others.
    EXPECT_EQ (info.st_mode & 0777, 0600u);

    // A link to nothing creates its target.
    const auto dangling = temp.file ("Dangling.xml");
    ASSERT_TRUE (makeLink (dangling, "elsewhere/New.xml"));
    // Following the link must work although its target does not exist: the file has to appear in
    // the other folder while the link stays a link.
    EXPECT_TRUE (replaceFileContent (dangling, "new", 3));
    EXPECT_EQ (elsewhere.getChildFile ("New.xml").loadFileAsString(), "new");
    EXPECT_TRUE (dangling.isSymbolicLink());
}

TEST (WriteTargets, ADeviceThatFailsReportsWhy)
{
    test::TemporaryFolder temp;
    const auto full = makeDevice (temp.file ("full"), "/dev/full", makedev (1, 7));
    juce::String error;

    // This device opens normally and then fails each write for lack of space, so the error has to
    // come from the write itself and carry the system's reason.
    EXPECT_FALSE (writeOutputFile (full, "x", 1, error));
    EXPECT_TRUE (error.contains ("No space left on device")) << error;
    EXPECT_TRUE (isCharacterDevice (full));
}
#endif

//==============================================================================
TEST (WriteFailures, ShortWritesAreContinuedUntilEveryByteIsWritten)
{
    test::TemporaryFolder temp;
    const auto target = temp.file ("Long.bwpresetbank");
    // 3 MiB, or 3145728 bytes. At no more than 8192 bytes a call this takes at least 384 calls,
    // well above the 100 checked at the end.
    const auto content = patternOf (3 << 20);
    juce::Random random (5);
    int calls = 0;

    // Each call hands the system at most a few thousand bytes, as a signal or a nearly
    // full pipe would.
    const ScopedWriteFaults faults ([&] (WriteStep step, size_t size) -> juce::int64
    {
        // For the other steps 0 means no fault, so they go ahead as usual.
        if (step != WriteStep::chunk)
            return 0;

        ++calls;
        // The limit lies between 1 and 8192 bytes and never exceeds what is left. The lower bound
        // of 1 makes each call advance, so the write comes to an end.
        return juce::jmin ((juce::int64) size, (juce::int64) 1 + random.nextInt (8192));
    });

    ASSERT_TRUE (replaceFileContent (target, content));
    juce::MemoryBlock written;
    target.loadFileAsData (written);
    EXPECT_TRUE (written == content);
    // Shows that the write really went through the limited calls and did not pass the seam by.
    EXPECT_GT (calls, 100);
}

TEST (WriteFailures, AFailureAtAnyStepKeepsThePreviousFileAndLeavesNoTemporary)
{
    test::TemporaryFolder temp;
    const auto target = temp.file ("Pad.xml");
    const auto previous = patternOf (5000);
    ASSERT_TRUE (target.replaceWithData (previous.getData(), previous.getSize()));
    const auto content = patternOf (1 << 20);

    struct Fault
    {
        const char* what;
        WriteStep step;
        // Counted from 0 among the calls of this step alone; calls of other steps do not count.
        int failingCall;   // 0: the first call of that step fails
    };

    const Fault faults[] = {
        { "creating the temporary file", WriteStep::create, 0 },
        { "the first chunk", WriteStep::chunk, 0 },
        { "a chunk after a short one", WriteStep::chunk, 3 },
        { "flushing to disk", WriteStep::flush, 0 },
        { "the rename", WriteStep::rename, 0 },
    };

    for (const auto& f : faults)
    {
        // Declared before the faults that refer to it, so it outlives them: they are removed first
        // at the end of each pass.
        int calls = 0;
        const ScopedWriteFaults injected ([&] (WriteStep step, size_t size) -> juce::int64
        {
            if (step != f.step)
                return (juce::int64) size;

            // A negative result makes the step fail. With failingCall 3, calls 0, 1 and 2 each let
            // 1000 bytes through and the fourth fails, leaving 3000 bytes of an unfinished
            // temporary file to clean up.
            return calls++ == f.failingCall ? -1 : (juce::int64) juce::jmin (size, (size_t) 1000);
        });

        juce::String error;
        EXPECT_FALSE (writeOutputFile (target, content.getData(), content.getSize(), error)) << f.what;
        EXPECT_TRUE (error.startsWith ("cannot write " + target.getFullPathName() + ": ")) << f.what << ": " << error;
        juce::MemoryBlock after;
        target.loadFileAsData (after);
        EXPECT_TRUE (after == previous) << f.what;
        // The list holds the target alone, so a temporary file left by any pass fails the check.
        EXPECT_EQ (test::namesIn (temp.folder), juce::StringArray ("Pad.xml")) << f.what;
    }
}

TEST (WriteFailures, TemporaryFilesOlderThanADayAreRemovedWhenThePresetsFolderIsScanned)
{
    test::TemporaryFolder temp;
    const auto twoDaysAgo = juce::Time::getCurrentTime() - juce::RelativeTime::days (2);
    const auto aged = [&] (const juce::String& name)
    {
        const auto file = temp.file (name);
        file.replaceWithText ("x");
        // Set after the text is written, because writing would move the time back to now.
        file.setLastModificationTime (twoDaysAgo);
        return file;
    };

    // Takes its name from temporaryFileFor, so it has the form the store gives its own temporary
    // files. Age and name together mark it for removal.
    const auto stale = aged (temporaryFileFor (temp.file ("Pad.xml")).getFileName());
    const auto oldPreset = aged ("Old.xml");
    // Just as old and also a .tmp file, but not named by temporaryFileFor, so it has to stay.
    const auto othersTemporary = aged (".other.tmp");
    const auto fresh = temporaryFileFor (temp.file ("Lead.xml"));
    fresh.replaceWithText ("being written");

    // The presets it returns do not matter here; the clean-up that goes with the scan is what is
    // tested.
    UserPresetStore (temp.folder).scan();

    EXPECT_FALSE (stale.exists());
    EXPECT_TRUE (fresh.existsAsFile()) << "a write under way lost its temporary file";
    EXPECT_TRUE (oldPreset.existsAsFile());
    EXPECT_TRUE (othersTemporary.existsAsFile());
}
