/*
 * Shows one message at a time and hands its answer, 1 or 0, to a callback. show() stores the texts
 * and the callback, then places the buttons and takes the focus; both buttons and close() lead to
 * answer(), which hides the panel and runs the callback. Painting and layout start from the same
 * getPanelBounds(), so the text stays clear of the buttons.
 */
#include "components/MessageOverlay.h"
#include "components/Palette.h"

#include "components/DisplayPanel.h"

#include <utility>

namespace tavlin
{
namespace
{
constexpr int panelWidth = 460, panelHeight = 220, margin = 22;
constexpr int buttonWidth = 100, buttonHeight = 30, buttonGap = 12;
} // namespace

MessageOverlay::MessageOverlay()
{
    setComponentID ("overlay.MessageOverlay");

    const std::pair<LeftClickButton*, const char*> buttons[] = { { &firstButton, "button.first" },
                                                                 { &secondButton, "button.second" } };

    for (const auto& [button, id] : buttons)
    {
        button->setComponentID (id);
        button->setColour (juce::TextButton::buttonColourId, palette::overlay::button);
        addAndMakeVisible (button);
    }

    firstButton.setExplicitFocusOrder (1);
    firstButton.onClick = [this] { answer (1); };
    secondButton.onClick = [this] { answer (0); };
}

void MessageOverlay::show (const juce::String& title, const juce::String& text, const juce::StringArray& buttons,
                           std::function<void (int)> onAnswer)
{
    jassert (buttons.size() == 1 || buttons.size() == 2);

    // The message on screen is answered while its callback is still held; the assignment below
    // would otherwise drop it unanswered.
    if (isVisible())
        answer (0);

    titleText = title;
    messageText = text;
    firstButton.setButtonText (buttons[0]);
    // With one text this index is out of range, for which StringArray returns an empty string; the
    // button is then hidden.
    secondButton.setButtonText (buttons[1]);
    secondButton.setVisible (buttons.size() > 1);
    pendingAnswer = std::move (onAnswer);

    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());

    // setBounds() leads to resized() only when the bounds change, so a message with another number
    // of buttons needs this call. It counts visible buttons and so has to follow setVisible()
    // above.
    resized();
    repaint();
    setVisible (true);
    // Only a showing component can take the keyboard focus, so this comes after setVisible().
    toFront (true);
}

// Runs a callback at most once: the exchange leaves null behind, so a further call only hides the
// panel.
void MessageOverlay::answer (int result)
{
    setVisible (false);

    // The answer may show the next message: it is taken out first.
    if (auto callback = std::exchange (pendingAnswer, nullptr))
        callback (result);
}

void MessageOverlay::close()
{
    answer (0);
}

juce::Rectangle<int> MessageOverlay::getPanelBounds() const
{
    return centredPanel (getWidth(), getHeight(), panelWidth, panelHeight);
}

void MessageOverlay::paint (juce::Graphics& g)
{
    const auto panel = getPanelBounds();
    drawPresetPanel (g, panel, palette::withOpacity (palette::overlay::shade, 0x96), palette::withOpacity (palette::black, 0x73));

    auto content = panel.reduced (margin, 16);
    drawOverlayText (g, titleText, content.removeFromTop (34), palette::lightText, 20.0f,
                     juce::Justification::centredLeft);

    // Keeps the text off the button row that resized() fills. At a panel height of 220, 188 remain
    // inside the margins; the title takes 34 and this strip 38, which leaves 116.
    content.removeFromBottom (buttonHeight + 8);
    g.setColour (palette::overlay::buttonText);
    g.setFont (displayFont (13.0f));
    g.drawFittedText (messageText, content.reduced (0, 6), juce::Justification::topLeft, 6, 1.0f);
}

void MessageOverlay::resized()
{
    // The buttons stand side by side at the panel's bottom right, the first on the left.
    const auto panel = getPanelBounds().reduced (margin, 16);
    const auto count = secondButton.isVisible() ? 2 : 1;
    // Two buttons take 212 pixels and one takes 100, so a single button moves to the right end.
    const auto x = panel.getRight() - count * buttonWidth - (count - 1) * buttonGap;
    const auto y = panel.getBottom() - buttonHeight;

    firstButton.setBounds (x, y, buttonWidth, buttonHeight);
    secondButton.setBounds (x + buttonWidth + buttonGap, y, buttonWidth, buttonHeight);
}

} // namespace tavlin
