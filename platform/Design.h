#pragma once

#include <cmath>

// Layouts are designed in pixels of a 120-pixels-per-inch screen. Qt's logical pixel is
// 1/96 inch and Qt scales it to the real screen, so a designed pixel is 0.8 logical pixels;
// fonts are given in points and need no conversion.
inline int Px(int designPixels)
{
    return static_cast<int>(std::lround(designPixels * 96.0 / 120.0));
}

// The designed typeface; the application maps it to the nearest installed sans-serif.
inline constexpr const char* DesignFontFamily = "MS Sans Serif";
