// Processes sharing one presets folder: what two of them import or mark as favourite at
// the same moment all arrives, and an import that fails part-way says how much failed.

#include "StateTestHelpers.h"

#include "state/PresetBankFile.h"
#include "state/PresetCommands.h"
#include "state/PresetMessages.h"

#include <functional>
#include <set>

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <csignal>
 #include <sys/resource.h>
 #include <sys/wait.h>
 #include <unistd.h>

using namespace tavlin;

namespace
{
/** Runs each job in a child process of its own (with a copy of everything the parent
    set up), all released at the same moment. True when every job returned true. */
bool runInChildProcessesAtOnce (const std::vector<std::function<bool()>>& jobs)
{
    int gate[2];

    if (::pipe (gate) != 0)
        return false;

    std::vector<pid_t> children;

    for (const auto& job : jobs)
    {
        const auto child = ::fork();

        if (child == 0)
        {
            ::close (gate[1]);
            char byte;

            // Returns once the parent has closed its end.
            while (::read (gate[0], &byte, 1) < 0 && errno == EINTR)
            {
            }

            ::_exit (job() ? 0 : 1);
        }

        if (child > 0)
            children.push_back (child);
    }

    ::close (gate[0]);
    ::close (gate[1]);

    auto allSucceeded = children.size() == jobs.size();

    for (const auto child : children)
    {
        int status = 0;
        ::waitpid (child, &status, 0);
        allSucceeded = allSucceeded && WIFEXITED (status) && WEXITSTATUS (status) == 0;
    }

    return allSucceeded;
}

std::vector<SoundPreset> presetsNamed (const juce::String& name, int count, float firstCutoff)
{
    std::vector<SoundPreset> presets ((size_t) count);

    for (int i = 0; i < count; ++i)
    {
        presets[(size_t) i].name = name;
        presets[(size_t) i].cutoff = firstCutoff + (float) i;
    }

    return presets;
}
} // namespace

TEST (TwoProcesses, ImportingBanksOfTheSameNamesAtOnceLosesNoPreset)
{
    constexpr int perBank = 300;
    test::TemporaryFolder presetsFolder, banks;
    std::vector<std::unique_ptr<TavlinAudioProcessor>> processors;
    std::vector<std::function<bool()>> jobs;

    for (int b = 0; b < 2; ++b)
    {
        // Every preset named alike, and one unnamed in banks of the same file name: both
        // imports want the same names.
        auto presets = presetsNamed ("Twin", perBank, 100.0f + (float) (b * perBank));
        presets.back().name = {};
        const auto bankFile = banks.file (juce::String (b)).getChildFile ("Shared.bwpresetbank");
        ASSERT_TRUE (bankFile.getParentDirectory().createDirectory());
        ASSERT_TRUE (writeBankFile (bankFile, presets));

        processors.push_back (std::make_unique<TavlinAudioProcessor> (presetsFolder.folder));
        auto& library = processors.back()->getPresets();
        jobs.push_back ([&library, bankFile] { return importBank (library, bankFile).numImported == perBank; });
    }

    EXPECT_TRUE (runInChildProcessesAtOnce (jobs));

    TavlinAudioProcessor afterwards (presetsFolder.folder);
    std::set<juce::String> names;
    std::set<float> cutoffs;

    for (const auto& p : afterwards.getPresets().getUserPresets())
    {
        names.insert (p.name);
        cutoffs.insert (p.cutoff);
    }

    EXPECT_EQ (afterwards.getPresets().getUserPresets().size(), 2u * perBank);
    EXPECT_EQ (names.size(), 2u * perBank);
    EXPECT_EQ (cutoffs.size(), 2u * perBank);
}

TEST (TwoProcesses, FavouritesSetAtOnceAllArrive)
{
    constexpr int perProcess = 200;
    test::TemporaryFolder temp;
    const auto file = temp.file (PresetFavourites::fileName);
    PresetFavourites first (file), second (file);
    std::vector<std::function<bool()>> jobs;

    for (auto* favourites : { &first, &second })
    {
        jobs.push_back ([favourites, prefix = favourites == &first ? "First " : "Second "]
        {
            auto allWritten = true;

            for (int i = 0; i < perProcess; ++i)
                allWritten = favourites->setFavourite (prefix + juce::String (i), false, true) && allWritten;

            return allWritten;
        });
    }

    EXPECT_TRUE (runInChildProcessesAtOnce (jobs));

    PresetFavourites onDisk (file);
    onDisk.load();
    EXPECT_EQ (onDisk.getKeys().size(), 2 * perProcess);
}

TEST (FailingDisk, ABankImportFailingPartWaySaysHowManyFailed)
{
    test::ProcessorWithFolder setup;
    test::TemporaryFolder elsewhere;

    // Every third preset too large for the file size limit below.
    auto presets = presetsNamed ("Sound", 6, 200.0f);

    for (size_t i = 2; i < presets.size(); i += 3)
        presets[i].category = juce::String::repeatedString ("x", 64 * 1024);

    const auto bankFile = elsewhere.file ("Part.bwpresetbank");
    ASSERT_TRUE (writeBankFile (bankFile, presets));
    auto& library = setup.presets();

    const auto importUnderLimit = [&library, bankFile]
    {
        // As a shell that ignores SIGXFSZ leaves `ulimit -f`: writes past it fail with EFBIG.
        std::signal (SIGXFSZ, SIG_IGN);
        const rlimit fileSize { 16 * 1024, 16 * 1024 };
        ::setrlimit (RLIMIT_FSIZE, &fileSize);

        const auto outcome = importBank (library, bankFile);
        return outcome.numImported == 4 && outcome.numFailed == 2
               && outcome.errorTitle == PresetMessages::bankErrorTitle
               && outcome.errorMessage == "2 of 6 presets of the bank could not be imported.";
    };

    EXPECT_TRUE (runInChildProcessesAtOnce ({ importUnderLimit }));

    library.rescanUserPresets();
    EXPECT_EQ (library.getUserPresets().size(), 4u);
    EXPECT_EQ (setup.temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 4)
        << "a temporary file was left behind";
}
#endif
