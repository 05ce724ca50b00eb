#pragma once

#include "CommandLine.h"

namespace tavlin::cli
{

/** `tavlin snapshot`: builds the processor and its editor headless and writes a PNG
    picture of the editor (and, if asked, the bounds of its children as JSON). */
int runSnapshot (ArgumentReader& args);

extern const char* const snapshotUsage;

} // namespace tavlin::cli
