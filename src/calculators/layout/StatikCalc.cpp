/*
 * Plain formulas for the flat-screen statics: areas, bed mass and pressure, loads on wires, rods
 * and struts with their stresses and deflections, and the older single checks for equivalent wall,
 * burst wall and the triangle and rectangle profiles. No function keeps state, and the helpers in
 * the unnamed namespace only raise a value to a power.
 */
#include "calculators/layout/StatikCalc.h"

#include <cmath>
#include <numbers>

namespace Tessaro::StatikCalc {

namespace {
    Real squared(Real x)
    {
        return x * x;
    }
    Real cubed(Real x)
    {
        return x * x * x;
    }
    Real fourth(Real x)
    {
        return squared(x) * squared(x);
    }
} // namespace

Real annulusArea(Real outer, Real inner)
{
    constexpr Real pi = std::numbers::pi_v<Real>;
    // For example, outer 100 and inner 80 give (10000 - 6400)·π/4 ≈ 2827.4.
    return squared(outer) * pi / 4 - squared(inner) * pi / 4;
}

Real rectangleArea(Real width, Real length)
{
    return width * length;
}

Real bedMass(Real pressureNm2, Real area)
{
    // bedMass and bedPressure undo each other for one area: bedPressure(bedMass(p, a), a) gives p
    // back.
    return pressureNm2 / 1000000 * area / gravity;
}

Real bedPressure(Real mass, Real area)
{
    return mass * gravity / area * 1000000;
}

Real pressureLoad(Real bar)
{
    // One bar is 0.1 N/mm².
    return bar / 10;
}

Real massLoad(Real mass, Real area)
{
    return mass * gravity / area;
}

Real weightLoad(Real gStuetz, Real gSieb, Real area)
{
    return (gStuetz + gSieb) * gravity / area;
}

Real wireStress(Real aSt, Real q, Real bO, Real eO, Real iO)
{
    return squared(aSt) * (q * bO) * eO / (iO * 8);
}

Real rodStress(Real aStr, Real q, Real hS, Real bS)
{
    return squared(aStr) * q * 3 / (squared(hS) * (bS * 2));
}

Real wireDeflection(Real aSt, Real q, Real bO, Real e, Real iO)
{
    return fourth(aSt) * (q * bO) / (e * 192 * iO);
}

Real rodDeflection(Real aStr, Real q, Real bS, Real e, Real iS)
{
    return fourth(aStr) * (q * bS) / (e * 192 * iS);
}

Real strutStress(Real l, Real q, Real h)
{
    return squared(l) * q * 3 / (squared(h) * 4);
}

Real strutDeflection(Real l, Real q, Real h, Real e)
{
    return fourth(l) * q / (cubed(h) * (e * 32));
}

Real allowableDeflection(Real l)
{
    return l / deflectionLimit;
}

Real triangleMoment(Real b, Real h)
{
    // This is b·h³/3: b 2 and h 3 give 18.
    return cubed(h) * (b / 3);
}

Real equivalentWall(Real b, Real h, Real sw)
{
    // A negative base has no real cube root here: the power fails, as the check must.
    return std::pow(triangleMoment(b, h) / (sw + b), 1.0L / 3);
}

QString burstYieldColumn(Real t)
{
    struct Band
    {
        Real upTo;
        const char* column;
    };
    // Unlike yieldColumn, the first bound is 62.5 and no input falls out. Anything above 425, and
    // NaN, gives Dehngrenze500, and negatives give Dehngrenze50.
    static const Band bands[] = { { 62.5L, "Dehngrenze50" },
                                  { 125, "Dehngrenze100" },
                                  { 225, "Dehngrenze200" },
                                  { 325, "Dehngrenze300" },
                                  { 425, "Dehngrenze400" } };
    for (const Band& b : bands)
        if (t <= b.upTo)
            return QString::fromLatin1(b.column);
    return QStringLiteral("Dehngrenze500");
}

Real burstWall(Real p, Real outer, Real k)
{
    // The wall grows with p and outer and shrinks with k; burstAllowance is added on top.
    return p * outer / (p + k / burstSafety * 20 * burstWeldFactor) + burstAllowance;
}

Real triangleStress(Real l, Real sigma, Real d)
{
    return squared(l) * sigma / (d * d * 4);
}

Real triangleDeflection(Real l, Real sigma, Real sw, Real b, Real h, Real e)
{
    return fourth(l) * ((sw + b) * (sigma * 3)) / (cubed(h) * (e * 32 * 1000 * b));
}

Real rectangleStress(Real a, Real l, Real sigma, Real b, Real h)
{
    return a * (squared(l) * sigma) / (squared(h) * (b * 4));
}

Real rectangleDeflection(Real a, Real l, Real sigma, Real b, Real h, Real e)
{
    return fourth(l) * (a * sigma) / (cubed(h) * (b * (e * 32 * 1000)));
}

} // namespace Tessaro::StatikCalc
