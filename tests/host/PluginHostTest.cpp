// Loads the built plug-in through the framework's hosting classes and checks what a host
// sees: identity, the 47 parameters, rendering identical to the command-line renderer,
// and that a parameter change made by the host reaches the sound.
//
// Usage: tavlin_host_test VST3|LV2 BUNDLE TAVLIN_RENDERER SCRATCH_FOLDER

#include "state/PluginState.h"
#include "state/SoundSettings.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>
#include <functional>
#include <iostream>

namespace
{
int failures = 0;

void check (bool condition, const juce::String& what)
{
    std::cout << (condition ? "  ok    " : "  FAIL  ") << what << std::endl;
    failures += condition ? 0 : 1;
}

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int numSamples = 48000;

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::AudioPluginFormat& format, const juce::String& bundle,
                                                       juce::PluginDescription& description)
{
    juce::OwnedArray<juce::PluginDescription> found;

    if (format.getName() == "LV2")
    {
        // LV2 plug-ins are found by URI after scanning the folder that holds the bundle.
        for (const auto& id : format.searchPathsForPlugins (juce::FileSearchPath (juce::File (bundle).getParentDirectory().getFullPathName()), false, false))
            format.findAllTypesForFile (found, id);
    }
    else
    {
        format.findAllTypesForFile (found, bundle);
    }

    for (auto* d : found)
    {
        if (d->name != "TavlinV2")
            continue;

        description = *d;
        juce::String error;
        auto instance = format.createInstanceFromDescription (*d, sampleRate, blockSize, error);

        if (instance == nullptr)
            std::cout << "  cannot instantiate: " << error << std::endl;

        return instance;
    }

    std::cout << "  no TavlinV2 plug-in found in " << bundle << std::endl;
    return nullptr;
}

/** The note through a plug-in that is already prepared. */
juce::AudioBuffer<float> playNote (juce::AudioPluginInstance& plugin)
{
    juce::AudioBuffer<float> result (2, numSamples), block (2, blockSize);

    for (int start = 0; start < numSamples; start += blockSize)
    {
        juce::MidiBuffer midi;

        if (start <= 1000 && 1000 < start + blockSize)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 1000 - start);

        if (start <= 30000 && 30000 < start + blockSize)
            midi.addEvent (juce::MidiMessage::noteOff (1, 60), 30000 - start);

        block.clear();
        plugin.processBlock (block, midi);

        for (int ch = 0; ch < 2; ++ch)
            result.copyFrom (ch, start, block, ch, 0, juce::jmin (blockSize, numSamples - start));
    }

    return result;
}

/** The note through the prepared plug-in; a host parameter change, if given, is made after
    preparing, as automation is: JUCE's LV2 host prepares a new instance from the state of
    the old one, and a change its ports have not yet carried to a block is lost there. */
juce::AudioBuffer<float> renderNote (juce::AudioPluginInstance& plugin, const std::function<void()>& change = {})
{
    plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);

    if (change)
        change();

    auto result = playNote (plugin);
    plugin.releaseResources();
    return result;
}

/** The same note through the command-line renderer, straight into the processor. */
juce::AudioBuffer<float> renderDirect (const juce::String& renderer, const juce::File& scratch,
                                       const juce::StringArray& settings)
{
    const auto out = scratch.getChildFile ("direct.wav");
    out.deleteFile();

    juce::StringArray command { renderer, "render", "--note", "60:100:" + juce::String (1000.0 / sampleRate, 12)
                                                                  + ":" + juce::String (29000.0 / sampleRate, 12),
                                "--seconds", juce::String (numSamples / sampleRate, 12),
                                "--sample-rate", juce::String (sampleRate), "--block-size", juce::String (blockSize),
                                "-o", out.getFullPathName() };

    for (const auto& s : settings)
        command.addArray ({ "--set", s });

    juce::ChildProcess process;

    if (! process.start (command) || ! process.waitForProcessToFinish (60000) || process.getExitCode() != 0)
        return {};

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (out.createInputStream().release(), true));

    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return std::numeric_limits<float>::infinity();

    float worst = 0.0f;

    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));

    return worst;
}

