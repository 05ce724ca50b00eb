#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
namespace tavlin { class TavlinAudioProcessor; class NoteDisplay : public juce::Component { public: NoteDisplay (TavlinAudioProcessor&, const juce::Component&) {} }; }
