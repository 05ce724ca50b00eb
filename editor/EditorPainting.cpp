// The window's painting: background, header, section panels, spectrum frame and the
// switches' lights under the children, and the "Saved" notice over them. Each paint reads
// the settings afresh; the parts that change only with the size or a setting are kept in
// an image between paints (BackdropCache).

#include "editor/EditorPainting.h"
#include "components/Palette.h"

#include "components/DisplayPanel.h"
#include "components/WindowPixels.h"
#include "editor/PaintingPrimitives.h"
#include "editor/TavlinAudioProcessorEditor.h"

#include <cmath>
#include <tuple>

namespace tavlin
{
using namespace painting;

namespace
{

constexpr float noticeWidth = 120.0f, noticeHeight = 40.0f, noticeTextHeight = 16.0f;
constexpr float noticeHaloWidth = 6.0f, largestNoticeScale = 1.1f;

// The first 20 switches of the paint's table have an LED; pwmButton's is drawn last.
constexpr size_t switchesWithLeds = 20, pwmSwitch = 11;

// The header's shadow reaches two pixels below the 56-pixel bar.
constexpr int headerFootprintHeight = 59;

} // namespace

Backdrop TavlinAudioProcessorEditor::currentBackdrop() const
{
    Backdrop b;
    b.width = designWidth;
    b.height = designHeight;
    b.s = uiScale (b.width, b.height);

    // Before the first layout pass the grid is worked out for this paint alone.
    const auto& stored = layout.grid;
    const auto grid = stored.spectrumArea.getWidth() >= 1 && stored.spectrumArea.getHeight() >= 1
                          ? stored
                          : computeEditorLayout (b.width, b.height, presetCategoryLabel.getText().isNotEmpty()).grid;

    const auto mouse = paintedMousePosition ? std::optional<juce::Point<int>> (toDesign (*paintedMousePosition))
                       : isMouseOver (true) ? std::optional<juce::Point<int>> (toDesign (getMouseXYRelative()))
                                            : std::nullopt;
    b.context = { b.s, glowPhase, mouse, isOn (Setting::driftEnabled) };
    b.categoryLabel = categoryBadgeLabel (presetCategoryLabel);
    b.spectrumArea = grid.spectrumArea;

    const int lfo1Targets = (int) setting (Setting::lfoTarget);
    const int lfo2Targets = (int) setting (Setting::lfo2Target);

    b.panels = { {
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
    } };

    // The ladder is a low-pass of fixed slope: it lights "LP" and "Ladder" only.
    const int model = (int) setting (Setting::filterModel);
    const int mode = (int) setting (Setting::filterMode);
    const int slope = (int) setting (Setting::filterSlope);
    const bool ladder = model == 1, svf = model == 0;
    const bool mono = isOn (Setting::monoMode);
    const auto lfoBit = [] (int targets, int bit) { return (targets & (1 << bit)) != 0; };
    const auto sw = [] (const juce::Component& c, bool lit, juce::Colour colour) { return Backdrop::Switch { c.getBounds(), lit, colour }; };

    b.switches = { {
        sw (filterModeButtons[0], ladder || mode == 0, palette::filterViolet),
        sw (filterModeButtons[1], ! ladder && mode == 1, palette::filterViolet),
        sw (filterModeButtons[2], ! ladder && mode == 2, palette::filterViolet),
        sw (bypassButton, isOn (Setting::filterBypass), palette::alarmRed),
        sw (filterModelButtons[0], svf, palette::panel::svfBlue),
        sw (filterModelButtons[1], ladder, palette::panel::ladderViolet),
        sw (filterSlopeButtons[0], svf && slope == 0, palette::filterViolet),
        sw (filterSlopeButtons[1], svf && slope == 1, palette::filterViolet),
        sw (monoButton, mono, palette::oscillatorBlue),
        sw (retrigButton, mono && isOn (Setting::monoRetriggerMode), palette::oscillatorBlue),
        sw (randButton, isOn (Setting::unisonRandomPhaseEnabled), palette::oscillatorBlue),
        sw (pwmButton, isOn (Setting::pwmEnabled), palette::modulationGreen),
        sw (lfo1TargetButtons[0], lfoBit (lfo1Targets, 0), palette::modulationGreen),
        sw (lfo1TargetButtons[1], lfoBit (lfo1Targets, 1), palette::modulationGreen),
        sw (lfo1TargetButtons[2], lfoBit (lfo1Targets, 2), palette::modulationGreen),
        sw (lfo1TargetButtons[3], lfoBit (lfo1Targets, 3), palette::modulationGreen),
        sw (lfo2TargetButtons[0], lfoBit (lfo2Targets, 0), palette::modulationGreen),
        sw (lfo2TargetButtons[1], lfoBit (lfo2Targets, 1), palette::modulationGreen),
        sw (lfo2TargetButtons[2], lfoBit (lfo2Targets, 2), palette::modulationGreen),
        sw (lfo2TargetButtons[3], lfoBit (lfo2Targets, 3), palette::modulationGreen),
        sw (harmonyButton, isOn (Setting::harmonyEnabled), palette::panel::harmonyPink),
        sw (clipButton, isOn (Setting::softClipEnabled), palette::panel::harmonyPink),
        sw (chorusSection.getSwitch(), chorusSection.isOn(), palette::effectOrange),
        sw (delaySection.getSwitch(), delaySection.isOn(), palette::effectOrange),
        sw (reverbSection.getSwitch(), reverbSection.isOn(), palette::effectOrange),
    } };

    return b;
}

void TavlinAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto toPixels = toWindowPixels (*this, g);
    backdropPixelOrigin = juce::Point<float> (toPixels.getTranslationX(), toPixels.getTranslationY()).roundToInt();
    sizeKeptImages (displayScale (*this, g));

