// The window's painting: background, header, section panels, spectrum frame and the
// switches' lights under the children, and the "Saved" notice over them. Nothing is kept
// between paints except the grid of the last layout pass; the settings are read afresh.

#include "editor/EditorPainting.h"

#include "components/DisplayPanel.h"
#include "editor/PaintingPalette.h"
#include "editor/PaintingPrimitives.h"
#include "editor/TavlinAudioProcessorEditor.h"

#include <cmath>

namespace tavlin
{
using namespace painting;

namespace
{
const juce::Colour bypassRed { 0xffff4646 }, svfBlue { 0xff78b4ff }, ladderViolet { 0xffdc8cff };
const juce::Colour harmonyPink { 0xffff5ad2 };

const juce::Colour noticeHalo { 0xffff78c8 };
constexpr float noticeWidth = 120.0f, noticeHeight = 40.0f, noticeTextHeight = 16.0f;

struct SectionPanel
{
    juce::Rectangle<int> area;
    const char* title;
    bool flag;
};

struct SwitchLight
{
    const juce::Component& button;
    bool lit;
    juce::Colour colour;
};

// The first 20 switches of the paint's table have an LED; pwmButton's is drawn last.
constexpr size_t switchesWithLeds = 20, pwmSwitch = 11;
} // namespace

void TavlinAudioProcessorEditor::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto s = uiScale (w, h);

    paintEngravedBackground (g, w, h);
    paintHeader (g, w, s);
    paintCategoryBadge (g, presetCategoryLabel, s);

    // Before the first layout pass the grid is worked out for this paint alone.
    const auto& stored = layout.grid;
    const auto grid = stored.spectrumArea.getWidth() >= 1 && stored.spectrumArea.getHeight() >= 1
                          ? stored
                          : computeEditorLayout (w, h, presetCategoryLabel.getText().isNotEmpty()).grid;

    const auto mouse = paintedMousePosition ? paintedMousePosition
                       : isMouseOver (true) ? std::optional<juce::Point<int>> (getMouseXYRelative())
                                            : std::nullopt;
    const PanelContext context { s, glowPhase, mouse, isOn (Setting::driftEnabled) };
    const int lfo1Targets = (int) setting (Setting::lfoTarget);
    const int lfo2Targets = (int) setting (Setting::lfo2Target);

    const SectionPanel panels[] = {
        { grid.osc1, "OSC1", false },
        { grid.osc2, "OSC2", false },
        { grid.oscMix, "OSC MIX", false },
        { grid.unison, "UNISON", false },
        { grid.harmony, "HARMONY", isOn (Setting::harmonyEnabled) },
        { grid.inspire, "INSPIRE", false },
        { grid.output, "", isOn (Setting::softClipEnabled) },
        { grid.lfo1, "LFO1", lfo1Targets != 0 },
        { grid.lfo2, "LFO2", lfo2Targets != 0 },
        { grid.drift, "DRIFT", isOn (Setting::driftEnabled) },
        { grid.pwm, "PWM", isOn (Setting::pwmEnabled) },
        { grid.voice, "VOICE", isOn (Setting::monoMode) },
        { grid.adsr, "ADSR", false },
        { grid.noise, "NOISE", false },
        { grid.sound, "SOUND", false },
        { grid.glide, "GLIDE", false },
        { grid.chorus, "CHORUS", isOn (Setting::chorusEnabled) },
        { grid.delay, "DELAY", isOn (Setting::delayEnabled) },
        { grid.reverb, "REVERB", isOn (Setting::reverbEnabled) },
        { grid.filter, "FILTER", ! isOn (Setting::filterBypass) },
    };

    for (const auto& panel : panels)
        drawSectionPanel (g, context, panel.area, panel.title, panel.flag);

    paintSpectrumFrame (g, grid.spectrumArea, s);

    // The ladder is a low-pass of fixed slope: it lights "LP" and "Ladder" only.
    const int model = (int) setting (Setting::filterModel);
    const int mode = (int) setting (Setting::filterMode);
    const int slope = (int) setting (Setting::filterSlope);
    const bool ladder = model == 1, svf = model == 0;
    const bool mono = isOn (Setting::monoMode);
    const auto lfoBit = [] (int targets, size_t bit) { return (targets & (1 << bit)) != 0; };