juce::String expectedParameterId (const juce::String& formatName, const char* id)
{
    // The VST3 client publishes each parameter under a hash of its string ID; the LV2
    // bundle as a control port whose symbol is the ID.
    if (formatName == "VST3")
        return juce::String ((juce::uint32) juce::String (id).hashCode() & 0x7fffffffu);

    return "sym:" + juce::String (id);
}

/** A plain value as the hosted parameter's normalised value. LV2 ports carry plain values
    and the LV2 host maps them linearly, so the plug-in's skew does not show there. */
float hostedNormalised (const juce::String& formatName, const tavlin::SettingInfo& info, float plain)
{
    if (info.kind != tavlin::SettingKind::floatValue)
        return plain / juce::jmax (1.0f, info.maximum);

    if (formatName == "LV2")
        return (plain - info.minimum) / (info.maximum - info.minimum);

    return juce::NormalisableRange<float> { info.minimum, info.maximum, info.step, info.skew }.convertTo0to1 (plain);
}

/** The hosted parameter for host parameter index i. VST3 keeps the plug-in's order;
    in the LV2 host they are looked up by port symbol. */
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& formatName, int i)
{
    const auto expected = expectedParameterId (formatName, tavlin::infoFor (tavlin::settingAt (i)).id);

    if (formatName == "VST3")
        return plugin.getParameters()[i];

    for (auto* p : plugin.getParameters())
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (p); withId != nullptr && withId->getParameterID() == expected)
            return p;

    return nullptr;
}

/** The sound settings a state record holds, read back through the record reader. */
class RecordedSettings : public tavlin::SoundSettingsAccess
{
public:
    RecordedSettings() = default;

    explicit RecordedSettings (const juce::MemoryBlock& record)
    {
        tavlin::readPluginState (*this, record.getData(), record.getSize());
    }

    float getSetting (tavlin::Setting s) const noexcept override { return values[(size_t) tavlin::indexOf (s)]; }
    void setSetting (tavlin::Setting s, float value) override { values[(size_t) tavlin::indexOf (s)] = value; }
    void requestEngineReset() noexcept override {}
    void beginSettingsChange() override {}
    void endSettingsChange() override {}

private:
    std::array<float, tavlin::numSettings> values {};
};

/** The LV2 host saves the plug-in's record as the framework's base64 text in one property. */
juce::Range<int> recordTextIn (const juce::String& lv2State)
{
    const auto property = lv2State.indexOf (":StateString>");
    const auto start = lv2State.indexOfChar (property, '"') + 1;
    return { start, lv2State.indexOfChar (start, '"') };
}

juce::MemoryBlock savedRecord (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state, record;
    plugin.getStateInformation (state);
    const auto text = state.toString();
    record.fromBase64Encoding (text.substring (recordTextIn (text).getStart(), recordTextIn (text).getEnd()));
    return record;
}

/** The value of a setting a host starts a new instance from: the parameter's default for
    VST3; for LV2 the port's default, which is the value the fresh plug-in holds (its first
    preset), since an LV2 host sets every port to its default. */
float hostDefault (const juce::String& formatName, const tavlin::SoundSettingsAccess& fresh, tavlin::Setting s)
{
    return formatName == "LV2" ? fresh.getSetting (s) : tavlin::infoFor (s).parameterDefault;
}

