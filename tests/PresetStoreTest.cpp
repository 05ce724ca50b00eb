/*
 * Checks how user presets are kept as files in a folder, from the mapping of a preset name to a
 * file name up to saving, importing, rescanning, choosing, listing and deleting, and then the
 * favourites file beside them. Most tests act through a processor's PresetLibrary on a temporary
 * folder and then look both at the library's answers and at the files on disk. The name mapping
 * and the favourites list are also tested alone, without a processor. Where a test writes files
 * into the folder behind the library's back, it has to call rescanUserPresets before the list can
 * be expected to show them.
 */
#include "StateTestHelpers.h"

#include "state/FactoryPresets.h"
#include "state/PresetBankFile.h"
#include "state/PresetCatalogue.h"
#include "state/PresetCommands.h"
#include "state/PresetFileNames.h"

#include <functional>

using namespace tavlin;

namespace
{
using SaveResult = PresetLibrary::SaveResult;

// Room for a file name as long as any file system allows, whatever the folder.
constexpr int anyFolder = 255;

// googletest builds a new fixture for each test, so presets and favourites written by one test are
// not seen by the next.
class PresetStore : public ::testing::Test
{
protected:
    // Must stay the first member: the two references below bind to objects inside it, and members
    // are initialised in the order of their declaration.
    test::ProcessorWithFolder setup;
    PresetLibrary& library = setup.presets();
    const juce::File& folder = setup.temp.folder;

    // Lists every file directly in the folder, whatever its extension; the failed write test
    // relies on that to see a file without one. Sorted, because the order in which a folder is
    // searched is not fixed.
    juce::StringArray xmlFilesInFolder() const
    {
        juce::StringArray names;

        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false))
            names.add (f.getFileName());

        names.sort (false);
        return names;
    }

    // Sorted with case taken into account, so that expectations do not depend on the order the
    // library keeps.
    juce::StringArray userPresetNames() const
    {
        juce::StringArray names;

        for (const auto& p : library.getUserPresets())
            names.add (p.name);

        names.sort (false);
        return names;
    }
};
} // namespace

TEST (PresetFileNames, OrdinaryNamesKeepTheMapping)
{
    // Names that need no more than a swap of illegal characters, one underscore for each:
    // "A:B/C\D" has three and gives "A_B_C_D.xml". Spaces at the ends stay, as trimming is not the
    // mapping's work. The last three rows only resemble reserved names: a device name has a single
    // digit, so COM10 is ordinary.
    const std::pair<const char*, const char*> cases[] = {
        { "Warm Pad", "Warm Pad.xml" },
        { "A:B/C\\D", "A_B_C_D.xml" },
        { "*?\"<>|", "______.xml" },
        { "  Spaced  ", "  Spaced  .xml" },
        { "Mixed Case.v2", "Mixed Case.v2.xml" },
        { "Écho – ünïcødé", "Écho – ünïcødé.xml" },
        { "Console", "Console.xml" },
        { "COM10", "COM10.xml" },
        { "PresetFavourites 2", "PresetFavourites 2.xml" },
    };

    // The names go through CharPointer_UTF8 because a juce::String made from a plain char pointer
    // expects ASCII, and the accented row would be misread.
    for (const auto& [name, expected] : cases)
        EXPECT_EQ (presetFileNameFor (juce::CharPointer_UTF8 (name), anyFolder), juce::String (juce::CharPointer_UTF8 (expected))) << name;
}

