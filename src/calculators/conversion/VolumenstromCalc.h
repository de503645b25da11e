#pragma once

#include "shell/core/Numbers.h"

namespace Tessaro::VolumenstromCalc {

// Gas flow and density from normal to process conditions.
constexpr Real tN = 0; // normal temperature, °C
constexpr Real T0 = 273.15L; // kelvin at 0 °C
constexpr Real pN1 = 1; // normal pressure, atm
constexpr Real pN = 1.0133L; // normal pressure, bar

Real meanFlow(Real vMax, Real vMin, Real pMax, Real pMin, Real tMax, Real tMin);
Real meanDensity(Real rhoN, Real pMax, Real pMin, Real tMax, Real tMin);
Real worstFlow(Real vMax, Real pMin, Real tMax);
Real worstDensity(Real rhoN, Real pMin, Real tMax);

} // namespace Tessaro::VolumenstromCalc
