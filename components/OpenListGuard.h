#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** A transparent cover over its parent while one of the parent's lists shows its pop-up.
    The framework closes a pop-up at a click outside it and then lets that click through
    to whatever lies beneath; with the cover, the click that closes the pop-up lands here
    and does nothing else. It leaves at the release of that click, or when the pop-up
    closes otherwise (an item chosen, Escape). */
class OpenListGuard : public juce::Component
{
public:
    OpenListGuard();

    /** Covers the parent when a list under it has opened its pop-up, uncovers it when none
        is open; the parent calls it regularly (its timer). */
    void follow();

    void mouseUp (const juce::MouseEvent&) override;

private:
    bool waitingForClose = false;   // uncovered by a click while the pop-up was closing
};

} // namespace tavlin
