// Panels built alone, outside the window: their knobs and switches follow the settings
// and the host, and change them.

#include "EditorTestHelpers.h"
#include "StateTestHelpers.h"
#include "editor/EffectSection.h"
#include "editor/SoundSection.h"
#include "state/SettingText.h"

namespace tavlin::test
{
namespace
{
// No window under the section: its controls draw everything themselves.
struct NoBackdrop : BackdropSource
{
    // Denies that a kept backdrop still applies, in keeping with the constant version and the
    // empty paint function below.
    bool isBackdropStillUnder (const juce::Component&) const override { return false; }
    std::uint64_t getBackdropVersion() const override { return 0; }
    juce::Image& getKeptImage (Kept) const override { return image; }
    void paintBackdrop (juce::Graphics&, juce::Rectangle<int>) const override {}

    // Mutable because getKeptImage is const but hands out a reference that can be changed. The
    // same image answers for every kind asked for.
    mutable juce::Image image;
};

// Finds a direct child by its component id. The cast gives null for a missing child and for one of
// another type, and the exception then names the id and fails the test, where using the null
// pointer would crash the whole run.
template <typename ComponentType>
ComponentType& control (Section& section, const juce::String& id)
{
    auto* c = dynamic_cast<ComponentType*> (section.findChildWithID (id));

    if (c == nullptr)
        throw std::runtime_error (("no control " + id).toStdString());

    return *c;
}
} // namespace

// Takes every knob of the listed panels through the three ways a value can travel: from knob to
// parameter, from host to knob, and from a setting to the knob at a refresh. The positions
// alternate between a quarter and three quarters of the range, so each step has to move the value
// and can't pass on what the one before left.
TEST (Sections, KnobsFollowAndChangeTheirHostParameters)
{
    for (const auto* panel : { &envelopeSpec, &noiseSpec, &soundSpec, &glideSpec, &chorusSpec.panel, &delaySpec.panel, &reverbSpec.panel })
    {
        // A new processor for each panel, declared before the section that uses it, so that the
        // section is destroyed first.
        ProcessorWithFolder setup;
        auto& processor = *setup.processor;
        NoBackdrop backdrop;
        KnobSection section (*panel, processor, backdrop);

        for (size_t i = 0; i < panel->numKnobs; ++i)
        {
            const auto& knobSpec = panel->knobs[i];
            auto& knob = control<juce::Slider> (section, knobComponentId (knobSpec));
            const auto range = processor.getParameters().getParameter (infoFor (knobSpec.setting).id)->getNormalisableRange();
            // The larger of one step and a thousandth of the range: for a range of 0 to 100, a
            // step of 0.5 allows 0.5, while a step of 0.01 allows 0.1.
            const auto tolerance = std::max (range.interval, 1e-3f * (range.end - range.start));   // values snap to the step

            // The knob moves the parameter; the host's value moves the knob.
            const auto target = range.convertFrom0to1 (0.25f);
            knob.setValue (target, juce::sendNotificationSync);
            EXPECT_NEAR (hostValue (processor, knobSpec.setting), target, tolerance) << knobSpec.title;

            const auto hostTarget = range.convertFrom0to1 (0.75f);
            setHostValue (processor, knobSpec.setting, hostTarget);
            // The host's change reaches the knob through the message queue, which does not run by
            // itself in a test.
            OpenEditor::deliverMessages();
            EXPECT_NEAR (knob.getValue(), hostTarget, tolerance) << knobSpec.title;

            // A setting changed without the host (a preset) shows at the refresh.
            processor.setSetting (knobSpec.setting, target);
            section.refresh();
            EXPECT_NEAR (knob.getValue(), target, tolerance) << knobSpec.title;

            EXPECT_EQ (control<juce::Label> (section, captionComponentId (knobSpec)).getText(), knobSpec.caption);
            // The knob must use the shared text for setting values, so that a value reads the same
            // wherever it is shown.
            EXPECT_EQ (knob.getTextFromValue (knob.getValue()), settingValueText (knobSpec.setting, (float) knob.getValue()));
        }
    }
}

// Begins from whatever state the effect has by default and checks everything relative to it, so
// the test holds for effects that start on and for those that start off.
TEST (Sections, EffectSwitchFollowsAndChangesItsSetting)
{
    for (const auto* spec : { &chorusSpec, &delaySpec, &reverbSpec })
    {
        ProcessorWithFolder setup;
        auto& processor = *setup.processor;
        NoBackdrop backdrop;
        EffectSection section (*spec, processor, backdrop);
        // Counts the callbacks, as one click must report exactly one switch.
        int switched = 0;
        section.onSwitched = [&switched] { ++switched; };

        auto& effectSwitch = control<juce::TextButton> (section, spec->switchId);
        const auto wasOn = section.isOn();
        EXPECT_EQ (effectSwitch.getButtonText(), wasOn ? "ON" : "OFF") << spec->switchTitle;

        // A click switches the effect, through the host parameter too.
        effectSwitch.triggerClick();
        OpenEditor::deliverMessages();
        EXPECT_EQ (section.isOn(), ! wasOn) << spec->switchTitle;
        EXPECT_EQ (hostValue (processor, spec->enabled) >= 0.5f, ! wasOn) << spec->switchTitle;
        EXPECT_EQ (effectSwitch.getButtonText(), wasOn ? "OFF" : "ON") << spec->switchTitle;
        EXPECT_EQ (switched, 1) << spec->switchTitle;

        // Host automation of the switch shows at the next sync.
        setHostValue (processor, spec->enabled, wasOn ? 1.0f : 0.0f);
        section.syncSwitch();
        EXPECT_EQ (effectSwitch.getToggleState(), wasOn) << spec->switchTitle;
        EXPECT_EQ (effectSwitch.getButtonText(), wasOn ? "ON" : "OFF") << spec->switchTitle;
    }
}

TEST (Sections, PanicSilencesTheVoicesThatSound)
{
    ProcessorWithFolder setup;
    auto& processor = *setup.processor;
    NoBackdrop backdrop;
    SoundSection section (processor, backdrop);

    // The processor has to be prepared before it is given a block to process.
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer chord;

    // Three notes at the first sample of the block, so all three voices sound by its end.
    for (int note : { 60, 64, 67 })
        chord.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

    processor.processBlock (audio, chord);
    EXPECT_EQ (processor.getFeeds().activeVoiceCount.load(), 3);

    control<juce::TextButton> (section, "button.panicButton").triggerClick();
    OpenEditor::deliverMessages();
    juce::MidiBuffer none;
    // The effect of the button is read after a further block. That block carries no MIDI, so no
    // note-off can be what silenced the voices.
    processor.processBlock (audio, none);
    EXPECT_EQ (processor.getFeeds().activeVoiceCount.load(), 0);
    processor.releaseResources();
}

} // namespace tavlin::test