void checkParameters (juce::AudioPluginInstance& plugin, const juce::String& formatName)
{
    const auto& parameters = plugin.getParameters();
    const RecordedSettings fresh (formatName == "LV2" ? savedRecord (plugin) : juce::MemoryBlock());
    check (parameters.size() >= tavlin::numHostParameters, "at least 47 parameters (" + juce::String (parameters.size()) + ")");

    int mismatches = 0;

    for (int i = 0; i < tavlin::numHostParameters && i < parameters.size(); ++i)
    {
        const auto& info = tavlin::infoFor (tavlin::settingAt (i));
        auto* parameter = findParameter (plugin, formatName, i);

        if (parameter == nullptr)
        {
            ++mismatches;
            std::cout << "  parameter " << info.id << " not found" << std::endl;
            continue;
        }

        const auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        const auto id = withId != nullptr ? withId->getParameterID() : juce::String();

        const auto expectedDefault = hostedNormalised (formatName, info, hostDefault (formatName, fresh, tavlin::settingAt (i)));

        const auto nameOk = parameter->getName (100) == info.displayName;
        const auto idOk = id == expectedParameterId (formatName, info.id);
        const auto defaultOk = std::abs (parameter->getDefaultValue() - expectedDefault) < 1.0e-4f;

        if (! (nameOk && idOk && defaultOk))
        {
            ++mismatches;
            std::cout << "  parameter " << i << ": name '" << parameter->getName (100) << "' id '" << id
                      << "' default " << parameter->getDefaultValue() << ", expected '" << info.displayName << "' '"
                      << expectedParameterId (formatName, info.id) << "' " << expectedDefault << std::endl;
        }
    }

    check (mismatches == 0, "the 47 parameters in order with their IDs, names and defaults");
    if (formatName == "VST3")
        check (parameters[0]->getName (100) == "Gain" && parameters[46]->getName (100) == "Filter Slope",
               "first parameter Gain, 47th Filter Slope");
}

//=======================================================================
// What an LV2 host shows: list entries, current values. The host keeps the value of each
// of the plug-in's control ports, sets them to the bundle's defaults on a new instance,
// saves them with the plug-in's state and restores them with it.

/** The value the LV2 host shows for a parameter: its ports carry plain values and the
    host maps them linearly to the normalised value. */
float lv2HostedPlain (juce::AudioPluginInstance& plugin, tavlin::Setting s)
{
    const auto& info = tavlin::infoFor (s);
    return info.minimum + findParameter (plugin, "LV2", tavlin::indexOf (s))->getValue() * (info.maximum - info.minimum);
}

void processSilence (juce::AudioPluginInstance& plugin)
{
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    block.clear();
    plugin.processBlock (block, midi);
}

void restoreRecord (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& record)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    const auto text = state.toString();
    const auto range = recordTextIn (text);
    const auto replaced = text.replaceSection (range.getStart(), range.getLength(), record.toBase64Encoding());
    plugin.setStateInformation (replaced.toRawUTF8(), (int) replaced.getNumBytesAsUTF8());
}

/** Every one of the 47 values the host shows equals the one the plug-in saves, within
    half a step (the host parameter holds the snapped value, the record the working copy). */
void checkHostShowsSavedValues (juce::AudioPluginInstance& plugin, const juce::String& when)
{
    processSilence (plugin);   // the plug-in's messages travel with a block
    const RecordedSettings saved (savedRecord (plugin));
    int wrong = 0;

    for (int i = 0; i < tavlin::numHostParameters; ++i)
    {
        const auto s = tavlin::settingAt (i);
        const auto& info = tavlin::infoFor (s);
        const auto shown = lv2HostedPlain (plugin, s);
        const auto tolerance = info.kind == tavlin::SettingKind::floatValue ? info.step * 0.5f + 1.0e-4f : 1.0e-4f;

        if (std::abs (shown - saved.getSetting (s)) > tolerance)
        {
            ++wrong;
            std::cout << "  " << info.id << ": the host shows " << shown << ", the plug-in holds " << saved.getSetting (s)
                      << std::endl;
        }
    }

    check (wrong == 0, "the host shows the plug-in's 47 values " + when);
}

