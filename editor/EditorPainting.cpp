// The window's background and what is drawn over the children.

#include "editor/TavlinAudioProcessorEditor.h"

namespace tavlin
{

void TavlinAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff15181c));
}

void TavlinAudioProcessorEditor::paintOverChildren (juce::Graphics&)
{
}

} // namespace tavlin
