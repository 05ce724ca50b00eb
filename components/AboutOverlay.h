#pragma once

#include "components/LeftClickButton.h"
#include "components/OverlayPanel.h"

#include <functional>

namespace tavlin
{

/** The About box: an opaque dark screen over the whole editor with a small centred card
    naming the product, its maker, version and build, and "Close". A click outside the
    card and Escape close it as well. */
class AboutOverlay : public OverlayPanel
{
public:
    explicit AboutOverlay (std::function<void()> onClose);

    juce::Rectangle<int> getPanelBounds() const override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void close() override;

    std::function<void()> onClose;
    LeftClickButton closeButton { "Close" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};

} // namespace tavlin
