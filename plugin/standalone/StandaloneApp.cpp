// The Standalone app: the framework's standalone window and settings file (audio setup,
// the plug-in's state, the window's position), which also keep the window's size: the
// editor opens at the size it had when the app last quit.

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace tavlin
{
namespace
{
constexpr const char* editorWidthKey = "editorWidth";
constexpr const char* editorHeightKey = "editorHeight";

// The size is read back in the constructor and stored in the destructor, both times from the
// editor and not from the window's own bounds.
class SizeKeepingWindow : public juce::StandaloneFilterWindow
{
public:
    // The false leaves the settings owned by the caller, here the app's appProperties.
    SizeKeepingWindow (const juce::String& title, juce::Colour background, juce::PropertySet* settings)
        : StandaloneFilterWindow (title, background, settings, false)
    {
        auto* editor = activeEditor();

        if (editor == nullptr || settings == nullptr)
            return;

        // The editor keeps its own limits and ratio; the window follows the editor.
        const auto w = settings->getIntValue (editorWidthKey), h = settings->getIntValue (editorHeightKey);

        // getIntValue gives 0 for a missing key, so on a first run the editor keeps its own size.
        if (w > 0 && h > 0)
            editor->setBoundsConstrained (editor->getBounds().withSize (w, h));
    }

    // This body runs before the base class's destructor, while pluginHolder and the editor still
    // exist.
    ~SizeKeepingWindow() override
    {
        auto* settings = pluginHolder->settings.get();

        if (auto* editor = activeEditor(); editor != nullptr && settings != nullptr)
        {
            settings->setValue (editorWidthKey, editor->getWidth());
            settings->setValue (editorHeightKey, editor->getHeight());
        }
    }

private:
    juce::AudioProcessorEditor* activeEditor() const
    {
        auto* processor = getAudioProcessor();
        return processor != nullptr ? processor->getActiveEditor() : nullptr;
    }
};

/** The framework's standalone application with the window above. */
class StandaloneApp : public juce::JUCEApplication
{
public:
    StandaloneApp()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
       #if JUCE_LINUX || JUCE_BSD
        options.folderName = "~/.config";
       #endif
        // getUserSettings in initialise opens the file these options describe, so they must be set
        // before it.
        appProperties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override           { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override        { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override                 { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        mainWindow = std::make_unique<SizeKeepingWindow> (
            getApplicationName(), juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            appProperties.getUserSettings());
        mainWindow->setVisible (true);
    }

    void shutdown() override
    {
        // The window goes first: its destructor writes the editor's size into the settings, which
        // the next line saves to disk.
        mainWindow = nullptr;
        appProperties.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        // The plug-in's state is stored before any dialog is cancelled, and again on each new
        // attempt.
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();

        // If a modal component was open, quitting waits 100 ms so that its dismissal can finish,
        // then starts over. The app is looked up again at that point, as it may be gone by then.
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay (100, []
            {
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit();
            });
        }
        else
        {
            quit();
        }
    }

private:
    juce::ApplicationProperties appProperties;
    // Declared after appProperties and so destroyed before it, because the window uses its
    // settings until the end.
    std::unique_ptr<SizeKeepingWindow> mainWindow;
};
} // namespace
} // namespace tavlin

JUCE_CREATE_APPLICATION_DEFINE (tavlin::StandaloneApp)
