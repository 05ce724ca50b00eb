#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tavlin::painting
{

// The hues shared by a section's panel and the lights of its switches.
inline const juce::Colour oscillatorBlue { 0xff5ab4ff };
inline const juce::Colour modulationGreen { 0xff5affaa };
inline const juce::Colour effectOrange { 0xffff9650 };
inline const juce::Colour filterViolet { 0xffdc5aff };

// Around the scaled window where a host gives it another ratio than the design's.
inline const juce::Colour windowMargin { 0xff000000 };

} // namespace tavlin::painting
