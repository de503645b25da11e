#pragma once

#include "shell/core/Numbers.h"

namespace Tessaro::GewichtCalc {

// Weights in kilograms: lengths in millimetres, areas in square millimetres, ρ in kg/m³.
constexpr Real quarterPi = 0.78539816339744830963L;
// The screen discs have always been weighed with this rounded factor, not with π/4 in full.
constexpr Real discFactor = 0.7853982L;

Real ring(Real rho, Real outer, Real inner, Real height);
Real flat(Real rho, Real length, Real width, Real height);
// Surface wires of a disc of diameter d: bO / aO width and area of the wire, s the slot width.
Real discWires(Real d, Real bO, Real s, Real aO, Real rho);
// Support rods of a disc: aS area of the rod, a the rod spacing.
Real discRods(Real d, Real a, Real aS, Real rho);
Real plateWires(Real length, Real width, Real bO, Real s, Real aO, Real rho);
Real plateRods(Real length, Real width, Real a, Real aS, Real rho);

} // namespace Tessaro::GewichtCalc