TEST (PresetFileNames, NoNameLeavesTheFolderOrHidesOrIsRejected)
{
    // Leading dots and a leading tilde become underscores, while later dots stay:
    // "../../etc/passwd" turns its first two dots and its slashes into underscores and keeps the
    // second pair of dots. Reserved names get an underscore in front instead. They are recognised
    // in any letter case, with an extension ("nul.txt") and with a trailing space ("Lpt1 ").
    const std::pair<const char*, const char*> cases[] = {
        { "", "_.xml" },
        { "..", "__.xml" },
        { "../../etc/passwd", "___.._etc_passwd.xml" },
        { ".hidden", "_hidden.xml" },
        { "~ass/1", "_ass_1.xml" },
        { "~root", "_root.xml" },
        { "~", "_.xml" },
        { "CON", "_CON.xml" },
        { "nul.txt", "_nul.txt.xml" },
        { "Lpt1 ", "_Lpt1 .xml" },
        { "Tab\there\nnew", "Tab_here_new.xml" },
        { "COM0", "_COM0.xml" },
        { "com\xc2\xb9", "_com\xc2\xb9.xml" },
        { "LPT\xc2\xb3.txt", "_LPT\xc2\xb3.txt.xml" },
        { "CONIN$", "_CONIN$.xml" },
        { "conout$ ", "_conout$ .xml" },
        { "PresetFavourites", "_PresetFavourites.xml" },
        { "presetFAVOURITES", "_presetFAVOURITES.xml" },
    };

    for (const auto& [name, expected] : cases)
        EXPECT_EQ (presetFileNameFor (juce::CharPointer_UTF8 (name), anyFolder), juce::String (juce::CharPointer_UTF8 (expected))) << name;

    // Each "ä" takes two bytes in UTF-8, so this name needs 600 bytes and has to be shortened.
    const auto longName = juce::String::repeatedString (juce::CharPointer_UTF8 ("ä"), 300);
    const auto longFile = presetFileNameFor (longName, anyFolder);
    // The limit is checked in bytes and not in characters, and leaves 13 of the 255 unused: the
    // whole name with its extension may take 242.
    EXPECT_LE (longFile.getNumBytesAsUTF8(), 255u - 13u);
    EXPECT_TRUE (longFile.endsWith (".xml"));
    // Both names agree in their first 300 characters, so simply cutting them would give one file
    // for two presets. The shortened name must still depend on the part that was cut.
    EXPECT_NE (longFile, presetFileNameFor (longName + " (2)", anyFolder));
    // The beginning survives the shortening, so that a person can still recognise the file.
    EXPECT_TRUE (longFile.startsWith (juce::String::repeatedString (juce::CharPointer_UTF8 ("ä"), 80)));

    // Copies from the second on carry their number, and still fit.
    EXPECT_EQ (presetFileNameFor ("Bass/1", anyFolder, 2), "Bass_1 (2).xml");
    // The underscore for the reserved name and the copy number are both applied.
    EXPECT_EQ (presetFileNameFor ("CON", anyFolder, 3), "_CON (3).xml");
    // The ending " (12345).xml" takes 12 characters, which leaves at most 88 of the 100 for the
    // name itself. The number must come through whole, or two copies could share a file.
    const auto longCopy = presetFileNameFor (longName, 100, 12345);
    EXPECT_LE (longCopy.length(), 100);
    EXPECT_TRUE (longCopy.endsWith (" (12345).xml")) << longCopy;
}

