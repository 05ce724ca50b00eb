// The "bankimport" target: a bank imported into a presets folder that already holds
// presets whose names clash with the bank's (the same name, a name that differs in
// characters file names cannot hold or in letter case), a damaged file where a new
// name would go, and the favourites file. Nothing that was there may change, every
// preset of the bank must arrive under a name no other preset has, and no temporary
// file may stay behind.

#include "FuzzTargets.h"

#include "plugin/TavlinAudioProcessor.h"
#include "state/PresetBankFile.h"
#include "state/PresetCommands.h"
#include "state/XmlTreeFile.h"

#include <map>
#include <set>

namespace tavlin::fuzz
{
namespace
{
// Banks of more presets take long to import and find nothing new.
constexpr size_t maxImportedPresets = 64;
constexpr size_t presetsWithClashes = 4;

const std::vector<std::string> clashTokens = {
    "<PRESETBANK>", "</PRESETBANK>", "<PRESET name=\"", "\"/>", "\" category=\"", "/", "\\", ":", "*", "?", "|",
    "&quot;", "&lt;", "&gt;", "&#9;", "&#10;", "_", " (2)", " (", ")", ".", "..", " ", "PresetFavourites",
    "presetfavourites", "CON", "com1", "COM\xc2\xb9", "CONIN$", "LPT\xc2\xb3", "Bass", "bass", "\xc3\xa4", "A\xcc\x88"
};

// A name that maps to the same file name as the given one, or differs from it only in case.
juce::String clashingName (const juce::String& name)
{
    const auto swapped = name.replaceCharacters ("/_:", "_/_");
    return swapped != name ? swapped : name.toUpperCase();
}

std::map<juce::String, juce::MemoryBlock> contentOfFolder (const juce::File& folder)
{
    std::map<juce::String, juce::MemoryBlock> content;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        entry.getFile().loadFileAsData (content[entry.getFile().getFileName()]);

    return content;
}

class BankImport
{
public:
    BankImport()
    {
        bankFile.getParentDirectory().createDirectory();
    }

    ~BankImport()
    {
        root.deleteRecursively();
    }

    Outcome run (const Bytes& data)
    {
        std::vector<SoundPreset> bank;

        if (! readBankTree (parseTree (juce::MemoryBlock (data.data(), data.size()), bankElementType), bank)
            || bank.size() > maxImportedPresets)
            return {};

        const auto before = seedFolder (bank);
        juce::MemoryBlock bytes (data.data(), data.size());

        if (! bankFile.replaceWithData (bytes.getData(), bytes.getSize()))
            return { true, "the bank file could not be written" };

        auto& library = processor.getPresets();
        const auto outcome = importBank (library, bankFile);
        return { true, check (before, outcome, bank.size()) };
    }

private:
    // Empties the presets folder, then puts clashing presets, a damaged file and the
    // favourites file in it. Returns what it holds.
    std::map<juce::String, juce::MemoryBlock> seedFolder (const std::vector<SoundPreset>& bank)
    {
        for (const auto& entry : juce::RangedDirectoryIterator (presets, false, "*", juce::File::findFilesAndDirectories))
            entry.getFile().deleteRecursively();

        auto& library = processor.getPresets();
        library.getFavourites().setFavourite ("Init", true, true);

        for (size_t i = 0; i < juce::jmin (presetsWithClashes, bank.size()); ++i)
        {
            const auto name = bank[i].name.trim().isEmpty() ? bankFile.getFileNameWithoutExtension() : bank[i].name.trim();

            for (const auto& taken : { name, clashingName (name) })
            {
                SoundPreset preset;
                preset.name = taken;
                library.getStore().write (preset, false);
            }

            // Damaged, where the first numbered name would go.
            library.getStore().fileFor (name + " (2)").replaceWithText ("<PRESET name=\"" + name);
        }

        library.rescanUserPresets();
        return contentOfFolder (presets);
    }

    juce::String check (const std::map<juce::String, juce::MemoryBlock>& before, const ImportOutcome& outcome,
                        size_t bankSize) const
    {
        if ((size_t) (outcome.numImported + outcome.numFailed) != bankSize)
            return juce::String (outcome.numImported) + " imported and " + juce::String (outcome.numFailed)
                   + " failed of " + juce::String ((int) bankSize);

        if (outcome.numFailed > 0)
            return juce::String (outcome.numFailed) + " presets were not written: " + outcome.errorMessage;

        const auto after = contentOfFolder (presets);

        for (const auto& [name, content] : before)
            if (after.count (name) == 0 || ! sameBytes (after.at (name), content))
                return name + " changed";

        if (after.size() != before.size() + (size_t) outcome.numImported)
            return juce::String ((int) (after.size() - before.size())) + " files for " + juce::String (outcome.numImported)
                   + " imported presets (a temporary file left, or one replaced)";

        UserPresetStore store (presets);
        std::set<juce::String> names;

        for (const auto& entry : store.scan())
            if (! names.insert (entry.preset.name).second)
                return "two presets named " + entry.preset.name.quoted();

        return {};
    }

    juce::File root { juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("tavlin-fuzz-import-" + juce::Uuid().toString(), {}, false) };
    juce::File presets { root.getChildFile ("Presets") };
    juce::File bankFile { root.getChildFile ("Banks").getChildFile ("Clash.bwpresetbank") };
    TavlinAudioProcessor processor { presets };
};
} // namespace

Target bankImportTarget()
{
    auto importer = std::make_shared<BankImport>();
    return { "bankimport", clashTokens, 1 << 12, [importer] (const Bytes& data) { return importer->run (data); } };
}

} // namespace tavlin::fuzz
