#pragma once

#include <algorithm>

namespace tavlin
{

/** The editor's design size: a 56-pixel header that never scales over a 1328 x 736 grid. */
constexpr int designWidth = 1328;
constexpr int designHeight = 792;
constexpr int headerHeight = 56;

/** The smallest window the user can size it to: the window scales as a whole, and there
    its smallest texts (9 px at the design size) are 7 px high. */
constexpr int minimumWidth = 1033;
constexpr int minimumHeight = 616;

/** The scale the layout, the displays and several fonts use for an editor of the given
    size: the smaller of the grid's height ratio and its width ratio, in single precision. */
inline float uiScale (int editorWidth, int editorHeight) noexcept
{
    return std::min ((float) (editorHeight - headerHeight) / (float) (designHeight - headerHeight),
                     (float) editorWidth / (float) designWidth);
}

} // namespace tavlin
