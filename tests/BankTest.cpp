/*
 * Checks preset banks, XML files that hold several presets, as they are written, read, imported
 * into a library and extended by one sound. The tests build bank files in a folder apart from the
 * library's own presets folder, call the bank functions, and then look at the returned outcome,
 * the library and the bytes on disk. Refusals get as much attention as successes: a file that
 * cannot be taken as a bank must stay as it was, and the message must be the expected one.
 */
#include "StateTestHelpers.h"

#include "state/FactoryPresets.h"
#include "state/PresetBankFile.h"
#include "state/PresetCommands.h"
#include "state/PresetMessages.h"
#include "state/XmlTreeFile.h"

#include <filesystem>

using namespace tavlin;

namespace
{
class Bank : public ::testing::Test
{
protected:
    test::ProcessorWithFolder setup;
    // Bound to the library inside setup, so setup has to stay declared above it: members are
    // initialised in the order of declaration.
    PresetLibrary& library = setup.presets();
    // A second folder keeps the bank files out of the presets folder, so neither folder's contents
    // disturb what a test expects of the other.
    test::TemporaryFolder elsewhere;

    SoundPreset named (const char* name, float cutoff)
    {
        SoundPreset p;
        p.name = name;
        p.cutoff = cutoff;
        return p;
    }

    // Gives the names in file order, which lets a test compare order and content at once. The
    // result of the read is dropped here, so a test that must know whether reading succeeded calls
    // readBankFile itself.
    std::vector<juce::String> bankNames (const juce::File& file)
    {
        std::vector<SoundPreset> presets;
        readBankFile (file, presets);
        std::vector<juce::String> names;

        for (const auto& p : presets)
            names.push_back (p.name);

        return names;
    }
};
} // namespace

TEST_F (Bank, ImportMakesTakenNamesUniqueAndNamesBlankOnesAfterTheFile)
{
    // Takes the name before the import, so the bank's two presets called Twin clash with the
    // library as well as with each other. They must end up as "Twin (2)" and "Twin (3)".
    ASSERT_EQ (library.saveCurrentSound ("Twin", "", false), PresetLibrary::SaveResult::saved);

    // The upper-case extension has to be recognised as a bank too, and must be cut off when the
    // blank third preset takes the file's name, "Shared Sounds".
    const auto bankFile = elsewhere.file ("Shared Sounds.BWPRESETBANK");
    ASSERT_TRUE (writeBankFile (bankFile, { named ("Twin", 300), named ("Twin", 400), named ("  ", 500) }));

    const auto indexBefore = library.getCurrentPresetIndex();
    const auto outcome = importPresetOrBank (library, bankFile);
    ASSERT_TRUE (outcome.succeeded());
    EXPECT_EQ (outcome.numImported, 3);
    EXPECT_TRUE (outcome.errorMessage.isEmpty());
    EXPECT_EQ (outcome.firstImported.name, "Twin (2)");

    // Keyed by name, so two presets sharing a name would collapse into one entry. The size of 4
    // (the saved Twin plus three imports) therefore also proves the names unique, and the cutoffs
    // tell which preset got which name.
    std::map<juce::String, float> cutoffs;

    for (const auto& p : library.getUserPresets())
    {
        cutoffs[p.name] = p.cutoff;
        EXPECT_EQ (p.category, "User");
    }

    EXPECT_EQ (cutoffs.size(), 4u);
    EXPECT_EQ (cutoffs["Twin (2)"], 300.0f);
    EXPECT_EQ (cutoffs["Twin (3)"], 400.0f);
    EXPECT_EQ (cutoffs["Shared Sounds"], 500.0f);
    // The first imported preset becomes the current sound, cutoff included, while the preset index
    // stays at the value it had before the import.
    EXPECT_EQ (library.getCurrentPresetName(), "Twin (2)");
    EXPECT_EQ (setup.processor->getSetting (Setting::cutoff), 300.0f);
    EXPECT_EQ (library.getCurrentPresetIndex(), indexBefore);
    EXPECT_FALSE (library.isCurrentPresetFactory());
}

