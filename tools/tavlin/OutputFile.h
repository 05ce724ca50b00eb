#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

namespace tavlin::cli
{

/** Lets a write that fails by a signal (SIGXFSZ past a file size limit, SIGPIPE on a
    pipe whose reader left) fail as a write and be reported, instead of ending the tool
    with no message and its temporary file left behind. */
void reportWriteSignalsAsErrors();

/** Checks up front that an output can be written at this path: a regular or new file in
    a writable folder, a character device or a FIFO (see writeOutputFile). */
bool canWriteTo (const juce::File& file, juce::String& error);

/** Writes a command's output file (see writeOutputFile); error is one line on failure. */
bool writeOutput (const juce::File& file, const juce::MemoryBlock& bytes, juce::String& error);

/** Where a command says what it wrote: standard error when the output itself goes to
    standard output (as -o /dev/stdout does), else standard output. */
std::ostream& messagesFor (const juce::File& output);

} // namespace tavlin::cli
