#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
namespace tavlin { class TavlinAudioProcessor; class FilterDisplay : public juce::Component { public: FilterDisplay (TavlinAudioProcessor&, const juce::Component&) {} }; }