    const SwitchLight switches[] = {
        { filterModeButtons[0], ladder || mode == 0, filterViolet },
        { filterModeButtons[1], ! ladder && mode == 1, filterViolet },
        { filterModeButtons[2], ! ladder && mode == 2, filterViolet },
        { bypassButton, isOn (Setting::filterBypass), bypassRed },
        { filterModelButtons[0], svf, svfBlue },
        { filterModelButtons[1], ladder, ladderViolet },
        { filterSlopeButtons[0], svf && slope == 0, filterViolet },
        { filterSlopeButtons[1], svf && slope == 1, filterViolet },
        { monoButton, mono, oscillatorBlue },
        { retrigButton, mono && isOn (Setting::monoRetriggerMode), oscillatorBlue },
        { randButton, isOn (Setting::unisonRandomPhaseEnabled), oscillatorBlue },
        { pwmButton, isOn (Setting::pwmEnabled), modulationGreen },
        { lfo1TargetButtons[0], lfoBit (lfo1Targets, 0), modulationGreen },
        { lfo1TargetButtons[1], lfoBit (lfo1Targets, 1), modulationGreen },
        { lfo1TargetButtons[2], lfoBit (lfo1Targets, 2), modulationGreen },
        { lfo1TargetButtons[3], lfoBit (lfo1Targets, 3), modulationGreen },
        { lfo2TargetButtons[0], lfoBit (lfo2Targets, 0), modulationGreen },
        { lfo2TargetButtons[1], lfoBit (lfo2Targets, 1), modulationGreen },
        { lfo2TargetButtons[2], lfoBit (lfo2Targets, 2), modulationGreen },
        { lfo2TargetButtons[3], lfoBit (lfo2Targets, 3), modulationGreen },
        { harmonyButton, isOn (Setting::harmonyEnabled), harmonyPink },
        { clipButton, isOn (Setting::softClipEnabled), harmonyPink },
        { chorusButton, isOn (Setting::chorusEnabled), effectOrange },
        { delayButton, isOn (Setting::delayEnabled), effectOrange },
        { reverbButton, isOn (Setting::reverbEnabled), effectOrange },
    };

    for (const auto& sw : switches)
        drawSwitchHalo (g, sw.button.getBounds(), sw.lit, sw.colour);

    const auto led = [&] (const SwitchLight& sw) { drawSwitchLed (g, sw.button.getBounds(), sw.lit, sw.colour, s); };

    for (size_t i = 0; i < switchesWithLeds; ++i)
        if (i != pwmSwitch)
            led (switches[i]);

    led (switches[pwmSwitch]);

    // The switch follows the setting also when it changed without the editor.
    pwmButton.setToggleState (isOn (Setting::pwmEnabled), juce::dontSendNotification);
}

void TavlinAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    if (savedNotice.active)
        paintSavedNotice (g, getWidth(), getHeight(), savedNotice.scale, savedNotice.alpha);
}

void paintSavedNotice (juce::Graphics& g, int width, int height, float scale, float alpha)
{
    const auto w = noticeWidth * scale, h = noticeHeight * scale;
    const auto x = (float) (width / 2) - noticeWidth / 2.0f + (noticeWidth - w) / 2.0f;
    const auto y = (float) (height / 2) - noticeHeight / 2.0f + (noticeHeight - h) / 2.0f;
    const juce::Rectangle<float> body (x, y, w, h);

    fillRounded (g, body.expanded (6.0f), 10.0f, atAlpha (noticeHalo, 0.25f * alpha));
    fillRounded (g, body, 8.0f, atAlpha (juce::Colours::black, 0.72f * alpha));

    const juce::Rectangle<float> textBox (std::nearbyint (x), std::nearbyint (y), std::nearbyint (w), std::nearbyint (h));
    drawText (g, "Saved", displayFont (noticeTextHeight), textBox, juce::Justification::centred,
              atAlpha (juce::Colours::white, alpha));
}

} // namespace tavlin
