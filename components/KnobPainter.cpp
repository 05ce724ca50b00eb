/*
 * Turns a rotary area and a look into a drawn knob. The look is gathered from the slider first;
 * the geometry is then derived from the area and the drift style, and both painters build it
 * through the same helper, so the moving arcs land on the track. The base must be painted before
 * the motion layers, which are partly translucent and lie over it. Sizes follow one clamped scale,
 * with many stroke widths clamped again so that they stay legible on small knobs and slim on large
 * ones.
 */
#include "components/KnobPainter.h"
#include "components/Palette.h"

#include "components/Knob.h"

namespace tavlin
{
namespace
{

juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angle)
{
    // Angle 0 points up and angles grow clockwise, since y runs downwards: a quarter turn gives
    // (centre.x + radius, centre.y).
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
{
    return { centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius };
}

void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, float from, float to,
                juce::Colour colour, float width)
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    g.setColour (colour);
    g.strokePath (arc, { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
}

void fillCircleWithVerticalGradient (juce::Graphics& g, juce::Rectangle<float> bounds,
                                     juce::Colour top, juce::Colour bottom)
{
    g.setGradientFill (juce::ColourGradient::vertical (top, bounds.getY(), bottom, bounds.getBottom()));
    g.fillEllipse (bounds);
}
} // namespace

KnobGeometry knobGeometry (juce::Rectangle<float> area, bool isDriftKnob)
{
    KnobGeometry geometry;
    // The tighter dimension decides, within limits: a 144 x 96 area gives min (2, 1.5) = 1.5, held
    // to 1.35.
    const auto s = juce::jlimit (0.75f, 1.35f, juce::jmin (area.getWidth() / 72.0f, area.getHeight() / 64.0f));
    geometry.scale = s;

    if (! isDriftKnob)
        area.removeFromBottom (juce::jmin (area.getHeight(), 18.0f * s));

    area = area.reduced (3.0f * s, 2.0f * s);
    // For a normal knob in a 72 x 64 area, s is 1: the strip leaves 72 x 46, the margins 66 x 42,
    // and the centre moves up from (36, 23) to (36, 21).
    geometry.centre = area.getCentre().translated (0.0f, -2.0f * s);
    // The 8.5 matches the outer reach of the scale ticks, so they stay inside the area: here 42 /
    // 2 - 8.5 = 12.5. The floor of 1 keeps a tiny area from giving a zero or negative radius.
    geometry.radius = juce::jmax (1.0f, juce::jmin (area.getWidth(), area.getHeight()) / 2.0f - 8.5f * s);
    return geometry;
}

std::optional<juce::Colour> knobAccentForName (const juce::String& componentName)
{
    if (componentName == "cutoff")
        return palette::filterViolet;
    if (componentName == "pwm")
        return palette::mint;
    if (componentName == "reso")
        return palette::knob::resonanceAccent;
    if (juce::StringArray { "osc1Coarse", "osc1Fine", "osc2Coarse", "osc2Fine", "unisonSpread" }.contains (componentName))
        return palette::knob::pitchAccent;
    // No accent is a look of its own, not an error: such a knob has no accent ring, modulation
    // marker or centre dot.
    return std::nullopt;
}

juce::Colour driftKnobAccent (double value)
{
    // The clamp keeps both blends within 0 to 1. A value of 0.25 lies halfway from low to middle
    // and 0.75 halfway from middle to high; at 0.5 both branches would give the middle colour, so
    // there is no jump.
    const auto v = (float) juce::jlimit (0.0, 1.0, value);
    const auto low = palette::knob::driftLow, middle = palette::magenta, high = palette::knob::driftHigh;
    return v < 0.5f ? low.interpolatedWith (middle, 2.0f * v)
                    : middle.interpolatedWith (high, 2.0f * (v - 0.5f));
}

KnobLook knobLookFor (const juce::Slider& slider)
{
    // A plain slider is accepted too: the cast gives null, and it is drawn as a normal knob with
    // its modulation at 0.
    const auto* knob = dynamic_cast<const Knob*> (&slider);
    KnobLook look;
    look.isDriftKnob = knob != nullptr && knob->isDriftStyle();
    look.accent = look.isDriftKnob ? std::optional<juce::Colour> (driftKnobAccent (slider.getValue()))
                                   : knobAccentForName (slider.getName());
    // This stays true during a drag that leaves the knob, so the hover ring keeps showing, in its
    // dragging variant.
    look.hovered = slider.isMouseOverOrDragging();
    look.dragging = slider.isMouseButtonDown();
    look.modulation = knob != nullptr ? knob->getModulationPosition() : 0.0;
    return look;
}

void paintKnob (juce::Graphics& g, juce::Rectangle<float> area, float position,
                float startAngle, float endAngle, const KnobLook& look)
{
    paintKnobBase (g, area, startAngle, endAngle, look);
    paintKnobMotion (g, area, position, startAngle, endAngle, look);
}

namespace
{
/** What the base and the moving layers share. */
struct KnobDrawing
{
    KnobDrawing (juce::Rectangle<float> area, const KnobLook& look)
        : geometry (knobGeometry (area, look.isDriftKnob)),
          s (geometry.scale), c (geometry.centre), r (geometry.radius),
          accent (look.accent.value_or (palette::filterViolet)),
          arcRadius (r + (look.isDriftKnob ? 6.0f : 3.0f) * s),
          thickness (look.isDriftKnob ? juce::jlimit (5.0f, 8.5f, 6.5f * s) : juce::jlimit (2.0f, 4.2f, 3.0f * s))
    {
    }

