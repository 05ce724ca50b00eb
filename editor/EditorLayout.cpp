/*
 * Turns a window size into pixel bounds for the editor's children, together with font heights and
 * the grid rectangles used for painting. Constructing the layout pass derives the scale and the
 * base sizes, stacks the rows and records the sections; finishing it then goes through the rows,
 * the displays and the header, appending an ID and bounds per child to one shared result. The
 * order matters, because a cell takes its top and height from the stacked rows. Base sizes are
 * rounded once and reused, so parts built from them line up to the pixel.
 */
#include "editor/EditorLayout.h"

#include "components/UiScale.h"

#include <algorithm>
#include <cmath>

namespace tavlin
{
namespace
{
using Rect = juce::Rectangle<int>;

// cell() does not check columns against this count. The sections of rows 3 and 4 fill all 18
// columns; those of rows 0 to 2 use 14 and leave the last four to the spectrum area.
constexpr int numColumns = 18;
// Must not exceed the size of EditorGrid::rows, which stackRows() fills by index.
constexpr int numGridRows = 5;
constexpr int captionHeight = 12; // captions and their distance to the knob never scale
constexpr int captionGap = 10;

int centreX (Rect a) noexcept { return a.getX() + a.getWidth() / 2; }

/** One layout pass: the units for the window size, the grid, and the children placed so far.
    All divisions are integer divisions, truncating toward zero. */
class LayoutPass
{
public:
    LayoutPass (int width, int height)
        : w (width), h (height), s (uiScale (width, height))
    {
        result.scale = s;

        // The column and gap are rounded first and multiplied afterwards, so columns are equally
        // wide and the rounding error does not grow to the right. At s = 1 the pitch is 74 and the
        // grid is 18 × 70 + 17 × 4 = 1328 wide; a width of 1344 then gives x0 = 8.
        col = R (70);
        gap = R (4);
        pitch = col + gap;
        // Zero when the window is narrower than the grid: the left columns stay in view and the
        // excess runs out on the right.
        x0 = std::max (0, (w - numColumns * col - (numColumns - 1) * gap) / 2);

        g1 = std::max (R (4), 1);
        // At s = 1 this gives kw = 70 - 8 - 6 = 56, kh = 50 + 18 = 68, listW = 60 and listH = 18.
        // The 44 and the 18 are not scaled, so kh stays at 62 or more however small the scale
        // gets.
        kw = std::max (col - 2 * g1 - R (6), 1);
        kh = std::max (kw - 6, 44) + 18;
        listW = kw + 4;
        listH = std::max (R (18), 10);

        // recordSections() copies tops and heights from the row rectangles, so the rows have to be
        // stacked first.
        stackRows();
        recordSections();
    }

    // Call this once per pass: it moves the collected result out of the object.
    EditorLayout finish (bool hasCategoryText)
    {
        placeRow0();
        placeRow1();
        placeRow2();
        placeRow3();
        placeSpectrumAndDisplays();
        placeHeader (hasCategoryText);

        add ("overlay.AboutOverlay", { 0, 0, w, h });
        add ("overlay.PresetBrowserOverlay", { 0, 0, w, h });
        add ("overlay.PresetSaveOverlay", { 0, 0, w, h });
        add ("overlay.PresetOptionsOverlay", { 0, 0, w, h });
        add ("overlay.MessageOverlay", { 0, 0, w, h });

        // The limits hold the text sizes while the controls go on scaling. At s = 0.5 a caption
        // would be 5.5 high and stays at 8; from about s = 1.23 upwards it stays at 13.5.
        result.captionFontHeight = juce::jlimit (8.0f, 13.5f, s * 11.0f);
        result.presetNameFontHeight = juce::jlimit (11.0f, 14.5f, s * 13.0f);
        result.presetCategoryFontHeight = juce::jlimit (8.0f, 10.0f, s * 9.0f);
        result.browserHintFontHeight = juce::jlimit (7.5f, 10.0f, s * 9.0f);
        return std::move (result);
    }

private:
    /** v × s rounded to the nearest integer, ties to even, in single precision. */
    int R (float v) const noexcept { return (int) std::nearbyint (v * s); }

