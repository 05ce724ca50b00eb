#pragma once

#include "MidiInput.h"

#include <vector>

namespace tavlin
{
class TavlinAudioProcessor;
class TavlinAudioProcessorEditor;
}

namespace tavlin::cli
{

/** Plays held notes through the processor for the given time, in 512-sample blocks at
    48 kHz as a host would, and runs the editor's 60 Hz tick as often as it would have run
    meanwhile, so that a picture taken afterwards shows live values. */
void playBeforeSnapshot (TavlinAudioProcessor& processor, TavlinAudioProcessorEditor& editor,
                         const std::vector<NoteSpec>& heldNotes, double seconds);

} // namespace tavlin::cli