/** Runs the renderer's state command: a record with a preset and settings applied. */
juce::MemoryBlock savedRecordFromRenderer (const juce::String& renderer, const juce::File& scratch,
                                           const juce::StringArray& options)
{
    const auto file = scratch.getChildFile ("saved.state");
    file.deleteFile();
    juce::StringArray command { renderer, "state", "save" };
    command.addArray (options);
    command.addArray ({ "-o", file.getFullPathName() });
    juce::ChildProcess process;
    juce::MemoryBlock record;

    if (process.start (command) && process.waitForProcessToFinish (60000) && process.getExitCode() == 0)
        file.loadFileAsData (record);

    return record;
}

/** Every list parameter the LV2 bundle declares, with its entries as a host's menu shows
    them and the value each entry selects (entry k is value k of the range 0..n-1). */
void checkLv2Choices (juce::AudioPluginInstance& plugin)
{
    struct ChoiceList
    {
        tavlin::Setting setting;
        juce::StringArray labels;
    };

    const ChoiceList lists[] { { tavlin::Setting::filterMode, { "LP", "BP", "HP" } },
                               { tavlin::Setting::filterModel, { "SVF", "Ladder" } },
                               { tavlin::Setting::filterSlope, { "12 dB", "24 dB" } } };

    int declared = 0;

    for (auto* p : plugin.getParameters())
        declared += p->isDiscrete() && ! p->isBoolean() ? 1 : 0;

    check (declared == (int) std::size (lists), "the bundle declares " + juce::String (declared) + " list parameters");

    for (const auto& list : lists)
    {
        auto* parameter = findParameter (plugin, "LV2", tavlin::indexOf (list.setting));
        const auto last = (float) (list.labels.size() - 1);
        juce::String shown;
        bool valuesRight = parameter->getAllValueStrings() == list.labels;

        for (int k = 0; k < list.labels.size(); ++k)
        {
            const auto selected = parameter->getValueForText (list.labels[k]) * last;
            shown << list.labels[k] << "=" << selected << " ";
            valuesRight = valuesRight && std::abs (selected - (float) k) < 1.0e-4f
                          && parameter->getText ((float) k / last, 100) == list.labels[k];
        }

        check (valuesRight, juce::String (tavlin::infoFor (list.setting).id) + " entries " + shown.trim());
    }
}

