#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavlin
{

/** The editor's own drawing of knobs, buttons, combo boxes and pop-up menus, on top of
    the framework's default dark scheme. It holds no state: each control's drawing follows
    from its arguments, the component's state, its name (knobs) and, for the editor's own
    control classes, their style (StyledButton) and marks (Knob).

    It also pins the typefaces: the default sans-serif face and "Trebuchet MS" resolve to
    the embedded face wherever the system has no "Trebuchet MS" (see components/TavlinFonts.h).
    The framework resolves typeface names through the *default* look and feel, so the
    editor makes this one the default while it is open (juce::LookAndFeel::setDefaultLookAndFeel)
    besides installing it on itself; that way the windows around the editor also paint with
    the context it creates. */
class TavlinLookAndFeel : public juce::LookAndFeel_V4
{
public:
    TavlinLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Font getLabelFont (juce::Label&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    int getPopupMenuBorderSize() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    /** The windows paint with a WindowGraphicsContext (the framework asks the look and
        feel of the window's component, the default one when that is the host's wrapper). */
    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& imageToRenderOn,
                                                                         juce::Point<int> origin,
                                                                         const juce::RectangleList<int>& initialClip) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlinLookAndFeel)
};

} // namespace tavlin