    Rect row (int r) const noexcept { return result.grid.rows[(size_t) r]; }

    /** Row r from column k, n columns wide. */
    Rect cell (int r, int k, int n = 1) const noexcept
    {
        // A span includes the gaps between its columns but not the one after it: three columns at
        // s = 1 are 3 × 70 + 2 × 4 = 218 wide.
        return { x0 + k * pitch, row (r).getY(), n * col + (n - 1) * gap, row (r).getHeight() };
    }

    void add (const juce::String& id, Rect bounds) { result.children.emplace_back (id, bounds); }

    // The header never scales; each row and each gap between rows then takes what
    // remains of the height, up to its nominal size.
    void stackRows()
    {
        // A window no taller than the header leaves nothing to share out, so rows and gaps get
        // zero height instead of a negative one.
        const int top = std::min (h, headerHeight);
        int y = top;
        int remaining = h - top;

        for (int r = 0; r < numGridRows; ++r)
        {
            if (r > 0)
            {
                const int g = std::min (remaining, gap);
                y += g;
                remaining -= g;
            }

            // Space is handed out from the top. At s = 1 with 300 left under the header, rows 0
            // and 1 get 140 each, row 2 gets the 12 that remain after two gaps of 4, and rows 3
            // and 4 are empty.
            const int rowHeight = std::min (remaining, r < numGridRows - 1 ? R (140) : R (160));
            result.grid.rows[(size_t) r] = { x0, y, numColumns * col + (numColumns - 1) * gap, rowHeight };
            y += rowHeight;
            remaining -= rowHeight;
        }
    }

    void recordSections()
    {
        auto& g = result.grid;
        g.osc1 = cell (0, 0, 3);
        g.osc2 = cell (0, 3, 3);
        g.oscMix = cell (0, 6);
        g.unison = cell (0, 7, 2);
        g.harmony = cell (0, 9, 2);
        g.inspire = cell (0, 11);
        g.output = cell (0, 12, 2);
        g.lfo1 = cell (1, 0, 5);
        g.lfo2 = cell (1, 5, 5);
        g.drift = cell (1, 10);
        g.pwm = cell (1, 11, 2);
        g.voice = cell (1, 13);
        g.adsr = cell (2, 0, 4);
        g.noise = cell (2, 4, 4);
        g.sound = cell (2, 8, 3);
        g.glide = cell (2, 11);
        g.noteArea = cell (2, 12, 2);
        g.chorus = cell (3, 0, 3);
        g.delay = cell (3, 3, 3);
        g.reverb = cell (3, 6, 3);
        g.filter = cell (3, 9, 9);
        // Spans several rows, so cell() cannot build it. The height is three nominal rows without
        // the gaps between them, 420 at s = 1, and does not follow rows that stackRows() has
        // shortened.
        g.spectrumArea = { x0 + 14 * pitch, row (0).getY(), 4 * col + 3 * gap, 3 * R (140) };
        g.envelopeArea = cell (4, 0, 6);
        g.lfoArea = cell (4, 6, 6);
        g.filterArea = cell (4, 12, 6);
    }

    //==============================================================================
    // Placement rules

    /** Caption above its knob, the pair centred in the area. */
    void knobUnit (const juce::String& setting, Rect a)
    {
        // At s = 1 in a row 140 high the unit is 12 + 10 + 68 = 90, so the caption starts 25 below
        // the row's top and the knob runs from 47 to 115.
        const int x = centreX (a) - kw / 2;
        const int top = a.getY() + a.getHeight() / 2 - (captionHeight + captionGap + kh) / 2;
        add ("caption." + setting, { x, top, kw, captionHeight });
        add ("knob." + setting, { x, top + captionHeight + captionGap, kw, kh });
    }

