#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace tavlin::test
{

/** Stands in for a window around a component that has none: collects the regions the
    component and its children ask to repaint, as a window would before its next paint.
    The component must be visible. Install it with Component::setCachedComponentImage
    (the component owns it); it never draws anything itself. The paint functions stay
    out of line, so that a profiler can collect exactly one frame
    (valgrind --tool=callgrind --toggle-collect='*RepaintRecorder::paint*'). */
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::Component& c) : owner (c) {}

    /** The regions asked for since the last call, emptied. */
    juce::RectangleList<int> take() { return std::exchange (regions, {}); }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { regions.add (owner.getLocalBounds()); return false; }
    bool invalidate (const juce::Rectangle<int>& area) override { regions.add (area); return false; }
    void releaseResources() override {}

    /** The physical pixels of the window per pixel of the component, as on a high-density
        display: the images painted into are that much larger. */
    void setDisplayScale (float scale) noexcept { displayScale = scale; }

    /** Paints the whole component and its children, and forgets the regions asked for
        until then. */
    [[gnu::noinline]] void paintWhole (juce::Image& window) { paintEverything (window); }

    /** Paints the first frame, as a window does when it opens: a whole paint outside the
        functions a profiler collects for a frame. */
    void paintOpeningFrame (juce::Image& window) { paintEverything (window); }

    /** Paints what a window would repaint now: the component and its children, clipped to
        the regions asked for since the last paint. Returns the number of pixels repainted. */
    [[gnu::noinline]] juce::int64 paintAskedRegions (juce::Image& window)
    {
        auto asked = take();
        asked.clipTo (owner.getLocalBounds());
        asked.consolidate();

        if (asked.isEmpty())
            return 0;

        paintClipped (window, asked);
        juce::int64 pixels = 0;

        for (const auto& r : asked)
            pixels += (juce::int64) r.getWidth() * r.getHeight();

        return pixels;
    }

private:
    void paintEverything (juce::Image& window)
    {
        paintClipped (window, owner.getLocalBounds());
        regions.clear();
    }

    // As a window paints: in a context its component's look and feel creates, on the
    // physical pixels the regions cover.
    void paintClipped (juce::Image& window, const juce::RectangleList<int>& clip)
    {
        juce::RectangleList<int> pixels;

        for (const auto& r : clip)
            pixels.add ((r.toFloat() * displayScale).getSmallestIntegerContainer());

        const auto context = owner.getLookAndFeel().createGraphicsContext (window, {}, pixels);
        juce::Graphics g (*context);
        g.addTransform (juce::AffineTransform::scale (displayScale));
        owner.paintEntireComponent (g, true);
    }

    juce::Component& owner;
    juce::RectangleList<int> regions;
    float displayScale = 1.0f;
};

} // namespace tavlin::test
