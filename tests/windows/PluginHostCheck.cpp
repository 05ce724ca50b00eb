// Loads the built TavlinV2.vst3 the way a Windows host does and checks it from the
// outside: the factory's identity, a rendered note and the state the host stores.
//
// Usage: tavlin_vst3_host_check PATH/TO/TavlinV2.vst3
// Prints one PASS/FAIL line per check and a summary; exits non-zero on any failure.

#include "CheckLog.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstring>
#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr size_t pluginStateSize = 224;

/** Finds the plug-in's description by scanning the bundle's parent folder, as a host
    scanning its VST3 folder would. */
std::unique_ptr<juce::PluginDescription> findPlugin (juce::VST3PluginFormat& format, const juce::File& bundle,
                                                     CheckLog& log)
{
    // The search goes through subfolders and may return other plug-ins from the same folder, which
    // the file name test below sorts out.
    const auto found = format.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()),
                                                     true, false);
    juce::OwnedArray<juce::PluginDescription> types;

    for (const auto& identifier : found)
        if (identifier.containsIgnoreCase (bundle.getFileName()))
            format.findAllTypesForFile (types, identifier);

    if (! log.expect (types.size() == 1, "scan of " + bundle.getParentDirectory().getFullPathName().quoted()
                                           + " finds one plug-in type in " + bundle.getFileName()
                                           + " (found " + juce::String (types.size()) + ")"))
        return {};

    // A copy, because types deletes its entries when this function returns.
    return std::make_unique<juce::PluginDescription> (*types[0]);
}

// A failure here does not stop the checks after it, so one run lists every mismatch.
// TAVLIN_VERSION has to be a string literal, as it is joined to the literals beside it.
void checkIdentity (const juce::PluginDescription& d, CheckLog& log)
{
    log.expect (d.name == "TavlinV2", "name is \"TavlinV2\" (" + d.name.quoted() + ")");
    log.expect (d.manufacturerName == "KestrinAudio", "vendor is \"KestrinAudio\" (" + d.manufacturerName.quoted() + ")");
    log.expect (d.version == TAVLIN_VERSION, "version is \"" TAVLIN_VERSION "\" (" + d.version.quoted() + ")");
    log.expect (d.category.contains ("Instrument"), "category contains \"Instrument\" (" + d.category.quoted() + ")");
    log.expect (d.isInstrument, "is an instrument");
    log.expect (d.numInputChannels == 0, "has no audio input (" + juce::String (d.numInputChannels) + " channels)");
}

void checkBuses (juce::AudioPluginInstance& plugin, CheckLog& log)
{
    log.expect (plugin.getBusCount (true) == 0, "no input bus");

    // expect returns its condition, so bus 0 is asked for only when there is one to look at.
    if (log.expect (plugin.getBusCount (false) == 1, "one output bus"))
    {
        const auto* bus = plugin.getBus (false, 0);
        log.expect (bus->getName() == "Output", "output bus is named \"Output\" (" + bus->getName().quoted() + ")");
        log.expect (bus->getNumberOfChannels() == 2, "output bus is stereo by default");
    }

    log.expect (plugin.acceptsMidi(), "accepts MIDI");
    log.expect (! plugin.producesMidi(), "produces no MIDI");
}

/** Renders one second with middle C held for the first half: the peak while it is held,
    the peak of the last block and whether every sample was finite. */
struct RenderResult { float heldPeak = 0.0f, lastBlockPeak = 0.0f; bool allFinite = true; };

RenderResult renderNote (juce::AudioPluginInstance& plugin)
{
    RenderResult result;
    // 48000 / 512 is 93.75, cut to 93 blocks, or 0.992 s. The note-off goes into block 46, which
    // leaves 47 blocks, about half a second, for the release.
    const int totalBlocks = (int) (sampleRate / blockSize);
    const int noteOffBlock = totalBlocks / 2;
    juce::AudioBuffer<float> buffer (plugin.getTotalNumOutputChannels(), blockSize);

    for (int block = 0; block < totalBlocks; ++block)
    {
        juce::MidiBuffer midi;

        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        if (block == noteOffBlock)
            midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);

        buffer.clear();
        plugin.processBlock (buffer, midi);

        float peak = 0.0f;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto x = buffer.getSample (ch, i);
                // Kept apart from the peak, because a NaN does not get into it: std::max (peak,
                // NaN) returns peak. Once false, the flag stays false for the rest of the render.
                result.allFinite = result.allFinite && std::isfinite (x);
                peak = std::max (peak, std::abs (x));
            }

        // Covers blocks 0 to 45. lastBlockPeak is overwritten by every block, so what remains is
        // that of block 92.
        if (block < noteOffBlock)
            result.heldPeak = std::max (result.heldPeak, peak);
        result.lastBlockPeak = peak;
    }

    return result;
}

/** The plug-in's own state record inside what the host stores: the "IComponent" stream
    of the host's XML, less the trailer the framework's VST3 client appends to it
    (8 zero bytes, its private data, the private data's size and "JUCEPrivateData"). */