    /** A knob unit without the knob's text box, the caption lowered onto the knob. */
    void smallKnobUnit (const juce::String& setting, Rect a)
    {
        const int x = centreX (a) - kw / 2;
        const int top = a.getY() + a.getHeight() / 2 - (captionHeight + captionGap + kh - 14) / 2;
        // The caption moves down by the 10 of captionGap, so its bottom edge meets the knob's top
        // edge. The 14 comes off both the knob and the centred height, which keeps the unit
        // centred.
        add ("caption." + setting, { x, top + 10, kw, captionHeight });
        add ("knob." + setting, { x, top + captionHeight + captionGap, kw, kh - 14 });
    }

    Rect list (Rect a) const noexcept
    {
        return { centreX (a) - listW / 2, a.getY() + a.getHeight() / 2 - listH / 2, listW, listH };
    }

    /** A list from its column's margin up to the knob unit in the next column, for longer
        item names ("Ramp Down"). */
    Rect listUpToKnob (Rect a, Rect next) const noexcept
    {
        // The result is at least as wide as the plain list, and one pixel stays free before the
        // knob. At s = 1, with the cell at x = 0, the list spans 5 to 65 and the next knob starts
        // at 81, so the right edge moves to 80.
        const auto l = list (a);
        const int left = std::min (l.getX(), a.getX() + R (5));
        const int right = std::max (l.getRight(), centreX (next) - kw / 2 - 1);
        return { left, l.getY(), right - left, l.getHeight() };
    }

    Rect button (Rect a) const noexcept
    {
        // 14 pixels are reserved below the button, which therefore sits 7 above the middle. A low
        // area shrinks it: 20 high leaves 6 for the button, and from 15 down it is 1.
        const int b = std::max (std::min (a.getHeight() - 14, listH), 1);
        return { centreX (a) - kw / 2, a.getY() + (a.getHeight() - b - 14) / 2, kw, b };
    }

    void buttonPair (const juce::String& upperId, const juce::String& lowerId, Rect a)
    {
        // The buttons are 18 apart at any scale, since the lower one is shifted by its own height
        // plus 18. At s = 1 in a row 140 high they start at 36 and 72, a pair centred 7 above the
        // middle like a single button().
        const Rect upper { centreX (a) - kw / 2, a.getY() + a.getHeight() / 2 - listH - 16, kw, listH };
        add (upperId, upper);
        add (lowerId, upper.translated (0, 18 + listH));
    }

    void buttonTriple (const std::array<juce::String, 3>& ids, Rect a)
    {
        const int t = a.getHeight() / 3;
        add (ids[0], button (a.withHeight (t)));
        add (ids[1], button (a.withY (a.getY() + t).withHeight (t)));
        // The last part takes the remainder of the division, so the three fill the area: 140
        // splits into 46, 46 and 48.
        add (ids[2], button (a.withY (a.getY() + 2 * t).withHeight (a.getHeight() - 2 * t)));
    }

    Rect display (Rect a) const noexcept
    {
        // The 16 is 6 above and 10 below. An area too small for its margins gives a size of zero,
        // not a negative one.
        const int dw = a.getWidth() - 2 * g1;
        const int dh = a.getHeight() - 16;
        return { a.getX() + g1, a.getY() + 6, dw < 1 ? 0 : dw, dh < 1 ? 0 : dh };
    }

    /** The on/off switch in the title strip at the right end of an effect section. */
    Rect effectToggle (Rect a) const noexcept
    {
        const int tw = std::max (R (48), 36);
        const int th = std::max (R (16), 14);
        // At s = 1 the switch is 48 by 16, ends 8 - 4 = 4 before the section's right edge and sits
        // 3 below its top.
        return { a.getRight() - tw - R (8) + R (8) / 2, a.getY() + (R (22) - th) / 2, tw, th };
    }

