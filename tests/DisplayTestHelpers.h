#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin::test
{

/** Sizes the component and paints it alone into a transparent image of that size. */
inline juce::Image paintToImage (juce::Component& component, int width, int height)
{
    component.setSize (width, height);
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    component.paint (g);
    return image;
}

/** How far a colour leans towards red rather than green (positive: red). */
inline int redOverGreen (juce::Colour c) { return (int) c.getRed() - (int) c.getGreen(); }

} // namespace tavlin::test
