// The window's context copies opaque images row by row where it can, leaving the pixels
// the framework's own image drawing leaves, and declines where it cannot.

#include "components/WindowGraphicsContext.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavlin::test
{
namespace
{
// Every pixel gets full alpha, so copying the image and blending it over a target come to the same
// result. The seed fixes the picture, so a second call with the same arguments rebuilds it
// exactly; the test relies on that to check an untouched target.
juce::Image noise (int w, int h, juce::uint32 seed)
{
    // The memory is not cleared here because the loop below sets every pixel.
    juce::Image image (juce::Image::ARGB, w, h, false, juce::SoftwareImageType());
    juce::Random random ((juce::int64) seed);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));

    return image;
}

// Walks the size of the first image only, so both images are expected to be equally large.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}
} // namespace

TEST (WindowGraphicsContext, CopiesWhatTheFrameworkDrawsAndDeclinesWhatItCannotCopyExactly)
{
    const auto source = noise (40, 30, 7);
    using Setup = std::function<void (juce::Graphics&)>;

    const struct
    {
        const char* what;
        juce::Rectangle<int> clip; // the window's initial clip
        Setup setup;
        juce::Rectangle<int> area; // of the source
        juce::Point<int> at;
        // The result expected of copyOpaqueImage. With nothing visible it is still true: there is
        // nothing left for the framework to draw.
        bool copiedRowByRow;
    } cases[] = {
        { "whole, unclipped", { 0, 0, 64, 48 }, {}, { 0, 0, 40, 30 }, { 5, 6 }, true },
        { "a part, under a list of clip rectangles", { 3, 2, 30, 40 },
          [] (juce::Graphics& g) { g.excludeClipRegion ({ 10, 10, 6, 6 }); }, { 4, 3, 30, 20 }, { 0, 1 }, true },
        { "with an origin, partly outside the window", { 0, 0, 64, 48 },
          [] (juce::Graphics& g) { g.setOrigin ({ 50, -4 }); }, { 0, 0, 40, 30 }, { 2, 0 }, true },
        { "nothing visible", { 0, 0, 64, 48 }, [] (juce::Graphics& g) { g.reduceClipRegion ({ 100, 100, 4, 4 }); },
          { 0, 0, 40, 30 }, { 0, 0 }, true },
        { "scaled", { 0, 0, 64, 48 }, [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (1.5f)); },
          { 0, 0, 20, 20 }, { 1, 1 }, false },
        { "clipped to a path", { 0, 0, 64, 48 },
          [] (juce::Graphics& g) { juce::Path p; p.addEllipse (3.3f, 2.1f, 30.0f, 25.0f); g.reduceClipRegion (p); },
          { 0, 0, 40, 30 }, { 0, 0 }, false },
        { "at half opacity", { 0, 0, 64, 48 }, [] (juce::Graphics& g) { g.setOpacity (0.5f); }, { 0, 0, 40, 30 }, { 0, 0 }, false },
    };

    for (const auto& c : cases)
    {
        // Both targets start from the same noise, so the comparison also catches pixels written
        // outside the clip or the image. In the origin case the image lands at (52, -4), which
        // leaves 12 columns and 26 rows inside the 64 by 48 window and the rest unchanged.
        auto copied = noise (64, 48, 11), drawn = copied.createCopy();

        {
            // The inner scope ends the context and its Graphics before the target's pixels are
            // read.
            WindowGraphicsContext context (copied, {}, c.clip);
            juce::Graphics g (context);

            if (c.setup)
                c.setup (g);

            EXPECT_EQ (context.copyOpaqueImage (source, c.area, c.at), c.copiedRowByRow) << c.what;
        }

        if (! c.copiedRowByRow)
        {
            EXPECT_TRUE (samePixels (copied, noise (64, 48, 11))) << c.what << ": drew although it declined";
            continue;
        }

        juce::LowLevelGraphicsSoftwareRenderer framework (drawn, {}, c.clip);
        juce::Graphics g (framework);

        if (c.setup)
            c.setup (g);

        g.drawImageAt (source.getClippedImage (c.area), c.at.x, c.at.y);
        EXPECT_TRUE (samePixels (copied, drawn)) << c.what;
    }

    // A target of another pixel layout is left to the framework.
    juce::Image rgb (juce::Image::RGB, 64, 48, true, juce::SoftwareImageType());
    // The image is opaque, unscaled and fully inside the clip here, so the pixel layout is the
    // only reason to decline.
    WindowGraphicsContext context (rgb, {}, rgb.getBounds());
    EXPECT_FALSE (context.copyOpaqueImage (source, source.getBounds(), juce::Point<int>()));
}

} // namespace tavlin::test
