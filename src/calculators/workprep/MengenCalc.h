#pragma once

#include "shell/core/Numbers.h"

#include <QString>
#include <array>
#include <optional>

// Quantities for winding slotted screen tubes: several filters are wound one after the other on
// one set of support rods (a bar) and cut apart. Lengths in mm, cross-sections in mm², densities
// in kg/m³, masses in kg, times in minutes.
namespace Tessaro::MengenCalc {

// Cut length allowance per filter, and the run-in and run-out of the winding machine.
constexpr Real cutAllowance = 8;
constexpr Real travelAllowance = 50;
// The longest winding the machine takes; anything above is marked.
constexpr Real travelLimit = 6100;
// Bar allowance for clamping the rods: flat bars ("I" profiles) need more.
constexpr Real barAllowanceFlat = 750;
constexpr Real barAllowanceOther = 350;

// Times.
constexpr Real straighteningPerMetre = 0.2L;
constexpr Real threadingMinimum = 1;
constexpr Real threadingRodHeight = 3.5L; // higher rods take at least a minute to thread
constexpr Real twoPersonBar = 2500; // from this bar length on, two people handle the rods
constexpr Real baseRate = 25;
constexpr Real rateLoss = 0.025L; // per mm of diameter
constexpr Real widePitch = 25; // rod pitch on the outer circle above this halves the rate
constexpr Real widePitchFactor = 0.5L;
constexpr Real narrowGap = 3.5L; // clear gap between rods on the inner circle below this
constexpr Real narrowGapFactor = 0.6L;
constexpr Real reversedFactor = 0.75L;
constexpr Real minimumTime = 5; // winding, and deburring of large filters
constexpr Real smallFilterDiameter = 150;
constexpr Real smallCuttingTime = 5;
constexpr Real smallDeburringTime = 3;
constexpr Real cuttingSpeed = 150; // mm of circumference per minute, for two cuts

// Outside diameters from the inside diameter and the wire and rod heights.
Real outerStandard(Real di, Real hS, Real hO);
Real outerMinimum(Real di, Real hS, Real hO);
Real outerMaximum(Real di, Real hS, Real hO);
Real outerReversed(Real di, Real hS, Real hO);

// Construction heights: the wedge wire sits partly in the rods.
Real heightStandard(Real hO, Real hS);
Real heightMinimum(Real hO, Real hS);
Real heightMaximum(Real hO, Real hS);
Real heightReversed(Real hO, Real hS);
// The diameter every later step works with.
Real workingDiameter(Real di, Real h);

Real travelLength(Real cutLength, Real filtersPerBar);
// The allowance by the first letter of the rod profile's name, in either case.
Real barAllowance(const QString& rodProfile);
Real barLength(Real cutLength, Real filtersPerBar, Real allowance);
Real filterCount(Real filtersPerBar, Real bars);

// Masses, each product and quotient taken from left to right.
Real wireMass(Real length, Real d, Real slot, Real bO, Real aO, Real rhoO);
Real rodMass(Real rods, Real length, Real aS, Real rhoS);
Real surchargeFactor(Real percent);

Real straighteningTime(Real barLength);
bool threadingAsStraightening(Real straightening, Real hS);
bool twoPersons(Real barLength);
Real windingRate(Real d);
// The rate reduced for a wide pitch on the outer circle, a narrow gap on the inner circle and a
// reversed winding, each rule on its own.
Real reducedRate(Real rate, Real d, Real h, Real rods, Real bS, bool reversed);
Real windingTime(Real travel, Real slot, Real bO, Real reducedRate);
bool smallFilter(Real d);
Real cuttingTime(Real d);
Real deburringTime(Real cutting);

// Slot-width tolerance bands of an application area: nominal, then lower and upper limit of the
// four rows (the last row the limits beyond which a slot is not allowed). An empty entry is a
// field the area leaves empty.
enum class Area
{
    Brunnenbau,
    Netzsch,
    Verfahrenstechnik
};
struct Bands
{
    std::optional<Real> nominal;
    std::array<std::optional<Real>, 4> lower;
    std::array<std::optional<Real>, 4> upper;
};
Bands bands(Area area, Real slot);
constexpr Real netzschFineSlot = 0.1L;

} // namespace Tessaro::MengenCalc
