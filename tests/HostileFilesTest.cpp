// Files a user might receive from someone else, find half-written after a crash, or
// write to a full disk: every reader and writer of the presets folder holds.

#include "StateTestHelpers.h"

#include "state/FileAccess.h"
#include "state/PresetBankFile.h"
#include "state/PresetFileNames.h"

#include <filesystem>
#include <functional>
#include <future>
#include <optional>

#if ! JUCE_WINDOWS
 #include <csignal>
 #include <fcntl.h>
 #include <sys/resource.h>
 #include <sys/stat.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

using namespace tavlin;

namespace
{
using SaveResult = PresetLibrary::SaveResult;

//==============================================================================
// The three XML files the plug-in reads, each with the element that carries a name.
struct XmlKind
{
    const char* what;
    // Holds the name of the element wrapped around the item; withRoot falls back to the item's own
    // name when it is null.
    const char* root;   // nullptr: the item is the root
    const char* item;
    // The attribute whose value readName hands back. For favourites the id is returned whole, as
    // the stored key.
    const char* nameAttribute;
};

// readName picks the reader by the address of these three objects, so they must be passed by
// reference or pointer. A copied XmlKind would match neither comparison and be read as a
// favourites file.
const XmlKind presetKind { "preset file", nullptr, "PRESET", "name" };
const XmlKind bankKind { "bank file", "PRESETBANK", "PRESET", "name" };
const XmlKind favouritesKind { "favourites file", "PRESETFAVOURITES", "FAVOURITE", "id" };

/** A document of the kind: prolog, then the item (holding inside) in its root. */
std::string documentFor (const XmlKind& kind, const std::string& prolog, const std::string& nameValue,
                         const std::string& inside = {})
{
    // nameValue goes in without escaping, so a case can break out of the attribute: Sized"
    // base64:cutoff="-24.0 becomes two attributes, name="Sized" and base64:cutoff="-24.0". An
    // empty inside gives a self-closing element.
    const auto item = "<" + std::string (kind.item) + " " + kind.nameAttribute + "=\"" + nameValue + "\""
                      + (inside.empty() ? " />" : ">" + inside + "</" + kind.item + ">");
    // With the name Good and no prolog, a preset becomes <PRESET name="Good" /> and a bank
    // <PRESETBANK><PRESET name="Good" /></PRESETBANK>.
    return kind.root == nullptr ? prolog + item : prolog + "<" + kind.root + ">" + item + "</" + kind.root + ">";
}

/** What a reader of that kind takes from the file: the name of the one preset or
    favourite read, or nothing when the file is refused. */
std::optional<juce::String> readName (const XmlKind& kind, const juce::File& file)
{
    // Compares identity, not content; whatever is neither presetKind nor bankKind falls through to
    // the favourites reader at the end.
    if (&kind == &presetKind)
    {
        SoundPreset preset;
        return readPresetFile (file, preset) ? std::optional<juce::String> (preset.name) : std::nullopt;
    }

    if (&kind == &bankKind)
    {
        std::vector<SoundPreset> presets;
        // front() is reached only after readBankFile returned true, and it needs at least one
        // preset in the vector by then. The documents built here hold exactly one.
        return readBankFile (file, presets) ? std::optional<juce::String> (presets.front().name) : std::nullopt;
    }

    // This reader gives no verdict that is used here, so having no keys after load() counts as a
    // refusal. A valid but empty favourites file would look the same, which is why documentFor
    // always writes one item.
    PresetFavourites favourites (file);
    favourites.load();
    return favourites.getKeys().isEmpty() ? std::nullopt : std::optional<juce::String> (favourites.getKeys()[0]);
}

// Writes exactly these bytes, with no newline or encoding conversion. The ASSERT needs a void
// function and leaves just this helper when it fails; the calling test runs on.
void writeBytes (const juce::File& file, const std::string& bytes)
{
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
}

struct XmlCase
{
    const char* what;
    // prolog may contain the placeholder ROOT, which withRoot fills in per kind. nameValue and
    // inside are raw markup, not text to be escaped.
    std::string prolog, nameValue, inside;
    const char* expectedName;   // nullptr: refused
};

/** Documents that crash, stall or leak today, and plain ones that must still read. */
std::vector<XmlCase> xmlCases()
{
    // 300000 times the three bytes of <a> make 900000 bytes, below the 1048576 that
    // SizeLimitsPerKind allows for presets and favourites. The document is therefore refused for
    // its nesting or its missing end tags, not for its size.
    std::string nested;

    for (int i = 0; i < 300000; ++i)
        nested += "<a>";

    // The self-referencing entity must stay first, since the byte count in
    // EveryReaderRefusesWhatWouldCrashStallOrLeak takes it by index 0. An expected name is the
    // decoded value: &#x41;&#66; must come back as AB and &lt;3&gt; as <3>.
    return {
        { "self-referencing entity", "<!DOCTYPE ROOT [<!ENTITY e \"&&e;\">]>", "&e;", {}, nullptr },
        { "entity defined in the document", "<!DOCTYPE ROOT [<!ENTITY n \"Pad\">]>", "&n;", {}, nullptr },
        { "document type naming another file", "<!DOCTYPE ROOT SYSTEM \"leak.dtd\">", "&leak;", {}, nullptr },
        { "parameter entity reading another file",
          "<!DOCTYPE ROOT [<!ENTITY % f SYSTEM \"leak.dtd\"> %f;]>", "&leak;", {}, nullptr },
        { "900 KB of nested elements", "", "deep", nested, nullptr },
        { "unknown entity", "", "&nbsp;", {}, nullptr },
        { "binary attribute with a forged size", "", "Sized\" base64:cutoff=\"-24.0", {}, "Sized" },
        { "processing instruction before text inside an element", "", "loops", "<?pi?>text", nullptr },
        { "comment inside a tag (outside the plain form)", "", "x\" <!-- --> a=\"b", {}, nullptr },
        { "plain document with declaration and comment", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- mine -->",
          "Pad &amp; Co &#x41;&#66; &lt;3&gt; &quot;q&quot;", {}, "Pad & Co AB <3> \"q\"" },
        { "nesting a few levels deep", "", "Shallow", "<a><b><c/></b></a>", "Shallow" },
    };
}

// A document type has to name the document's root element, which differs per kind. For a preset
// the first case's prolog becomes 38 bytes long, and with the 21 bytes of <PRESET name="&e;" />
// the document has the 59 bytes the test expects.
std::string withRoot (std::string prolog, const XmlKind& kind)
{
    // Replaces the first ROOT alone, four characters long. A prolog without the placeholder comes
    // back unchanged.
    const auto at = prolog.find ("ROOT");
    return at == std::string::npos ? prolog : prolog.replace (at, 4, kind.root != nullptr ? kind.root : kind.item);
}

//==============================================================================
using test::namesIn;

// Collects the names in sorted order, so that comparisons don't depend on the order of the
// library's list. Duplicates are kept: two files holding the name Pad give Pad twice.
juce::StringArray userPresetNames (const PresetLibrary& library)
{
    juce::StringArray names;

    for (const auto& p : library.getUserPresets())
        names.add (p.name);

    // false asks for a case-sensitive sort. Expected lists that are built in another order must be
    // sorted with the same flag.
    names.sort (false);
    return names;
}

// Finding the entry has a side effect: the library's current preset changes with each step. The
// match is left selected, and after a failed search (-1) the last entry tried stays selected.
int userPresetIndexForFile (PresetLibrary& library, const juce::String& fileName)
{
    // The list does not show files: find the entry by selecting each and asking.
    for (int i = 0; i < (int) library.getUserPresets().size(); ++i)
    {
        library.selectUserPreset (i);

        if (library.getCurrentPresetFile().getFileName() == fileName)
            return i;
    }

    return -1;
}

// juce::String::length() counts code points, whereas Windows counts path lengths in UTF-16 units.
// A character outside the basic plane needs four bytes here and so counts as two.
int utf16Length (const juce::String& text)
{
    return (int) (juce::CharPointer_UTF16::getBytesRequiredFor (text.getCharPointer()) / 2);
}
} // namespace

