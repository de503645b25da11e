/*
 * Holds the geometry of the conical basket in metres and m². It gives the slots' open fraction and
 * the pipe and bottom areas. fromFactor and fromHeight each fill an Areas record from the one
 * value given. segments, steps and transitionDiameter then turn the height and diameters into a
 * building proposal.
 */
#include "calculators/spezifikation/KonKorbCalc.h"

#include <cmath>
#include <numbers>

namespace Tessaro::KonKorbCalc {

namespace {
    constexpr Real pi = std::numbers::pi_v<Real>;
}

Real openFraction(Real s, Real w)
{
    // A 0.5 mm slot with a 1.5 mm wire gives 0.25.
    return s / (w + s);
}

Real pipeSection(Real id)
{
    return id * id * (pi / 4);
}

Real bottomArea(Real dk, bool withBottom)
{
    if (!withBottom)
        return 0;
    const Real d = dk - bottomAllowance;
    return d * d * pi / 4;
}

Areas fromFactor(Real factor, Real pipe, Real open, Real bottom, Real dk, Real dg)
{
    Areas a;
    a.factor = factor;
    a.free = factor * pipe;
    a.surface = a.free / open;
    a.mantle = a.surface - bottom;
    const Real dm = (dk + dg) / 2;
    const Real dr = (dg - dk) / 2;
    // The mantle area over π times the mean diameter is the slant length. If that is shorter than
    // dr, the square root's argument is negative and the height becomes NaN.
    const Real slant = a.mantle / pi / dm;
    a.height = std::sqrt(slant * slant - dr * dr);
    return a;
}

Areas fromHeight(Real height, Real pipe, Real open, Real bottom, Real dk, Real dg)
{
    Areas a;
    a.height = height;
    const Real dr = (dg - dk) / 2;
    // The lateral area of a frustum: its slant length times π times the mean diameter.
    a.mantle = std::sqrt(dr * dr + height * height) * (dk + dg) * (pi / 2);
    a.surface = bottom + a.mantle;
    a.free = open * a.surface;
    a.factor = a.free / pipe;
    return a;
}

Real segments(Real dg)
{
    const Real t = roundDecimals(0, 2 * pi * dg);
    return t <= 3 ? 3 : t;
}

int steps(Real height)
{
    const Real u = height / stepHeight;
    // Height over 0.65 m: 0.78 m gives 1.2, still one step, and 0.79 m gives two. Anything above
    // 3.2 stays at four.
    if (u <= 1.2L)
        return 1;
    if (u <= 2.2L)
        return 2;
    if (u <= 3.2L)
        return 3;
    return 4;
}

Real transitionDiameter(Real dk, Real dg, int n, int k)
{
    // For dk 0.2, dg 0.4 and n 2, the transition for k 1 is 0.3 m.
    return dk + (dg - dk) / n * k;
}

} // namespace Tessaro::KonKorbCalc
