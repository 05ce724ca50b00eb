#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
namespace tavlin { class OutputScopeDisplay : public juce::Component { public: void pushNextSample (float) {} bool isSpectrumEnabled() const { return on; } void setSpectrumEnabled (bool b) { on = b; } bool on = true; }; }
