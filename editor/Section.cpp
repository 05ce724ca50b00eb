#include "editor/Section.h"

namespace tavlin
{

Section::Section()
{
    setInterceptsMouseClicks (false, true);
    setWantsKeyboardFocus (false);
}

void Section::childBoundsChanged (juce::Component*)
{
    if (auto* window = getParentComponent())
        window->childBoundsChanged (this);
}

std::unique_ptr<juce::AccessibilityHandler> Section::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}

std::vector<juce::Component*> controlsOf (const juce::Component& window)
{
    std::vector<juce::Component*> controls;

    for (auto* child : window.getChildren())
    {
        if (dynamic_cast<const Section*> (child) != nullptr)
            controls.insert (controls.end(), child->getChildren().begin(), child->getChildren().end());
        else
            controls.push_back (child);
    }

    return controls;
}

juce::Component* findControl (const juce::Component& window, const juce::String& componentId)
{
    for (auto* control : controlsOf (window))
        if (control->getComponentID() == componentId)
            return control;

    return nullptr;
}

} // namespace tavlin
