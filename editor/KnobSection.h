#pragma once

#include "components/BackdropSource.h"
#include "editor/EditorModel.h"
#include "editor/KnobTable.h"
#include "editor/Section.h"

#include <memory>
#include <vector>

namespace tavlin
{

/** What a panel of knobs holds: its component ID and its knobs, in the order the layout,
    the keyboard and the painting take them. */
struct KnobPanelSpec
{
    const char* name;   // the section's component ID is "section.<name>"
    const KnobSpec* knobs;
    size_t numKnobs;
};

inline constexpr KnobSpec envelopeKnobs[] = {
    { Setting::attack, "", "Attack", "Attack", true },
    { Setting::decay, "", "Decay", "Decay", true },
    { Setting::sustain, "", "Sustain", "Sustain", true },
    { Setting::release, "", "Release", "Release", true },
};

inline constexpr KnobSpec noiseKnobs[] = {
    { Setting::whiteNoiseMix, "", "White", "White noise", true },
    { Setting::pinkNoiseMix, "", "Pink", "Pink noise", true },
    { Setting::noiseColor, "", "Color", "Noise colour", true },
    { Setting::noiseFilterCutoff, "", "N.Filter", "Noise filter", true },
};

inline constexpr KnobSpec glideKnobs[] = {
    { Setting::glideTime, "", "Glide", "Glide", true },
};

inline constexpr KnobPanelSpec envelopeSpec { "envelope", envelopeKnobs, std::size (envelopeKnobs) };
inline constexpr KnobPanelSpec noiseSpec { "noise", noiseKnobs, std::size (noiseKnobs) };
inline constexpr KnobPanelSpec glideSpec { "glide", glideKnobs, std::size (glideKnobs) };

/** A panel of knobs with their captions, each bound to its host parameter. The knobs lie
    over their captions. */
class KnobSection : public Section
{
public:
    KnobSection (const KnobPanelSpec&, EditorModel&, const BackdropSource&);
    ~KnobSection() override;

    /** Shows the settings as they are now (after a preset loads). */
    virtual void refresh();

protected:
    EditorModel& model;

private:
    const KnobPanelSpec& spec;
    std::vector<std::unique_ptr<KnobUnit>> knobs;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> attachments;

    JUCE_DECLARE_NON_COPYABLE (KnobSection)
};

} // namespace tavlin
