/*
 * Adds a panic button to the knob panel its base builds from soundSpec; a click asks the model for
 * an engine reset.
 */
#include "editor/SoundSection.h"

#include "editor/ControlSetup.h"

namespace tavlin
{

SoundSection::SoundSection (EditorModel& m, const BackdropSource& backdrop)
    : KnobSection (soundSpec, m, backdrop)
{
    nameControl (panicButton, "button.panicButton", "Panic");
    panicButton.setStyle (ButtonStyle::panic);
    panicButton.onClick = [this] { model.requestEngineReset(); };
    addAndMakeVisible (panicButton);
}

} // namespace tavlin