    if (windowScale != 1.0f)
    {
        // Around the scaled design where the window's ratio is not the design's.
        {
            const juce::Graphics::ScopedSaveState saved (g);
            g.excludeClipRegion (designArea());
            g.fillAll (palette::black);
        }

        g.addTransform (designToWindow());
    }

    backdropCache.paint (g, currentBackdrop());

    // The switch follows the setting also when it changed without the editor.
    pwmButton.setToggleState (isOn (Setting::pwmEnabled), juce::dontSendNotification);
}

void TavlinAudioProcessorEditor::setPaintCacheEnabled (bool shouldBeEnabled)
{
    backdropCache.setEnabled (shouldBeEnabled);
    scopeDisplay.setFixedLayerCacheEnabled (shouldBeEnabled);

    for (auto* display : liveDisplays())
        display->setFixedLayerCacheEnabled (shouldBeEnabled);

    for (auto& unit : knobs)
        unit.knob.setBaseCacheEnabled (shouldBeEnabled);

    for (auto* child : controlsOf (*this))
        if (auto* snapshot = dynamic_cast<BackdropSnapshot*> (child->getCachedComponentImage()))
            snapshot->setEnabled (shouldBeEnabled);
}

void TavlinAudioProcessorEditor::sizeKeptImages (float pixelsPerWindowPixel)
{
    const auto window = windowPixelArea (getTopLevelComponent()->getLocalBounds(), juce::AffineTransform::scale (pixelsPerWindowPixel));

    if (keptImages[0].getBounds() != window)
    {
        for (auto& image : keptImages)
            image = juce::Image (juce::Image::ARGB, std::max (1, window.getWidth()), std::max (1, window.getHeight()), true,
                                 juce::SoftwareImageType());

        ++keptPicturesForgotten;
    }
}

// A child paints right after the window's own paint and the siblings before it: what
// lies beneath it is the kept backdrop where that paint copied it and no sibling below it
// reaches. Siblings above paint over its picture afterwards, and none of them counts as
// still, so the pictures of still children never overlap and each keeps its own at its
// place in one image. Hidden siblings that keep pictures count too, so a picture kept
// while such a sibling was hidden is never overwritten by that sibling's once it shows.
bool TavlinAudioProcessorEditor::isBackdropStillUnder (const juce::Component& child) const
{
    // A section lies over the whole window: its controls keep the window's coordinates.
    const auto* parent = child.getParentComponent();
    const auto inWindow = parent == this || (parent != nullptr && parent->getParentComponent() == this
                                                                 && Section::isSection (*parent));

    if (! inWindow || ! backdropCache.keptAllOf (child.getBounds()))
        return false;

    auto nothingUnder = true;

    visitControls (*this, [&] (const juce::Component* below)
    {
        if (below == &child)
            return false;

        const auto mayLieUnder = below->isVisible() || below->getCachedComponentImage() != nullptr;
        nothingUnder = ! (mayLieUnder && below->getBounds().intersects (child.getBounds()));
        return nothingUnder;
    });

    return nothingUnder;
}

// A child that moves may come to overlap another child's kept picture: every kept
// picture is drawn anew.
void TavlinAudioProcessorEditor::childBoundsChanged (juce::Component*)
{
    ++keptPicturesForgotten;
}

void TavlinAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    if (! savedNotice.active)
        return;

    g.addTransform (designToWindow());
    paintSavedNotice (g, designWidth, designHeight, savedNotice.scale, savedNotice.alpha);
}

//==============================================================================
void paintBackdropLayers (juce::Graphics& g, const Backdrop& b, juce::Rectangle<int> area)
{
    const auto s = b.s;

    if (area.intersects (juce::Rectangle<int> (b.width, headerFootprintHeight)))
        paintHeader (g, b.width, s);

    if (b.categoryLabel && area.intersects (b.categoryLabel->expanded (8, 3)))
        paintCategoryBadge (g, *b.categoryLabel, s);

    for (const auto& panel : b.panels)
        if (area.intersects (cellFootprint (panel.area, s)))
            drawSectionPanel (g, b.context, panel.area, panel.title, panel.flag);

    if (area.intersects (cellFootprint (b.spectrumArea, s)))
        paintSpectrumFrame (g, b.spectrumArea, s);

    for (const auto& sw : b.switches)
        if (sw.lit && area.intersects (haloFootprint (sw.bounds)))
            drawSwitchHalo (g, sw.bounds, sw.lit, sw.colour);

    const auto led = [&] (const Backdrop::Switch& sw)
    {
        if (area.intersects (ledFootprint (sw.bounds, s)))
            drawSwitchLed (g, sw.bounds, sw.lit, sw.colour, s);
    };

    for (size_t i = 0; i < switchesWithLeds; ++i)
        if (i != pwmSwitch)
            led (b.switches[i]);

    led (b.switches[pwmSwitch]);
}

bool haveSameFixedLayers (const Backdrop& a, const Backdrop& b)
{
    return std::tie (a.width, a.height, a.s, a.context.driftEnabled, a.categoryLabel, a.spectrumArea)
               == std::tie (b.width, b.height, b.s, b.context.driftEnabled, b.categoryLabel, b.spectrumArea)
           && a.panels == b.panels && a.switches == b.switches;
}

juce::RectangleList<int> glowRegions (const Backdrop& b)
{
    juce::RectangleList<int> regions;

    for (const auto& panel : b.panels)
        if (isGlowingPanel (panel.title))
            regions.add (cellFootprint (panel.area, b.s));

    return regions;
}

juce::RectangleList<int> glowingPixels (const Backdrop& b)
{
    juce::RectangleList<int> pixels;

    for (const auto& panel : b.panels)
    {
        if (isGlowingPanel (panel.title))
        {
            juce::RectangleList<int> ring (cellFootprint (panel.area, b.s));
            ring.subtract (glowFreeCentre (panel.area, b.s));
            pixels.add (ring);
        }
    }

    return pixels;
}

juce::Rectangle<int> hoverRegion (const Backdrop& b)
{
    if (b.context.mouse)
        for (const auto& panel : b.panels)
            if (isOverPanel (panel.area, *b.context.mouse))
                return cellFootprint (panel.area, b.s);

    return {};
}

//==============================================================================
void paintSavedNotice (juce::Graphics& g, int width, int height, float scale, float alpha)
{
    const auto w = noticeWidth * scale, h = noticeHeight * scale;
    const auto x = (float) (width / 2) - noticeWidth / 2.0f + (noticeWidth - w) / 2.0f;
    const auto y = (float) (height / 2) - noticeHeight / 2.0f + (noticeHeight - h) / 2.0f;
    const juce::Rectangle<float> body (x, y, w, h);

    fillRounded (g, body.expanded (noticeHaloWidth), 10.0f, atAlpha (palette::panel::noticeHalo, 0.25f * alpha));
    fillRounded (g, body, 8.0f, atAlpha (juce::Colours::black, 0.72f * alpha));

    const juce::Rectangle<float> textBox (std::nearbyint (x), std::nearbyint (y), std::nearbyint (w), std::nearbyint (h));
    drawText (g, "Saved", displayFont (noticeTextHeight), textBox, juce::Justification::centred,
              atAlpha (juce::Colours::white, alpha));
}

juce::Rectangle<int> savedNoticeFootprint (int width, int height)
{
    const auto w = noticeWidth * largestNoticeScale, h = noticeHeight * largestNoticeScale;
    const juce::Rectangle<float> body ((float) (width / 2) - w / 2.0f, (float) (height / 2) - h / 2.0f, w, h);
    return body.expanded (noticeHaloWidth + 2.0f).getSmallestIntegerContainer();
}

} // namespace tavlin
