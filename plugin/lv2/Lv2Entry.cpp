// The LV2 library's entry points. The framework's LV2 client is built with its entry
// functions renamed (see cmake/TavlinPlugin.cmake); these wrap them, adding the host
// parameters as control input ports (Lv2ParameterPorts) and writing them into the bundle
// description (Lv2Description) when the build asks the library for it.

#include "plugin/PluginProcessor.h"
#include "plugin/lv2/Lv2Description.h"
#include "plugin/lv2/Lv2ParameterPorts.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdio>
#include <cstring>
#include <vector>

extern "C" const LV2_Descriptor* tavlinFrameworkLv2Descriptor (uint32_t index);
extern "C" const LV2UI_Descriptor* tavlinFrameworkLv2UiDescriptor (uint32_t index);

namespace
{
// The framework's extension through which its build helper asks for the description.
constexpr auto descriptionRecallUri = "https://lv2-extensions.juce.com/turtle_recall";

// Has to match the layout of the framework's own struct, because the pointer its extension_data
// returns is cast to this type.
struct DescriptionRecall
{
    int (*doRecall) (const char* libraryPath);
};

// The framework's descriptor at index 0, dereferenced without a check, so the framework must
// supply one.
const LV2_Descriptor& framework()
{
    return *tavlinFrameworkLv2Descriptor (0);
}

/** One plug-in instance: the framework's, plus the parameter ports. */
struct Instance
{
    // Owned by the instance: cleanup() hands it back to the framework before the instance is
    // deleted.
    LV2_Handle frameworkHandle;
    tavlin::Lv2ParameterPorts ports;
    LV2_URID portValuesKey, stringType;   // the ports' values saved with the state, as text
};

// The host's feature list ends with a null pointer. A null list, or one without the map feature,
// gives null, and instantiate() then refuses to create the plug-in.
const LV2_URID_Map* findUridMap (const LV2_Feature* const* features)
{
    for (auto* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp ((*f)->URI, LV2_URID__map) == 0)
            return static_cast<const LV2_URID_Map*> ((*f)->data);

    return nullptr;
}

// Valid just for handles that instantiate() below returned; the framework's own handles point to
// something else.
Instance& instanceOf (LV2_Handle handle)
{
    return *static_cast<Instance*> (handle);
}

// The framework's client constructs the PluginProcessor inside its instantiate call, and the
// constructor records it for this thread. It has to be taken straight afterwards on the same
// thread, before another processor is made there. Taking it also empties the record, so a later
// instance cannot pick up this one.
LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char* bundlePath, const LV2_Feature* const* features)
{
    auto* frameworkHandle = framework().instantiate (&framework(), sampleRate, bundlePath, features);
    auto* processor = tavlin::PluginProcessor::takeCreatedOnThisThread();
    const auto* map = findUridMap (features);

    if (frameworkHandle == nullptr || processor == nullptr || map == nullptr)
    {
        // The framework may have succeeded while the processor or the URID map is missing; its
        // instance then has to be cleaned up here, as the host gets null and has no handle to
        // clean up.
        if (frameworkHandle != nullptr)
            framework().cleanup (frameworkHandle);

        return nullptr;
    }

    // Both URIDs are mapped once here, so saving and restoring use the same key and type for the
    // life of the instance.
    return new Instance { frameworkHandle, tavlin::Lv2ParameterPorts (*processor),
                          map->map (map->handle, JucePlugin_LV2URI ":portValues"),
                          map->map (map->handle, LV2_ATOM__String) };
}

void connectPort (LV2_Handle handle, uint32_t port, void* data)
{
    auto& instance = instanceOf (handle);

    // The parameter ports get the first look at the index; a port they do not claim is passed on
    // to the framework under the same number.
    if (! instance.ports.connect (port, data))
        framework().connect_port (instance.frameworkHandle, port, data);
}

void activate (LV2_Handle handle)   { framework().activate (instanceOf (handle).frameworkHandle); }
void deactivate (LV2_Handle handle) { framework().deactivate (instanceOf (handle).frameworkHandle); }

void run (LV2_Handle handle, uint32_t numSamples)
{
    auto& instance = instanceOf (handle);
    // Comes before the framework's run, whose processBlock pulls the host parameters, so values
    // applied here count for this block and not the next.
    instance.ports.apply();
    framework().run (instance.frameworkHandle, numSamples);
}

void cleanup (LV2_Handle handle)
{
    // The framework's handle is read out of the instance, so the instance can be deleted only
    // after this call.
    framework().cleanup (instanceOf (handle).frameworkHandle);
    delete &instanceOf (handle);
}

const LV2_State_Interface& frameworkState()
{
    return *static_cast<const LV2_State_Interface*> (framework().extension_data (LV2_STATE__interface));
}

