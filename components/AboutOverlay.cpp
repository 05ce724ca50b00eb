/*
 * Paints a centred card of fixed text lines and lays out the button that dismisses it. The card's
 * rectangle comes from getPanelBounds, but the text and the button use their own offsets from the
 * component's centre, so all three must be changed together. A click goes through close to the
 * callback given at construction.
 */
#include "components/AboutOverlay.h"
#include "components/Palette.h"

namespace tavlin
{
namespace
{
constexpr int cardWidth = 420, cardHeight = 250;

struct CardLine
{
    const char* text;   // UTF-8
    juce::Colour colour;
    float height;
    int top, boxHeight;   // relative to the card's centre
};

const CardLine cardLines[] = {
    { "Tavlin v" JucePlugin_VersionString, palette::white, 22.0f, -105, 30 },
    { "by Kestrin Audio", palette::overlay::label, 14.0f, -75, 20 },
    { "Version " JucePlugin_VersionString, palette::overlay::aboutText, 13.0f, -45, 18 },
    { "Build 2026.05.04", palette::overlay::aboutText, 13.0f, -27, 18 },
    { "Dual Oscillator Voice Synth", palette::overlay::aboutText, 13.0f, 1, 18 },
    { "\xc2\xa9 2026 KestrinAudio", palette::overlay::aboutText, 13.0f, 29, 18 },
    { "kestrinaudio.example", palette::overlay::aboutLink, 13.0f, 47, 18 },
};
} // namespace

AboutOverlay::AboutOverlay (std::function<void()> closeCallback) : onClose (std::move (closeCallback))
{
    setComponentID ("overlay.AboutOverlay");
    // Opaque promises JUCE that paint covers every pixel, which its fillAll does.
    setOpaque (true);

    closeButton.setComponentID ("button.close");
    closeButton.onClick = [this] { close(); };
    addAndMakeVisible (closeButton);
}

void AboutOverlay::close()
{
    // An empty std::function would throw here, so the constructor needs a callable one.
    onClose();
}

juce::Rectangle<int> AboutOverlay::getPanelBounds() const
{
    return centredPanel (getWidth(), getHeight(), cardWidth, cardHeight);
}

void AboutOverlay::paint (juce::Graphics& g)
{
    const auto cx = getWidth() / 2, cy = getHeight() / 2;
    const auto card = getPanelBounds().toFloat();

    g.fillAll (palette::overlay::aboutBackground);
    g.setColour (palette::overlay::aboutFrame);
    g.fillRoundedRectangle (card, 10.0f);
    g.setColour (palette::overlay::aboutFrameOutline);
    g.drawRoundedRectangle (card, 10.0f, 1.5f);

    for (const auto& line : cardLines)
        drawOverlayText (g, juce::String (juce::CharPointer_UTF8 (line.text)), { cx - 190, cy + line.top, 380, line.boxHeight },
                         line.colour, line.height, juce::Justification::centred);
}

void AboutOverlay::resized()
{
    // With the card 250 high, the button ends 118 below the centre, 7 pixels above the card's
    // bottom edge.
    closeButton.setBounds (getWidth() / 2 - 42, getHeight() / 2 + 94, 84, 24);
}

} // namespace tavlin
