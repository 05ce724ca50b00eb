#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
namespace tavlin { class TavlinAudioProcessor; class AdsrDisplay : public juce::Component { public: AdsrDisplay (TavlinAudioProcessor&, const juce::Component&) {} }; }