//==============================================================================
TEST (PresetFileCollisions, NoPresetReplacesAFileHoldingAnotherNameOrNoPreset)
{
    // One situation: a file that is already there and the preset stored next to it, which must
    // leave that file untouched.
    struct Row
    {
        const char* what;
        const char* neighbour;          // a file already in the folder ...
        const char* neighbourContent;   // ... holding this
        const char* name;               // the preset then stored
        const char* expectedFile;       // where it must go
    };

    // In most rows the plain mapping leads to the neighbour's file, so the preset has to move on
    // to number 2: "Bass/1" maps to Bass_1.xml, which holds a preset named "Bass_1", and goes to
    // "Bass_1 (2).xml". The two favourites rows need no number, as the mapping already avoids that
    // file name. A file that can't be read as a preset counts as taken too, even when its name
    // matches.
    const Row rows[] = {
        { "a character file names cannot hold", "Bass_1.xml", "<PRESET name=\"Bass_1\" cutoff=\"111\"/>", "Bass/1",
          "Bass_1 (2).xml" },
        { "the favourites file's name", "PresetFavourites.xml",
          "<PRESETFAVOURITES><FAVOURITE id=\"F:Init\"/></PRESETFAVOURITES>", "PresetFavourites", "_PresetFavourites.xml" },
        { "the favourites file's name in other letters", "PresetFavourites.xml",
          "<PRESETFAVOURITES><FAVOURITE id=\"F:Init\"/></PRESETFAVOURITES>", "presetfavourites", "_presetfavourites.xml" },
        { "the file name standing in for the favourites", "_PresetFavourites.xml",
          "<PRESET name=\"PresetFavourites\" cutoff=\"111\"/>", "_PresetFavourites", "_PresetFavourites (2).xml" },
        { "the file name standing in for a device", "_CON.xml", "<PRESET name=\"CON\" cutoff=\"111\"/>", "_CON",
          "_CON (2).xml" },
        { "letter case, as a file system that ignores it shows the file", "lead.xml",
          "<PRESET name=\"Lead\" cutoff=\"111\"/>", "lead", "lead (2).xml" },
        { "a name that reads as a home folder", "_ass_1.xml", "<PRESET name=\"_ass_1\" cutoff=\"111\"/>", "~ass/1",
          "_ass_1 (2).xml" },
        { "a damaged preset file", "Broken.xml", "<PRESET name=\"Broken\" cuto", "Broken", "Broken (2).xml" },
        { "a file that is no preset", "Other.xml", "<PRESETBANK><PRESET name=\"Other\"/></PRESETBANK>", "Other",
          "Other (2).xml" },
    };

    using Route = std::function<bool (PresetLibrary&, const juce::String&, const juce::File&)>;

    // The cutoff of 222 differs from the 111 in the neighbours, so a preset written by an import
    // can't be mistaken for what was there.
    const auto sourcePreset = [] (const juce::String& name)
    {
        SoundPreset preset;
        preset.name = name;
        preset.cutoff = 222.0f;
        return preset;
    };

    // The ways a preset gets into the folder, each reduced to whether it succeeded. Saving with
    // overwrite is among them because overwriting permits replacing the preset of the same name,
    // not a file that holds something else.
    const std::pair<const char*, Route> routes[] = {
        { "save", [] (PresetLibrary& library, const juce::String& name, const juce::File&)
          { return library.saveCurrentSound (name, "", false) == SaveResult::saved; } },
        { "save with overwrite", [] (PresetLibrary& library, const juce::String& name, const juce::File&)
          { return library.saveCurrentSound (name, "", true) == SaveResult::saved; } },
        { "import of a preset file", [&sourcePreset] (PresetLibrary& library, const juce::String& name, const juce::File& source)
          {
              // The source file's name has nothing to do with the preset's, so the destination can
              // only come from the name stored inside.
              const auto file = source.getChildFile ("source.xml");
              return writePresetFile (sourcePreset (name), file) && library.importPresetFile (file).has_value();
          } },
        { "import of a bank", [&sourcePreset] (PresetLibrary& library, const juce::String& name, const juce::File& source)
          {
              const auto file = source.getChildFile ("source.bwpresetbank");
              return writeBankFile (file, { sourcePreset (name) }) && importBank (library, file).numImported == 1;
          } },
    };

    for (const auto& row : rows)
    {
        // Nine rows by four routes, each with a new processor and folder, so that a copy made by
        // one route does not push the next one on to number 3.
        for (const auto& [how, store] : routes)
        {
            test::ProcessorWithFolder setup;
            // Holds the files to import, apart from the presets folder, where they would count as
            // further neighbours.
            test::TemporaryFolder elsewhere;
            auto& library = setup.presets();
            // Written after the library was built and without asking for a rescan, so storing has
            // to notice the file by itself.
            const auto neighbour = setup.temp.file (row.neighbour);
            const auto what = juce::String (row.what) + ", " + how;
            ASSERT_TRUE (neighbour.replaceWithText (row.neighbourContent)) << what;

            // A failed ASSERT leaves the whole test, so the combinations after it are not run; the
            // text in "what" tells which one stopped it.
            ASSERT_TRUE (store (library, row.name, elsewhere.folder)) << what;
            EXPECT_EQ (neighbour.loadFileAsString(), row.neighbourContent) << what;

            const auto expected = setup.temp.file (row.expectedFile);
            SoundPreset stored;
            ASSERT_TRUE (readPresetFile (expected, stored)) << what;
            EXPECT_EQ (stored.name, row.name) << what;
            EXPECT_EQ (library.getCurrentPresetFile(), expected) << what;
            // Looking the name up must lead to the numbered file, "Bass/1" to "Bass_1 (2).xml",
            // and not to the one the plain mapping gives. Otherwise a later save or delete would
            // hit the neighbour.
            EXPECT_EQ (library.getStore().fileFor (row.name), expected) << what;
            EXPECT_TRUE (library.userPresetExists (row.name)) << what;

            // Stored again, the preset replaces its own file and nothing else.
            const auto numFiles = setup.temp.folder.getNumberOfChildFiles (juce::File::findFiles);
            EXPECT_EQ (library.saveCurrentSound (row.name, "", true), SaveResult::saved) << what;
            // An unchanged count shows that saving again did not add a copy with the next number.
            EXPECT_EQ (setup.temp.folder.getNumberOfChildFiles (juce::File::findFiles), numFiles) << what;
            EXPECT_EQ (neighbour.loadFileAsString(), row.neighbourContent) << what;
            EXPECT_EQ (library.saveCurrentSound (row.name, "", false), SaveResult::alreadyExists) << what;
        }
    }
}

