#pragma once

#include "components/LeftClickButton.h"
#include "editor/KnobSection.h"

namespace tavlin
{

inline constexpr KnobSpec soundKnobs[] = {
    { Setting::velocityToAmp, "", "Vel Amp", "Velocity to amplitude", true },
    { Setting::velocityToFilter, "", "Vel Filter", "Velocity to filter", true },
};

inline constexpr KnobPanelSpec soundSpec { "sound", soundKnobs, std::size (soundKnobs) };

/** The sound panel: how velocity shapes the level and the filter, and the panic button,
    which silences every voice at once. */
class SoundSection : public KnobSection
{
public:
    SoundSection (EditorModel&, const BackdropSource&);

private:
    LeftClickButton panicButton { "PANIC" };
};

} // namespace tavlin