/** The values an LV2 host shows after instantiation, after changes and after a state restore. */
void checkLv2Values (juce::AudioPluginInstance& plugin, const juce::String& renderer, const juce::File& scratch)
{
    // The instance as the host created it: the plug-in has applied its first preset,
    // whose values are the defaults the bundle declares for its ports.
    checkHostShowsSavedValues (plugin, "after instantiation");
    juce::MemoryBlock freshState;
    plugin.getStateInformation (freshState);

    plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);   // a new instance, given the saved state
    checkHostShowsSavedValues (plugin, "after the host prepares (a new instance with the saved state)");

    // A host menu choice and a host change of a float reach the plug-in as the host shows them.
    auto* mode = findParameter (plugin, "LV2", tavlin::indexOf (tavlin::Setting::filterMode));
    mode->setValueNotifyingHost (mode->getValueForText ("HP"));
    findParameter (plugin, "LV2", tavlin::indexOf (tavlin::Setting::cutoff))
        ->setValueNotifyingHost (hostedNormalised ("LV2", tavlin::infoFor (tavlin::Setting::cutoff), 800.0f));
    checkHostShowsSavedValues (plugin, "after host changes");
    const RecordedSettings changed (savedRecord (plugin));
    check (changed.getSetting (tavlin::Setting::filterMode) == 2.0f && changed.getSetting (tavlin::Setting::cutoff) == 800.0f,
           "choosing \"HP\" and 800 Hz in the host gives the plug-in filter mode 2 and cutoff 800");

    // A state the host saved comes back whole: in the values it shows and in the plug-in.
    juce::MemoryBlock savedByHost;
    plugin.getStateInformation (savedByHost);
    mode->setValueNotifyingHost (mode->getValueForText ("BP"));
    findParameter (plugin, "LV2", tavlin::indexOf (tavlin::Setting::chorusEnabled))->setValueNotifyingHost (1.0f);
    processSilence (plugin);
    plugin.setStateInformation (savedByHost.getData(), (int) savedByHost.getSize());
    checkHostShowsSavedValues (plugin, "after restoring a state the host saved");
    const RecordedSettings restored (savedRecord (plugin));
    check (restored.getSetting (tavlin::Setting::filterMode) == 2.0f && restored.getSetting (tavlin::Setting::cutoff) == 800.0f
               && restored.getSetting (tavlin::Setting::chorusEnabled) == 0.0f,
           "the state the host saved is the plug-in's again");

    // A restored record wins over port values the host kept from before: floats,
    // switches and lists of the record stay the plug-in's once blocks run.
    const auto record = savedRecordFromRenderer (renderer, scratch, { "--preset", "Wide Memory", "--set", "filterModel=1",
                                                                      "--set", "chorusEnabled=true", "--set",
                                                                      "spectrumEnabled=false" });
    RecordedSettings named;
    const auto preset = tavlin::readPluginState (named, record.getData(), record.getSize()).preset;
    check (preset && preset->name == "Wide Memory" && preset->edited,
           "the renderer saves a state record naming its preset, edited by the settings after it");
    restoreRecord (plugin, record);
    processSilence (plugin);
    // The block pull snaps each working copy to its host parameter's step.
    const RecordedSettings expected (record), kept (savedRecord (plugin));
    juce::StringArray differing;

    for (int i = 0; i < tavlin::numSettings; ++i)
    {
        const auto s = tavlin::settingAt (i);
        const auto& info = tavlin::infoFor (s);
        const auto tolerance = info.kind == tavlin::SettingKind::floatValue ? info.step * 0.5f + 1.0e-4f : 0.0f;

        if (std::abs (kept.getSetting (s) - expected.getSetting (s)) > tolerance)
            differing.add (juce::String (info.id) + " " + juce::String (kept.getSetting (s)) + " (restored "
                           + juce::String (expected.getSetting (s)) + ")");
    }

    check (differing.isEmpty(), "a restored record stays the plug-in's after a block " + differing.joinIntoString (", "));

    // Back to the state of a fresh instance for the checks that follow.
    plugin.setStateInformation (freshState.getData(), (int) freshState.getSize());
    checkHostShowsSavedValues (plugin, "after restoring a fresh instance's state");
    plugin.releaseResources();
}

//==============================================================================
/** An export as a host runs one after playing: it flushes the plug-in (deactivates and
    activates it) and switches to offline processing. The notes must then sound as from a
    fresh instance: Cutoff 800 Hz keeps the filter's start-up long enough to show any
    state left from the notes played before. */
void checkExportAfterPlaying (juce::AudioPluginInstance& plugin, const juce::String& formatName,
                              const juce::String& renderer, const juce::File& scratch)
{
    plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);
    findParameter (plugin, formatName, tavlin::indexOf (tavlin::Setting::cutoff))
        ->setValueNotifyingHost (hostedNormalised (formatName, tavlin::infoFor (tavlin::Setting::cutoff), 800.0f));
    findParameter (plugin, formatName, tavlin::indexOf (tavlin::Setting::chorusEnabled))->setValueNotifyingHost (1.0f);
    playNote (plugin);

    // The flush reaches a VST3 processor as releaseResources and prepareToPlay. JUCE's LV2
    // host can re-activate only by creating a new instance; a host that deactivates and
    // activates the same instance leaves the plug-in just the offline switch.
    if (formatName == "VST3")
    {
        plugin.releaseResources();
        plugin.setNonRealtime (true);
        plugin.prepareToPlay (sampleRate, blockSize);
    }
    else
    {
        plugin.setNonRealtime (true);
    }

    const auto exported = playNote (plugin);
    plugin.setNonRealtime (false);
    plugin.releaseResources();

    const auto direct = renderDirect (renderer, scratch, { "cutoff=800", "chorusEnabled=true" });
    const auto difference = maxDifference (exported, direct);
    check (difference < 1.0e-6f, "an export after playing, cutoff 800 and chorus on, equals the direct render (max difference "
                                     + juce::String (difference) + " of peak " + juce::String (direct.getMagnitude (0, numSamples)) + ")");
}