// The name is trimmed before it is stored, and the file name is made from the trimmed one. The
// colon and slash live on inside the file, so the list shows the name as typed. An empty category
// becomes "User", and the index, which counts factory presets, is -1 after a save.
TEST_F (PresetStore, SavedNameWithColonAndSlash)
{
    ASSERT_EQ (library.saveCurrentSound ("  Dark: In/Out  ", "", false), SaveResult::saved);

    EXPECT_TRUE (folder.getChildFile ("Dark_ In_Out.xml").existsAsFile());
    EXPECT_EQ (userPresetNames(), juce::StringArray ("Dark: In/Out"));
    EXPECT_EQ (library.getUserPresets()[0].category, "User");
    EXPECT_FALSE (library.getUserPresets()[0].isFactory);
    EXPECT_EQ (library.getCurrentPresetName(), "Dark: In/Out");
    EXPECT_FALSE (library.isCurrentPresetFactory());
    EXPECT_EQ (library.getCurrentPresetIndex(), -1);
}

TEST_F (PresetStore, SaveRefusesBlankNamesAndExistingNamesWithoutOverwrite)
{
    // Spaces alone are trimmed to nothing, which counts as no name.
    EXPECT_EQ (library.saveCurrentSound ("   ", "Bass", false), SaveResult::emptyName);

    setup.processor->setSetting (Setting::cutoff, 500.0f);
    ASSERT_EQ (library.saveCurrentSound ("Keep", "Bass", false), SaveResult::saved);
    const auto file = folder.getChildFile ("Keep.xml");
    const auto original = file.loadFileAsString();

    setup.processor->setSetting (Setting::cutoff, 900.0f);
    // Sound and category both differ from the saved ones, so any write at all would change the
    // text compared next.
    EXPECT_EQ (library.saveCurrentSound ("Keep", "Lead", false), SaveResult::alreadyExists);
    EXPECT_EQ (file.loadFileAsString(), original);

    EXPECT_EQ (library.saveCurrentSound ("Keep", "Lead", true), SaveResult::saved);
    EXPECT_EQ (library.getUserPresets()[0].cutoff, 900.0f);
    EXPECT_EQ (library.getUserPresets()[0].category, "Lead");
}

TEST_F (PresetStore, FailedWriteReportsFailureAndKeepsWhatWasThere)
{
    // A presets folder that cannot be created: nothing can be written into it.
    const auto blocker = folder.getChildFile ("Blocked");
    blocker.replaceWithText ("kept");
    // The path leads through a regular file, so creating the folder fails whatever rights the
    // tests run with.
    TavlinAudioProcessor blocked (blocker.getChildFile ("Presets"));

    // Overwriting is allowed here, so that the refusal can only come from the write itself.
    EXPECT_EQ (blocked.getPresets().saveCurrentSound ("Blocked", "", true), SaveResult::writeFailed);
    EXPECT_EQ (blocker.loadFileAsString(), "kept");
    // No half-written or temporary file may be left beside the blocker.
    EXPECT_EQ (xmlFilesInFolder(), juce::StringArray ("Blocked"));
    // A failed save must not make the unsaved sound the current user preset; the preset from
    // before stays current.
    EXPECT_TRUE (blocked.getPresets().isCurrentPresetFactory());

    // A presets "folder" that is a file.
    const auto notAFolder = folder.getChildFile ("plain");
    notAFolder.replaceWithText ("x");
    EXPECT_FALSE (writePresetFile (makeInitPreset(), notAFolder.getChildFile ("p.xml")));
    EXPECT_EQ (notAFolder.loadFileAsString(), "x");
}