//==============================================================================
TEST (HostileXml, EveryReaderRefusesWhatWouldCrashStallOrLeak)
{
    test::TemporaryFolder temp;
    // The file really exists beside the cases. A reader that followed the document type would turn
    // &leak; into this text and return a name, which the test reports.
    temp.file ("leak.dtd").replaceWithText ("<!ENTITY leak \"read from another file\">");

    // The 59-byte preset of the report.
    EXPECT_EQ (documentFor (presetKind, withRoot (xmlCases()[0].prolog, presetKind), "&e;").size(), 59u);

    // Iterates over pointers so that *kind is the original object, whose address readName
    // compares.
    for (const auto* kind : { &presetKind, &bankKind, &favouritesKind })
    {
        for (const auto& c : xmlCases())
        {
            // The same file is overwritten for each case, so a case never meets the previous one's
            // content.
            const auto file = temp.file ("case.xml");
            writeBytes (file, documentFor (*kind, withRoot (c.prolog, *kind), c.nameValue, c.inside));
            const auto name = readName (*kind, file);

            if (c.expectedName == nullptr)
            {
                // The streamed text is evaluated only when the expectation fails, which is just
                // when name holds a value, so name->quoted() is not reached with an empty
                // optional.
                EXPECT_FALSE (name.has_value()) << kind->what << ": " << c.what << " read as " << name->quoted();
            }
            else
            {
                EXPECT_EQ (name.value_or ("<refused>"), juce::String (c.expectedName)) << kind->what << ": " << c.what;
            }
        }
    }
}