bool extractPluginRecord (const juce::MemoryBlock& hostState, juce::MemoryBlock& record)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    const auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;

    if (component == nullptr)
        return false;

    juce::MemoryBlock stream;

    if (! stream.fromBase64Encoding (component->getAllSubText()))
        return false;

    const juce::String magic ("JUCEPrivateData");
    const auto magicSize = (size_t) magic.getNumBytesAsUTF8();
    const auto size = stream.getSize();

    // The trailer takes at least 31 bytes: 8 zeros, the 8-byte size and 15 for the mark. The
    // length is tested first, since size - magicSize would wrap around on a shorter stream.
    if (size < magicSize + 16
        || std::memcmp (static_cast<const char*> (stream.getData()) + size - magicSize, magic.toRawUTF8(), magicSize) != 0)
        return false;

    juce::uint64 privateSize = 0;
    // Copied with memcpy because the field may sit at an unaligned address; it is read as
    // little-endian, hence the swap on big-endian machines.
    std::memcpy (&privateSize, static_cast<const char*> (stream.getData()) + size - magicSize - 8, 8);
    privateSize = juce::ByteOrder::swapIfBigEndian (privateSize);

    if (privateSize + magicSize + 16 > size)
        return false;

    // In a stream of 300 bytes with 20 bytes of private data, 300 - 15 - 16 - 20 leaves a record
    // of 249. A trailer that fills the stream gives an empty record and still true, which the size
    // test in checkState then turns down.
    record.replaceAll (stream.getData(), (size_t) (size - magicSize - 16 - privateSize));
    return true;
}

// Gives the first parameter whose name, cut to 100 characters, matches exactly, or null. The
// plug-in owns it, so the pointer must not be used after the instance is gone.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (100) == name)
            return p;

    return nullptr;
}

// Parameter changes made by a VST3 host travel with the processing call, so checkState runs a
// block for the plug-in to receive them. The output is thrown away.
void runOneBlock (juce::AudioPluginInstance& plugin)
{
    juce::AudioBuffer<float> buffer (plugin.getTotalNumOutputChannels(), blockSize);
    juce::MidiBuffer midi;
    buffer.clear();
    plugin.processBlock (buffer, midi);
}

juce::MemoryBlock saveState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state;
}

void checkState (juce::AudioPluginInstance& plugin, CheckLog& log)
{
    const auto first = saveState (plugin);
    // Restoring what was just saved must change nothing. The comparison covers the whole host
    // state, including the part extractPluginRecord cuts off.
    plugin.setStateInformation (first.getData(), (int) first.getSize());
    const auto second = saveState (plugin);

    log.expect (first == second, "state saved, restored and saved again gives the same "
                                     + juce::String ((int) first.getSize()) + " bytes");

    juce::MemoryBlock record;

    if (! log.expect (extractPluginRecord (first, record), "host state holds the plug-in's component stream"))
        return;

    // Strictly greater, as the name comes on top of the fixed 224 bytes; a record of exactly that
    // size fails.
    log.expect (record.getSize() > pluginStateSize,
                "plug-in state is the " + juce::String ((int) pluginStateSize) + "-byte record and the preset's name ("
                    + juce::String ((int) record.getSize()) + " bytes)");

    // A value changed after a save comes back when that save is restored.
    auto* cutoff = findParameter (plugin, "Cutoff");

    if (! log.expect (cutoff != nullptr, "parameter \"Cutoff\" is visible to the host"))
        return;

    // The block hands 0.25 to the plug-in, and only then is its state taken. savedValue is read
    // back rather than assumed, in case the parameter does not keep exactly 0.25.
    cutoff->setValueNotifyingHost (0.25f);
    runOneBlock (plugin);
    const auto saved = saveState (plugin);
    const auto savedValue = cutoff->getValue();

    cutoff->setValueNotifyingHost (0.75f);
    runOneBlock (plugin);
    plugin.setStateInformation (saved.getData(), (int) saved.getSize());
    runOneBlock (plugin);

    // If the restore had no effect, the value would stay near 0.75, about 0.5 away and far outside
    // the tolerance of 0.001.
    log.expect (std::abs (cutoff->getValue() - savedValue) < 1.0e-3f,
                "restoring a saved state brings \"Cutoff\" back to " + juce::String (savedValue, 4)
                    + " (" + juce::String (cutoff->getValue(), 4) + ")");
}

// The checks that later steps depend on return 1 at once, without the summary line; the others
// only add to the log's count, which decides the result at the end.
int run (const juce::File& bundle)
{
    CheckLog log;
    juce::VST3PluginFormat format;

    if (! log.expect (bundle.isDirectory(), "bundle " + bundle.getFullPathName().quoted() + " exists"))
        return 1;

    auto description = findPlugin (format, bundle, log);

    if (description == nullptr)
        return 1;

    checkIdentity (*description, log);

    juce::String error;
    auto plugin = format.createInstanceFromDescription (*description, sampleRate, blockSize, error);

    if (! log.expect (plugin != nullptr, "plug-in instance created" + (error.isEmpty() ? juce::String() : " (" + error + ")")))
        return 1;

    checkBuses (*plugin, log);

    plugin->enableAllBuses();
    plugin->prepareToPlay (sampleRate, blockSize);

    const auto rendered = renderNote (*plugin);
    log.expect (rendered.allFinite, "rendered samples are finite");
    log.expect (rendered.heldPeak > 1.0e-3f, "a held note is audible (peak " + juce::String (rendered.heldPeak, 5) + ")");
    log.expect (rendered.lastBlockPeak < rendered.heldPeak, "the note decays after its release (last block peak "
                                                                + juce::String (rendered.lastBlockPeak, 5) + ")");

    checkState (*plugin, log);

    plugin->releaseResources();
    // Destroyed before the summary, so a crash while the plug-in is taken down leaves the log
    // without its last line.
    plugin.reset();

    std::cout << "host-check: " << log.passed << " passed, " << log.failed << " failed" << std::endl;
    return log.failed == 0 ? 0 : 1;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: tavlin_vst3_host_check PATH/TO/TavlinV2.vst3" << std::endl;
        return 2;
    }

    // Set up before any plug-in is created and alive until run has returned, as JUCE's plug-in
    // hosting needs its message manager.
    juce::ScopedJuceInitialiser_GUI framework;
    // A relative path is taken from the working directory, while getChildFile returns an absolute
    // one as it is.
    return run (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1])));
}
