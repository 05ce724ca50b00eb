/*
 * Lets refresh() repaint only on a change: it swaps the size, scale and shown values for the
 * current ones, while a paint that meets newer values sets a flag that makes the next refresh
 * repaint once more.
 */
#include "components/LiveDisplay.h"

#include "components/DisplayPanel.h"

namespace tavlin
{

void LiveDisplay::refresh()
{
    // Both are asked, so that each remembers the current values.
    const bool frameChanged = frame.exchange ({ getWidth(), getHeight(), uiScale() });
    const bool shownChanged = takeShownChange();

    if (frameChanged || shownChanged || paintedOtherValues)
    {
        paintedOtherValues = false;
        repaint();
    }
}

void LiveDisplay::paintFixedLayers (juce::Graphics& g, juce::Colour border, float k, const FixedLayerCache::Draw& drawOver)
{
    const auto w = getWidth(), h = getHeight();
    // isLast() only compares; replacing the remembered frame is left to refresh().
    paintsShown (frame.isLast ({ w, h, k }));

    fixedLayers.paint (g, *this, displayPanelInterior (w, h), fixedLayerKey (k), [&] (juce::Graphics& gg)
    {
        drawDisplayPanelBackground (gg, (float) w, (float) h, border);
        drawOver (gg);
    });
}

} // namespace tavlin
