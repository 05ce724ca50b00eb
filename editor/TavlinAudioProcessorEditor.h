#pragma once

#include "components/AboutOverlay.h"
#include "components/BackdropSnapshot.h"
#include "components/AdsrDisplay.h"
#include "components/FilterDisplay.h"
#include "components/LeftClickButton.h"
#include "components/LfoDisplay.h"
#include "components/MessageOverlay.h"
#include "components/NamedList.h"
#include "components/NoteDisplay.h"
#include "components/OutputMeterDisplay.h"
#include "components/OpenListGuard.h"
#include "components/OutputScopeDisplay.h"
#include "components/PresetBrowserOverlay.h"
#include "components/PresetOptionsOverlay.h"
#include "components/PresetSaveOverlay.h"
#include "components/TavlinLookAndFeel.h"
#include "components/UiScale.h"
#include "editor/BackdropCache.h"
#include "editor/EditorLayout.h"
#include "editor/EditorModel.h"
#include "editor/EffectSection.h"
#include "editor/SoundSection.h"
#include "editor/KnobTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace tavlin
{

/** The plug-in's window: every control of the synthesizer on a grid, the live displays,
    and the preset overlays, laid out at the design size and scaled as a whole to the
    window's size. Host parameters are bound
    through attachments; the other sound settings through handlers that call the
    processor's setters. Everything it shows is rebuilt from the processor when it opens. */
class TavlinAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::Timer,
                                   private BackdropSource
{
public:
    explicit TavlinAudioProcessorEditor (EditorModel&);
    ~TavlinAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    //==============================================================================
    // Operations the handlers, the preset commands and the overlays call.
    void refreshFromProcessor();
    void updatePresetDisplay();
    void rebuildPresetMenu();
    void updateFavouriteButton();
    void stepPreset (int delta);
    void setMainControlsVisible (bool shouldBeVisible);

    void openPresetBrowser();
    void closePresetBrowser();
    void openPresetSave();
    void closePresetSave();
    void openPresetOptions();
    void closePresetOptions();
    void toggleAbout();
    void closeAbout();

    void showSavedNotice();

    /** A message or a question in the plug-in's own panel, over everything (see
        MessageOverlay): onAnswer gets 1 for the first button, 0 for the second, Escape
        or a click outside the panel. */
    void showMessagePanel (const juce::String& title, const juce::String& text,
                           const juce::StringArray& buttons = { "OK" }, std::function<void (int)> onAnswer = {});

    const EditorLayout& getLayout() const noexcept { return layout; }

    bool isAboutVisible() const noexcept   { return aboutVisible; }
    bool isBrowserVisible() const noexcept { return browserVisible; }
    bool isSaveVisible() const noexcept    { return saveVisible; }
    bool isOptionsVisible() const noexcept { return optionsVisible; }

    //==============================================================================
    // The "Saved" notice and the Inspire glow, animated by the timer.
    struct SavedNotice
    {
        bool active = false;
        int remainingMs = 0;
        float alpha = 0.0f;
        float scale = 1.0f;
    };

    const SavedNotice& getSavedNotice() const noexcept { return savedNotice; }
    float getGlowPhase() const noexcept { return glowPhase; }

    /** Sets the glow's phase (radians, 0 to 2 pi) and the Inspire button's glow with it. */
    void setGlowPhase (float radians);

    /** For drawing the window without a mouse (the snapshot tool): the mouse position,
        in window pixels, that painting takes instead of the real one. */
    void setPaintedMousePosition (juce::Point<int> position) noexcept { paintedMousePosition = position; }

    /** Whether the window and its displays keep the parts that change only with the size
        or a setting in images between paints (the default). The picture is the same
        either way; off, every paint draws everything. */
    void setPaintCacheEnabled (bool shouldBeEnabled);

private:
    // Construction steps.
    void configureControls();
    void setComponentIds();
    void addChildrenInOrder();
    void createAttachments();
    void installHandlers();
    void syncAfterAttachments();
    void applyLayoutStyles();
    void assignFocusOrder();
    void createOverlays();

    // Sync operations: controls from the processor, without notifications.
    void syncHarmonyControls();
    void syncMonoControls();
    void syncLfoTargetButtons (int lfo);
    void syncFilterModeButtons();
    void syncFilterModelButtons();
    void syncFilterSlopeButtons();
    void syncSpectrumButton();
    void syncDriftControls();
    void syncWaveBoxes();
    void syncUnisonVoicesBox();

    // Handlers that do more than one setter call.
    void toggleLfoTarget (int lfo, int bit);
    void chooseFilterMode (int mode);
    void chooseFilterSlope (int slope);
    void chooseFilterModel (int model);
    void afterPresetLoad();
    void launchImportChooser();
    void confirmDeleteCurrentPreset();
    void reloadUserPresets();
    juce::String presetStripName() const;
    void followPresetChanges();

    // The window as the design-size window scaled as a whole.
    juce::AffineTransform designToWindow() const noexcept { return juce::AffineTransform::scale (windowScale); }
    juce::AffineTransform onWholePixels (juce::Rectangle<int> design) const noexcept;
    juce::Rectangle<int> designArea() const noexcept;
    juce::Point<int> toDesign (juce::Point<int> windowPoint) const noexcept;
    void repaintDesignArea (juce::Rectangle<int> designArea);

    // Painting and the tick's repaints.
    Backdrop currentBackdrop() const;
    bool isBackdropStillUnder (const juce::Component& child) const override;
    void childBoundsChanged (juce::Component*) override;
    std::uint64_t getBackdropVersion() const override { return backdropCache.getVersion() + (keptPicturesForgotten << 40); }
    void paintBackdrop (juce::Graphics& windowPixels, juce::Rectangle<int> area) const override
    {
        backdropCache.copyKept (windowPixels, area, backdropPixelOrigin);
    }
    juce::Image& getKeptImage (Kept k) const override { return keptImages[(size_t) k]; }
    void sizeKeptImages (float pixelsPerWindowPixel);
    void repaintChangedRegions (bool noticeWasActive);

    DisplayInputs displayInputs() const { return { processor.getFeeds(), processor.getChordNameFeed(), processor }; }
    std::array<LiveDisplay*, 4> liveDisplays() noexcept { return { &filterDisplay, &noteDisplay, &adsrDisplay, &lfoDisplay }; }

    Knob& knob (Setting s);
    std::array<EffectSection*, 3> effectSections() noexcept { return { &chorusSection, &delaySection, &reverbSection }; }
    std::array<KnobSection*, 7> sections() noexcept
    {
        return { &envelopeSection, &noiseSection, &soundSection, &glideSection, &chorusSection, &delaySection, &reverbSection };
    }
    juce::Component* control (const juce::String& componentId) const { return findControl (*this, componentId); }
    float setting (Setting s) const noexcept { return processor.getSetting (s); }
    bool isOn (Setting s) const noexcept     { return processor.getSetting (s) >= 0.5f; }

    //==============================================================================
    EditorModel& processor;

    SavedNotice savedNotice;
    float glowPhase = 0.0f;

    /** The framework resolves typeface names through the process's default look and feel:
        while any editor is open, that is a shared one of ours, so every text is drawn with
        the pinned faces. */
    struct DefaultLookAndFeel
    {
        DefaultLookAndFeel() { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel); }
        ~DefaultLookAndFeel()
        {
            if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
                juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        }

        TavlinLookAndFeel lookAndFeel;
    };

    juce::SharedResourcePointer<DefaultLookAndFeel> defaultLookAndFeel;
    TavlinLookAndFeel lookAndFeel;
    juce::TooltipWindow tooltipWindow;   // on the desktop while a tip shows

    // Controls, in the order of the grid's sections.
    juce::ComboBox osc1WaveBox, osc2WaveBox, lfo1WaveBox, lfo2WaveBox;
    NamedList unisonVoicesBox, inspireCategoryBox;   // lists without a caption
    juce::ComboBox harmonyKeyBox, harmonyScaleBox;
    NamedList harmonyNotesBox;
    juce::ComboBox presetBox;

    std::array<KnobUnit, numKnobs> knobs;
    KnobSection envelopeSection, noiseSection;
    SoundSection soundSection;
    KnobSection glideSection;
    EffectSection chorusSection, delaySection, reverbSection;

    std::array<LeftClickButton, 4> lfo1TargetButtons, lfo2TargetButtons;
    LeftClickButton randButton { "Rand" }, pwmButton { "PWM" };
    LeftClickButton prevPresetButton, favouriteButton, optionsButton, nextPresetButton, presetBrowserButton;
    LeftClickButton inspireButton { "Inspire" }, driftButton { "OFF" }, harmonyButton { "OFF" };
    LeftClickButton aboutButton { "About" };
    std::array<LeftClickButton, 3> filterModeButtons;
    std::array<LeftClickButton, 2> filterModelButtons, filterSlopeButtons;
    LeftClickButton bypassButton { "Bypass" }, spectrumButton { "OFF" };
    LeftClickButton monoButton { "Mono" }, retrigButton { "Retrig" }, clipButton { "CLIP" };

    juce::Label presetNameLabel, presetCategoryLabel, browserHintLabel;

    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttonAttachments;

    FilterDisplay filterDisplay;
    NoteDisplay noteDisplay;
    AdsrDisplay adsrDisplay;
    LfoDisplay lfoDisplay;
    OutputScopeDisplay scopeDisplay;
    OutputMeterDisplay meterDisplay;

    std::unique_ptr<AboutOverlay> aboutOverlay;
    std::unique_ptr<PresetBrowserOverlay> browserOverlay;
    std::unique_ptr<PresetSaveOverlay> saveOverlay;
    std::unique_ptr<PresetOptionsOverlay> optionsOverlay;
    bool aboutVisible = false, browserVisible = false, saveVisible = false, optionsVisible = false;
    MessageOverlay messageOverlay;
    OpenListGuard openListGuard;

    EditorLayout layout;   // at the design size
    float windowScale = 1.0f;
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::optional<juce::Point<int>> paintedMousePosition;
    BackdropCache backdropCache;
    mutable std::array<juce::Image, 2> keptImages; // what the children keep over the backdrop
    juce::Point<int> backdropPixelOrigin;           // the editor's top-left in its window's pixels
    std::uint64_t keptPicturesForgotten = 0; // a new window size, a child moved
    std::optional<Backdrop> lastTickBackdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlinAudioProcessorEditor)
};

} // namespace tavlin
