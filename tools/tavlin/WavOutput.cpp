#include "WavOutput.h"

#include "state/FileAccess.h"

namespace tavlin::cli
{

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

bool writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate,
                    juce::String& error)
{
    error = "cannot write output file " + file.getFullPathName();

    if (! canWriteTo (file, error))
        return false;

    juce::MemoryBlock wavData;

    {
        auto stream = std::make_unique<juce::MemoryOutputStream> (wavData, false);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), 32, {}, 0));

        if (writer == nullptr)
            return false;

        stream.release();   // the writer owns the stream now

        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            return false;
    }   // the writer completes the header when it goes

    if (! tavlin::replaceFileContent (file, wavData))
        return false;

    error.clear();
    return true;
}

} // namespace tavlin::cli