TEST (HostileXml, ScanSkipsHostilePresetsAndListsTheRest)
{
    test::TemporaryFolder temp;
    temp.file ("leak.dtd").replaceWithText ("<!ENTITY leak \"read from another file\">");
    // Numbers the files, so that the whole set of cases lies in the folder at once and a single
    // scan meets hostile and readable presets together.
    int n = 0;
    juce::StringArray readable;

    for (const auto& c : xmlCases())
    {
        writeBytes (temp.file ("case" + juce::String (n++) + ".xml"),
                    documentFor (presetKind, withRoot (c.prolog, presetKind), c.nameValue, c.inside));

        if (c.expectedName != nullptr)
            readable.add (c.expectedName);
    }

    // Sorted like the result of userPresetNames, which the list is compared with.
    readable.sort (false);

    // A new instance scans the folder while it is constructed.
    TavlinAudioProcessor processor (temp.folder);
    // Equality checks both directions: no refused file adds an entry, and none of them stops the
    // scan before the readable files are listed.
    EXPECT_EQ (userPresetNames (processor.getPresets()), readable);
}

TEST (HostileXml, SizeLimitsPerKind)
{
    test::TemporaryFolder temp;
    const auto file = temp.file ("big.xml");

    struct SizeCase
    {
        const XmlKind* kind;
        size_t size;
        bool read;
    };

    // 1 << 20 is 1048576 bytes: a file of exactly that size is read and one byte more is refused.
    // The bank is tried just above its limit of 64 << 20, or 67108864 bytes.
    const SizeCase cases[] = {
        { &presetKind, 1 << 20, true },
        { &presetKind, (1 << 20) + 1, false },
        { &favouritesKind, 1 << 20, true },
        { &favouritesKind, (1 << 20) + 1, false },
        { &bankKind, (64 << 20) + 1, false },
    };

    for (const auto& c : cases)
    {
        // A valid document padded after its root, which the parser ignores.
        writeBytes (file, documentFor (*c.kind, "", "Padded"));
        // Growing a file this way fills it with zero bytes, so the markup stays valid and the size
        // alone decides between the cases.
        std::filesystem::resize_file (file.getFullPathName().toStdString(), c.size);
        EXPECT_EQ (readName (*c.kind, file).has_value(), c.read) << c.kind->what << " of " << c.size << " bytes";
    }
}