TEST_F (Bank, UnreadableBanksGiveTheFirstMessage)
{
    const auto foreign = elsewhere.file ("foreign.bwpresetbank");
    // Well-formed XML with the right root element but no PRESET in it: a bank without presets
    // counts as unreadable, not as an import of nothing.
    foreign.replaceWithText ("<PRESETBANK><SOUND name=\"a\"/><FAVOURITE id=\"F:x\"/></PRESETBANK>");
    const auto notXml = elsewhere.file ("junk.bwpresetbank");
    notXml.replaceWithText ("this is no xml");
    const auto single = elsewhere.file ("single.bwpresetbank");
    single.replaceWithText ("<PRESET name=\"alone\"/>");

    for (const auto& file : { foreign, notXml, single, elsewhere.file ("missing.bwpresetbank") })
    {
        const auto outcome = importBank (library, file);
        EXPECT_FALSE (outcome.succeeded());
        EXPECT_EQ (outcome.errorTitle, "Preset Bank Error");
        EXPECT_EQ (outcome.errorMessage, "The selected preset bank could not be imported.\n\n"
                                         "The file may be invalid, empty, or not in Tavlin preset bank format.");
    }

    // After four refused imports the library must hold no user preset and still have its starting
    // sound selected.
    EXPECT_TRUE (library.getUserPresets().empty());
    EXPECT_EQ (library.getCurrentPresetName(), "Init");
}

TEST_F (Bank, NothingWrittenGivesTheSecondMessage)
{
    const auto bankFile = elsewhere.file ("ok.bwpresetbank");
    ASSERT_TRUE (writeBankFile (bankFile, { named ("Cannot", 1), named ("Cannot either", 2) }));
    // A presets folder that cannot be created: every write fails.
    const auto blocker = elsewhere.file ("Blocked");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    // The presets folder would have to lie beneath "Blocked", which is a regular file. The bank
    // itself reads well, so both of its presets count as failed and the outcome differs from that
    // of an unreadable bank.
    TavlinAudioProcessor blocked (blocker.getChildFile ("Presets"));

    const auto outcome = importBank (blocked.getPresets(), bankFile);
    EXPECT_FALSE (outcome.succeeded());
    EXPECT_EQ (outcome.numFailed, 2);
    EXPECT_EQ (outcome.errorMessage, PresetMessages::bankNothingImported);
    // Compared with the literal text as well as with the constant, so a changed wording shows up
    // here.
    EXPECT_EQ (outcome.errorMessage, "The preset bank was read, but no presets could be imported.");
    EXPECT_EQ (outcome.errorTitle, "Preset Bank Error");
    EXPECT_EQ (blocked.getPresets().getCurrentPresetName(), "Init");
}

TEST_F (Bank, AddingReplacesInPlaceOrAppends)
{
    // A chosen file without an extension must lead to the same bank as the full name does. That is
    // why the first two sounds go through this path, the third through bankFile, and no file
    // called plain "MyBank" may appear.
    const auto chosen = elsewhere.file ("MyBank");
    const auto bankFile = elsewhere.file ("MyBank.bwpresetbank");

    setup.processor->setSetting (Setting::cutoff, 1000.0f);
    ASSERT_TRUE (addCurrentSoundToBank (library, "First", "", chosen));
    setup.processor->setSetting (Setting::cutoff, 2000.0f);
    ASSERT_TRUE (addCurrentSoundToBank (library, " Second ", "Pad", chosen));
    setup.processor->setSetting (Setting::cutoff, 3000.0f);
    ASSERT_TRUE (addCurrentSoundToBank (library, "Third", "", bankFile));
    // A name of nothing but spaces is refused, whereas " Second " above is trimmed and stored as
    // "Second".
    EXPECT_FALSE (addCurrentSoundToBank (library, "  ", "", bankFile));

    EXPECT_FALSE (chosen.exists());
    EXPECT_EQ (bankNames (bankFile), (std::vector<juce::String> { "First", "Second", "Third" }));

    setup.processor->setSetting (Setting::cutoff, 4000.0f);
    // The .txt ending is replaced by the bank's own, so this reaches the same file. Second keeps
    // its place at index 1 but takes the new cutoff 4000, and its empty category turns the former
    // "Pad" into "User".
    ASSERT_TRUE (addCurrentSoundToBank (library, "Second", "", elsewhere.file ("MyBank.txt")));

    std::vector<SoundPreset> presets;
    ASSERT_TRUE (readBankFile (bankFile, presets));
    ASSERT_EQ (presets.size(), 3u);
    EXPECT_EQ (presets[1].name, "Second");
    EXPECT_EQ (presets[1].cutoff, 4000.0f);
    EXPECT_EQ (presets[1].category, "User");
    EXPECT_EQ (presets[0].cutoff, 1000.0f);
    EXPECT_EQ (presets[2].cutoff, 3000.0f);
}

