#pragma once

#include "CommandLine.h"

namespace tavlin::cli
{

/** `tavlin render`: plays notes or a MIDI file through the processor into a WAV file. */
int runRender (ArgumentReader& args);

extern const char* const renderUsage;

} // namespace tavlin::cli
