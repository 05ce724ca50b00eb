#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
namespace tavlin { class TavlinAudioProcessor; class LfoDisplay : public juce::Component { public: LfoDisplay (TavlinAudioProcessor&, const juce::Component&) {} }; }
