#pragma once

#include "components/LeftClickButton.h"
#include "editor/KnobSection.h"

#include <functional>
#include <memory>

namespace tavlin
{

/** What one effect's panel holds: its knobs and the switch in its title row. */
struct EffectSpec
{
    KnobPanelSpec panel;
    Setting enabled;
    const char* switchId;
    const char* switchTitle;
};

inline constexpr KnobSpec chorusKnobs[] = {
    { Setting::chorusRate, "", "Rate", "Chorus rate", true },
    { Setting::chorusDepth, "", "Depth", "Chorus depth", true },
    { Setting::chorusMix, "", "Mix", "Chorus mix", true },
};

inline constexpr KnobSpec delayKnobs[] = {
    { Setting::delayTime, "", "Time", "Delay time", true },
    { Setting::delayFeedback, "", "Feedback", "Delay feedback", true },
    { Setting::delayMix, "", "Mix", "Delay mix", true },
};

inline constexpr KnobSpec reverbKnobs[] = {
    { Setting::reverbSize, "", "Size", "Reverb size", true },
    { Setting::reverbDamp, "", "Damp", "Reverb damping", true },
    { Setting::reverbMix, "", "Mix", "Reverb mix", true },
};

inline constexpr EffectSpec chorusSpec { { "chorus", chorusKnobs, std::size (chorusKnobs) },
                                         Setting::chorusEnabled, "button.chorusButton", "Chorus" };
inline constexpr EffectSpec delaySpec { { "delay", delayKnobs, std::size (delayKnobs) },
                                        Setting::delayEnabled, "button.delayButton", "Delay" };
inline constexpr EffectSpec reverbSpec { { "reverb", reverbKnobs, std::size (reverbKnobs) },
                                         Setting::reverbEnabled, "button.reverbButton", "Reverb" };

/** The chorus, delay or reverb panel: its knobs and its on/off switch, which lies under them. */
class EffectSection : public KnobSection
{
public:
    EffectSection (const EffectSpec&, EditorModel&, const BackdropSource&);
    ~EffectSection() override;

    /** Called after the switch was clicked: the window draws the switch's light and the
        panel's flag. */
    std::function<void()> onSwitched;

    const juce::TextButton& getSwitch() const noexcept { return effectSwitch; }
    bool isOn() const noexcept { return model.getSetting (spec.enabled) >= 0.5f; }

    void refresh() override;

    /** Shows the switch as the setting is now (host automation reaches it here). */
    void syncSwitch();

private:
    const EffectSpec& spec;
    LeftClickButton effectSwitch { "OFF" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> switchAttachment;

    JUCE_DECLARE_NON_COPYABLE (EffectSection)
};

} // namespace tavlin
