#include "components/StyledButton.h"

#include <cmath>

namespace tavlin
{

void StyledButton::setStyle (ButtonStyle newStyle)
{
    if (std::exchange (style, newStyle) != newStyle)
        repaint();
}

bool StyledButton::setGlow (float newGlow)
{
    if (! std::isfinite (newGlow))
        newGlow = 0.0f;

    if (newGlow == glow)
        return false;

    glow = newGlow;
    repaint();
    return true;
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
