#pragma once

namespace Tessaro {

// Windows colour values (0x00BBGGRR), as settings, reports and field colours carry them.
namespace WinColor {
    constexpr int PageBackground = 15461355; // $EBEBEB
    constexpr int ResultField = 15724527; // $EFEFEF
    constexpr int VerdictGreen = 10473632; // $9FD0A0
    constexpr int VerdictRed = 6711007; // $6666DF
    constexpr int PureRed = 255;
    constexpr int ActiveTabCaption = 10027008; // $990000
    constexpr int White = 16777215;

    // The byte layout, in one place for every layer that turns these into colours of its own.
    constexpr int red(int c)
    {
        return c & 0xFF;
    }
    constexpr int green(int c)
    {
        return (c >> 8) & 0xFF;
    }
    constexpr int blue(int c)
    {
        return (c >> 16) & 0xFF;
    }
    constexpr int fromRgb(int r, int g, int b)
    {
        return r | (g << 8) | (b << 16);
    }
} // namespace WinColor

} // namespace Tessaro