TEST_F (PresetStore, RescanListsOnlyPresetFiles)
{
    ASSERT_EQ (library.saveCurrentSound ("One", "", false), SaveResult::saved);
    // Puts the favourites file into the same folder. It ends in .xml like a preset, so the scan
    // has to leave it out.
    library.getFavourites().setFavourite ("One", false, true);
    folder.getChildFile ("notes.txt").replaceWithText ("<PRESET name=\"txt\"/>");
    folder.getChildFile ("broken.xml").replaceWithText ("no markup at all");
    folder.getChildFile ("bank.xml").replaceWithText ("<PRESETBANK><PRESET name=\"inner\"/></PRESETBANK>");
    folder.getChildFile ("sub").getChildFile ("deep.xml").replaceWithText ("<PRESET name=\"deep\"/>");
    // An attribute the reader does not know must not cost the preset; its cutoff is still read.
    folder.getChildFile ("Extra.xml").replaceWithText ("<PRESET name=\"Extra\" unknownAttribute=\"3\" cutoff=\"100\"/>");

    ASSERT_TRUE (folder.getChildFile (PresetFavourites::fileName).existsAsFile());
    library.rescanUserPresets();

    EXPECT_EQ (userPresetNames(), juce::StringArray ("Extra", "One"));

    for (const auto& p : library.getUserPresets())
        if (p.name == "Extra")
        {
            EXPECT_EQ (p.cutoff, 100.0f);
        }
}

// Deleting acts on the current preset, so the test moves between a factory and a user preset to
// see it refused and then carried out. The favourite goes together with the file; if it stayed, a
// later preset of the same name would appear as a favourite unasked.
TEST_F (PresetStore, DeleteNeedsACurrentUserPresetAndThenReturnsToInit)
{
    ASSERT_EQ (library.saveCurrentSound ("Doomed", "", false), SaveResult::saved);
    library.getFavourites().setFavourite ("Doomed", false, true);

    ASSERT_TRUE (library.selectFactoryPreset (5));
    EXPECT_FALSE (library.deleteCurrentUserPreset());
    EXPECT_TRUE (folder.getChildFile ("Doomed.xml").existsAsFile());

    // User presets are chosen by userItemIdBase plus their position in the list; 0 is the one just
    // saved.
    ASSERT_TRUE (choosePreset (library, userItemIdBase + 0));
    EXPECT_EQ (library.getCurrentPresetName(), "Doomed");
    // Choosing a user preset keeps the index of the last factory preset, unlike saving or
    // importing, which set it to -1.
    EXPECT_EQ (library.getCurrentPresetIndex(), 5);
    EXPECT_TRUE (library.isCurrentPresetFavourite());

    EXPECT_TRUE (library.deleteCurrentUserPreset());
    EXPECT_FALSE (folder.getChildFile ("Doomed.xml").existsAsFile());
    EXPECT_TRUE (library.getUserPresets().empty());
    EXPECT_FALSE (library.getFavourites().isFavourite ("Doomed", false));
    EXPECT_EQ (library.getCurrentPresetName(), "Init");
    EXPECT_TRUE (library.isCurrentPresetFactory());
    EXPECT_EQ (library.getCurrentPresetIndex(), 0);

    // The file is gone: a second delete of a user preset of that name finds nothing.
    library.applyPreset (library.captureAsUserPreset ("Doomed", ""));
    EXPECT_FALSE (library.deleteCurrentUserPreset());
}

// A name of spaces counts as blank, and the file name steps in without its last extension: "My
// Sound.v1.xml" gives "My Sound.v1", keeping the earlier dot. Importing also copies the file into
// the folder, makes the preset current and applies its sound.
TEST_F (PresetStore, ImportTakesTheFileNameForABlankName)
{
    test::TemporaryFolder elsewhere;
    const auto source = elsewhere.file ("My Sound.v1.xml");
    source.replaceWithText ("<PRESET name=\"  \" category=\"\" cutoff=\"321\"/>");

    const auto imported = library.importPresetFile (source);
    ASSERT_TRUE (imported.has_value());
    EXPECT_EQ (imported->name, "My Sound.v1");
    EXPECT_EQ (imported->category, "User");
    EXPECT_TRUE (folder.getChildFile ("My Sound.v1.xml").existsAsFile());
    EXPECT_EQ (userPresetNames(), juce::StringArray ("My Sound.v1"));
    EXPECT_EQ (library.getCurrentPresetName(), "My Sound.v1");
    EXPECT_EQ (library.getCurrentPresetIndex(), -1);
    EXPECT_EQ (setup.processor->getSetting (Setting::cutoff), 321.0f);

    // A folder and a missing file both give an empty result instead of a preset.
    EXPECT_FALSE (library.importPresetFile (elsewhere.folder).has_value());
    EXPECT_FALSE (library.importPresetFile (elsewhere.file ("missing.xml")).has_value());
}

