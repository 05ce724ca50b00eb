/*
 * Routes the framework's drawing callbacks to the editor's paint functions and takes the fonts of
 * combo boxes and menus from tavlinFont. Where button text is not drawn by the editor's painter,
 * or a font is not pinned, the call falls through to LookAndFeel_V4. A combo box's text depends on
 * two callbacks: positionComboBoxText places the label and sets its full-size font, and
 * getLabelFont then returns a smaller one when the text is too wide. createGraphicsContext
 * supplies the context class that copyImagePart looks for.
 */
#include "components/TavlinLookAndFeel.h"
#include "components/Palette.h"

#include "components/ButtonPainter.h"
#include "components/KnobPainter.h"
#include "components/MenuPainter.h"
#include "components/TavlinFonts.h"
#include "components/WindowGraphicsContext.h"

#include <cmath>

namespace tavlin
{

void TavlinLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    paintButtonBackground (g, button, backgroundColour, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

void TavlinLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // The painter reports whether it drew the text itself; the framework draws it only on false,
    // so no text is painted twice.
    if (! paintOwnButtonText (g, button))
        LookAndFeel_V4::drawButtonText (g, button, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

void TavlinLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    paintKnob (g, juce::Rectangle<int> (x, y, width, height).toFloat(), sliderPosProportional,
               rotaryStartAngle, rotaryEndAngle, knobLookFor (slider));
}

juce::Label* TavlinLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    const juce::Font font (10.0f, juce::Font::plain);

    if (label->getFont() != font)
        label->setFont (font);

    // With background and outline transparent, only the value's text shows over whatever lies
    // behind the slider, at 0xe6 of 0xff, about 90% opacity.
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::textColourId, palette::withOpacity (palette::captionGrey, 0xe6));
    return label;
}

void TavlinLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    // The last argument stays true while the list is open, even after the mouse has left the box
    // for the menu.
    paintComboBox (g, width, height, box.isMouseOverOrDragging() || box.isPopupActive());
}

juce::Font TavlinLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return tavlinFont (11.5f, juce::Font::bold);
}

juce::Font TavlinLookAndFeel::getLabelFont (juce::Label& label)
{
    auto font = LookAndFeel_V4::getLabelFont (label);

    // A list's text that would not fit its box is drawn smaller rather than squeezed and cut.
    if (dynamic_cast<juce::ComboBox*> (label.getParentComponent()) == nullptr)
        return font;

    const auto room = (float) label.getBorderSize().subtractedFrom (label.getLocalBounds()).getWidth();
    const auto width = font.getStringWidthFloat (label.getText());

    // The height shrinks in proportion to the overflow and is rounded down to a quarter pixel:
    // 11.5 px text that is 120 px wide in 100 px of room gives 9.58, then 9.5. It stops at 8 px,
    // where very long text may still overflow. Only the local copy changes, so the next call
    // starts again from the label's full-size font.
    if (room > 0.0f && width > room)
        font.setHeight (juce::jmax (8.0f, std::floor (font.getHeight() * room / width * 4.0f) / 4.0f));

    return font;
}

void TavlinLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label starts 4 px in and ends 10 px before the right edge: a 100 x 20 box gets an 86 x
    // 18 label at (4, 1).
    label.setBounds (4, 1, box.getWidth() - 14, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centredLeft);
}

void TavlinLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    paintPopupMenuBackground (g, width, height);
}

void TavlinLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                           bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    // Shortcut text, icon and item colour are not passed on, so setting them on a menu item does
    // not change how it is drawn here.
    paintPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, getPopupMenuFont());
}

juce::Font TavlinLookAndFeel::getPopupMenuFont()
{
    return tavlinFont (14.0f, juce::Font::bold);
}

void TavlinLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                   int& idealWidth, int& idealHeight)
{
    // This call still supplies the height, and both sizes of a separator; only the width of a text
    // item is replaced below.
    LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);

    // Wide enough for the text in the font the item is drawn with (the framework measures a
    // font fitted to the item's height).
    if (! isSeparator)
        idealWidth = popupMenuItemWidthFor (getPopupMenuFont(), text);
}

int TavlinLookAndFeel::getPopupMenuBorderSize()
{
    return 0;
}

std::unique_ptr<juce::LowLevelGraphicsContext> TavlinLookAndFeel::createGraphicsContext (const juce::Image& imageToRenderOn,
                                                                                       juce::Point<int> origin,
                                                                                       const juce::RectangleList<int>& initialClip)
{
    return std::make_unique<WindowGraphicsContext> (imageToRenderOn, origin, initialClip);
}

juce::Typeface::Ptr TavlinLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto pinned = pinnedTypefaceFor (font))
        return pinned;

    return LookAndFeel_V4::getTypefaceForFont (font);
}

} // namespace tavlin
