/*
 * A change of style or glow repaints the button only when the value differs, and drawing code can
 * ask any juce::Button for both, getting rounded and no glow from other classes.
 */
#include "components/StyledButton.h"

#include "components/RepaintingValue.h"

#include <utility>

namespace tavlin
{

void StyledButton::setStyle (ButtonStyle newStyle)
{
    if (std::exchange (style, newStyle) != newStyle)
        repaint();
}

bool StyledButton::setGlow (float newGlow)
{
    return setDrawnValue (*this, glow, newGlow);
}

ButtonStyle buttonStyleOf (const juce::Button& button) noexcept
{
    const auto* styled = dynamic_cast<const StyledButton*> (&button);
    return styled != nullptr ? styled->getStyle() : ButtonStyle::rounded;
}

float buttonGlowOf (const juce::Button& button) noexcept
{
    const auto* styled = dynamic_cast<const StyledButton*> (&button);
    return styled != nullptr ? styled->getGlow() : 0.0f;
}

} // namespace tavlin
