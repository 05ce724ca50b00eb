#include "components/AboutOverlay.h"

namespace tavlin
{
namespace
{
constexpr int cardWidth = 420, cardHeight = 250;

struct CardLine
{
    const char* text;   // UTF-8
    juce::uint32 colour;
    float height;
    int top, boxHeight;   // relative to the card's centre
};

constexpr CardLine cardLines[] = {
    { "Tavlin v" JucePlugin_VersionString, 0xffffffff, 22.0f, -105, 30 },
    { "by Kestrin Audio", 0xffb4becd, 14.0f, -75, 20 },
    { "Version " JucePlugin_VersionString, 0xffd2d6dc, 13.0f, -45, 18 },
    { "Build 2026.05.04", 0xffd2d6dc, 13.0f, -27, 18 },
    { "Dual Oscillator Voice Synth", 0xffd2d6dc, 13.0f, 1, 18 },
    { "\xc2\xa9 2026 KestrinAudio", 0xffd2d6dc, 13.0f, 29, 18 },
    { "kestrinaudio.example", 0xffadd8e6, 13.0f, 47, 18 },
};
} // namespace

AboutOverlay::AboutOverlay (std::function<void()> closeCallback) : onClose (std::move (closeCallback))
{
    setComponentID ("overlay.AboutOverlay");
    setOpaque (true);

    closeButton.setComponentID ("button.close");
    closeButton.onClick = [this] { close(); };
    addAndMakeVisible (closeButton);
}

void AboutOverlay::close()
{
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

    g.fillAll (juce::Colour (0xff08080a));
    g.setColour (juce::Colour (0xff1e2228));
    g.fillRoundedRectangle (card, 10.0f);
    g.setColour (juce::Colour (0xff46505f));
    g.drawRoundedRectangle (card, 10.0f, 1.5f);

    for (const auto& line : cardLines)
        drawOverlayText (g, juce::String (juce::CharPointer_UTF8 (line.text)), { cx - 190, cy + line.top, 380, line.boxHeight },
                         juce::Colour (line.colour), line.height, juce::Justification::centred);
}

void AboutOverlay::resized()
{
    closeButton.setBounds (getWidth() / 2 - 42, getHeight() / 2 + 94, 84, 24);
}

} // namespace tavlin