// The framework saves its own state first, and its failure is returned as it is, without storing
// the port values.
LV2_State_Status saveState (LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state, uint32_t flags,
                            const LV2_Feature* const* features)
{
    auto& instance = instanceOf (handle);
    const auto status = frameworkState().save (instance.frameworkHandle, store, state, flags, features);

    if (status != LV2_STATE_SUCCESS)
        return status;

    const auto values = instance.ports.valuesSeen();
    // The size counts the terminating zero, as an LV2 string does: "0.5" is stored as 4 bytes.
    // Text is plain data that does not depend on the machine, which is what the two flags declare.
    return store (state, instance.portValuesKey, values.toRawUTF8(), values.getNumBytesAsUTF8() + 1, instance.stringType,
                  LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

LV2_State_Status restoreState (LV2_Handle handle, LV2_State_Retrieve_Function retrieve, LV2_State_Handle state,
                               uint32_t flags, const LV2_Feature* const* features)
{
    auto& instance = instanceOf (handle);
    const auto status = frameworkState().restore (instance.frameworkHandle, retrieve, state, flags, features);

    // A preset of port values alone restores nothing here: its values go to the plug-in.
    if (status != LV2_STATE_SUCCESS)
        return status;

    size_t size = 0;
    uint32_t type = 0, valueFlags = 0;
    // The size here includes the terminating zero, so one byte is taken off: 4 stored bytes give 3
    // bytes of text. The check for a size above zero keeps that length from becoming -1. When the
    // value is absent or has another type, the ports are still told of the restore, with an empty
    // string.
    const auto* values = retrieve (state, instance.portValuesKey, &size, &type, &valueFlags);
    instance.ports.restored (values != nullptr && type == instance.stringType && size > 0
                                 ? juce::String::fromUTF8 (static_cast<const char*> (values), (int) size - 1)
                                 : juce::String());
    return status;
}

// The build helper's call: 0 means success and 1 failure. The framework has to write its
// description first, because the port rewrite edits those files.
int recallDescription (const char* libraryPath)
{
    const auto* frameworkRecall = static_cast<const DescriptionRecall*> (framework().extension_data (descriptionRecallUri));

    if (frameworkRecall == nullptr || frameworkRecall->doRecall (libraryPath) != 0)
        return 1;

    // Declared before the processor so that JUCE is initialised while the processor is built and
    // is shut down after it is destroyed.
    const juce::ScopedJuceInitialiser_GUI initialiser;
    // Its constructor selects factory preset 0, so the values of that preset become the port
    // defaults.
    tavlin::PluginProcessor freshProcessor;
    // A relative library path is resolved against the working directory; an absolute one is used
    // as it stands.
    const auto result = tavlin::describeParameterPorts (freshProcessor, juce::File::getCurrentWorkingDirectory()
                                                                             .getChildFile (juce::String::fromUTF8 (libraryPath)));

    if (result.failed())
        std::fprintf (stderr, "%s\n", result.getErrorMessage().toRawUTF8());

    return result.wasOk() ? 0 : 1;
}

// The state interface and the recall must be answered here and not by the framework: the host
// passes its handle to the state functions, and that handle is an Instance the framework would not
// recognise. Both structs are static because the host keeps the returned pointers.
const void* extensionData (const char* uri)
{
    static const LV2_State_Interface state { saveState, restoreState };
    static const DescriptionRecall recall { recallDescription };

    if (std::strcmp (uri, LV2_STATE__interface) == 0)
        return &state;

    if (std::strcmp (uri, descriptionRecallUri) == 0)
        return &recall;

    return framework().extension_data (uri);
}

/** The framework's editor reaches its processor through the instance-access feature, which
    the host fills with the handle it holds: the editor is given the framework's handle. */
LV2UI_Handle instantiateUi (const LV2UI_Descriptor*, const char* pluginUri, const char* bundlePath,
                            LV2UI_Write_Function write, LV2UI_Controller controller, LV2UI_Widget* widget,
                            const LV2_Feature* const* features)
{
    std::vector<LV2_Feature> copies;
    std::vector<const LV2_Feature*> pointers;

    // The copies are completed before their addresses are taken below, since a growing vector
    // moves its elements and would leave the pointers dangling.
    for (auto* f = features; f != nullptr && *f != nullptr; ++f)
        copies.push_back (**f);

    for (auto& copy : copies)
    {
        // Changes the copy, so the host's own feature list keeps the handle it was given.
        if (std::strcmp (copy.URI, LV2_INSTANCE_ACCESS_URI) == 0 && copy.data != nullptr)
            copy.data = instanceOf (copy.data).frameworkHandle;

        pointers.push_back (&copy);
    }

    // The terminator the framework looks for at the end of the list.
    pointers.push_back (nullptr);
    const auto* frameworkUi = tavlinFrameworkLv2UiDescriptor (0);
    return frameworkUi->instantiate (frameworkUi, pluginUri, bundlePath, write, controller, widget, pointers.data());
}
} // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    // Static, because the host goes on using the descriptor after this function returns. A null
    // for index 1 and above ends the host's enumeration.
    static const LV2_Descriptor descriptor { JucePlugin_LV2URI, instantiate, connectPort, activate, run,
                                             deactivate, cleanup, extensionData };
    return index == 0 ? &descriptor : nullptr;
}

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)
{
    const auto* frameworkUi = tavlinFrameworkLv2UiDescriptor (index);

    if (frameworkUi == nullptr)
        return nullptr;

    // Only instantiate is replaced. It returns the framework's own editor handle, so the
    // framework's cleanup, port_event and extension_data can be used directly, without unwrapping.
    static const LV2UI_Descriptor descriptor { frameworkUi->URI, instantiateUi, frameworkUi->cleanup,
                                               frameworkUi->port_event, frameworkUi->extension_data };
    return &descriptor;
}
