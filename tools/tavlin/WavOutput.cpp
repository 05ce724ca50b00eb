/*
 * Encodes float audio as a complete WAV in memory, then sends the bytes to a file or standard
 * output. encodeWav works through the audio in chunks and counts clipped samples on the way for
 * integer formats. WavDestination::write only ever sees finished bytes, so an encoding failure
 * need not touch the destination.
 */
#include "WavOutput.h"

#include "OutputFile.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

#if defined (_WIN32)
 #include <fcntl.h>
 #include <io.h>
#endif

namespace tavlin::cli
{
namespace
{
// Encoded this many samples at a time, so that no copy of the whole render is made.
constexpr int encodeChunkSamples = 1 << 16;

// Integer samples, left-justified in 32 bits as the framework's writers take them,
// rounded to the nearest step of the given size and clipped to its range.
void quantise (const float* samples, int numSamples, int bitsPerSample, Clipping& clipping, std::vector<int>& result)
{
    // For 16 bits there are 32768 steps on each side of zero and a shift of 65536; for 24 bits,
    // 8388608 and 256.
    const auto steps = (double) (1 << (bitsPerSample - 1));
    const auto shift = (double) (1 << (32 - bitsPerSample));
    result.resize ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto magnitude = std::abs (samples[i]);
        // Adds to what earlier chunks and channels found, so the caller's Clipping covers the
        // whole render.
        clipping.peak = juce::jmax (clipping.peak, magnitude);

        if (magnitude > 1.0f)
            ++clipping.numSamples;

        // The top step is one short of full scale: at 16 bits, 1.0 rounds to 32768 and is limited
        // to 32767, while -1.0 reaches -32768. Exactly 1.0 is not counted as clipped above.
        const auto step = juce::jlimit (-steps, steps - 1.0, std::round ((double) samples[i] * steps));
        result[(size_t) i] = (int) (step * shift);
    }
}

bool writeSamples (juce::AudioFormatWriter& writer, const juce::AudioBuffer<float>& audio, int bitsPerSample,
                   Clipping& clipping)
{
    // Kept outside the loop so the chunks reuse the same memory.
    std::vector<std::vector<int>> channels ((size_t) audio.getNumChannels());
    std::vector<const int*> pointers;

    for (int start = 0; start < audio.getNumSamples(); start += encodeChunkSamples)
    {
        const auto count = juce::jmin (encodeChunkSamples, audio.getNumSamples() - start);

        // Float output keeps values beyond 1.0, so nothing is quantised and clipping stays
        // untouched.
        if (bitsPerSample == 32)
        {
            if (! writer.writeFromAudioSampleBuffer (audio, start, count))
                return false;

            continue;
        }

        pointers.clear();

        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        {
            quantise (audio.getReadPointer (ch, start), count, bitsPerSample, clipping, channels[(size_t) ch]);
            pointers.push_back (channels[(size_t) ch].data());
        }

        // The writer finds the end of the channel list by this null pointer.
        pointers.push_back (nullptr);

        if (! writer.write (pointers.data(), count))
            return false;
    }

    return true;
}

bool writeToStandardOutput (const juce::MemoryBlock& bytes)
{
   #if defined (_WIN32)
    // In text mode Windows would insert a carriage return before each byte of value 10 and corrupt
    // the audio.
    _setmode (_fileno (stdout), _O_BINARY);
   #endif

    // The flush is checked too, because fwrite may succeed by merely filling the buffer.
    return std::fwrite (bytes.getData(), 1, bytes.getSize(), stdout) == bytes.getSize() && std::fflush (stdout) == 0;
}
} // namespace

bool encodeWav (const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample,
                juce::MemoryBlock& wavData, Clipping& clipping)
{
    if (bitsPerSample != 16 && bitsPerSample != 24 && bitsPerSample != 32)
        return false;

    // Room for all of it from the start: the framework's memory stream cannot grow past 4 GiB.
    wavData.setSize (wavDataBytes (audio.getNumSamples(), audio.getNumChannels(), bitsPerSample) + wavHeaderBytes);
    // Writes from the start of the block's reserved space; when the stream is destroyed, the block
    // is cut to the bytes written.
    auto stream = std::make_unique<juce::MemoryOutputStream> (wavData, false);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), bitsPerSample, {}, 0));

    if (writer == nullptr)
        return false;

    // Released only after the writer is known to exist; until then the unique_ptr still frees the
    // stream on failure.
    stream.release();   // the writer owns the stream now
    // The result is held so that the writer can be destroyed before returning, which wavData needs
    // to be complete.
    const auto written = writeSamples (*writer, audio, bitsPerSample, clipping);
    writer.reset();     // completes the header
    return written;
}

// With "-" the file stays empty and the flag alone marks the destination as set.
WavDestination::WavDestination (const juce::String& path)
    : file (path == "-" ? juce::File() : juce::File::getCurrentWorkingDirectory().getChildFile (path)),
      toStandardOutput (path == "-")
{
}

juce::String WavDestination::describe() const
{
    return toStandardOutput ? juce::String ("standard output") : file.getFullPathName();
}

bool WavDestination::canWrite (juce::String& error) const
{
    return toStandardOutput || canWriteTo (file, error);
}

std::ostream& WavDestination::messages() const
{
    return toStandardOutput ? std::cerr : messagesFor (file);
}

bool WavDestination::write (const juce::MemoryBlock& wavData, juce::String& error) const
{
    if (! toStandardOutput)
        return writeOutput (file, wavData, error);

    if (writeToStandardOutput (wavData))
        return true;

    error = "cannot write output to standard output";
    return false;
}

} // namespace tavlin::cli
