#pragma once

#include "MidiInput.h"

#include <vector>

namespace tavlin
{
class TavlinAudioProcessorEditor;
}

namespace tavlin::cli
{

/** Plays held notes through the editor's processor for the given time, in 512-sample
    blocks at 48 kHz as a host would, and runs the editor's 60 Hz tick and the meter's
    33 ms update as often as they would have run meanwhile, so that a picture taken
    afterwards shows live values. */
void playBeforeSnapshot (TavlinAudioProcessorEditor& editor, const std::vector<NoteSpec>& heldNotes, double seconds);

} // namespace tavlin::cli