TEST_F (PresetStore, ChooseByItemId)
{
    ASSERT_EQ (library.saveCurrentSound ("Only", "", false), SaveResult::saved);

    // Ids that belong to no preset. Factory presets have 1000 plus their index, from 0 to 120, so
    // 1000 + 121 is the first one past their end.
    for (int ignored : { 0, 999, 1000 + 121, 2001, 2999, 3000, -5 })
    {
        // Selected anew in each round, so that a wrong choice made by one id can't hide or cause a
        // failure at the next.
        library.selectFactoryPreset (3);
        EXPECT_FALSE (choosePreset (library, ignored)) << ignored;
        EXPECT_EQ (library.getCurrentPresetIndex(), 3);
        EXPECT_EQ (library.getCurrentPresetName(), "Low Orbit");
    }

    EXPECT_TRUE (choosePreset (library, 1000 + 16));
    EXPECT_EQ (library.getCurrentPresetName(), "Solar Lead");
    EXPECT_EQ (library.getCurrentPresetIndex(), 16);
}

// The user range has no upper bound at a thousand entries: the positions tried lie on both sides
// of it, and the one just past the end is refused.
TEST_F (PresetStore, ChooseReachesUserPresetsPastTheThousandth)
{
    for (int i = 0; i < 1002; ++i)
        ASSERT_TRUE (folder.getChildFile ("p" + juce::String (i) + ".xml")
                         .replaceWithText ("<PRESET name=\"p" + juce::String (i) + "\"/>"));

    // The files were written directly into the folder, so the library does not list them until it
    // scans again.
    library.rescanUserPresets();
    ASSERT_EQ (library.getUserPresets().size(), 1002u);

    for (const int index : { 999, 1000, 1001 })
    {
        ASSERT_TRUE (choosePreset (library, userItemIdBase + index)) << index;
        // Compared with the list's own entry, because the position of a name such as "p1000"
        // depends on how the list is ordered.
        EXPECT_EQ (library.getCurrentPresetName(), library.getUserPresets()[(size_t) index].name);
    }

    EXPECT_FALSE (choosePreset (library, userItemIdBase + 1002));
}

// The listing joins both kinds into one run of indices: 121 factory presets at 0 to 120, then the
// user presets, so the single one here is at 121 and the size is 122. An index outside gives a
// null pointer or false, and finding by name respects letter case.
TEST_F (PresetStore, CatalogueForTools)
{
    ASSERT_EQ (library.saveCurrentSound ("Mine", "Keys", false), SaveResult::saved);
    const auto listing = listPresets (library);

    ASSERT_EQ (listing.size(), 122u);
    EXPECT_EQ (listing[121].name, "Mine");
    EXPECT_EQ (listing[121].category, "Keys");
    EXPECT_FALSE (listing[121].isFactory);
    EXPECT_EQ (findPresetByName (library, "Wide Disorder"), 120);
    EXPECT_EQ (findPresetByName (library, "Mine"), 121);
    EXPECT_EQ (findPresetByName (library, "mine"), -1);
    EXPECT_EQ (presetAt (library, 122), nullptr);
    EXPECT_EQ (presetAt (library, -1), nullptr);

    ASSERT_TRUE (selectPresetAt (library, 16));
    EXPECT_EQ (library.getCurrentPresetName(), "Solar Lead");
    ASSERT_TRUE (selectPresetAt (library, 121));
    EXPECT_EQ (library.getCurrentPresetName(), "Mine");
    // As when choosing by item id, the factory index stays at the last factory preset.
    EXPECT_EQ (library.getCurrentPresetIndex(), 16);
    EXPECT_FALSE (selectPresetAt (library, 122));
}

