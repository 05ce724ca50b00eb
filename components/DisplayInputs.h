#pragma once

#include "engine/DisplayFeeds.h"
#include "engine/HarmonyGenerator.h"
#include "state/SoundSettingsAccess.h"

namespace tavlin
{

/** What the live displays draw from: the values the audio thread publishes, the chord it
    names, and the sound settings. */
struct DisplayInputs
{
    const DisplayFeeds& feeds;
    const ChordNameFeed& chordName;
    const SoundSettingsAccess& settings;
};

} // namespace tavlin
