#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace tavlin::cli
{

/** Checks up front that a file can be created at this path. */
bool canWriteTo (const juce::File& file, juce::String& error);

/** Writes a 32-bit float WAV, built in memory, through replaceFileContent: a failure
    (disk full, a file size limit) leaves no partial output and any previous file
    intact. */
bool writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate,
                    juce::String& error);

} // namespace tavlin::cli