/** Deletes a hosted editor the way a host's close does, from the message loop. The framework's
    X11 window embedding (7.0.5) answers a window-system resize event with an asynchronous call
    on itself that is not cancelled when it is deleted; the window is left to settle first, and
    deleting from a message queued behind those calls lets them all run on a live editor. */
void closeEditor (juce::AudioPluginInstance& plugin, std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    auto* messageManager = juce::MessageManager::getInstance();
    messageManager->runDispatchLoopUntil (500);

    bool closed = false;
    juce::MessageManager::callAsync ([&]
    {
        plugin.editorBeingDeleted (editor.get());
        editor.reset();
        closed = true;
    });

    while (! closed)
        messageManager->runDispatchLoopUntil (10);
}

/** Whether an editor size keeps the 1328 : 792 ratio to within a pixel and lies between
    1033 x 616 (the smallest texts at 7 px) and 2656 x 1584. */
bool isAcceptedEditorSize (juce::Point<int> size)
{
    const auto ratioError = std::abs (size.x * 792 - size.y * 1328);
    return ratioError <= 1328 && 1033 <= size.x && size.x <= 2656 && 616 <= size.y && size.y <= 1584;
}

// Opens the plug-in's window in a desktop window as a host does, at the design size, at
// seven eighths and at twice that, and closes it again each time; half the design size
// lies below the smallest size. Off the ratio or beyond the limits a VST3
// host asks the plug-in for a size it accepts; the framework's LV2 host has no such
// negotiation and takes any size, so those sizes are asked of VST3 only.
void checkEditor (juce::AudioPluginInstance& plugin, const juce::String& formatName)
{
    check (plugin.hasEditor(), "has an editor");

    struct SizeCase
    {
        juce::Point<int> requested;
        bool negotiated;   // off the ratio or beyond the limits: the answer is any accepted size
    };

    const SizeCase cases[] { { { 1328, 792 }, false }, { { 1162, 693 }, false }, { { 2656, 1584 }, false },
                             { { 664, 396 }, true }, { { 1000, 1000 }, true }, { { 4000, 3000 }, true } };

    for (const auto& sizeCase : cases)
    {
        if (sizeCase.negotiated && formatName != "VST3")
            continue;

        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

        if (editor == nullptr)
        {
            check (false, "the editor opens");
            return;
        }

        const auto requested = sizeCase.requested;
        editor->addToDesktop (juce::ComponentPeer::windowIsResizable);
        editor->setVisible (true);
        editor->setSize (requested.x, requested.y);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

        const juce::Point<int> got { editor->getWidth(), editor->getHeight() };
        const auto sizeOk = sizeCase.negotiated ? isAcceptedEditorSize (got) : got == requested;
        check (sizeOk && editor->isShowing(),
               "the editor opens at " + juce::String (requested.x) + "x" + juce::String (requested.y)
                   + (sizeCase.negotiated ? ", answered on the ratio within the limits" : "")
                   + " (got " + juce::String (got.x) + "x" + juce::String (got.y) + ")");
        closeEditor (plugin, editor);
    }
}

