#pragma once

#include "shell/core/Numbers.h"

// A sieve bend fed from above: open area, separation sizes and the screen length a throughput
// needs. Slot and wire in mm, drop height in m, throughput in l/s, widths and lengths in mm.
namespace Tessaro::BogensiebeCalc {

constexpr Real perHour = 3.6L; // 1 l/s is 3,6 m³/h
constexpr Real twoG = 19.62L; // 2 × 9,81 m/s²: √(2 g H) is the speed after the drop
constexpr Real lowestDrop = 0.5L; // m; below it the bend is not fed properly

// In percent.
Real openArea(Real s, Real w);
// Separation size at a screen inclination of 30, 45, 60 and 75 degrees.
Real separation30(Real s);
Real separation45(Real s);
Real separation60(Real s);
Real separation75(Real s);
// The width factor K of a screen width: 52 per metre.
Real widthFactor(Real width);
// Length for a width factor K, as the standard widths are tabulated.
Real length(Real q, Real open, Real k, Real h);
// Length for a width of the user's.
Real lengthForWidth(Real q, Real width, Real open, Real h);

} // namespace Tessaro::BogensiebeCalc
