#include "editor/TavlinAudioProcessorEditor.h"

#include "components/DisplayPanel.h"

namespace tavlin
{

TavlinAudioProcessorEditor::TavlinAudioProcessorEditor (EditorModel& p)
    : AudioProcessorEditor (p.getAudioProcessor()),
      processor (p),
      envelopeSection (envelopeSpec, p, *this),
      noiseSection (noiseSpec, p, *this),
      soundSection (p, *this),
      glideSection (glideSpec, p, *this),
      chorusSection (chorusSpec, p, *this),
      delaySection (delaySpec, p, *this),
      reverbSection (reverbSpec, p, *this),
      filterDisplay (displayInputs()),
      noteDisplay (displayInputs()),
      adsrDisplay (displayInputs()),
      lfoDisplay (displayInputs()),
      meterDisplay (p.getFeeds())
{
    setSize (designWidth, designHeight);
    setResizable (true, true);

    // The engraved background covers every pixel: whatever holds the window need not
    // draw beneath it.
    setOpaque (true);

    for (auto* child : getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
            child->setComponentID ("resizer.corner");

    if (auto* sizeLimits = getConstrainer())
    {
        sizeLimits->setSizeLimits (minimumWidth, minimumHeight, designWidth * 2, designHeight * 2);
        sizeLimits->setFixedAspectRatio ((double) designWidth / (double) designHeight);
    }

    startTimer (1000 / 60);
    setLookAndFeel (&lookAndFeel);

    // The displays and the knobs keep their fixed layers over the window's backdrop.
    for (auto* display : liveDisplays())
        display->setBackdropSource (this);

    scopeDisplay.setBackdropSource (this);

    for (auto& unit : knobs)
        unit.knob.setBackdropSource (this);

    setComponentIds();
    addChildrenInOrder();
    configureControls();
    installHandlers();
    createAttachments();
    syncAfterAttachments();
}

TavlinAudioProcessorEditor::~TavlinAudioProcessorEditor()
{
    setLookAndFeel (nullptr);
}

//==============================================================================
void TavlinAudioProcessorEditor::resized()
{
    // Every child keeps its design bounds and draws through the window's scale, texts,
    // lines and overlays included, so each size is the design-size window scaled. A
    // window off the design's ratio (some hosts impose one) shows it at the largest
    // scale that fits, margins right and below.
    windowScale = std::min ((float) getWidth() / (float) designWidth, (float) getHeight() / (float) designHeight);
    const auto categoryShown = presetCategoryLabel.getText().isNotEmpty();
    layout = computeEditorLayout (designWidth, designHeight, categoryShown);

    for (auto* section : sections())
        section->setBounds (getLocalBounds());

    // The category label is the one child the layout may leave out: then it has no bounds.
    presetCategoryLabel.setBounds ({});

    for (const auto& [id, bounds] : layout.children)
    {
        if (auto* child = control (id))
        {
            child->setBounds (bounds);
            child->setTransform (onWholePixels (bounds));
        }
    }

    applyLayoutStyles();

    for (auto* display : liveDisplays())
        display->setUiScale (layout.scale);

    // Above the spectrum display, but never above an open overlay.
    if (! (aboutVisible || browserVisible || saveVisible || optionsVisible || messageOverlay.isVisible()))
        spectrumButton.toFront (false);

    assignFocusOrder();
}

void TavlinAudioProcessorEditor::assignFocusOrder()
{
    // Reading order: the header, then the grid row by row, left to right within a row.
    const auto rowOf = [this] (const juce::Component& c)
    {
        const auto y = c.getBounds().getCentreY();

        for (int row = 0; row < (int) layout.grid.rows.size(); ++row)
            if (y < layout.grid.rows[(size_t) row].getBottom())
                return y < layout.grid.rows[(size_t) row].getY() ? row - 1 : row;

        return (int) layout.grid.rows.size();
    };

    std::vector<juce::Component*> order;

    for (auto* child : controlsOf (*this))
        if (child->getWantsKeyboardFocus())
            order.push_back (child);

    std::stable_sort (order.begin(), order.end(), [&rowOf] (const auto* a, const auto* b)
    {
        return std::make_tuple (rowOf (*a), a->getX(), a->getY()) < std::make_tuple (rowOf (*b), b->getX(), b->getY());
    });

    for (size_t i = 0; i < order.size(); ++i)
        order[i]->setExplicitFocusOrder ((int) i + 1);

    // Keyboard focus visits a section's controls where the first of them stands.
    for (auto* section : sections())
    {
        auto first = std::numeric_limits<int>::max();

        for (auto* child : section->getChildren())
            if (child->getExplicitFocusOrder() > 0)
                first = std::min (first, child->getExplicitFocusOrder());

        section->setExplicitFocusOrder (first);
    }
}

void TavlinAudioProcessorEditor::applyLayoutStyles()
{
    auto& gain = knob (Setting::gain);
    gain.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 50, 18);

    for (auto s : { Setting::unisonSpread, Setting::unisonPhaseWidth })
        knob (s).setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);

    presetNameLabel.setFont (juce::Font (layout.presetNameFontHeight));
    presetCategoryLabel.setFont (juce::Font (layout.presetCategoryFontHeight));
    browserHintLabel.setFont (juce::Font (layout.browserHintFontHeight));
}

// The design transform, each edge of the child moved by less than half a pixel onto a
// whole pixel: neighbours that touch at the design size touch there too, with no pixel
// drawn by both, and each kept picture is copied one for one.
juce::AffineTransform TavlinAudioProcessorEditor::onWholePixels (juce::Rectangle<int> design) const noexcept
{
    if (design.isEmpty())
        return designToWindow();

    const auto scaled = (design.toFloat() * windowScale);
    const auto left = std::round (scaled.getX()), top = std::round (scaled.getY());
    return juce::AffineTransform::translation (-(float) design.getX(), -(float) design.getY())
        .scaled ((std::round (scaled.getRight()) - left) / (float) design.getWidth(),
                 (std::round (scaled.getBottom()) - top) / (float) design.getHeight())
        .translated (left, top);
}

juce::Rectangle<int> TavlinAudioProcessorEditor::designArea() const noexcept
{
    return juce::Rectangle<int> (designWidth, designHeight).toFloat().transformedBy (designToWindow()).getSmallestIntegerContainer();
}

juce::Point<int> TavlinAudioProcessorEditor::toDesign (juce::Point<int> windowPoint) const noexcept
{
    return windowPoint.toFloat().transformedBy (designToWindow().inverted()).roundToInt();
}

void TavlinAudioProcessorEditor::repaintDesignArea (juce::Rectangle<int> designArea)
{
    repaint ((designArea.toFloat() * windowScale).getSmallestIntegerContainer());
}

Knob& TavlinAudioProcessorEditor::knob (Setting s)
{
    for (int i = 0; i < numKnobs; ++i)
        if (knobTable[i].setting == s)
            return knobs[(size_t) i].knob;

    jassertfalse;
    return knobs[0].knob;
}

} // namespace tavlin
