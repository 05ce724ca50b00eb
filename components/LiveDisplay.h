#pragma once

#include "components/FixedLayerCache.h"
#include "components/DisplayInputs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <tuple>

namespace tavlin
{

/** Base of the displays that draw the published feeds and the sound settings. The
    window's tick calls refresh(): it repaints when what the display shows has changed. */
class LiveDisplay : public juce::Component
{
public:
    explicit LiveDisplay (DisplayInputs in) : inputs (in) {}

    /** Repaints the display when what it shows differs from what it showed at the last
        refresh, or when a paint since then drew something else. Between such changes
        its picture stays the same, so it is not repainted. */
    void refresh();

    /** The window's UI scale k, which the window sets as it lays out. */
    float uiScale() const noexcept { return scale; }
    void setUiScale (float k) noexcept { scale = k; }

    /** Whether the panel, grid and titles are kept in an image between paints (the
        default); the picture is the same either way. */
    void setFixedLayerCacheEnabled (bool shouldBeEnabled) noexcept { fixedLayers.setEnabled (shouldBeEnabled); }

    /** The window's backdrop the kept image may hold under the fixed layers. */
    void setBackdropSource (const BackdropSource* source) noexcept { fixedLayers.setBackdropSource (source); }

protected:
    /** Everything a display's picture depends on besides the size and the UI scale,
        compared from one refresh to the next. */
    template <typename Shown>
    struct ShownValues
    {
        /** Whether now differs from the values of the last call, which it replaces. */
        bool exchange (const Shown& now)
        {
            const bool changed = ! last.has_value() || ! (*last == now);
            last = now;
            return changed;
        }

        /** Whether a paint drawing now draws what the last refresh saw. */
        bool isLast (const Shown& now) const { return last.has_value() && *last == now; }

        std::optional<Shown> last;
    };

    /** Called by refresh(): whether what the display shows has changed since the last call. */
    virtual bool takeShownChange() = 0;

    /** Called by paint() with whether it draws what the last refresh saw. */
    void paintsShown (bool whatTheLastRefreshSaw) noexcept { paintedOtherValues = paintedOtherValues || ! whatTheLastRefreshSaw; }

    /** Draws the display panel's background with the given border, then what drawOver
        adds before anything that moves (grid, titles): kept in an image between paints. */
    void paintFixedLayers (juce::Graphics&, juce::Colour border, float k, const FixedLayerCache::Draw& drawOver);

    const DisplayInputs inputs;

private:
    float scale = 1.0f;
    FixedLayerCache fixedLayers;
    ShownValues<std::tuple<int, int, float>> frame; // size and UI scale
    bool paintedOtherValues = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LiveDisplay)
};

} // namespace tavlin
