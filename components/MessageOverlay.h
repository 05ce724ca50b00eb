#pragma once

#include "components/LeftClickButton.h"
#include "components/OverlayPanel.h"

#include <functional>

namespace tavlin
{

/** A message or a question in the panel style of the preset overlays: a title, a text of a
    few lines and one or two buttons over the dimmed window. The first button answers 1 and
    starts with the keyboard focus, so Return presses it; the second button, Escape and a
    click outside the panel answer 0. The panel hides itself before it answers. */
class MessageOverlay : public OverlayPanel
{
public:
    MessageOverlay();

    /** Shows the panel over the whole of its parent, in front, with the keyboard focus.
        buttons holds one or two texts; a new message replaces one still shown, which then
        answers 0. */
    void show (const juce::String& title, const juce::String& text, const juce::StringArray& buttons,
               std::function<void (int)> onAnswer);

    const juce::String& getTitleText() const noexcept   { return titleText; }
    const juce::String& getMessageText() const noexcept { return messageText; }

    juce::Rectangle<int> getPanelBounds() const override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void close() override;
    void answer (int result);

    juce::String titleText, messageText;
    LeftClickButton firstButton, secondButton;
    std::function<void (int)> pendingAnswer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageOverlay)
};

} // namespace tavlin
