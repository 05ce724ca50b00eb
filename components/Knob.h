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

    /** Drawn as the large Drift knob: no strip for a caption below it, and an accent that
        follows its value. */
    void setDriftStyle (bool isDrift);
    bool isDriftStyle() const noexcept { return drift; }

    /** Where the modulation marker stands, 0 to 1 along the arc (anything not a finite
        number counts as 0). Repaints when it moves; returns whether it did. */
    bool setModulationPosition (float position);
    float getModulationPosition() const noexcept { return modulation; }

private:
    FixedLayerCache baseLayers;
    bool drift = false;
    float modulation = 0.0f;
};

} // namespace tavlin
