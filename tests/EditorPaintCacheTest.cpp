// The window draws the same picture, pixel for pixel, with the image it keeps between
// paints and with everything drawn afresh at the design size, and to within a level of
// antialiasing where the window scales (regions drawn afresh are clipped at other pixels
// than a full paint's): at several sizes, glow phases, mouse positions and switch states,
// each reached from another so the kept image is always stale in something; and a window
// that repaints only what each tick asks for shows, after every tick, the picture a full
// paint would.

#include "EditorTestHelpers.h"
#include "RepaintRecorder.h"
#include "components/TavlinLookAndFeel.h"

#include <algorithm>
#include <functional>
#include <map>

namespace tavlin::test
{
namespace
{
using Settings = std::vector<std::pair<Setting, float>>;

const Settings everySwitchDark {
    { Setting::harmonyEnabled, 0 }, { Setting::softClipEnabled, 0 }, { Setting::lfoTarget, 0 },
    { Setting::lfo2Target, 0 }, { Setting::driftEnabled, 0 }, { Setting::pwmEnabled, 0 },
    { Setting::monoMode, 0 }, { Setting::monoRetriggerMode, 0 }, { Setting::unisonRandomPhaseEnabled, 0 },
    { Setting::chorusEnabled, 0 }, { Setting::delayEnabled, 0 }, { Setting::reverbEnabled, 0 },
    { Setting::filterBypass, 0 }, { Setting::filterModel, 0 }, { Setting::filterMode, 1 }, { Setting::filterSlope, 0 },
};

const Settings everySwitchLit {
    { Setting::harmonyEnabled, 1 }, { Setting::softClipEnabled, 1 }, { Setting::lfoTarget, 15 },
    { Setting::lfo2Target, 15 }, { Setting::driftEnabled, 1 }, { Setting::pwmEnabled, 1 },
    { Setting::monoMode, 1 }, { Setting::monoRetriggerMode, 1 }, { Setting::unisonRandomPhaseEnabled, 1 },
    { Setting::chorusEnabled, 1 }, { Setting::delayEnabled, 1 }, { Setting::reverbEnabled, 1 },
    { Setting::filterBypass, 1 }, { Setting::filterModel, 0 }, { Setting::filterMode, 2 }, { Setting::filterSlope, 1 },
};

juce::Image paintWhole (TavlinAudioProcessorEditor& editor, bool cached, int displayScale = 1)
{
    editor.setPaintCacheEnabled (cached);
    juce::Image image (juce::Image::ARGB, editor.getWidth() * displayScale, editor.getHeight() * displayScale, true,
                       juce::SoftwareImageType());
    // In the context a window would paint with.
    const auto context = editor.getLookAndFeel().createGraphicsContext (image, {}, image.getBounds());
    juce::Graphics g (*context);
    g.addTransform (juce::AffineTransform::scale ((float) displayScale));
    editor.paintEntireComponent (g, true);
    editor.setPaintCacheEnabled (true);
    return image;
}

/** Whether the pictures agree in every channel of every pixel, to within the tolerance. */
::testing::AssertionResult samePixels (const juce::Image& actual, const juce::Image& expected, int tolerance = 0)
{
    if (actual.getBounds() != expected.getBounds())
        return ::testing::AssertionFailure() << "the pictures differ in size";

    const juce::Image::BitmapData a (actual, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData e (expected, juce::Image::BitmapData::readOnly);
    int differing = 0;
    juce::String first;

    for (int y = 0; y < a.height; ++y)
    {
        for (int x = 0; x < a.width; ++x)
        {
            const auto pa = *reinterpret_cast<const juce::uint32*> (a.getPixelPointer (x, y));
            const auto pe = *reinterpret_cast<const juce::uint32*> (e.getPixelPointer (x, y));

            const auto channelsDiffer = [&] (int shift)
            {
                return std::abs ((int) ((pa >> shift) & 0xff) - (int) ((pe >> shift) & 0xff)) > tolerance;
            };

            if ((channelsDiffer (0) || channelsDiffer (8) || channelsDiffer (16) || channelsDiffer (24)) && differing++ == 0)
                first = "(" + juce::String (x) + ", " + juce::String (y) + "): " + juce::String::toHexString ((int) pa)
                        + " instead of " + juce::String::toHexString ((int) pe);
        }
    }

    if (differing == 0)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << differing << " pixels differ, the first at " << first;
}

void apply (OpenEditor& e, const Settings& settings)
{
    for (const auto& [s, v] : settings)
        e.processor().setSetting (s, v);
}
} // namespace

TEST (EditorPaintCache, KeptImageDrawsWhatAFullPaintDraws)
{
    // Factory preset 16 has a category, so the strip shows its badge.
    OpenEditor e ([] (TavlinAudioProcessor& p) { p.getPresets().selectFactoryPreset (16); });
    auto& editor = *e.editor;
    auto& category = e.label ("label.presetCategoryLabel");

    using MouseAt = std::function<juce::Point<int> (const EditorGrid&)>;
    const struct
    {
        const char* what;
        float glowPhase;
        MouseAt mouse;
        Settings settings;
    } states[] = {
        { "every switch dark, no mouse", 0.0f, nullptr, everySwitchDark },
        { "mouse over a plain panel", 2.0f, [] (const EditorGrid& g) { return g.osc1.getCentre(); }, {} },
        { "mouse on a plain panel's first pixel", 2.5f, [] (const EditorGrid& g) { return g.osc2.getPosition() + juce::Point<int> (1, 1); }, {} },
        { "mouse over a glowing panel", 4.5f, [] (const EditorGrid& g) { return g.inspire.getCentre(); }, {} },
        { "every switch lit, mouse over a flagged panel", 1.0f, [] (const EditorGrid& g) { return g.filter.getCentre(); }, everySwitchLit },
        { "ladder, mouse in the gap between two panels", 5.9f,
          [] (const EditorGrid& g) { return juce::Point<int> (g.osc1.getRight(), g.osc1.getCentreY()); }, { { Setting::filterModel, 1 } } },
        { "mouse over the drift panel with drift off", 3.1f, [] (const EditorGrid& g) { return g.drift.getCentre(); }, { { Setting::driftEnabled, 0 } } },
        { "mouse leaves the window", 0.7f, [] (const EditorGrid&) { return juce::Point<int> (-40, -40); }, everySwitchDark },
    };

    // Window sizes, and the display's scale: along the ratio, off it, and on a display of
    // scale 2 (the same physical pixels as twice the design size).
    const struct
    {
        juce::Point<int> size;
        int displayScale;
    } windows[] = { { { 1328, 792 }, 1 }, { { 664, 396 }, 1 }, { { 2656, 1584 }, 1 }, { { 1000, 900 }, 1 },
                    { { 1400, 500 }, 1 }, { { 1328, 792 }, 2 } };

    for (const auto& window : windows)
    {
        const auto size = window.size;
        editor.setSize (size.x, size.y);
        const auto atDesign = size == juce::Point<int> (1328, 792) && window.displayScale == 1;
        const auto tolerance = atDesign ? 0 : 2;
        const auto scale = std::min ((float) size.x / 1328.0f, (float) size.y / 792.0f);
        const auto trace = juce::String (size.x) + "x" + juce::String (size.y) + " at display scale "
                           + juce::String (window.displayScale);
        const auto cachedMatchesFull = [&]
        { return samePixels (paintWhole (editor, true, window.displayScale), paintWhole (editor, false, window.displayScale), tolerance); };

        for (const auto& state : states)
        {
            apply (e, state.settings);
            editor.setGlowPhase (state.glowPhase);

            if (state.mouse)
                editor.setPaintedMousePosition ((state.mouse (editor.getLayout().grid).toFloat() * scale).roundToInt());

            EXPECT_TRUE (cachedMatchesFull()) << trace << ", " << state.what;
        }

        // The badge goes with the category text.
        const auto text = category.getText();
        category.setText ({}, juce::dontSendNotification);
        EXPECT_TRUE (cachedMatchesFull()) << trace << ", no badge";
        category.setText (text, juce::dontSendNotification);
    }
}

// Where children overlap, the one below keeps its picture and the ones above draw over it;
// hiding and showing the lower one must never bring back a picture kept meanwhile.
TEST (EditorPaintCache, OverlappingChildrenKeepRightPicturesAsTheLowerOneHidesAndShows)
{
    OpenEditor e;
    auto& editor = *e.editor;
    const auto keepsPictures = [] (const juce::Component* c) { return c->isVisible() && c->getCachedComponentImage() != nullptr; };
    const auto children = controlsOf (editor);
    int lowerOnes = 0;

    for (size_t i = 0; i < children.size(); ++i)
    {
        auto* lower = children[i];
        const auto overlapped = std::any_of (children.begin() + (std::ptrdiff_t) i + 1, children.end(), [&] (const juce::Component* above)
        {
            return keepsPictures (above) && above->getBounds().intersects (lower->getBounds());
        });

        if (! keepsPictures (lower) || ! overlapped)
            continue;

        ++lowerOnes;

        for (auto shown : { false, true, false, true })
        {
            lower->setVisible (shown);
            EXPECT_TRUE (samePixels (paintWhole (editor, true), paintWhole (editor, false)))
                << lower->getComponentID() << (shown ? " shown" : " hidden");
        }
    }

    ASSERT_GT (lowerOnes, 0) << "no children overlap at the design size";
}

TEST (EditorPaintCache, RepaintingWhatEachTickAsksForKeepsTheFullPicture)
{
    OpenEditor e;
    auto& editor = *e.editor;
    auto& processor = e.processor();
    apply (e, everySwitchLit);

    // Both LFOs swing the cutoff, pitch, pulse width and resonance, so the knobs' markers
    // and the displays move from tick to tick.
    apply (e, { { Setting::cutoff, 1000.0f }, { Setting::lfoDepth, 0.5f }, { Setting::lfo2Depth, 0.5f },
                { Setting::lfoRate, 3.0f }, { Setting::lfo2Rate, 1.3f } });

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer chord;

    for (auto note : { 48, 55, 64 })
        chord.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

    // A window around the editor, which repaints only the regions asked for.
    editor.setVisible (true);
    auto* recorder = new RepaintRecorder (editor);
    editor.setCachedComponentImage (recorder);
    auto window = paintWhole (editor, true);
    recorder->take();

    const auto& grid = editor.getLayout().grid;
    // Each change at a tick of its own, so that no repaint of the whole window hides
    // another one; from tick 25 on the LFOs no longer swing the filter.
    const std::map<int, std::function<void()>> events {
        { 4, [&] { editor.setPaintedMousePosition (grid.osc1.getCentre()); } },
        { 9, [&] { editor.setPaintedMousePosition (grid.lfo2.getCentre()); } },
        { 14, [&] { processor.setSetting (Setting::chorusEnabled, 0.0f); } }, // as host automation would
        { 18, [&] { editor.setPaintedMousePosition (grid.inspire.getCentre()); } },
        { 20, [&] { editor.showSavedNotice(); } },
        { 25, [&] { apply (e, { { Setting::lfoDepth, 0.0f }, { Setting::lfo2Depth, 0.0f } }); } },
        { 30, [&] { processor.setSetting (Setting::filterModel, 1.0f); } },
        { 33, [&] { processor.setSetting (Setting::filterMode, 2.0f); } },
        { 36, [&] { processor.setSetting (Setting::lfoWaveform, 2.0f); } },
        { 40, [&] { processor.setSetting (Setting::resonance, 1.5f); } },
        { 44, [&] { processor.setSetting (Setting::attack, 0.5f); } },
        { 48, [&] { processor.setSetting (Setting::harmonyEnabled, 0.0f); } },
        { 60, [&] { processor.setSetting (Setting::spectrumEnabled, 0.0f); } },
        { 70, [&] { chord.addEvent (juce::MidiMessage::allNotesOff (1), 0); } },
        { 120, [&] { editor.setPaintedMousePosition ({ -10, -10 }); } },
    };

    // Past the notice's end (113 ticks after it starts).
    for (int tick = 0; tick < 140; ++tick)
    {
        if (const auto event = events.find (tick); event != events.end())
            event->second();

        // One tick's worth of audio.
        processor.processBlock (buffer, chord);
        processor.processBlock (buffer, chord);
        chord.clear();

        editor.timerCallback();
        recorder->paintAskedRegions (window);

        // The framework antialiases a shape cut by a clip's edge one step differently from
        // the same shape drawn whole, so a window repainting a region can differ by that
        // step along the region's edges. A region missed by the repaints shows more.
        ASSERT_TRUE (samePixels (window, paintWhole (editor, false), 1)) << "after tick " << tick;
    }
}

// A window that scales (its own size or the display's) keeps its children's pictures too:
// once kept, a still child is copied, not drawn, at the next paints.
TEST (EditorPaintCache, AScaledWindowCopiesTheChildrenItKept)
{
    struct CountingLook : TavlinLookAndFeel
    {
        void drawLabel (juce::Graphics& g, juce::Label& l) override
        {
            ++drawn;
            TavlinLookAndFeel::drawLabel (g, l);
        }

        int drawn = 0;
    };

    // A caption of the window itself and one of a section's.
    for (const auto* id : { "caption.cutoff", "caption.attack" })
    {
        OpenEditor e;
        auto& editor = *e.editor;
        auto& caption = e.label (id);
        CountingLook look;
        caption.setLookAndFeel (&look);

        for (const auto& [size, displayScale] : { std::pair (juce::Point<int> (1100, 656), 1), std::pair (juce::Point<int> (1328, 792), 2),
                                                   std::pair (juce::Point<int> (2656, 1584), 1), std::pair (juce::Point<int> (1328, 792), 1) })
        {
            editor.setSize (size.x, size.y);
            paintWhole (editor, true, displayScale);
            paintWhole (editor, true, displayScale);
            look.drawn = 0;
            paintWhole (editor, true, displayScale);
            EXPECT_EQ (look.drawn, 0) << id << " " << size.x << "x" << size.y << " at display scale " << displayScale;
        }

        caption.setLookAndFeel (nullptr);
    }
}

} // namespace tavlin::test