    //==============================================================================
    void placeRow0()
    {
        // find() compares IDs character by character, so an ID must be spelled exactly like the
        // component ID it is meant for.
        add ("list.osc1WaveBox", list (cell (0, 0)));
        knobUnit ("osc1Coarse", cell (0, 1));
        knobUnit ("osc1Fine", cell (0, 2));
        add ("list.osc2WaveBox", list (cell (0, 3)));
        knobUnit ("osc2Coarse", cell (0, 4));
        knobUnit ("osc2Fine", cell (0, 5));
        knobUnit ("oscMix", cell (0, 6));

        placeUnison();
        placeHarmony();
        placeInspire();
        placeOutputBlock();
    }

    // The voice count over its random-phase switch on the left, the two knobs stacked on the right.
    void placeUnison()
    {
        const Rect r = row (0);
        const int h2 = r.getHeight() / 2;
        const Rect left = cell (0, 7);
        const Rect right = cell (0, 8);

        add ("list.unisonVoicesBox",
             { centreX (left) - listW / 2, r.getY() + h2 / 2 + R (15) - listH / 2, listW, listH });
        // The lower half is the height minus h2, not h2 again, so an odd row height loses no
        // pixel.
        add ("button.randButton", button (left.withY (r.getY() + h2).withHeight (r.getHeight() - h2)));

        const int knobAreaHeight = h2 - 2 * R (4);
        // Both areas are moved down by R (10), then R (8) towards each other. At s = 1 in a row
        // 140 high this puts them 70 - 16 = 54 apart, exactly one small knob: the upper knob spans
        // 37 to 91 and the lower one starts at 91.
        smallKnobUnit ("unisonSpread", right.withY (r.getY() + R (4) + R (10) + R (8)).withHeight (knobAreaHeight));
        smallKnobUnit ("unisonPhaseWidth",
                       right.withY (r.getY() + h2 + R (4) + R (10) - R (8)).withHeight (knobAreaHeight));
    }

    // Key and scale side by side, the note count and the switch below them.
    void placeHarmony()
    {
        const Rect r = row (0);
        const int x = cell (0, 9).getX() + 4;
        const int iw = 2 * col + gap - 8;
        const int half = (iw - 4) / 2;
        // Centres a block 36 high, and gives 0 for rows too low to hold it.
        const int inset = r.getHeight() < 37 ? 0 : (r.getHeight() - 36) / 2;
        // The upper boxes hang from a fixed bottom edge at inset + 16, so a larger listH makes
        // them grow upwards and the 4 pixels above the lower boxes remain.
        const int y1 = r.getY() + inset + 16 - listH;
        const int y2 = r.getY() + inset + 20;

        // Takes what half leaves over, so an odd pixel goes to the scale box. The button below is
        // centred under this box.
        const Rect scaleBox { x + half + 4, y1, iw - half - 4, listH };
        add ("list.harmonyKeyBox", { x, y1, half, listH });
        add ("list.harmonyScaleBox", scaleBox);
        add ("list.harmonyNotesBox", { x, y2, half, listH });
        add ("button.harmonyButton", { scaleBox.getX() + (scaleBox.getWidth() - half) / 2, y2, half, listH });
    }

    void placeInspire()
    {
        const Rect r = row (0);
        const int axis = cell (0, 11).getX() + (col - 8) / 2 + 4;
        // Keeps 18 free above and below and centres the list, the gap of 6 and the button in
        // between, 2 × listH + 10 in total. At s = 1 in a row 140 high that is 52 - 23 + 18 = 47,
        // and the block ends at 93.
        const int listY = r.getY() + std::max (r.getHeight() - 36, 0) / 2 - (2 * listH + 10) / 2 + 18;
        const int buttonW = std::min (kw + 10, col - 8);

        add ("list.inspireCategoryBox", { axis - listW / 2, listY, listW, listH });
        add ("button.inspireButton", { axis - buttonW / 2, listY + listH + 6, buttonW, listH + 4 });
    }

