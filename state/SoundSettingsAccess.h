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
    virtual void requestEngineReset() noexcept = 0;
};

} // namespace tavlin
