#include "components/LiveDisplay.h"

#include "components/UiScale.h"

namespace tavlin
{

LiveDisplay::LiveDisplay (const TavlinAudioProcessor& p, const juce::Component& e, int refreshIntervalMs)
    : processor (p), editor (e)
{
    startTimer (refreshIntervalMs);
}

float LiveDisplay::uiScale() const noexcept
{
    return tavlin::uiScale (editor.getWidth(), editor.getHeight());
}

} // namespace tavlin
