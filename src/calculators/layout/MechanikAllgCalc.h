#pragma once

#include "shell/core/Numbers.h"

#include <QString>

// Four small strength checks for the parts around a screen: a flat end plate welded into a ring,
// lifting lugs, a clamping ring under internal pressure and a round shaft under an axial load.
// Lengths in mm, strengths in N/mm², pressures in bar, masses in kg, forces in N.
namespace Tessaro::MechanikAllgCalc {

// Yield-strength column of the materials table for a temperature in °C, rounded half up to whole
// degrees first; empty outside 0 … 550 °C, where the table has no value.
QString yieldColumn(Real temperature);

// Flat end plate.
constexpr Real barToNmm2 = 0.1L;
constexpr Real plateSafety = 1.5L;
constexpr Real plateCoefficient = 0.4L;
constexpr Real weldRingFactor = 3;
// Required plate thickness s for the design pressure p (bar) over the ring's inner diameter d_i.
Real plateThickness(Real p, Real k, Real di);
Real weldRingHeight(Real s);
// Verdicts (true is green): a chosen size equal to the required one is too small.
inline bool plateSufficient(Real chosen, Real required)
{
    return !(chosen <= required);
}

// Lifting lugs.
constexpr Real lugSafety = 1.5L;
constexpr Real gravity = 9.81L;
// Smallest cross-section beside the hole: thickness t, hole centre to edge a, hole diameter d_L.
Real lugSection(Real t, Real a, Real dl);
// Stress when n lugs carry the mass m.
Real lugStress(Real m, Real n, Real area);
// The mass one lug may carry.
Real lugCapacity(Real k, Real area);

// Clamping ring.
constexpr Real ringSafety = 2;
constexpr Real ringAllowance1 = 0;
constexpr Real ringAllowance2 = 0.35L;
// Required wall s_1 for the outer diameter D_a and the design pressure in bar.
Real ringWall(Real da, Real pressure, Real k);
// Allowable internal pressure in bar for the chosen wall s_K.
Real ringPressure(Real sK, Real k, Real da);
inline bool ringWallSufficient(Real sK, Real s1)
{
    return !(sK < s1);
}
inline bool ringPressureAllowed(Real p, Real p1)
{
    return p <= p1;
}

// Buckling of a round shaft.
constexpr Real eModulFactor = 1000; // the table holds kN/mm²
// Axial force on the shaft's cross-section from the pressure difference Δp (bar).
Real shaftForce(Real dp, Real d);
Real minimumInertia(Real l, Real f, Real e);
Real minimumDiameter(Real iMin);
// Slenderness of the shaft of minimum diameter: length over its radius of gyration d_min / 4.
Real slenderness(Real l, Real dMin);
Real shaftInertia(Real d);
// Euler buckling force for a length l.
Real bucklingForce(Real e, Real i, Real l);

} // namespace Tessaro::MechanikAllgCalc
