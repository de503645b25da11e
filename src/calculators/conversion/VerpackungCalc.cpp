/*
 * Sizes a crate for identical parts: the number of layers, inner dimensions in metres from part
 * sizes in millimetres plus the clearance, and lid, side, labour and cardboard figures. The
 * functions are independent; the caller feeds the result of one into another.
 */
#include "calculators/conversion/VerpackungCalc.h"

#include <cmath>

namespace Tessaro::VerpackungCalc {

// Rounds up, so 10 parts at 3 beside and 2 behind give ceil(10 / 6) = 2 layers.
Real layers(Real count, Real side, Real behind)
{
    return std::ceil(count / (side * behind));
}

Real innerLength(Real length, Real behind)
{
    return (length + clearance) * behind / 1000;
}

Real innerWidth(Real width, Real side)
{
    return (width + clearance) * side / 1000;
}

Real innerHeight(Real height, Real layers)
{
    return (height + clearance) * layers / 1000;
}

Real innerFloor(Real length, Real width, Real side, Real behind)
{
    return (length + clearance) * (behind * ((width + clearance) * side / 1000)) / 1000;
}

Real lidWeight(Real rho, Real aL, Real aB)
{
    return rho * ((aL * aB) * lidFactor);
}

Real sideWeight(Real rho, Real a, Real aH)
{
    return rho * ((a * aH) * 24 / 1000 * sideFactor);
}

Real labour(Real height, Real floor)
{
    return height * floor * 20 * 1.9L;
}

Real cardboard(Real untreatedWood)
{
    return untreatedWood / 3 * 2 * 1.15L;
}

} // namespace Tessaro::VerpackungCalc
