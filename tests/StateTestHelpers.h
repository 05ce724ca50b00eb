#pragma once

#include "plugin/TavlinAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <ostream>

namespace juce
{
// Lets failed comparisons of name lists show the names.
inline void PrintTo (const StringArray& names, std::ostream* out)
{
    *out << names.joinIntoString ("|").quoted();
}
} // namespace juce

namespace tavlin::test
{

/** A fresh, empty folder in the system's temporary folder, deleted with its content
    when the object goes. Every test that touches files works in one of these. */
struct TemporaryFolder
{
    // ctest runs the test processes in parallel: a random name keeps two of them from
    // picking the same free name and deleting each other's folder.
    TemporaryFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("tavlin-state-test-" + juce::Uuid().toString(), {}, false))
    {
        folder.createDirectory();
    }

    ~TemporaryFolder() { folder.deleteRecursively(); }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    juce::File folder;
};

/** The names of the files and folders in a folder (not below it), sorted. */
inline juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());

    names.sort (false);
    return names;
}

/** A processor whose presets folder is a temporary folder. */
struct ProcessorWithFolder
{
    TemporaryFolder temp;
    std::unique_ptr<TavlinAudioProcessor> processor = std::make_unique<TavlinAudioProcessor> (temp.folder);

    PresetLibrary& presets() { return processor->getPresets(); }
};

/** Every working copy is finite and inside what its setter allows. */
inline void expectSettingsInRange (const SoundSettingsAccess& p)
{
    for (int i = 0; i < numSettings; ++i)
    {
        const auto s = settingAt (i);
        const auto& info = infoFor (s);
        const auto v = p.getSetting (s);

        ASSERT_TRUE (std::isfinite (v)) << info.id;
        EXPECT_GE (v, info.setterMinimum) << info.id;
        EXPECT_LE (v, info.setterMaximum) << info.id;

        if (info.kind != SettingKind::floatValue)
        {
            EXPECT_EQ (v, std::floor (v)) << info.id;
        }
    }

    const auto voices = (int) p.getSetting (Setting::unisonVoices);
    EXPECT_TRUE (voices == 1 || voices == 2 || voices == 4 || voices == 6 || voices == 8) << voices;
}

/** The index of the factory preset named so, or -1. */
inline int factoryIndexOf (const PresetLibrary& library, const juce::String& name)
{
    const auto& list = library.getFactoryPresets();

    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return (int) i;

    return -1;
}

/** Calls the setter for each (setting, value) pair in order. */
inline void setSettings (SoundSettingsAccess& p, std::initializer_list<std::pair<Setting, float>> values)
{
    for (const auto& [setting, value] : values)
        p.setSetting (setting, value);
}

} // namespace tavlin::test
