/*
 * Formulas for rating a wedge-wire screen tube as an equivalent solid cylinder: layer heights from
 * the wire and rod moments, the equivalent and effective wall, the elastic and plastic allowable
 * external pressures, internal pressure, required wall and rod forces. No function keeps state,
 * and two helpers turn a temperature into a yield-strength column name.
 */
#include "calculators/layout/MechanikCalc.h"

#include <cmath>
#include <numbers>

namespace Tessaro::MechanikCalc {

int roundedTemperature(Real t)
{
    // NaN fails both comparisons and gives -100000; 1e7 gives 100000, for which yieldColumn finds
    // no column.
    const Real r = std::trunc(roundDecimals(0, t));
    // Far outside the table either way; keeps the conversion defined.
    if (!(r > -100000 && r < 100000))
        return r > 0 ? 100000 : -100000;
    return int(r);
}

QString yieldColumn(int tr)
{
    struct Band
    {
        int upTo;
        const char* column;
    };
    static const Band bands[]
        = { { 62, "Dehngrenze50" },   { 125, "Dehngrenze100" }, { 225, "Dehngrenze200" },
            { 325, "Dehngrenze300" }, { 425, "Dehngrenze400" }, { 550, "Dehngrenze500" } };
    // Upper bounds are checked in rising order: 300 gives Dehngrenze300, 63 already gives
    // Dehngrenze100, and anything above 550 gives an empty name.
    if (tr < 0)
        return {};
    for (const Band& b : bands)
        if (tr <= b.upTo)
            return QString::fromLatin1(b.column);
    return {};
}

Real innerDiameter(Real outer, Real hS, Real hO)
{
    return outer - hS * 2 - hO * 1.4L;
}

Real tolerance(Real dam, Real dim)
{
    // d is the mean diameter rounded up: 99.5 and 100.2 give d = 100 and a tolerance of 0.3. A NaN
    // mean fails every test and gets 2.
    const Real d = std::ceil((dam + dim) / 2);
    if (d < 0)
        return 2;
    if (d <= 3)
        return 0;
    if (d <= 6)
        return 0.1L;
    if (d <= 30)
        return 0.2L;
    if (d <= 120)
        return 0.3L;
    if (d <= 400)
        return 0.5L;
    if (d <= 1000)
        return 0.8L;
    if (d <= 2000)
        return 1.2L;
    return 2;
}

Real unsupportedLength(Real length, Real ringWidth, Real rings)
{
    // The rings leave rings + 1 free spans: 1000 mm with three 10 mm rings gives (1000 - 30) / 4 =
    // 242.5.
    return (length - ringWidth * rings) / (rings + 1);
}

Real rodPitch(Real dim, Real rods)
{
    return dim * std::numbers::pi_v<Real> / rods;
}

Real wireLayer(Real iO, Real sw, Real bO)
{
    // This is the height h of a solid strip whose w·h³/12, with the wire spacing w = sw + bO,
    // equals iO, solved for h by the cube root.
    return std::pow(iO * 12 / (sw + bO), 1.0L / 3);
}

Real rodLayer(Real iS, Real pitch, Real bS)
{
    // Over the pitch taken as gap plus rod width.
    return std::pow(iS * 12 / ((pitch - bS) + bS), 1.0L / 3);
}

Real equivalentWall(Real sO, Real sS)
{
    return sS * 0.5L + sO;
}

Real effectiveWall(Real se)
{
    return se - c1 - c2;
}

Real auxiliaryZ(Real dam, Real lu)
{
    return (std::numbers::pi_v<Real> / 2) * dam / lu;
}

Real bucklingWavesRaw(Real dam, Real lu, Real c)
{
    return std::pow(std::pow(dam, 3) / (std::pow(lu, 2) * c), 0.25L) * 1.63L;
}

int bucklingWaves(Real n1)
{
    // There are at least two waves: 3.2 gives 4, and 1.1 gives 2.
    const Real n = std::ceil(n1);
    if (n < 2)
        return 2;
    // Beyond any real tube; Z > n cannot be reached from there anyway.
    return n > 1e9L ? 1000000000 : int(n);
}

Real elasticPressure(int n, Real z, Real c, Real dam, Real e)
{
    const Real nn = Real(n) * n;
    const Real q = std::pow(Real(n) / z, 2);
    const Real t1 = 20 / ((nn - 1) * std::pow(1 + q, 2)) * (c / dam);
    const Real f = (1 - poisson * poisson) * (20.0L / 3);
    const Real b = ((2 * nn - 1 - poisson) / (1 + q) + (nn - 1)) * f;
    return (std::pow(c / dam, 3) * b + t1) * (e / safetyElastic);
}

Real outOfRoundness(Real dim, Real f)
{
    const Real dMax = dim + f;
    const Real dMin = dim - f;
    // This equals 2·f/dim in percent: dim 100 and f 0.5 give 1.
    return (dMax - dMin) * 2 / (dMax + dMin) * 100;
}

Real plasticPressure(Real dam, Real lu, Real u, Real c, Real k)
{
    return 1 / ((1 - dam * 0.2L / lu) * (u * 1.5L) * dam / (c * 100) + 1)
        * (k * 20 / safetyPlastic * c / dam);
}

Real internalPressure(Real k, Real c, Real dae, Real se)
{
    return k * 20 * weldFactor * c / ((dae - se - c1 - c2) * safetyInternal);
}

bool internalPressureValid(Real ratio, Real dam)
{
    if (ratio <= 1.2L)
        return true;
    return !(dam < 200 || ratio > 1.7L);
}

Real requiredWall(Real p, Real dae, Real k)
{
    return p * dae / (p + k / safetyInternal * 20 * weldFactor) + c1 + c2;
}

Real rodTensileCapacity(Real rods, Real area, Real rm, Real ks)
{
    // The lower strength governs. Dividing by 9806.65 turns newtons into tonnes, and a quarter is
    // then taken off: 20 rods of 10 mm² at 400 give about 6.12.
    const Real sigma = rm <= ks ? rm : ks;
    return rods * area * sigma / 9806.65L * 0.75L;
}

Real breakingForce(Real rods, Real area, Real rm)
{
    // 9806,5 here, unlike the tensile capacity: both divisors are kept as the reports show them.
    return rods * area * rm / 9806.5L;
}

} // namespace Tessaro::MechanikCalc