#if ! JUCE_WINDOWS
// Opening a FIFO for reading blocks until a writer appears, and /dev/zero never ends. A reader
// therefore has to look at the kind of file before it opens or reads it.
TEST (HostileXml, OnlyRegularFilesAreRead)
{
    test::TemporaryFolder temp;
    writeBytes (temp.file ("Good.xml"), documentFor (presetKind, "", "Good"));
    const auto fifo = temp.file ("fifo.xml");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (temp.file ("zero.xml"), false));
    ASSERT_TRUE (temp.file ("folder.xml").createDirectory());

    // Each reader on each special file, then a whole scan, must return at once.
    const auto readEverything = [&temp, fifo]
    {
        for (const auto* kind : { &presetKind, &bankKind, &favouritesKind })
            for (const auto* name : { "fifo.xml", "zero.xml", "folder.xml" })
                EXPECT_FALSE (readName (*kind, temp.file (name)).has_value()) << kind->what << ": " << name;

        // The scan must step over the three special entries, although their names end in .xml, and
        // still list the regular file.
        TavlinAudioProcessor processor (temp.folder);
        return userPresetNames (processor.getPresets());
    };

    // Runs on a thread of its own, so that the test can notice a stall. The future of std::async
    // waits for its task when destroyed, so leaving the test without freeing a blocked reader
    // would hang as well.
    auto scan = std::async (std::launch::async, readEverything);

    if (scan.wait_for (std::chrono::seconds (20)) != std::future_status::ready)
    {
        // The failure is not fatal, so the loop below runs. A non-blocking open for writing fails
        // while nobody reads the FIFO; once it succeeds, closing it again gives the reader an end
        // of file. It is repeated because several readers may block in turn.
        ADD_FAILURE() << "reading stalled on a FIFO";

        // Give the stalled reader a writer, so that the test can end.
        while (scan.wait_for (std::chrono::milliseconds (100)) != std::future_status::ready)
            ::close (::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK));
    }

    EXPECT_EQ (scan.get(), juce::StringArray ("Good"));
}

//==============================================================================
namespace
{
/** Runs a write in a child process whose files may grow to at most limit bytes, with
    SIGXFSZ ignored (as a shell that traps it leaves `ulimit -f`): the writes fail with
    EFBIG or come out short, like on a full disk. Returns what the write reported. */
bool writeUnderFileSizeLimit (rlim_t limit, const std::function<bool()>& write)
{
    // The child works on a copy of the process: its changes in memory vanish with it and just its
    // files remain. The parent's library is thus unchanged after each attempt, and the same write
    // can be tried again from the same state.
    const auto child = ::fork();

    if (child == 0)
    {
        std::signal (SIGXFSZ, SIG_IGN);
        // Sets the soft and the hard limit. The child then leaves through _exit, which skips
        // destructors and exit handlers, so it can't tear down the test's temporary folder that
        // the parent still uses. Exit code 1 stands for a write that reported success.
        const rlimit fileSize { limit, limit };
        ::setrlimit (RLIMIT_FSIZE, &fileSize);
        ::_exit (write() ? 1 : 0);
    }

    int status = 0;
    ::waitpid (child, &status, 0);
    // A child killed by a signal also yields false below, so without this check a crash would pass
    // for a properly reported failure.
    EXPECT_TRUE (WIFEXITED (status)) << "the writing child died";
    return WIFEXITED (status) && WEXITSTATUS (status) == 1;
}

// A file that doesn't exist gives an empty block, so losing the old file also shows up as a
// difference from the content before.
juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}
} // namespace

