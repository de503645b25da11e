/*
 * Each factor is a cross-section in square metres, with each millimetre length divided by 1000,
 * times ρ; sheet multiplies the thickness alone, giving kilograms per square metre.
 */
#include "calculators/conversion/UmrechnungCalc.h"

namespace Tessaro::UmrechnungCalc {

Real roundBar(Real rho, Real d)
{
    return rho * ((d / 1000) * (d / 1000) * quarterPi);
}

Real hollowBar(Real rho, Real outer, Real inner)
{
    return rho * (((outer / 1000) * (outer / 1000) - (inner / 1000) * (inner / 1000)) * quarterPi);
}

Real flatBar(Real rho, Real b, Real h)
{
    return rho * ((b / 1000) * (h / 1000));
}

Real angleBar(Real rho, Real b1, Real b2, Real t)
{
    return rho * ((b1 / 1000) * (t / 1000) + (b2 / 1000 - t / 1000) * (t / 1000));
}

Real sheet(Real rho, Real h)
{
    return rho * (h / 1000);
}

} // namespace Tessaro::UmrechnungCalc
