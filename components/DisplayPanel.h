#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
namespace tavlin { inline void drawDisplayFrame (juce::Graphics&, juce::Rectangle<float>, juce::Colour, float, float) {} }
