#pragma once

#include <juce_core/juce_core.h>

namespace tavlin
{

/** The favourite presets, factory and user, kept as keys "F:<name>" and "U:<name>" in
    insertion order and written through to "PresetFavourites.xml" on every change. */
class PresetFavourites
{
public:
    explicit PresetFavourites (juce::File favouritesFile);

    static constexpr const char* fileName = "PresetFavourites.xml";

    /** Rebuilds the list from the file; a missing, unreadable or foreign file gives an
        empty list. */
    void load();

    bool isFavourite (const juce::String& presetName, bool isFactory) const;

    /** Adds or removes the key and rewrites the whole file, even when nothing changed.
        A name that is empty after trimming changes nothing. Returns whether the file
        was written; the list keeps the change either way. */
    bool setFavourite (const juce::String& presetName, bool isFactory, bool on);

    const juce::StringArray& getKeys() const noexcept { return keys; }

    static juce::String keyFor (const juce::String& presetName, bool isFactory);

private:
    bool save() const;

    juce::File file;
    juce::StringArray keys;
};

} // namespace tavlin
