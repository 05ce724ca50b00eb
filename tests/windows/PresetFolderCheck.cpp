// Checks the user preset store where Windows puts it: a processor creates its presets
// folder under the roaming application-data folder (%APPDATA%), a preset saved by one
// processor is written there and is listed by a rescan and by a new processor.
//
// Usage: tavlin_preset_folder_check
// Prints one PASS/FAIL line per check and a summary; exits non-zero on any failure.
// Leaves the saved preset in place so the caller can look for its file.

#include "CheckLog.h"
#include "plugin/TavlinAudioProcessor.h"

#include <iostream>

namespace
{
const juce::String savedName ("Windows Check: A/B");

const tavlin::SoundPreset* findUserPreset (const tavlin::PresetLibrary& library, const juce::String& name)
{
    for (const auto& preset : library.getUserPresets())
        if (preset.name == name)
            return &preset;

    return nullptr;
}

void checkListed (const tavlin::PresetLibrary& library, const juce::String& when, CheckLog& log)
{
    const auto* preset = findUserPreset (library, savedName);

    if (log.expect (preset != nullptr, savedName.quoted() + " is listed " + when))
    {
        log.expect (preset->category == "User", "its blank category reads \"User\" (" + preset->category.quoted() + ")");
        log.expect (! preset->isFactory, "it is a user preset");
    }
}

int run()
{
    CheckLog log;

    const auto appData = juce::SystemStats::getEnvironmentVariable ("APPDATA", {});

    if (! log.expect (juce::File::isAbsolutePath (appData), "%APPDATA% is set (" + appData.quoted() + ")"))
        return 1;

    const auto expectedFolder = juce::File (appData).getChildFile ("TavlinV2").getChildFile ("Presets");

    {
        tavlin::TavlinAudioProcessor processor;
        auto& library = processor.getPresets();
        const auto folder = library.getStore().getFolder();

        log.expect (folder == expectedFolder, "presets folder is " + expectedFolder.getFullPathName().quoted()
                                                  + " (" + folder.getFullPathName().quoted() + ")");
        log.expect (expectedFolder.isDirectory(), "the presets folder exists once asked for");

        log.expect (library.saveCurrentSound (savedName, {}, true) == tavlin::PresetLibrary::SaveResult::saved,
                    "saving the current sound as " + savedName.quoted() + " succeeds");
        log.expect (expectedFolder.getChildFile ("Windows Check_ A_B.xml").existsAsFile(),
                    "it is written to \"Windows Check_ A_B.xml\" in the presets folder");

        library.rescanUserPresets();
        checkListed (library, "after a rescan", log);
    }

    {
        tavlin::TavlinAudioProcessor nextInstance;
        checkListed (nextInstance.getPresets(), "by a new processor", log);
    }

    std::cout << "preset-check: " << log.passed << " passed, " << log.failed << " failed" << std::endl;
    return log.failed == 0 ? 0 : 1;
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI framework;
    return run();
}
