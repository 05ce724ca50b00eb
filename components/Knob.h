#pragma once

#include "components/FixedLayerCache.h"
#include "components/KnobPainter.h"

namespace tavlin
{

/** A rotary knob that keeps its base (everything that does not follow its position or
    its modulation marker) in an image between paints and draws only the moving layers
    over it: the same picture as the look and feel's whole knob, pixel for pixel. */
class Knob : public juce::Slider
{
public:
    void paint (juce::Graphics&) override;

    /** A knob without a value box tells its name (the component's title) and its value in
        its tooltip, "Drift amount: 43.2 %"; one with a box keeps the tooltip it was given. */
    juce::String getTooltip() override;

    /** The window's backdrop the kept image holds under the base. Without one, or where
        the backdrop under the knob changes, the base is drawn every time. */
    void setBackdropSource (const BackdropSource* source) noexcept { baseLayers.setBackdropSource (source); }

    /** Off, every paint draws the whole knob, as the reference the image must equal. */
    void setBaseCacheEnabled (bool shouldBeEnabled) noexcept { baseLayers.setEnabled (shouldBeEnabled); }

private:
    FixedLayerCache baseLayers;
};

} // namespace tavlin
