/*
 * Lays out and paints a small panel of command buttons and passes each click on to a function
 * supplied by the owner. The constructor ties every button to its function through one table. The
 * panel does none of the work and never hides itself: closing is also one of the supplied
 * functions.
 */
#include "components/PresetOptionsOverlay.h"
#include "components/Palette.h"

#include <tuple>

namespace tavlin
{
namespace
{
constexpr int panelWidth = 430, panelHeight = 260;
} // namespace

PresetOptionsOverlay::PresetOptionsOverlay (Commands c) : commands (std::move (c))
{
    setComponentID ("overlay.PresetOptionsOverlay");

    // The pointers lead into the member commands, not the moved-from parameter, so they stay valid
    // for the lambdas after this local table is gone.
    const std::tuple<juce::TextButton*, const char*, const std::function<void()>*> entries[] = {
        { &saveEntry, "button.savePresetOrBank", &commands.save },
        { &importEntry, "button.importPresetOrBank", &commands.import },
        { &reloadEntry, "button.reloadUserPresets", &commands.reload },
        { &deleteEntry, "button.deleteUserPreset", &commands.deleteCurrent }
    };

    for (const auto& [entry, id, command] : entries)
    {
        entry->setComponentID (id);
        entry->setColour (juce::TextButton::buttonColourId, palette::overlay::button);

        // The panel goes first, so that whatever the command shows appears over the editor.
        entry->onClick = [this, command = command]
        {
            // The command is reached through a pointer into this object after close() returns, so
            // the close function may hide the panel but must not delete it.
            close();
            (*command)();
        };

        addAndMakeVisible (entry);
    }

    closeButton.setComponentID ("button.close");
    closeButton.setColour (juce::TextButton::buttonColourId, palette::overlay::button);
    closeButton.onClick = [this] { close(); };
    addAndMakeVisible (closeButton);
}

void PresetOptionsOverlay::setDeleteEnabled (bool shouldBeEnabled)
{
    deleteEntry.setEnabled (shouldBeEnabled);
}

void PresetOptionsOverlay::close()
{
    commands.close();
}

juce::Rectangle<int> PresetOptionsOverlay::getPanelBounds() const
{
    return centredPanel (getWidth(), getHeight(), panelWidth, panelHeight);
}

void PresetOptionsOverlay::paint (juce::Graphics& g)
{
    const auto cx = getWidth() / 2, cy = getHeight() / 2;
    drawPresetPanel (g, getPanelBounds(), palette::withOpacity (palette::overlay::shade, 0x96),
                     palette::withOpacity (palette::black, 0x73));

    const juce::Rectangle<int> titleRow (cx - 193, cy - 114, 386, 34);
    drawOverlayText (g, "Preset Options", titleRow, palette::lightText, 20.0f, juce::Justification::centredLeft);
    drawOverlayText (g, "Save, import and manage user presets", titleRow, palette::overlay::hint, 12.0f,
                     juce::Justification::centredRight);
}

void PresetOptionsOverlay::resized()
{
    const auto cx = getWidth() / 2, cy = getHeight() / 2;
    // Four rows 30 high at a step of 38 start at cy - 66, -28, +10 and +48. The last ends at cy +
    // 78, 4 above the Close button, so a fifth row needs a taller panel.
    auto y = cy - 66;

    for (auto* entry : { &saveEntry, &importEntry, &reloadEntry, &deleteEntry })
    {
        entry->setBounds (cx - 193, y, 386, 30);
        y += 38;
    }

    closeButton.setBounds (cx + 103, cy + 82, 90, 32);
}

} // namespace tavlin
