/*
 * Formulas behind the four checks of the general-mechanics page; each is a pure function of its
 * arguments and the constants declared with them. yieldColumn reuses the rounding and column
 * lookup of MechanikCalc, so both pages pick the same table column for a given temperature.
 */
#include "calculators/layout/MechanikAllgCalc.h"

#include "calculators/layout/MechanikCalc.h"

#include <cmath>
#include <numbers>

namespace Tessaro::MechanikAllgCalc {

namespace {
    constexpr Real pi = std::numbers::pi_v<Real>;
}

QString yieldColumn(Real temperature)
{
    return MechanikCalc::yieldColumn(MechanikCalc::roundedTemperature(temperature));
}

Real plateThickness(Real p, Real k, Real di)
{
    // With p 10 bar, k 200 and d_i 500: 10 · 0.1 · 1.5 / 200 = 0.0075, whose root 0.0866 times 200
    // gives about 17.3 mm.
    return std::sqrt(p * barToNmm2 * plateSafety / k) * (di * plateCoefficient);
}

Real weldRingHeight(Real s)
{
    return s * weldRingFactor;
}

Real lugSection(Real t, Real a, Real dl)
{
    return t * (a - dl / 2);
}

Real lugStress(Real m, Real n, Real area)
{
    return m * gravity / (n * area);
}

Real lugCapacity(Real k, Real area)
{
    return k / lugSafety * area / gravity;
}

Real ringWall(Real da, Real pressure, Real k)
{
    // Dividing by 10 turns bar into N/mm².
    const Real p = pressure / 10;
    return da * p / (k / ringSafety * 2) + ringAllowance1 + ringAllowance2;
}

Real ringPressure(Real sK, Real k, Real da)
{
    // The inverse of ringWall: the allowances are taken off the wall, and the result is turned
    // back from N/mm² into bar.
    return (sK - ringAllowance1 - ringAllowance2) * 2 * k / ringSafety / da * 10;
}

Real shaftForce(Real dp, Real d)
{
    const Real area = d * d * pi / 4;
    return dp * area / 10;
}

Real minimumInertia(Real l, Real f, Real e)
{
    return l * l * f / (pi * pi * e);
}

Real minimumDiameter(Real iMin)
{
    // The inverse of shaftInertia: it gives the diameter whose d⁴π/64 equals iMin.
    return std::pow(iMin * 64 / pi, 0.25L);
}

Real slenderness(Real l, Real dMin)
{
    return l * 4 / dMin;
}

Real shaftInertia(Real d)
{
    return d * d * d * d * pi / 64;
}

Real bucklingForce(Real e, Real i, Real l)
{
    return pi * pi * e * i / (l * l);
}

} // namespace Tessaro::MechanikAllgCalc
