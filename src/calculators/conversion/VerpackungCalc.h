#pragma once

#include "shell/core/Numbers.h"

namespace Tessaro::VerpackungCalc {

// A wooden crate for identical parts: the part in millimetres, the crate in metres, wood density
// in kg/m³.
constexpr Real clearance = 10; // mm around each part
constexpr Real wall = 0.048L; // m added to each inner dimension
constexpr Real lidFactor = 0.0312L; // lid and bottom
constexpr Real sideFactor = 1.3L; // sides, on top of the board factor 24 / 1000
constexpr Real feetHeight = 0.1L; // m
constexpr Real feetSurcharge = 1.075L; // weight and wood of the feet
constexpr Real consumables = 0.2L;
constexpr Real grossFactor = 1.45L;

Real layers(Real count, Real side, Real behind);
Real innerLength(Real length, Real behind);
Real innerWidth(Real width, Real side);
Real innerHeight(Real height, Real layers);
Real innerFloor(Real length, Real width, Real side, Real behind);
Real lidWeight(Real rho, Real aL, Real aB);
Real sideWeight(Real rho, Real a, Real aH); // front/back with aL, right/left with aB
Real labour(Real height, Real floor);
Real cardboard(Real untreatedWood);

} // namespace Tessaro::VerpackungCalc