TEST (FailingDisk, EveryWriterKeepsThePreviousFileByteForByte)
{
    test::ProcessorWithFolder setup;
    auto& library = setup.presets();
    const auto& folder = setup.temp.folder;

    std::vector<SoundPreset> factory (library.getFactoryPresets());
    const auto bankFile = folder.getChildFile ("Exchange.bwpresetbank");
    ASSERT_TRUE (writeBankFile (bankFile, factory));

    ASSERT_EQ (library.saveCurrentSound ("Pad", "", false), SaveResult::saved);
    auto& favourites = library.getFavourites();

    // Marks every factory preset, which makes the favourites file long enough for the limits taken
    // from its size below.
    for (const auto& p : factory)
        ASSERT_TRUE (favourites.setFavourite (p.name, true, true));

    // Changed after Pad was saved, so that overwriting Pad has to produce different bytes.
    setup.processor->setSetting (Setting::cutoff, 321.0f);

    struct Writer
    {
        const char* what;
        juce::File file;
        std::function<bool()> write;
    };

    // Each entry pairs a file with an operation that rewrites it and reports success. The
    // operations run in the child processes, so the parent's favourites and library never see
    // them.
    const Writer writers[] = {
        { "user preset", folder.getChildFile ("Pad.xml"),
          [&] { return library.saveCurrentSound ("Pad", "Changed", true) == SaveResult::saved; } },
        { "favourites", folder.getChildFile (PresetFavourites::fileName),
          [&] { return favourites.setFavourite ("One more", false, true); } },
        { "bank", bankFile, [&] { return addPresetToBankFile (bankFile, library.captureAsUserPreset ("Added", "")); } },
    };

    for (const auto& w : writers)
    {
        const auto before = contentOf (w.file);
        const auto entriesBefore = namesIn (folder);
        // The last limit is size - 100 in an unsigned type, which would wrap to a huge value for a
        // shorter file and let the write succeed.
        ASSERT_GT (before.getSize(), 100u) << w.what;

        // No room at all, cut short in the middle, or just before the end (where a short
        // write leaves no error in the stream).
        const auto size = (rlim_t) before.getSize();

        // A file of 1000 bytes is tried with limits of 0, 500 and 900 bytes.
        for (const auto limit : { (rlim_t) 0, size / 2, size - 100 })
        {
            EXPECT_FALSE (writeUnderFileSizeLimit (limit, w.write)) << w.what << ", limit " << limit;
            EXPECT_TRUE (contentOf (w.file) == before) << w.what << ", limit " << limit;
            EXPECT_EQ (namesIn (folder), entriesBefore) << w.what << ": a temporary file was left behind";
        }

        // With room enough the same write goes through: the limit is what failed.
        EXPECT_TRUE (writeUnderFileSizeLimit (size * 4, w.write)) << w.what;
        EXPECT_FALSE (contentOf (w.file) == before) << w.what;
        // Success must replace the file in place: the folder has the same entries as before, with
        // no temporary or backup file added.
        EXPECT_EQ (namesIn (folder), entriesBefore) << w.what;
    }
}
#endif

TEST (FailingDisk, TemporaryFilesNeverLookLikePresetsAndFailuresLeaveNone)
{
    test::TemporaryFolder temp;

    for (const auto* name : { "Pad.xml", "PresetFavourites.xml", "UserPresets.bwpresetbank", "x" })
    {
        const auto temporary = temporaryFileFor (temp.file (name));
        EXPECT_EQ (temporary.getParentDirectory(), temp.folder) << name;
        // The wildcard ignores case, so an ending such as .XML would fail too. The name x covers a
        // target without any extension.
        EXPECT_FALSE (temporary.getFileName().matchesWildcard ("*.xml", true)) << temporary.getFileName();
        EXPECT_FALSE (temporary.exists());
    }

    const auto target = temp.file ("Pad.xml");
    // The length is given explicitly: three bytes, without the terminating zero.
    ASSERT_TRUE (replaceFileContent (target, "new", 3));
    EXPECT_EQ (target.loadFileAsString(), "new");

    ASSERT_TRUE (temp.file ("Folder.xml").createDirectory());
    // A folder already has the target's name, so the content can't be put in place. Below, the
    // parent folder is missing and must not be created.
    EXPECT_FALSE (replaceFileContent (temp.file ("Folder.xml"), "x", 1));
    EXPECT_FALSE (replaceFileContent (temp.file ("missing").getChildFile ("Pad.xml"), "x", 1));
    // Both failures are covered by one listing: neither a temporary file nor the folder "missing"
    // is there.
    EXPECT_EQ (namesIn (temp.folder), juce::StringArray ("Folder.xml", "Pad.xml"));
}

