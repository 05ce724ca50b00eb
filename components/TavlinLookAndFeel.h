#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
namespace tavlin { class TavlinLookAndFeel : public juce::LookAndFeel_V4 {}; }
