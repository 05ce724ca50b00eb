#pragma once

#include "state/SoundSettings.h"

namespace tavlin
{

/** What the state and preset code needs from the processor: the setters and getters
    of the sound settings and the engine-reset request. */
class SoundSettingsAccess
{
public:
    virtual ~SoundSettingsAccess() = default;

    virtual float getSetting (Setting s) const noexcept = 0;
    virtual void setSetting (Setting s, float value) = 0;

    /** The value the sound plays once the next audio block has taken the host parameters
        in: a host parameter moved since counts with its new value. */
    virtual float getPlayedSetting (Setting s) const noexcept { return getSetting (s); }
    virtual void requestEngineReset() noexcept = 0;

    /** Brackets a change of several settings (a preset load, a state restore): the audio
        thread and the saved state see all of it or none of it. Changes nest. */
    virtual void beginSettingsChange() = 0;
    virtual void endSettingsChange() = 0;
};

/** Holds a change of several settings open while it lives. */
class ScopedSettingsChange
{
public:
    explicit ScopedSettingsChange (SoundSettingsAccess& a) : access (a) { access.beginSettingsChange(); }
    ~ScopedSettingsChange() { access.endSettingsChange(); }

    ScopedSettingsChange (const ScopedSettingsChange&) = delete;
    ScopedSettingsChange& operator= (const ScopedSettingsChange&) = delete;

private:
    SoundSettingsAccess& access;
};

} // namespace tavlin
