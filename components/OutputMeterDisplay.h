#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
namespace tavlin { class TavlinAudioProcessor; class OutputMeterDisplay : public juce::Component { public: explicit OutputMeterDisplay (TavlinAudioProcessor&) {} }; }
