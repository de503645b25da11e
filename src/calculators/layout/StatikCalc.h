#pragma once

#include "shell/core/Numbers.h"

#include <QString>

// A flat screen under a surface load: the surface wire spanning between support rods, the rods
// between struts, the struts themselves; and the older single checks. Lengths in mm, areas in mm²,
// stresses and surface loads in N/mm², E in N/mm² unless said otherwise, masses in kg.
namespace Tessaro::StatikCalc {

constexpr Real gravity = 9.81L;
// A strut may bend by a three-hundredth of its length.
constexpr Real deflectionLimit = 300;

// What one calculation of the page worked out; what it did not reach stays 0 and prints as 0.
struct Quantities
{
    Real a = 0; // loaded area
    Real bO = 0, eO = 0, iO = 0; // surface wire: width, centroid distance, moment of area
    Real bS = 0, hS = 0, iS = 0; // support rod: width, height, moment of area
    Real e = 0; // modulus of elasticity
    Real pd = 0, pl = 0, pw = 0, q = 0; // pressure, bed load, self-weight and their sum
};

// The loaded area: an annulus, or a rectangle of the two side lengths.
Real annulusArea(Real outer, Real inner);
Real rectangleArea(Real width, Real length);

// The bed load as a mass from a surface load in N/m², and back.
Real bedMass(Real pressureNm2, Real area);
Real bedPressure(Real mass, Real area);

// Surface loads in N/mm².
Real pressureLoad(Real bar);
Real massLoad(Real mass, Real area);
Real weightLoad(Real gStuetz, Real gSieb, Real area);

// The surface wire as a beam over the rod spacing, the rod as a beam over the strut spacing.
Real wireStress(Real aSt, Real q, Real bO, Real eO, Real iO);
Real rodStress(Real aStr, Real q, Real hS, Real bS);
Real wireDeflection(Real aSt, Real q, Real bO, Real e, Real iO);
Real rodDeflection(Real aStr, Real q, Real bS, Real e, Real iS);

// A strut of height H and length L.
Real strutStress(Real l, Real q, Real h);
Real strutDeflection(Real l, Real q, Real h, Real e);
Real allowableDeflection(Real l);
// Equal values count as exceeded.
inline bool deflectionExceeded(Real allowable, Real actual)
{
    return allowable <= actual;
}

// The single checks. E is the table's value in kN/mm² here.
constexpr Real burstWeldFactor = 0.8L;
constexpr Real burstSafety = 1.5L;
constexpr Real burstAllowance = 0.1L;

// Surface wire as an equivalent wall: moment of area of the triangle and its thickness.
Real triangleMoment(Real b, Real h);
Real equivalentWall(Real b, Real h, Real sw);
// Yield-strength column for a temperature, by the unrounded value.
QString burstYieldColumn(Real t);
Real burstWall(Real p, Real outer, Real k);
Real triangleStress(Real l, Real sigma, Real d);
Real triangleDeflection(Real l, Real sigma, Real sw, Real b, Real h, Real e);
Real rectangleStress(Real a, Real l, Real sigma, Real b, Real h);
Real rectangleDeflection(Real a, Real l, Real sigma, Real b, Real h, Real e);

} // namespace Tessaro::StatikCalc