    // "Vol" over the gain knob and the clip switch in column 12, the meter in column 13.
    void placeOutputBlock()
    {
        const Rect r = row (0);
        const Rect left = cell (0, 12);
        const Rect right = cell (0, 13);
        // Multiplying before dividing keeps the precision: 2 × 140 / 3 is 93, while 140 / 3 × 2
        // would be 92. The caption and the knob share this part, and the clip switch is centred in
        // the rest.
        const int u = std::min (r.getHeight(), 2 * r.getHeight() / 3);
        const int volHeight = std::min (R (16), u);

        add ("caption.gain", { left.getX(), r.getY(), col, volHeight });
        add ("knob.gain", { left.getX() + 4, r.getY() + volHeight, col - 8, u - volHeight });
        add ("button.clipButton",
             { left.getX() + (col - 8) / 2 - kw / 2 + 4,
               r.getY() + u + std::max (r.getHeight() - u - 4, 0) / 2 - listH / 2 + 2,
               kw,
               listH });
        add ("display.OutputMeterDisplay", { right.getX() + 10, r.getY() + 10, col - 20, r.getHeight() - 20 });
    }

    void placeRow1()
    {
        for (int lfo = 0; lfo < 2; ++lfo)
        {
            // Each LFO takes five columns, matching the lfo1 and lfo2 sections, so the second
            // starts at column 5.
            const int first = 5 * lfo;
            const juce::String targets = lfo == 0 ? "button.lfo1Target." : "button.lfo2Target.";
            add (lfo == 0 ? "list.lfo1WaveBox" : "list.lfo2WaveBox", listUpToKnob (cell (1, first), cell (1, first + 1)));
            knobUnit (lfo == 0 ? "lfoRate" : "lfo2Rate", cell (1, first + 1));
            knobUnit (lfo == 0 ? "lfoDepth" : "lfo2Depth", cell (1, first + 2));
            buttonPair (targets + "Pitch", targets + "PWM", cell (1, first + 3));
            buttonPair (targets + "Cutoff", targets + "Reso", cell (1, first + 4));
        }

        placeDrift();

        add ("button.pwmButton", button (cell (1, 11)));
        knobUnit ("pulseWidth", cell (1, 12));

        // Below a strip left free for the title, an upper and a lower half.
        const Rect voice = cell (1, 13);
        const int titleStrip = std::min (voice.getHeight(), R (25));
        const int rest = voice.getHeight() - titleStrip;
        const Rect upper = voice.withY (voice.getY() + titleStrip).withHeight (rest / 2);
        add ("button.monoButton", button (upper));
        // The lower half takes the odd pixel: at s = 1 in a row 140 high, 115 remain under the
        // title and split into 57 and 58.
        add ("button.retrigButton", button (upper.withY (upper.getBottom()).withHeight (rest - rest / 2)));
    }

    // Below the title strip, the switch centred in its own strip, then the knob filling the rest.
    void placeDrift()
    {
        const Rect c = cell (1, 10);
        const int vInset = std::max (R (6), 1);
        const Rect inner { c.getX() + g1, c.getY() + vInset, c.getWidth() - 2 * g1, c.getHeight() - 2 * vInset };
        // The strips are served from the top, each limited to what is left, so a low row takes
        // space from the knob first. At s = 1 in a row 140 high, inner is 128 high: 20 for the
        // title, 34 for the switch and 128 - 54 - 4 = 70 for the knob.
        const int titleStrip = std::min (inner.getHeight(), R (20));
        const int buttonStrip = std::min (inner.getHeight() - titleStrip, R (34));
        const int bw = R (46);
        const int bh = R (18);
        const int m = R (2);

        add ("button.driftButton",
             { inner.getX() + (inner.getWidth() - bw) / 2,
               inner.getY() + titleStrip + (buttonStrip - bh) / 2,
               bw,
               bh });
        add ("knob.drift",
             { inner.getX() + m,
               inner.getY() + titleStrip + buttonStrip + m,
               inner.getWidth() - 2 * m,
               inner.getHeight() - titleStrip - buttonStrip - 2 * m });
    }

