#pragma once

#include "components/BackdropSource.h"
#include "components/WindowPixels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>

namespace tavlin
{

/** Keeps the part of a component that changes only with its size and scale (a display's
    panel, grid and titles, a knob's base) in an image between paints.

    Where the window's backdrop under the component stays the same from paint to paint
    (see BackdropSource), the image holds that backdrop with the part drawn over it and is
    copied whole. Otherwise it is copied inside the interior, where the part covers
    whatever lies beneath it wholly, and around the interior the part is drawn afresh over
    what lies beneath, one rectangle at a time. The picture is the same, pixel for pixel, as
    drawing the part every time, provided nothing the part draws with partial coverage
    crosses the interior's left or right edge. In a window that scales (its own size or a
    high-density display) the image is kept in the window's physical pixels, over the
    backdrop only; where the backdrop under the component moves, the part is drawn. */
class FixedLayerCache
{
public:
    using Draw = std::function<void (juce::Graphics&)>;

    /** Draws the part of the component; draw is called when the image is stale (the
        component's size, place in its window, the backdrop under it or key changed) or
        cannot be used. The key stands for everything else the part depends on. */
    void paint (juce::Graphics&, const juce::Component&, juce::Rectangle<int> interior, std::uint64_t key, const Draw& draw);

    /** The window's backdrop the image may hold under the part; none by default. */
    void setBackdropSource (const BackdropSource* source) noexcept { backdropSource = source; }

    /** Off, every paint draws the part afresh, as the reference the cache must equal. */
    void setEnabled (bool shouldBeEnabled) noexcept { enabled = shouldBeEnabled; }

private:
    bool paintOverBackdrop (juce::Graphics&, const juce::Component&, juce::Rectangle<int> visible,
                            const juce::AffineTransform& toPixels, std::uint64_t key, const Draw& draw);

    /** What the image was drawn for. */
    struct Drawn
    {
        juce::Rectangle<int> area;
        std::uint64_t key = 0;
        std::optional<std::uint64_t> backdropVersion; ///< none: the part alone
        juce::AffineTransform toPixels;

        bool operator== (const Drawn& o) const
        {
            return area == o.area && key == o.key && backdropVersion == o.backdropVersion && toPixels == o.toPixels;
        }
    };

    juce::Image image; // the part alone, when it is not kept over the backdrop
    std::optional<Drawn> drawn;
    const BackdropSource* backdropSource = nullptr;
    bool enabled = true;
};

/** Draws, into a context on a window's pixels, the window's kept backdrop under the
    component's area (its coordinates; toPixels as from toWindowPixels) and then, in the
    component's coordinates, what draw draws, both under the area as a clip. */
void paintOverBackdropInto (juce::Graphics& windowPixels, const BackdropSource&, juce::Rectangle<int> area,
                            const juce::AffineTransform& toPixels, const std::function<void (juce::Graphics&)>& draw);

/** A key for a part that depends on one number. */
inline std::uint64_t fixedLayerKey (float value) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

} // namespace tavlin
