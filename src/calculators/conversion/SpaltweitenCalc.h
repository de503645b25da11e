#pragma once

#include "shell/core/Numbers.h"

namespace Tessaro::SpaltweitenCalc {

// Slot widths before and after bending a slotted screen to a diameter; all lengths in millimetres.
constexpr Real tolerance = 0.05L; // of the slot width

// Neutral bending radius at radius r; h = surface-wire height, hS / eS = rod height and centroid.
Real neutralOutside(Real r, Real hO, Real hS, Real eS);
Real neutralInside(Real r, Real hO, Real hS, Real eS);
// Slot width to produce so that it is s after bending at radius m with neutral radius nm.
Real slotToRun(Real bO, Real s, Real nm, Real m);
// Slot width after bending, for the run width f, in the two groupings the page uses.
Real slotByRadius(Real r, Real nr, Real bO, Real f);
Real slotByRatio(Real bO, Real f, Real r, Real nr);

} // namespace Tessaro::SpaltweitenCalc