    void placeRow2()
    {
        // The order is the column order, 0 to 9. Another name here would land on column 10, which
        // the panic button uses.
        const char* const knobs[] = { "attack", "decay", "sustain", "release",
                                      "whiteNoiseMix", "pinkNoiseMix", "noiseColor", "noiseFilterCutoff",
                                      "velocityToAmp", "velocityToFilter" };
        int column = 0;

        for (auto* setting : knobs)
            knobUnit (setting, cell (2, column++));

        const Rect panicCell = cell (2, 10);
        // The smaller limit wins, so the button stays square: at s = 1 in a row 140 high, 106
        // against 60 gives 60.
        const int side = std::min (panicCell.getHeight() - R (34), panicCell.getWidth() - R (10));
        add ("button.panicButton",
             { panicCell.getX() + (panicCell.getWidth() - side) / 2,
               panicCell.getY() + (panicCell.getHeight() - side) / 2,
               side,
               side });

        knobUnit ("glideTime", cell (2, 11));
        add ("display.NoteDisplay", display (result.grid.noteArea));
    }

    void placeRow3()
    {
        struct Effect
        {
            const char* settings[3];
            const char* toggle;
            Rect section;
        };

        const auto& g = result.grid;
        const Effect effects[] = { { { "chorusRate", "chorusDepth", "chorusMix" }, "button.chorusButton", g.chorus },
                                   { { "delayTime", "delayFeedback", "delayMix" }, "button.delayButton", g.delay },
                                   { { "reverbSize", "reverbDamp", "reverbMix" }, "button.reverbButton", g.reverb } };
        // Runs on across the effects, three knobs each, so it ends at 9, where the filter section
        // starts.
        int column = 0;

        for (const auto& effect : effects)
        {
            for (auto* setting : effect.settings)
                knobUnit (setting, cell (3, column++));

            add (effect.toggle, effectToggle (effect.section));
        }

        add ("button.bypassButton", button (cell (3, 9)));
        buttonPair ("button.filterModel.SVF", "button.filterModel.Ladder", cell (3, 10));
        buttonPair ("button.filterSlope.12dB", "button.filterSlope.24dB", cell (3, 11));
        buttonTriple ({ "button.filterMode.LP", "button.filterMode.BP", "button.filterMode.HP" }, cell (3, 12));

        // Skips the four columns of switches; the five knobs then fill 13 to 17.
        column = 13;

        for (auto* setting : { "resonance", "filterEnvAmount", "cutoff", "filterKeyTrack", "filterDrive" })
            knobUnit (setting, cell (3, column++));
    }

    void placeSpectrumAndDisplays()
    {
        const auto& g = result.grid;
        add ("display.OutputScopeDisplay", display (g.spectrumArea));

        const int bw = std::max (R (50), 38);
        const int bh = std::max (R (17), 14);
        add ("button.spectrumButton",
             { g.spectrumArea.getRight() - R (14) - bw, g.spectrumArea.getY() + R (14), bw, bh });

        add ("display.AdsrDisplay", display (g.envelopeArea));
        add ("display.LfoDisplay", display (g.lfoArea));
        add ("display.FilterDisplay", display (g.filterArea));
    }

