#pragma once

#include "shell/core/Numbers.h"

namespace Tessaro::UmrechnungCalc {

// Weight per metre (or per square metre) of bar stock and sheet: ρ in kg/m³, lengths in millimetres.
constexpr Real quarterPi = 0.78539816339744830963L;

Real roundBar(Real rho, Real d);
Real hollowBar(Real rho, Real outer, Real inner);
Real flatBar(Real rho, Real b, Real h);
// The corner square of the angle is counted once: the second leg is shortened by the wall.
Real angleBar(Real rho, Real b1, Real b2, Real t);
Real sheet(Real rho, Real h);

} // namespace Tessaro::UmrechnungCalc
