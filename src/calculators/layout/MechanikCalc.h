#pragma once

#include "shell/core/Numbers.h"

#include <QString>

// Rating of a wedge-wire screen tube as an equivalent solid-wall cylinder under external and
// internal pressure. Lengths in mm, strengths in N/mm², pressures in bar, forces in tonnes.
namespace Tessaro::MechanikCalc {

constexpr Real weldFactor = 0.85L;
constexpr Real c1 = 0;
constexpr Real c2 = 0.1L;
constexpr Real poisson = 0.3L;
constexpr Real safetyElastic = 3;
constexpr Real safetyPlastic = 1.6L;
constexpr Real safetyInternal = 1.5L;

// The temperature as the yield-strength table is keyed: rounded to whole degrees.
int roundedTemperature(Real t);
// Yield-strength column for a rounded temperature; empty when the table has none.
QString yieldColumn(int tr);

// Twice the rod height and 1,4 times the wire height, the wire being wedge-shaped.
Real innerDiameter(Real outer, Real hS, Real hO);
// Diameter tolerance for d = Ceil((D_am + D_im) / 2).
Real tolerance(Real dam, Real dim);
Real unsupportedLength(Real length, Real ringWidth, Real rings);
Real rodPitch(Real dim, Real rods);
Real wireLayer(Real iO, Real sw, Real bO);
Real rodLayer(Real iS, Real pitch, Real bS);
// Wire layer plus half the rod layer.
Real equivalentWall(Real sO, Real sS);
Real effectiveWall(Real se);
Real auxiliaryZ(Real dam, Real lu);
Real bucklingWavesRaw(Real dam, Real lu, Real c);
int bucklingWaves(Real n1);
Real elasticPressure(int n, Real z, Real c, Real dam, Real e);
Real outOfRoundness(Real dim, Real f);
Real plasticPressure(Real dam, Real lu, Real u, Real c, Real k);
Real internalPressure(Real k, Real c, Real dae, Real se);
Real requiredWall(Real p, Real dae, Real k);
Real rodTensileCapacity(Real rods, Real area, Real rm, Real ks);
Real breakingForce(Real rods, Real area, Real rm);

// Verdicts: true is green.
// The lower of the two allowable external pressures governs.
inline bool plasticGoverns(Real pV, Real eV)
{
    return pV <= eV;
}
// The thin-shell internal-pressure formula holds up to a diameter ratio of 1,2, and beyond it up
// to 1,7 for tubes of 200 mm and more.
bool internalPressureValid(Real ratio, Real dam);
inline bool wallSufficient(Real sReq, Real se)
{
    return sReq <= se;
}

} // namespace Tessaro::MechanikCalc
