#pragma once

#include "shell/widgets/PageBuilder.h"

// Places shared by the four tabs of the Fertigungseinheiten page, so that switching tabs keeps
// every common row where it was.
namespace Tessaro::FtgLayout {

constexpr int step = 22;
constexpr int top = 10;
// The ring and its grooves on the left, group captions in front of the first row of each group.
constexpr Columns left { .label = 157, .field = 293, .unit = 357, .caption = 10, .width = 60, .step = step };
// Stock and results on the right, captions on lines of their own.
constexpr Columns right { .label = 405, .field = 577, .unit = 647, .caption = 390, .step = step };
// Room between the two stock blocks of the formed kinds of stock.
constexpr int stockGap = 8;
// Below the longest stock blocks (Blech (Rohr): seven lines and three).
constexpr int resultsTop = top + 7 * step + stockGap + 3 * step + 10;

} // namespace Tessaro::FtgLayout
