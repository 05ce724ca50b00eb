/*
 * Gives a list without a caption a name that its tooltip and a screen reader can tell. A Value
 * tied to the selected id calls the watcher, which renews the tooltip; the accessibility handler
 * reads the box's text, tooltip and pop-up state whenever it is asked, so it keeps no copies.
 */
#include "components/NamedList.h"

namespace tavlin
{
namespace
{
// Reports the selected item as a value that can be read but not typed; setting it does nothing.
class SelectedItemText : public juce::AccessibilityTextValueInterface
{
public:
    explicit SelectedItemText (juce::ComboBox& b) : box (b) {}

    bool isReadOnly() const override                          { return true; }
    juce::String getCurrentValueAsString() const override     { return box.getText(); }
    void setValueAsString (const juce::String&) override      {}

private:
    juce::ComboBox& box;
};

/** The framework's list handler, but titled with the list's name rather than its item. */
class NamedListAccessibility : public juce::AccessibilityHandler
{
public:
    explicit NamedListAccessibility (juce::ComboBox& b)
        : AccessibilityHandler (b, juce::AccessibilityRole::comboBox,
                                juce::AccessibilityActions()
                                    .addAction (juce::AccessibilityActionType::press, [&b] { b.showPopup(); })
                                    .addAction (juce::AccessibilityActionType::showMenu, [&b] { b.showPopup(); }),
                                { std::make_unique<SelectedItemText> (b) }),
          box (b)
    {
    }

    juce::AccessibleState getCurrentState() const override
    {
        // Expandable is set in both cases, so a closed list is still announced as one that opens.
        const auto state = AccessibilityHandler::getCurrentState().withExpandable();
        return box.isPopupActive() ? state.withExpanded() : state.withCollapsed();
    }

    juce::String getHelp() const override { return box.getTooltip(); }

private:
    juce::ComboBox& box;
};
} // namespace

NamedList::NamedList()
{
    // Refers to the box's own id instead of a copy, so a selection made without notification
    // reaches the watcher too.
    selectedId.referTo (getSelectedIdAsValue());
    selectedId.addListener (&watcher);

}

NamedList::~NamedList()
{
    selectedId.removeListener (&watcher);
}

juce::String NamedList::describe() const
{
    // The title is read at the call; the watcher follows the selection only, not a later change of
    // title.
    return getTitle() + ": " + getText();
}

std::unique_ptr<juce::AccessibilityHandler> NamedList::createAccessibilityHandler()
{
    return std::make_unique<NamedListAccessibility> (*this);
}

} // namespace tavlin
