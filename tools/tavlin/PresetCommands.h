#pragma once

#include "CommandLine.h"

namespace tavlin::cli
{

/** `tavlin presets list`, `tavlin presets export ...` and `tavlin presets import FILE`. */
int runPresets (ArgumentReader& args);

/** `tavlin state save [--preset X] [--state FILE] [--set ID=VALUE]... -o FILE` and
    `tavlin state show FILE`. */
int runState (ArgumentReader& args);

extern const char* const presetsUsage;
extern const char* const stateUsage;

} // namespace tavlin::cli