TEST_F (Bank, WrittenBanksReadBackAsUserPresets)
{
    const auto bankFile = elsewhere.file ("factory.bwpresetbank");
    const auto factory = createFactoryPresets();
    ASSERT_TRUE (writeBankFile (bankFile, factory));

    EXPECT_TRUE (bankFile.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PRESETBANK>\r\n  <PRESET name=\"Init\""));

    // Starts with a leftover entry to prove that reading replaces the vector's content: if it
    // appended, the size would be one more than the factory list's.
    std::vector<SoundPreset> presets { named ("stale", 1) };
    ASSERT_TRUE (readBankFile (bankFile, presets));
    ASSERT_EQ (presets.size(), factory.size());

    for (size_t i = 0; i < presets.size(); ++i)
    {
        EXPECT_FALSE (presets[i].isFactory);
        // Reading clears the factory flag, since what comes from a bank is a user preset. Setting
        // it again here lets the comparison cover the remaining fields.
        presets[i].isFactory = true;
        EXPECT_TRUE (presets[i] == factory[i]) << factory[i].name;
    }
}

TEST_F (Bank, AddingToAFileThatExistsButDoesNotReadAsABankLeavesItAsItWas)
{
    const auto bankWith = [] (const std::string& presetText)
    {
        return "<?xml version=\"1.0\"?>\n<PRESETBANK>" + presetText + "<PRESET name=\"Kept\"/></PRESETBANK>";
    };

    // One kind of content that must be refused, with the message it has to give; what names the
    // row in a failure.
    struct Row
    {
        const char* what;
        std::string content;
        const char* message;
    };

    const Row rows[] = {
        { "a document type line", "<!DOCTYPE PRESETBANK>\n" + bankWith (""), PresetMessages::bankNotReadable },
        { "an entity of HTML", bankWith ("<PRESET name=\"a&nbsp;b\"/>"), PresetMessages::bankNotReadable },
        { "a single preset", "<PRESET name=\"not a bank\"/>", PresetMessages::bankNotReadable },
        { "no XML at all", "this is no xml", PresetMessages::bankNotReadable },
        { "a bank without presets", "<PRESETBANK><SOUND name=\"a\"/></PRESETBANK>", PresetMessages::bankNotReadable },
        { "more presets than a bank may hold",
          bankWith ([] { std::string many; for (size_t i = 0; i < maxBankPresets; ++i) many += "<PRESET/>"; return many; }()),
          PresetMessages::bankTooLarge },
    };

    for (const auto& row : rows)
    {
        // The rows share one file name, so the folder holds a single entry throughout. The count
        // of 1 below then shows that a refused addition leaves no temporary file, which is why the
        // other files are made only after this loop.
        const auto bankFile = elsewhere.file ("odd.bwpresetbank");
        ASSERT_TRUE (bankFile.replaceWithText (row.content)) << row.what;
        const auto before = bankFile.loadFileAsString();

        const auto added = addCurrentSoundToBank (library, "New", "", bankFile);
        EXPECT_TRUE (added.failed()) << row.what;
        EXPECT_EQ (added.getErrorMessage(), row.message) << row.what;
        EXPECT_EQ (bankFile.loadFileAsString(), before) << row.what;
        EXPECT_EQ (elsewhere.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << row.what;
    }

    // Over the size limit (a sparse file), and a folder with the bank's name.
    const auto huge = elsewhere.file ("huge.bwpresetbank");
    ASSERT_TRUE (huge.create());
    // One byte past the limit, the smallest size that must be refused.
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), maxBankFileBytes + 1);
    const auto folderBank = elsewhere.file ("folder.bwpresetbank");
    ASSERT_TRUE (folderBank.createDirectory());
    ASSERT_TRUE (folderBank.getChildFile ("inside.txt").replaceWithText ("x"));

    for (const auto& refused : { huge, folderBank })
    {
        EXPECT_EQ (addCurrentSoundToBank (library, "New", "", refused).getErrorMessage(), PresetMessages::bankNotReadable)
            << refused.getFileName();
    }

    EXPECT_EQ (huge.getSize(), (juce::int64) maxBankFileBytes + 1);
    EXPECT_EQ (folderBank.getChildFile ("inside.txt").loadFileAsString(), "x");
}

