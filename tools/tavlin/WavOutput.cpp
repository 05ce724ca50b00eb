#include "WavOutput.h"

#include "state/FileAccess.h"

#include <cmath>
#include <cstdio>
#include <vector>

#if defined (_WIN32)
 #include <fcntl.h>
 #include <io.h>
#endif

namespace tavlin::cli
{
namespace
{
// Integer samples, left-justified in 32 bits as the framework's writers take them,
// rounded to the nearest step of the given size and clipped to its range.
std::vector<int> quantise (const float* samples, int numSamples, int bitsPerSample, Clipping& clipping)
{
    const auto steps = (double) (1 << (bitsPerSample - 1));
    const auto shift = (double) (1 << (32 - bitsPerSample));
    std::vector<int> result ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto magnitude = std::abs (samples[i]);
        clipping.peak = juce::jmax (clipping.peak, magnitude);

        if (magnitude > 1.0f)
            ++clipping.numSamples;

        const auto step = juce::jlimit (-steps, steps - 1.0, std::round ((double) samples[i] * steps));
        result[(size_t) i] = (int) (step * shift);
    }

    return result;
}

bool writeSamples (juce::AudioFormatWriter& writer, const juce::AudioBuffer<float>& audio, int bitsPerSample,
                   Clipping& clipping)
{
    if (bitsPerSample == 32)
        return writer.writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());

    std::vector<std::vector<int>> channels;
    std::vector<const int*> pointers;

    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        channels.push_back (quantise (audio.getReadPointer (ch), audio.getNumSamples(), bitsPerSample, clipping));

    for (const auto& channel : channels)
        pointers.push_back (channel.data());

    pointers.push_back (nullptr);
    return writer.write (pointers.data(), audio.getNumSamples());
}

bool writeToStandardOutput (const juce::MemoryBlock& bytes)
{
   #if defined (_WIN32)
    _setmode (_fileno (stdout), _O_BINARY);
   #endif

    return std::fwrite (bytes.getData(), 1, bytes.getSize(), stdout) == bytes.getSize() && std::fflush (stdout) == 0;
}
} // namespace

bool canWriteTo (const juce::File& file, juce::String& error)
{
    const auto folder = file.getParentDirectory();

    if (file.isDirectory() || ! folder.isDirectory() || ! folder.hasWriteAccess())
    {
        error = "cannot write output file " + file.getFullPathName();
        return false;
    }

    return true;
}

bool encodeWav (const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample,
                juce::MemoryBlock& wavData, Clipping& clipping)
{
    if (bitsPerSample != 16 && bitsPerSample != 24 && bitsPerSample != 32)
        return false;

    wavData.reset();
    auto stream = std::make_unique<juce::MemoryOutputStream> (wavData, false);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), bitsPerSample, {}, 0));

    if (writer == nullptr)
        return false;

    stream.release();   // the writer owns the stream now
    const auto written = writeSamples (*writer, audio, bitsPerSample, clipping);
    writer.reset();     // completes the header
    return written;
}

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

bool WavDestination::write (const juce::MemoryBlock& wavData, juce::String& error) const
{
    if (toStandardOutput ? writeToStandardOutput (wavData)
                         : canWriteTo (file, error) && tavlin::replaceFileContent (file, wavData))
        return true;

    error = "cannot write output to " + describe();
    return false;
}

} // namespace tavlin::cli
