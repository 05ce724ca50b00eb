/*
 * Polls the parent's lists and keeps a cover over the parent while one is open. follow() shows and
 * hides the cover; mouseUp() hides it at once and sets waitingForClose, which keeps follow() from
 * covering again while the closing list still reports itself open.
 */
#include "components/OpenListGuard.h"

namespace tavlin
{
namespace
{
// Searches the whole tree under parent, so lists nested in other components count too.
bool hasOpenList (const juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* box = dynamic_cast<const juce::ComboBox*> (child); box != nullptr && box->isPopupActive())
            return true;

        if (hasOpenList (*child))
            return true;
    }

    return false;
}
} // namespace

OpenListGuard::OpenListGuard()
{
    setComponentID ("overlay.OpenListGuard");
    setInterceptsMouseClicks (true, false);
    setMouseClickGrabsKeyboardFocus (false);
}

void OpenListGuard::follow()
{
    auto* parent = getParentComponent();

    if (parent == nullptr)
        return;

    // The pop-up tells its list that it closed a little after the closing click.
    const auto open = hasOpenList (*parent);
    // Falls back to false once no list is open, so the next pop-up is covered again.
    waitingForClose = waitingForClose && open;

    if (open && ! waitingForClose && ! isVisible())
    {
        setBounds (parent->getLocalBounds());
        setVisible (true);
        toFront (false);
    }
    else if (! open && isVisible() && ! isMouseButtonDown())
    {
        // While a button pressed on the cover is held, this is left to mouseUp(), so the release
        // lands here too.
        setVisible (false);
    }
}

void OpenListGuard::mouseUp (const juce::MouseEvent&)
{
    waitingForClose = true;
    setVisible (false);
}

} // namespace tavlin