    // Must stay declared before the members below it: they are initialised in declaration order
    // and read their values from it.
    KnobGeometry geometry;
    float s;
    juce::Point<float> c;
    float r;
    juce::Colour accent;
    float arcRadius, thickness;
};
} // namespace

void paintKnobBase (juce::Graphics& g, juce::Rectangle<float> area, float startAngle, float endAngle, const KnobLook& look)
{
    const KnobDrawing k (area, look);
    const auto s = k.s;
    const auto c = k.c;
    const auto r = k.r;
    const auto accent = k.accent;

    // Scale ticks.
    if (! look.isDriftKnob)
    {
        g.setColour (juce::Colours::white);

        // Eleven ticks mark ten equal steps, with i = 0 exactly on the start angle and i = 10 on
        // the end angle.
        for (int i = 0; i <= 10; ++i)
        {
            const auto a = startAngle + ((float) i / 10.0f) * (endAngle - startAngle);
            g.drawLine ({ pointOnCircle (c, r + 4.0f * s, a), pointOnCircle (c, r + 8.5f * s, a) },
                        juce::jlimit (0.8f, 1.4f, 0.95f * s));
        }
    }

    // Body: shadow, shaded disc, dark rim.
    g.setColour (palette::withOpacity (palette::black, 0x46));
    // Drawn before the body, which hides all but the sliver that sticks out at the lower right.
    g.fillEllipse (circle (c.translated (1.5f * s, 2.0f * s), r));
    fillCircleWithVerticalGradient (g, circle (c, r), palette::knob::bodyTop, palette::knob::bodyBottom);
    g.setColour (palette::knob::bodyRim);
    g.drawEllipse (circle (c, r), juce::jlimit (0.9f, 1.8f, 1.2f * s));

    // Cap.
    const auto cap = circle (c, juce::jmax (0.0f, 2.0f * r - 12.0f * s) / 2.0f);
    // The cap's radius is r - 6 s, so 6.5 for r = 12.5 at scale 1, and it stops at 0 when the body
    // is smaller than that margin.
    fillCircleWithVerticalGradient (g, cap, palette::knob::capTop, palette::knob::capBottom);
    g.setColour (palette::withOpacity (palette::white, 0x46));
    g.drawEllipse (cap.reduced (0.8f * s), juce::jlimit (0.8f, 1.4f, s));

    // Accent ring, then the hover ring.
    if (look.accent.has_value())
    {
        g.setColour (accent.withAlpha (look.dragging ? 0.28f : (look.hovered ? 0.18f : 0.08f)));
        g.drawEllipse (circle (c, r + (look.dragging ? 2.6f : 2.0f) * s),
                       juce::jlimit (1.0f, 2.0f, s * (look.dragging ? 1.5f : 1.2f)));
    }

    if (look.hovered)
    {
        // Unlike the accent ring, this one needs no accent: a knob without one uses the violet
        // fallback from KnobDrawing.
        g.setColour (accent.brighter (0.35f).withAlpha (look.dragging ? 0.2f : 0.12f));
        g.drawEllipse (circle (c, r + (look.dragging ? 4.0f : 3.5f) * s),
                       juce::jlimit (0.8f, 1.6f, s * (look.dragging ? 1.2f : 1.0f)));
    }

    // Track.
    strokeArc (g, c, k.arcRadius, startAngle, endAngle, accent.withAlpha ((juce::uint8) 0x14), k.thickness + 3.0f * s);
    // The narrower stroke lies over the wider one, leaving a fainter rim. The cast selects the 0
    // to 255 alpha overload rather than the 0 to 1 float one.
    strokeArc (g, c, k.arcRadius, startAngle, endAngle, accent.withAlpha ((juce::uint8) 0x21), k.thickness);
}

void paintKnobMotion (juce::Graphics& g, juce::Rectangle<float> area, float position,
                      float startAngle, float endAngle, const KnobLook& look)
{
    const KnobDrawing k (area, look);
    const auto s = k.s;
    const auto c = k.c;
    const auto accent = k.accent;
    const auto thickness = k.thickness;
    // Doesn't clamp, so a position outside 0 to 1 would carry the arc and pointer past the ends of
    // the track.
    const auto angleAt = [&] (float proportion) { return startAngle + proportion * (endAngle - startAngle); };

    // Value arc.
    const auto valueAngle = angleAt (position);
    // Falls back to light blue here, while the track under it falls back to violet.
    const auto valueColour = look.accent.value_or (palette::lightBlue);
    strokeArc (g, c, k.arcRadius, startAngle, valueAngle, valueColour.withAlpha (look.dragging ? 0.34f : 0.22f),
               thickness + (look.dragging ? 2.8f : 2.0f) * s);
    strokeArc (g, c, k.arcRadius, startAngle, valueAngle, valueColour.withAlpha ((juce::uint8) (look.dragging ? 0xff : 0xe0)),
               look.dragging ? thickness + 0.4f * s : thickness);

    // Modulation marker.
    if (look.accent.has_value())
    {
        // The marker is centred on its angle, so at 0 or 1 half of it extends beyond the end of
        // the track.
        const auto markerAngle = angleAt ((float) juce::jlimit (0.0, 1.0, look.modulation));
        strokeArc (g, c, k.arcRadius, markerAngle - 0.08f, markerAngle + 0.08f, accent.withAlpha ((juce::uint8) 0x2e),
                   thickness + 3.0f * s);
        strokeArc (g, c, k.arcRadius, markerAngle - 0.08f, markerAngle + 0.08f, accent.withAlpha ((juce::uint8) 0xf2),
                   thickness);
    }

    // Pointer.
    const auto pointerWidth = juce::jlimit (2.8f, 5.4f, 4.2f * s);
    const auto pointerLength = 0.68f * k.r;
    juce::Path pointer;
    // Built upright with the middle of its lower edge at the origin, so that the rotation turns it
    // about that point. Moving it to the centre before rotating would swing it around the
    // component's corner instead.
    pointer.addRoundedRectangle (-pointerWidth / 2.0f, -pointerLength, pointerWidth, pointerLength, 1.5f * s);
    pointer.applyTransform (juce::AffineTransform::rotation (valueAngle).translated (c));
    g.setColour (look.accent.has_value() ? accent.darker (0.55f) : palette::darkSlate);
    g.fillPath (pointer);

    // Centre dot.
    if (look.accent.has_value())
    {
        g.setColour (accent.withAlpha ((juce::uint8) 0x52));
        g.fillEllipse (circle (c, 2.0f * s));
    }
}

} // namespace tavlin