//==============================================================================
TEST (SharedFavourites, TwoInstancesKeepEachOthersChanges)
{
    test::TemporaryFolder temp;
    // Both instances start on an empty folder, so each holds its own list in memory, which knows
    // nothing of the other's later changes.
    TavlinAudioProcessor first (temp.folder), second (temp.folder);
    auto& a = first.getPresets().getFavourites();
    auto& b = second.getPresets().getFavourites();

    ASSERT_TRUE (a.setFavourite ("Pad", true, true));
    // The second instance hasn't seen Pad yet. Writing its own list alone would drop that key, so
    // a change has to be merged with what the file holds now.
    ASSERT_TRUE (b.setFavourite ("Lead", true, true));
    ASSERT_TRUE (a.setFavourite ("Mine", false, true));

    PresetFavourites onDisk (temp.file (PresetFavourites::fileName));
    onDisk.load();
    // The arguments are name, factory or user, and on or off. The second one selects the prefix F:
    // or U: of the key, and keys stay in the order they were added.
    EXPECT_EQ (onDisk.getKeys(), juce::StringArray ("F:Pad", "F:Lead", "U:Mine"));

    // Removing one key in one instance leaves the keys the other one added.
    ASSERT_TRUE (b.setFavourite ("Pad", true, false));
    onDisk.load();
    EXPECT_EQ (onDisk.getKeys(), juce::StringArray ("F:Lead", "U:Mine"));
    // After its change the second instance also holds U:Mine, which the first one added: the merge
    // updates the list in memory as well as the file.
    EXPECT_EQ (b.getKeys(), onDisk.getKeys());
}

TEST (SharedFavourites, AnUnreadableFileIsKeptAsideNotOverwritten)
{
    const std::pair<const char*, std::string> damaged[] = {
        { "not XML", "stale" },
        { "cut short", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PRESETFAVOURITES>\r\n  <FAVOURITE id=\"F:Pa" },
        { "another root", "<PRESETBANK><FAVOURITE id=\"F:Pad\"/></PRESETBANK>" },
        { "a byte order mark alone", "\xEF\xBB\xBF" },
        { "self-referencing entity",
          "<!DOCTYPE PRESETFAVOURITES [<!ENTITY e \"&&e;\">]><PRESETFAVOURITES><FAVOURITE id=\"&e;\"/></PRESETFAVOURITES>" },
    };

    for (const auto& [what, content] : damaged)
    {
        test::TemporaryFolder temp;
        const auto file = temp.file (PresetFavourites::fileName);
        PresetFavourites favourites (file);
        // Puts F:Keep into the object's memory and into the file before the file is damaged.
        ASSERT_TRUE (favourites.setFavourite ("Keep", true, true));

        writeBytes (file, content);
        // The damaged file must not block the change: it is moved out of the way, and the new
        // favourite is saved.
        EXPECT_TRUE (favourites.setFavourite ("New", false, true)) << what;

        const auto aside = temp.file (juce::String (PresetFavourites::setAsideName) + PresetFavourites::setAsideExtension);
        juce::MemoryBlock kept;
        aside.loadFileAsData (kept);
        // Compared with its size and not as a C string, so the set-aside copy has to match byte
        // for byte.
        EXPECT_EQ (std::string (static_cast<const char*> (kept.getData()), kept.getSize()), content) << what;

        PresetFavourites onDisk (file);
        onDisk.load();
        // F:Keep can only come from memory here, because the damaged file no longer offers it in
        // readable form.
        EXPECT_EQ (onDisk.getKeys(), juce::StringArray ("F:Keep", "U:New")) << what;

        // A second damaged file goes beside the first instead of over it.
        writeBytes (file, content);
        EXPECT_TRUE (favourites.setFavourite ("Other", false, true)) << what;
        EXPECT_EQ (namesIn (temp.folder), juce::StringArray ("PresetFavourites-unreadable(2).bak",
                                                             "PresetFavourites-unreadable.bak",
                                                             PresetFavourites::lockFileName,
                                                             PresetFavourites::fileName)) << what;
    }
}

