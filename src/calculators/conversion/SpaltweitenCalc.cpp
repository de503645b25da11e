/*
 * The neutral radius shifts r by the wire and rod heights, less the rod centroid and 1, inward for
 * outside slots and outward for inside ones; slots scale by radius over neutral radius.
 */
#include "calculators/conversion/SpaltweitenCalc.h"

namespace Tessaro::SpaltweitenCalc {

Real neutralOutside(Real r, Real hO, Real hS, Real eS)
{
    return r - hO - hS + eS + 1;
}

Real neutralInside(Real r, Real hO, Real hS, Real eS)
{
    return r + hO + hS - eS - 1;
}

Real slotToRun(Real bO, Real s, Real nm, Real m)
{
    return (bO + s) * (nm / m) - bO;
}

Real slotByRadius(Real r, Real nr, Real bO, Real f)
{
    return r / nr * (bO + f) - bO;
}

Real slotByRatio(Real bO, Real f, Real r, Real nr)
{
    return (bO + f) * (r / nr) - bO;
}

} // namespace Tessaro::SpaltweitenCalc
