/*
 * Builds knobs and captions from a spec table and attaches each knob to its host parameter. The
 * knobs, their attachments and the spec's entries share one order, so an index means the same knob
 * in each. The attachments are declared after the knobs and so are destroyed first, while the
 * sliders they refer to still exist.
 */
#include "editor/KnobSection.h"

#include "editor/ControlSetup.h"

namespace tavlin
{

KnobSection::KnobSection (const KnobPanelSpec& s, EditorModel& m, const BackdropSource& backdrop)
    : Section (s.name), model (m), spec (s)
{

    for (size_t i = 0; i < spec.numKnobs; ++i)
    {
        auto& unit = *knobs.emplace_back (std::make_unique<KnobUnit>());
        setUpKnobUnit (unit, spec.knobs[i]);
        unit.knob.setBackdropSource (&backdrop);
    }

    // Back to front: the knobs, then their captions.
    for (auto& unit : knobs)
        addAndMakeVisible (unit->knob);

    for (auto& unit : knobs)
        addAndMakeVisible (unit->caption);

    auto& tree = model.getParameters();

    for (size_t i = 0; i < spec.numKnobs; ++i)
        attachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            tree, infoFor (spec.knobs[i].setting).id, knobs[i]->knob));

    // After the attachments, which install the parameter's own texts.
    for (size_t i = 0; i < spec.numKnobs; ++i)
        showValueWithUnit (knobs[i]->knob, spec.knobs[i].setting);
}

KnobSection::~KnobSection() = default;

void KnobSection::refresh()
{
    // Without notification, so showing a setting does not send it back to the host as a change.
    for (size_t i = 0; i < spec.numKnobs; ++i)
        knobs[i]->knob.setValue (model.getSetting (spec.knobs[i].setting), juce::dontSendNotification);
}

} // namespace tavlin
