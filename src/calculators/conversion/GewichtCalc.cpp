/*
 * Each weight is volume times density: millimetres are divided by 1000 into metres, and square
 * millimetres times ρ/1000/1000 give kilograms per metre of wire or rod.
 */
#include "calculators/conversion/GewichtCalc.h"

namespace Tessaro::GewichtCalc {

Real ring(Real rho, Real outer, Real inner, Real height)
{
    // Outer 100, inner 80, height 10 and ρ 7850 give 0.0036 · π/4 · 0.01 · 7850 ≈ 0.222 kg.
    return rho
        * (((outer / 1000) * (outer / 1000) - (inner / 1000) * (inner / 1000)) * quarterPi * (height / 1000));
}

Real flat(Real rho, Real length, Real width, Real height)
{
    return rho * ((length / 1000) * (width / 1000) * (height / 1000));
}

Real discWires(Real d, Real bO, Real s, Real aO, Real rho)
{
    return d / (bO + s) * d / 1000 * (aO * (rho / 1000) / 1000) * discFactor;
}

Real discRods(Real d, Real a, Real aS, Real rho)
{
    return d / a * d / 1000 * (aS * (rho / 1000) / 1000) * discFactor;
}

Real plateWires(Real length, Real width, Real bO, Real s, Real aO, Real rho)
{
    return length / (bO + s) * width / 1000 * (aO * (rho / 1000) / 1000);
}

Real plateRods(Real length, Real width, Real a, Real aS, Real rho)
{
    return width / a * length / 1000 * (aS * (rho / 1000) / 1000);
}

} // namespace Tessaro::GewichtCalc
