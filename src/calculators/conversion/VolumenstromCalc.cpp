#include "calculators/conversion/VolumenstromCalc.h"

namespace Tessaro::VolumenstromCalc {

// Evaluated left to right as written; pressures enter as multiples of the normal pressure.
Real meanFlow(Real vMax, Real vMin, Real pMax, Real pMin, Real tMax, Real tMin)
{
    return ((vMax + vMin) / 2) / ((pMax / pN + pMin / pN) / 2) * ((tMax + tMin) / 2 + T0) / T0;
}

Real meanDensity(Real rhoN, Real pMax, Real pMin, Real tMax, Real tMin)
{
    return rhoN * T0 / ((tMax + tMin) / 2 + T0) * ((pMax / pN + pMin / pN) / 2);
}

Real worstFlow(Real vMax, Real pMin, Real tMax)
{
    return vMax / (pMin / pN) * (tMax + T0) / T0;
}

Real worstDensity(Real rhoN, Real pMin, Real tMax)
{
    return rhoN * T0 / (tMax + T0) * (pMin / pN);
}

} // namespace Tessaro::VolumenstromCalc