TEST_F (Bank, OnlyAMissingOrEmptyFileStartsANewBank)
{
    const auto empty = elsewhere.file ("empty.bwpresetbank");
    // Creates a file of zero length, which is treated like a missing one: there is nothing in it
    // to lose.
    ASSERT_TRUE (empty.create());

    for (const auto& file : { empty, elsewhere.file ("missing.bwpresetbank") })
    {
        EXPECT_TRUE (addCurrentSoundToBank (library, "New", "", file)) << file.getFileName();
        EXPECT_EQ (bankNames (file), (std::vector<juce::String> { "New" }));
    }

    EXPECT_EQ (addCurrentSoundToBank (library, " ", "", empty).getErrorMessage(), PresetMessages::enterName);
    EXPECT_EQ (defaultBankFile (library), setup.temp.folder.getChildFile ("UserPresets.bwpresetbank"));
}

TEST_F (Bank, AFullBankTakesNoNewNameButStillReplaces)
{
    std::vector<SoundPreset> full (maxBankPresets);

    for (size_t i = 0; i < full.size(); ++i)
        full[i].name = "p" + juce::String ((int) i);

    const auto bankFile = elsewhere.file ("full.bwpresetbank");
    ASSERT_TRUE (writeBankFile (bankFile, full));
    const auto before = bankFile.loadFileAsString();

    const auto added = addCurrentSoundToBank (library, "One more", "", bankFile);
    EXPECT_EQ (added.getErrorMessage(), PresetMessages::bankFull);
    EXPECT_EQ (bankFile.loadFileAsString(), before);

    setup.processor->setSetting (Setting::cutoff, 1234.0f);
    // Replacing a name leaves the number of presets unchanged, so a full bank still accepts it.
    ASSERT_TRUE (addCurrentSoundToBank (library, "p7", "", bankFile));
    std::vector<SoundPreset> presets;
    ASSERT_TRUE (readBankFile (bankFile, presets));
    ASSERT_EQ (presets.size(), maxBankPresets);
    EXPECT_EQ (presets[7].cutoff, 1234.0f);

    // One more than that is neither written nor imported.
    full.emplace_back();
    EXPECT_EQ (writeBankFile (elsewhere.file ("over.bwpresetbank"), full).getErrorMessage(), PresetMessages::bankTooLarge);
    EXPECT_FALSE (elsewhere.file ("over.bwpresetbank").exists());
}

TEST_F (Bank, ImportRefusesABankOfMoreThanTheMostPresets)
{
    std::string many = "<PRESETBANK>";

    // Runs up to and including maxBankPresets, which makes one preset more than is allowed. The
    // import must then take none of them rather than the first ones that fit.
    for (size_t i = 0; i <= maxBankPresets; ++i)
        many += "<PRESET name=\"p\"/>";

    const auto bankFile = elsewhere.file ("many.bwpresetbank");
    ASSERT_TRUE (bankFile.replaceWithText (many + "</PRESETBANK>"));

    const auto outcome = importBank (library, bankFile);
    EXPECT_FALSE (outcome.succeeded());
    EXPECT_EQ (outcome.errorTitle, PresetMessages::bankErrorTitle);
    EXPECT_EQ (outcome.errorMessage, PresetMessages::bankTooLarge);
    EXPECT_TRUE (library.getUserPresets().empty());
}
