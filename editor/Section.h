#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace tavlin
{

/** A panel of the window that owns its controls. It lies over the whole window, so its
    controls keep the window's coordinates, their places in what lies over what and in
    the keyboard order; it draws nothing itself (the window keeps the panels' pictures)
    and takes no clicks or keyboard focus of its own, and screen readers pass through it
    to its controls. */
class Section : public juce::Component
{
public:
    /** The component ID is "section." and the name ("section.chorus"). */
    explicit Section (const juce::String& name);

    /** A control that moves may come to overlap another's kept picture: the window hears of it. */
    void childBoundsChanged (juce::Component*) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** Whether a child of the window is a section: by its ID, cheaply, as painting asks often. */
    static bool isSection (const juce::Component& c) { return c.getComponentID().startsWith (idPrefix); }

private:
    static constexpr const char* idPrefix = "section.";
};

/** Calls visit (juce::Component*) for each control of the window in painting order, those
    of its sections in their section's place, until it returns false; false then. */
template <typename Visit>
bool visitControls (const juce::Component& window, Visit&& visit)
{
    for (auto* child : window.getChildren())
    {
        if (! Section::isSection (*child))
        {
            if (! visit (child))
                return false;

            continue;
        }

        for (auto* control : child->getChildren())
            if (! visit (control))
                return false;
    }

    return true;
}

/** The window's controls in painting order, those of its sections in their section's place. */
std::vector<juce::Component*> controlsOf (const juce::Component& window);

/** The control of the window (or of one of its sections) with this component ID, or nullptr. */
juce::Component* findControl (const juce::Component& window, const juce::String& componentId);

} // namespace tavlin