TEST (PresetStoreFolder, ReadingDoesNotCreateTheFolderAndWritingDoes)
{
    test::TemporaryFolder temp;
    // Two levels are missing, so the first save has to create the parent folder as well.
    const auto presets = temp.folder.getChildFile ("TavlinV2").getChildFile ("Presets");
    TavlinAudioProcessor processor (presets);

    EXPECT_FALSE (presets.exists());
    EXPECT_EQ (processor.getPresets().saveCurrentSound ("First", "", false), SaveResult::saved);
    EXPECT_TRUE (presets.getChildFile ("First.xml").existsAsFile());
    // Only the end of the path is compared, so the check holds wherever the user's data is kept.
    EXPECT_TRUE (UserPresetStore::defaultFolder().getFullPathName().endsWith (
        juce::File::getSeparatorString() + juce::String ("TavlinV2") + juce::File::getSeparatorString() + "Presets"));
}

//==============================================================================
TEST (Favourites, KeysFileAndToggling)
{
    test::TemporaryFolder temp;
    const auto file = temp.file (PresetFavourites::fileName);
    PresetFavourites favourites (file);

    // A blank name is refused before anything is written, so no file appears.
    EXPECT_FALSE (favourites.setFavourite ("   ", true, true));
    EXPECT_FALSE (file.exists());

    favourites.setFavourite ("Init", true, true);
    // The key is the trimmed name behind "F:" for a factory or "U:" for a user preset. That keeps
    // two presets of the same name apart, and here gives two keys.
    favourites.setFavourite (" Init ", false, true);
    EXPECT_EQ (favourites.getKeys(), juce::StringArray ("F:Init", "U:Init"));
    EXPECT_TRUE (favourites.isFavourite ("Init", true));
    EXPECT_FALSE (favourites.isFavourite ("init", true));
    EXPECT_FALSE (favourites.isFavourite ("  ", true));

    const auto twoKeys = file.loadFileAsString();
    // Pins the file's layout, with its line endings and indentation, as well as its content.
    EXPECT_TRUE (twoKeys.contains ("<PRESETFAVOURITES>\r\n  <FAVOURITE id=\"F:Init\"/>"));

    // Removing a key that is not there still rewrites the file.
    file.replaceWithText ("stale");
    favourites.setFavourite ("Other", false, false);
    // The text comes from the keys in memory: "stale" is replaced by the two known keys and is not
    // read back.
    EXPECT_EQ (file.loadFileAsString(), twoKeys);
}

TEST (Favourites, LoadSkipsDuplicatesBlanksAndForeignElements)
{
    test::TemporaryFolder temp;
    const auto file = temp.file (PresetFavourites::fileName);
    // Six elements, two keys: the second "F:Pad" equals the first once trimmed, the blank and the
    // missing id give nothing, and the element named OTHER is passed over.
    file.replaceWithText ("<PRESETFAVOURITES><FAVOURITE id=\"F:Pad\"/><FAVOURITE id=\" F:Pad \"/>"
                          "<FAVOURITE id=\"  \"/><FAVOURITE/><OTHER id=\"U:x\"/><FAVOURITE id=\"U:Mine\"/>"
                          "</PRESETFAVOURITES>");
    PresetFavourites favourites (file);
    favourites.load();
    EXPECT_EQ (favourites.getKeys(), juce::StringArray ("F:Pad", "U:Mine"));

    // With a foreign root element the list ends up empty; the keys from the load before must not
    // linger.
    file.replaceWithText ("<PRESETBANK><FAVOURITE id=\"F:Pad\"/></PRESETBANK>");
    favourites.load();
    EXPECT_TRUE (favourites.getKeys().isEmpty());
}

TEST_F (PresetStore, ToggleFavouriteTwiceRestoresTheFile)
{
    // A favourite set beforehand ensures that the file already exists, so the comparison covers
    // its whole content and not just its absence.
    library.getFavourites().setFavourite ("Solar Lead", true, true);
    const auto file = folder.getChildFile (PresetFavourites::fileName);
    const auto before = file.loadFileAsString();

    ASSERT_TRUE (library.selectFactoryPreset (0));
    // The return value is the new state: true once the preset has become a favourite, false after
    // the second toggle.
    EXPECT_TRUE (toggleCurrentFavourite (library));
    EXPECT_NE (file.loadFileAsString(), before);
    EXPECT_FALSE (toggleCurrentFavourite (library));
    EXPECT_EQ (file.loadFileAsString(), before);

    // A new processor on the same folder loads the favourites.
    TavlinAudioProcessor next (folder);
    EXPECT_TRUE (next.getPresets().getFavourites().isFavourite ("Solar Lead", true));
}
