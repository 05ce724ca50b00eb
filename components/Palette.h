#pragma once

#include <juce_graphics/juce_graphics.h>

/** Every colour the window draws, named once. A colour drawn at several opacities is named
    at full opacity and given its opacity where it is drawn (withOpacity keeps the value
    exact: the same 32-bit colour as before). */
namespace tavlin::palette
{
using C = juce::Colour;

/** The colour at another opacity, given as a byte as the colour values are. */
inline C withOpacity (C colour, juce::uint8 alpha) noexcept { return colour.withAlpha (alpha); }

inline const C black { 0xff000000 }, white { 0xffffffff };   // black also fills the margins of a window off the design's ratio

//==============================================================================
// Hues that several parts share.
inline const C oscillatorBlue { 0xff5ab4ff };   // a section's panel and its switches' lights
inline const C modulationGreen { 0xff5affaa };
inline const C effectOrange { 0xffff9650 };
inline const C filterViolet { 0xffdc5aff };
inline const C lilac { 0xffdc78ff };            // LFO1, the filter's live display
inline const C mint { 0xff5aff96 };             // LFO2, the pulse width knob
inline const C seaGreen { 0xff78ffb4 };         // the note and envelope displays
inline const C pink { 0xffff5adc };             // outlines of the preset strip and the overlays
inline const C rose { 0xffff6ee1 };             // glow lines of buttons, the strip and browser rows
inline const C menuPink { 0xffff6ed2 };
inline const C skyBlue { 0xff78beff };          // inner outlines of the strip, buttons and overlays
inline const C alarmRed { 0xffff4646 };         // bypass, clipping, too many voices
inline const C switchOnGreen { 0xff5aff91 };    // an effect or the spectrum switched on
inline const C titleGrey { 0xffdce0e6 };        // display titles, the maker's name
inline const C captionGrey { 0xffdae0e8 };      // knob captions and value boxes
inline const C darkSlate { 0xff1c2228 };        // knob pointers, the note display's inset
inline const C iceBlue { 0xff78dcff };          // a switch's glow, the spectrum's smoothed line
inline const C lightBlue { 0xff78d2ff };        // plain knobs' values, the note display's text
inline const C magenta { 0xffff50d2 };          // panel accents, the drift knob's middle
inline const C lightText { 0xfffcf8ff };        // the preset's name, the overlays' titles

//==============================================================================
// The window behind the sections, and the header with the preset strip.
namespace window
{
inline const C backgroundTop { 0xff202227 }, backgroundBottom { 0xff121418 };
} // namespace window

namespace header
{
inline const C top { 0xff2a3038 }, bottom { 0xff1c222a };
inline const C title { 0xff6eaaeb }, version { 0xff96bce2 }, tagline { 0xffd6dce2 };
inline const C stripTop { 0xff3e2e4e }, stripMiddle { 0xff252a3c }, stripBottom { 0xff121723 },
    stripBottomEdge { 0xff0f121e };
inline const C stripBottomLine { 0xff50aaf5 };
inline const C badgeFill { 0xffff50d7 }, badgeOutline { 0xffff96eb };
inline const C presetCategory { 0xffffd8fa }, browserHint { 0xffafbaca };
} // namespace header

//==============================================================================
// Section panels.
namespace panel
{
inline const C body { 0xf5181a1f }, bodyTop { 0xfa22252d }, bodyBottom { 0xfa121419 };
inline const C glowingAccent { 0xffff7ddd };
inline const C glowViolet { 0xff9b5fff }, glowBlue { 0xff5aafff };
inline const C spectrumShadow { 0x8c0c0d11 }, spectrumInnermostOutline { 0x29e584ff };
inline const C svfBlue { 0xff78b4ff }, ladderViolet { 0xffdc8cff }, harmonyPink { 0xffff5ad2 };
inline const C noticeHalo { 0xffff78c8 };
inline const C ledBezel { 0xff141618 }, darkLamp { 0xff2d3236 };
} // namespace panel

//==============================================================================
// Controls.
namespace knob
{
inline const C resonanceAccent { 0xffffaa46 }, pitchAccent { 0xff50beff };
inline const C driftLow { 0xffaa50ff }, driftHigh { 0xff50dcff };
inline const C bodyTop { 0xffd2dae0 }, bodyBottom { 0xff7a8894 }, bodyRim { 0xff20262c };
inline const C capTop { 0xffc6d6e0 }, capBottom { 0xff7a92a4 };
} // namespace knob

namespace button
{
inline const C standardOff { 0xff343c44 }, standardOn { 0xff7e9aae };
inline const C standardTextOff { 0xdbd2dae2 };
inline const C effectTextOff { 0xffff5252 };
inline const C stripOff { 0xff2c223a }, stripOn { 0xff5c3e76 }, stripText { 0xfff5ecff }, optionsText { 0xffd2c8e0 };
inline const C favouriteOn { 0xff91469e }, favouriteText { 0xffd2bede }, favouriteTextOn { 0xffffe8ff };
inline const C glowButton { 0xff48345c }, inspireOn { 0xff69488c }, inspireText { 0xfff5e8ff };
inline const C driftOn { 0xff91377d }, driftText { 0xfff5aaeb }, driftOff { 0xff3c3c3c };
inline const C toggleOff { 0xff2e243a }, toggleOn { 0xffaa3a91 }, toggleText { 0xffe6daf2 }, toggleTextOn { 0xffffecfc };
inline const C aboutOff { 0xff4e5c6c }, aboutOn { 0xff607284 }, aboutText { 0xffe4e8ec };
inline const C spectrumOn { 0xff3e5c52 }, spectrumTextOff { 0xffff5c5c };
inline const C driftUnlit { 0xff36383c }, disabled { 0xff363a3f };
inline const C panic { 0xffb91212 }, panicHighlighted { 0xffc33636 }, panicGlow { 0xffff3232 }, panicText { 0xff2d0000 };
inline const C inspireGlow { 0xffff5fe1 };
inline const C bevelShadow { 0xff0f1214 };
} // namespace button

namespace list
{
inline const C inspireBackground { 0xff30263a }, inspireOutline { 0xff5c4670 };
inline const C harmonyBackground { 0xff26303a }, harmonyText { 0xffe2f0ff }, harmonyOutline { 0xff46607a };
inline const C presetBackground { 0xff30383a }, presetText { 0xfff5f5ee }, presetOutline { 0xff464646 };
} // namespace list

namespace menu
{
inline const C background { 0xff18141e }, activeBase { 0xff261c30 }, inactiveBase { 0xff1e1925 };
inline const C inactiveText { 0xff786e82 }, text { 0xffe8d6f2 };
} // namespace menu

//==============================================================================
// Displays.
namespace display
{
inline const C well { 0xff161a1e }, top { 0xff10161c }, bottom { 0xff04080c };
inline const C setCurve { 0xffb4b9c3 };
inline const C lfo1Glow { 0xffbe50ff }, lfo1Core { 0xffffd2ff };
inline const C lfo2Glow { 0xff50ff8c }, lfo2Core { 0xffd2ffe1 };
inline const C noteTitle { 0xffa0aab4 };
inline const C scopeLabel { 0xffdce6ff }, scopeTop { 0xff14191f }, scopeBottom { 0xff090c11 };
inline const C scopeShade { 0xff080a0e }, scopeMessage { 0xff96a0b0 }, scopeLevelLine { 0xffb4d2ff };
inline const C scopeBlue { 0xff5078ff }, scopeCyan { 0xff78ffff }, scopeViolet { 0xffb478ff };
inline const C scopeGlow { 0xffa08cff };
inline const C meterWell { 0xff141920 }, meterTrack { 0xff0a0d12 };
inline const C meterLow { 0xff46ff96 }, meterMiddle { 0xff5adcff }, meterHigh { 0xffffe15a };
inline const C meterClip { 0xffff4040 };
} // namespace display

//==============================================================================
// The overlays: preset browser, save, options, messages and About.
namespace overlay
{
inline const C shade { 0xff030408 };
inline const C panelTop { 0xff2a2337 }, panelMiddle { 0xff181e2b }, panelBottom { 0xff0d111b }, panelEnd { 0xff0a0c14 };
inline const C button { 0xff202230 }, buttonText { 0xffd7dae2 };
inline const C tabOn { 0xff763a8a };
inline const C hint { 0xffa5aebe }, label { 0xffb4becd }, error { 0xffffb4e6 };
inline const C fieldBackground { 0xff121620 }, fieldOutline { 0xff734687 }, fieldHint { 0xff788091 };
inline const C rowText { 0xffeeeef6 }, rowCategory { 0xffffcdf8 }, rowCurrent { 0xff5f3e78 };
inline const C favouriteStar { 0xffffdc78 }, plainStar { 0xff696476 };
inline const C factoryTag { 0xff87beff }, userTag { 0xffffa0e6 };
inline const C aboutBackground { 0xff08080a }, aboutFrame { 0xff1e2228 }, aboutFrameOutline { 0xff46505f };
inline const C aboutText { 0xffd2d6dc }, aboutLink { 0xffadd8e6 };
} // namespace overlay

} // namespace tavlin::palette