//==============================================================================
TEST (DeleteByFile, ACopyHoldingAnotherPresetsNameDeletesItself)
{
    test::ProcessorWithFolder setup;
    auto& library = setup.presets();
    const auto& folder = setup.temp.folder;

    ASSERT_EQ (library.saveCurrentSound ("Pad", "", false), SaveResult::saved);
    // The copy is made behind the library's back, so its list doesn't show the file until
    // rescanUserPresets() below.
    ASSERT_TRUE (folder.getChildFile ("Pad.xml").copyFileTo (folder.getChildFile ("Pad (copy).xml")));
    // The favourite is keyed by name, so the two files share a single key.
    library.getFavourites().setFavourite ("Pad", false, true);
    library.rescanUserPresets();
    // Both entries carry the same name, so the copy can't be found by name and has to be looked up
    // through its file.
    ASSERT_EQ (userPresetNames (library), juce::StringArray ("Pad", "Pad"));

    // The copy is current: deleting it removes the copy, not Pad.xml, and the favourite
    // stays while a preset of that name is left.
    const auto copy = userPresetIndexForFile (library, "Pad (copy).xml");
    ASSERT_GE (copy, 0);
    ASSERT_TRUE (library.selectUserPreset (copy));
    EXPECT_TRUE (library.deleteCurrentUserPreset());
    EXPECT_EQ (namesIn (folder), juce::StringArray ("Pad.xml", PresetFavourites::lockFileName, PresetFavourites::fileName));
    EXPECT_TRUE (library.getFavourites().isFavourite ("Pad", false));
    // Deleting the current preset leaves Init as the current name instead of moving to a
    // neighbour.
    EXPECT_EQ (library.getCurrentPresetName(), "Init");

    // The original is deleted the same way, and with it the favourite.
    ASSERT_TRUE (library.selectUserPreset (0));
    EXPECT_TRUE (library.deleteCurrentUserPreset());
    EXPECT_EQ (namesIn (folder), juce::StringArray (PresetFavourites::lockFileName, PresetFavourites::fileName));
    EXPECT_FALSE (library.getFavourites().isFavourite ("Pad", false));
    // No user preset is current any more, so a further delete reports false.
    EXPECT_FALSE (library.deleteCurrentUserPreset());
}

//==============================================================================
TEST (LongNames, FullPathStaysWithinTheWindowsLimit)
{
    // A typical roaming application-data folder on Windows: a 190-character name keeps
    // its plain file name there.
    const juce::String windowsFolder ("C:\\Users\\Alexandra Smith\\AppData\\Roaming\\TavlinV2\\Presets");
    // 22 times 9 characters make 198, cut to 190. The cut falls after an L, so the name doesn't
    // end in a space.
    const auto name190 = juce::String::repeatedString ("Long pad ", 22).substring (0, 190);
    // The room for a file name is what the folder and one separator leave. Here 57 + 1 + 194
    // characters, .xml included, give a path of 252.
    const auto windowsRoom = maxPathLength - windowsFolder.length() - 1;
    EXPECT_EQ (presetFileNameFor (name190, windowsRoom), name190 + ".xml");

    struct Case
    {
        int folderLength;
        juce::String name;
    };

    // The plain file name of the first three cases would give paths of 295, 355 and 415
    // characters. 190 times ä takes 380 bytes in UTF-8, more than the 255 bytes many file systems
    // allow for one name.
    const Case cases[] = {
        { 100, name190 },
        { 160, name190 },
        { 220, name190 },
        { 100, juce::String::repeatedString (juce::CharPointer_UTF8 ("ä"), 190) },
        { 100, juce::String::repeatedString ("x", 250) },
    };

    for (const auto& c : cases)
    {
        test::TemporaryFolder temp;
        const auto base = temp.folder.getFullPathName();
        ASSERT_LT (base.length() + 1, c.folderLength);
        // Pads the path to the exact length: with a base of 40 characters, 59 letters and one
        // separator give 100. The check above makes sure that at least one letter is left.
        const auto folder = temp.folder.getChildFile (juce::String::repeatedString ("f", c.folderLength - base.length() - 1));
        ASSERT_EQ (folder.getFullPathName().length(), c.folderLength);

        // Nothing in the test creates this folder; saving the first preset has to succeed without
        // it.
        TavlinAudioProcessor processor (folder);
        auto& library = processor.getPresets();
        const auto what = juce::String (c.name.length()) + " characters in a folder of " + juce::String (c.folderLength);

        ASSERT_EQ (library.saveCurrentSound (c.name, "", false), SaveResult::saved) << what;
        // Differs from the first name in its last character, just where a shortened file name
        // would be cut. Overwriting is off, so both saves succeed only if the two names get
        // different files.
        ASSERT_EQ (library.saveCurrentSound (c.name + "2", "", false), SaveResult::saved) << what;
        // The names come back in full, although the file names may be shortened.
        EXPECT_EQ (userPresetNames (library), juce::StringArray (c.name, c.name + "2")) << what;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.xml"))
            EXPECT_LE (utf16Length (entry.getFile().getFullPathName()), maxPathLength) << what;
    }
}
