#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace tavlin::cli
{

/** Samples beyond full scale found while encoding integer samples. */
struct Clipping
{
    juce::int64 numSamples = 0;  // samples (all channels) whose magnitude exceeded 1.0
    float peak = 0.0f;           // the largest magnitude among all samples
};

/** The bytes of sample data in a WAV file of this many samples per channel. */
constexpr juce::uint64 wavDataBytes (juce::int64 numSamples, int numChannels, int bitsPerSample)
{
    return (juce::uint64) numSamples * (juce::uint64) numChannels * (juce::uint64) (bitsPerSample / 8);
}

/** Room for a WAV file's header and chunk headers. */
constexpr size_t wavHeaderBytes = 4096;

/** The most sample data a WAV file holds: its sizes are 32-bit numbers (RF64, which
    lifts that, is not read by every program). */
constexpr juce::uint64 maxWavDataBytes = 0xffffffffu - wavHeaderBytes;

/** Encodes the audio as a WAV file in memory: 32-bit float, or 16- or 24-bit integer
    rounded to the nearest step without dither, samples beyond full scale clipped and
    counted. False for any other sample size or when encoding fails. */
bool encodeWav (const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample,
                juce::MemoryBlock& wavData, Clipping& clipping);

/** Where a render's WAV goes: a file, replaced only once its new content is complete on
    disk (a failure leaves no partial output and any previous file intact), a device or
    FIFO written in place, or standard output for pipes. */
class WavDestination
{
public:
    WavDestination() = default;

    /** "-" means standard output; anything else a path relative to the current folder. */
    explicit WavDestination (const juce::String& path);

    bool isStandardOutput() const noexcept { return toStandardOutput; }
    bool isSet() const noexcept            { return toStandardOutput || file != juce::File(); }

    /** The file's full path, or "standard output". */
    juce::String describe() const;

    /** Where the command says what it wrote (see messagesFor). */
    std::ostream& messages() const;

    /** canWriteTo for a file; always true for standard output. */
    bool canWrite (juce::String& error) const;

    bool write (const juce::MemoryBlock& wavData, juce::String& error) const;

private:
    juce::File file;
    bool toStandardOutput = false;
};

} // namespace tavlin::cli
