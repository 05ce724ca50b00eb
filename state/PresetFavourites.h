#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace tavlin
{

/** The favourite presets, factory and user, kept as keys "F:<name>" and "U:<name>" in
    insertion order and stored in "PresetFavourites.xml".

    Several instances of the plug-in, in one process or several, share the file, so a
    change is never written from this instance's memory alone: under a lock shared by
    all of them, the file is read again, the one change is made to what it holds, and
    the result is written back. */
class PresetFavourites
{
public:
    explicit PresetFavourites (juce::File favouritesFile);

    static constexpr const char* fileName = "PresetFavourites.xml";

    /** Where a favourites file that cannot be read is kept before a new one is started
        ("(2)", "(3)" ... added when taken). Not "*.xml", so no scan lists it. */
    static constexpr const char* setAsideName = "PresetFavourites-unreadable";
    static constexpr const char* setAsideExtension = ".bak";

    /** Beside the file: every process changing the favourites holds a lock on it while
        it reads and writes the file. */
    static constexpr const char* lockFileName = "PresetFavourites.lock";
    static constexpr int lockTimeoutMs = 5000;

    /** Rebuilds the list from the file; a missing, unreadable or foreign file gives an
        empty list. */
    void load();

    bool isFavourite (const juce::String& presetName, bool isFactory) const;

    /** Adds or removes the key: under the lock (lockFileName), reads the file again (a
        missing one leaves the list as it is; one that cannot be read is first moved
        aside under setAsideName), makes this one change and writes the whole file, even
        when nothing changed. A name that is empty after trimming changes nothing.
        Returns whether the file was written (not when the lock could not be had within
        lockTimeoutMs); the list keeps the change either way. */
    bool setFavourite (const juce::String& presetName, bool isFactory, bool on);

    const juce::StringArray& getKeys() const noexcept { return keys; }

    static juce::String keyFor (const juce::String& presetName, bool isFactory);

    /** The keys a "PRESETFAVOURITES" tree holds: the trimmed "id" of each "FAVOURITE"
        child, blanks and repeats left out. */
    static juce::StringArray keysFrom (const juce::ValueTree& tree);

    static const juce::Identifier rootType;   // "PRESETFAVOURITES"

private:
    bool readAgain();
    bool save() const;

    juce::File file;
    juce::StringArray keys;
};

} // namespace tavlin