int runFormat (juce::AudioPluginFormat& format, const juce::String& bundle, const juce::String& renderer,
               const juce::File& scratch)
{
    std::cout << format.getName() << ": " << bundle << std::endl;
    juce::PluginDescription description;
    auto plugin = loadPlugin (format, bundle, description);
    check (plugin != nullptr, "the bundle loads");

    if (plugin == nullptr)
        return 1;

    check (description.name == "TavlinV2", "name " + description.name);
    check (description.manufacturerName == "KestrinAudio", "vendor " + description.manufacturerName);
    check (description.isInstrument, "is an instrument");

    if (format.getName() == "VST3")
    {
        check (description.version == TAVLIN_VERSION, "version " + description.version);
        check (description.category.contains ("Instrument"), "category " + description.category);
    }

    check (plugin->getTotalNumInputChannels() == 0, "no audio input");
    check (plugin->getTotalNumOutputChannels() == 2, "stereo output");
    check (plugin->acceptsMidi() && ! plugin->producesMidi(), "MIDI in, no MIDI out");
    check (plugin->getTailLengthSeconds() == 0.0, "no tail");
    checkParameters (*plugin, format.getName());
    // The LV2 host lists the bundle's preset for the single program. The framework's VST3
    // host lists programs only with a program-change parameter, which the VST3 client
    // makes for more than one program.
    if (format.getName() == "LV2")
        check (plugin->getNumPrograms() == 1 && plugin->getProgramName (0) == "Init",
               "one program, named \"" + plugin->getProgramName (0) + "\" (the current preset)");
    checkEditor (*plugin, format.getName());

    if (format.getName() == "LV2")
    {
        checkLv2Choices (*plugin);
        checkLv2Values (*plugin, renderer, scratch);
    }

    const auto hosted = renderNote (*plugin);
    check (hosted.getMagnitude (0, 0, numSamples) > 0.05f, "a note renders audio");
    const auto direct = renderDirect (renderer, scratch, {});
    const auto difference = maxDifference (hosted, direct);
    check (difference < 1.0e-6f, "identical to the direct render (max difference " + juce::String (difference) + ")");

    // Cutoff is host parameter 6 (index 5): 500 Hz through the host, as automation would set it.
    auto* cutoff = findParameter (*plugin, format.getName(), 5);
    const auto darker = renderNote (*plugin, [&]
    {
        cutoff->setValueNotifyingHost (hostedNormalised (format.getName(), tavlin::infoFor (tavlin::Setting::cutoff), 500.0f));
    });
    const auto changed = maxDifference (darker, hosted);
    check (changed > 0.01f, "a host parameter change reaches the sound");
    check (maxDifference (darker, renderDirect (renderer, scratch, { "cutoff=500" })) < 1.0e-6f,
           "and matches the renderer with cutoff=500");

    checkExportAfterPlaying (*plugin, format.getName(), renderer, scratch);

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI framework;

    if (argc != 5)
    {
        std::cerr << "usage: tavlin_host_test VST3|LV2 BUNDLE TAVLIN_RENDERER SCRATCH_FOLDER" << std::endl;
        return 2;
    }

    const juce::String formatName (argv[1]), bundle (argv[2]), renderer (argv[3]);
    const juce::File scratch = juce::File (argv[4]).getChildFile ("host-" + formatName);
    scratch.createDirectory();

    // The LV2 host reads ~/.lv2 before the given folder and keeps the first bundle of a
    // plug-in it finds: an installed copy from another build would stand in for this one.
    if (formatName == "LV2")
    {
        const auto home = scratch.getChildFile ("home");
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    std::unique_ptr<juce::AudioPluginFormat> format;

    if (formatName == "VST3")
        format = std::make_unique<juce::VST3PluginFormat>();
    else
        format = std::make_unique<juce::LV2PluginFormat>();

    runFormat (*format, bundle, renderer, scratch);
    std::cout << (failures == 0 ? "all checks passed" : juce::String (failures) + " checks failed") << std::endl;
    return failures == 0 ? 0 : 1;
}
