/*
 * Implements the see-through panel and the lookups that treat the controls of sections as the
 * window's own. Both lookups pass visitControls a callback that returns true to go on and false to
 * stop.
 */
#include "editor/Section.h"

namespace tavlin
{

Section::Section (const juce::String& name)
{
    setComponentID (idPrefix + name);
    setInterceptsMouseClicks (false, true);
    setWantsKeyboardFocus (false);
}

void Section::childBoundsChanged (juce::Component*)
{
    // Passes on the section itself, since the window's children are sections and not the controls
    // inside them.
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
    visitControls (window, [&controls] (juce::Component* c) { controls.push_back (c); return true; });
    return controls;
}

juce::Component* findControl (const juce::Component& window, const juce::String& componentId)
{
    juce::Component* found = nullptr;
    visitControls (window, [&] (juce::Component* c)
    {
        // A miss resets found to null; the first match ends the walk, so with duplicate IDs the
        // rearmost control wins.
        found = c->getComponentID() == componentId ? c : nullptr;
        return found == nullptr;
    });
    return found;
}

} // namespace tavlin