    // The about button at the right end; the preset strip centred between the title block
    // and the tagline's margin: a button row over the browser hint.
    void placeHeader (bool hasCategoryText)
    {
        add ("button.aboutButton", { w - R (4) - kw - g1, 28 - listH / 2, kw, listH });

        const int margin = R (90) + R (320);
        const int stripWidth = w - R (4) - 2 * margin;
        const int stripTop = juce::jlimit (4, 7, R (6));
        // Makes the strip symmetric about y = 28, the line the about button is centred on. At s =
        // 1 it runs from 6 to 50, the hint starts at 39 and the button row is 23 high.
        const int stripHeight = 2 * (28 - stripTop);
        const int hintTop = stripTop + stripHeight - juce::jlimit (8, 12, R (11));
        const int rowInset = juce::jlimit (3, 5, R (5));

        // The insets are rounded one by one and have to be summed the same way on both sides: at s
        // = 0.625, R (12) + R (8) is 8 + 5 = 13, but R (20) would be 12.
        Rect buttonRow { margin + R (12) + R (8),
                         stripTop + rowInset,
                         stripWidth - 2 * R (12) - 2 * R (8),
                         hintTop - stripTop - 2 * rowInset };

        const int stepWidth = std::max (R (38), 26);
        const int itemGap = std::max (R (6), 4);

        const Rect prev = buttonRow.removeFromLeft (stepWidth);
        buttonRow.removeFromLeft (itemGap);
        const Rect favourite = buttonRow.removeFromLeft (stepWidth);
        buttonRow.removeFromLeft (itemGap);

        Rect category;
        // Tested after the two left buttons are cut off but before the right ones are, so the 150
        // must also hold next, options and the browser button. At s = 1 and w = 1344, 480 - 88 =
        // 392 are left, enough for the label.
        result.categoryShown = hasCategoryText && buttonRow.getWidth() >= 150 && buttonRow.getHeight() >= 18;

        if (result.categoryShown)
        {
            // For a remaining width of 392 this is 54.88, rounded to 55.
            const int categoryWidth = juce::jlimit (46, 70, (int) std::nearbyint (0.14f * (float) buttonRow.getWidth()));
            category = buttonRow.removeFromLeft (categoryWidth);
            category = category.withY (category.getY() + (category.getHeight() - 16) / 2).withHeight (16);
            buttonRow.removeFromLeft (juce::jlimit (4, 6, R (5)));
        }

        const Rect next = buttonRow.removeFromRight (stepWidth);
        buttonRow.removeFromRight (itemGap);
        const Rect options = buttonRow.removeFromRight (std::max (R (32), 24));

        // Gets whatever the cuts above have left, so it widens when the category is hidden. The
        // name label is placed inside it.
        const Rect browserButton = buttonRow.reduced (R (8), 0);

        add ("button.prevPresetButton", prev);
        add ("button.favouriteButton", favourite);

        if (result.categoryShown)
            add ("label.presetCategoryLabel", category);

        add ("button.nextPresetButton", next);
        add ("button.optionsButton", options);
        add ("button.presetBrowserButton", browserButton);
        add ("label.presetNameLabel", browserButton.reduced (R (4), juce::jlimit (2, 4, R (4))));
        add ("label.browserHintLabel", { margin, hintTop, stripWidth, std::min (h, headerHeight) - hintTop });
    }

    const int w, h;
    const float s;
    // Zero until the constructor body sets them, in dependency order: kw needs col and g1, and kh
    // and listW need kw.
    int col = 0, gap = 0, pitch = 0, x0 = 0;
    int g1 = 0, kw = 0, kh = 0, listW = 0, listH = 0;
    EditorLayout result;
};

} // namespace

const juce::Rectangle<int>* EditorLayout::find (const juce::String& componentId) const noexcept
{
    // A linear search that returns the first match. The binding must stay a reference, as the
    // returned pointer points into children and is valid only while that vector exists unchanged.
    for (const auto& [id, bounds] : children)
        if (id == componentId)
            return &bounds;

    return nullptr;
}

EditorLayout computeEditorLayout (int width, int height, bool hasCategoryText)
{
    return LayoutPass (width, height).finish (hasCategoryText);
}

} // namespace tavlin
