/*
 * Implements the quantity formulas as stateless free functions on Real, using the constants from
 * the header. Results feed one another by argument: a construction height goes into
 * workingDiameter, and that diameter into the mass and time functions, so callers choose the
 * order. bands returns the tolerance limits of an area, with std::nullopt marking fields the area
 * leaves empty.
 */
#include "calculators/workprep/MengenCalc.h"

#include <numbers>

namespace Tessaro::MengenCalc {

namespace {
    constexpr Real pi = std::numbers::pi_v<Real>;
    // mm × mm² gives mm³, and 1 m³ is 1e9 mm³. Dividing kg/m³ × mm³ by this value therefore yields
    // kg.
    constexpr Real perKg = 1e9L; // mm × mm² × kg/m³
} // namespace

Real outerStandard(Real di, Real hS, Real hO)
{
    // Example: di 100, hS 5 and hO 3 give 100 + 10 + 4.2 = 114.2. The minimum is 113 and the
    // maximum 114.5.
    return di + 2 * hS + 1.4L * hO;
}

Real outerMinimum(Real di, Real hS, Real hO)
{
    return di + 2 * hS + 1 * hO;
}

Real outerMaximum(Real di, Real hS, Real hO)
{
    return di + 2 * hS + 1.5L * hO;
}

Real outerReversed(Real di, Real hS, Real hO)
{
    // The roles of the heights swap: with the same inputs, 100 + 8.5 + 6 = 114.5.
    return di + 1.7L * hS + 2 * hO;
}

Real heightStandard(Real hO, Real hS)
{
    // hO 3 and hS 5 give 7.1. The minimum is 6.5, the maximum 7.25 and the reversed value 7.25.
    return 0.7L * hO + hS;
}

Real heightMinimum(Real hO, Real hS)
{
    return 0.5L * hO + hS;
}

Real heightMaximum(Real hO, Real hS)
{
    return 0.75L * hO + hS;
}

Real heightReversed(Real hO, Real hS)
{
    return 0.85L * hS + hO;
}

Real workingDiameter(Real di, Real h)
{
    return di + 2 * h;
}

Real travelLength(Real cutLength, Real filtersPerBar)
{
    // Cut length 1000 with 3 filters gives 1008 × 3 + 50 = 3074.
    return (cutLength + cutAllowance) * filtersPerBar + travelAllowance;
}

Real barAllowance(const QString& rodProfile)
{
    return rodProfile.startsWith(QLatin1Char('I'), Qt::CaseInsensitive) ? barAllowanceFlat
                                                                        : barAllowanceOther;
}

Real barLength(Real cutLength, Real filtersPerBar, Real allowance)
{
    return (cutLength + cutAllowance) * filtersPerBar + allowance;
}

Real filterCount(Real filtersPerBar, Real bars)
{
    return roundDecimals(2, filtersPerBar * bars);
}

Real wireMass(Real length, Real d, Real slot, Real bO, Real aO, Real rhoO)
{
    // The number of turns is length / (slot + bO), and each turn is π·d long. Example: 1000 · π ·
    // 100 / 3 ≈ 104 720 mm of wire; times 5 mm² and 7900 kg/m³, divided by perKg, this gives ≈
    // 4.14 kg.
    return length * pi * d / (slot + bO) * aO * rhoO / perKg;
}

Real rodMass(Real rods, Real length, Real aS, Real rhoS)
{
    return rods * length * aS * rhoS / perKg;
}

Real surchargeFactor(Real percent)
{
    // 10 % gives a factor of 1.1.
    return percent / 100 + 1;
}

Real straighteningTime(Real barLength)
{
    // The bar length in mm divided by 1000 gives metres. Example: 2500 mm gives 0.5 min.
    return barLength * straighteningPerMetre / 1000;
}

bool threadingAsStraightening(Real straightening, Real hS)
{
    return straightening >= threadingMinimum || hS <= threadingRodHeight;
}

bool twoPersons(Real barLength)
{
    return barLength >= twoPersonBar;
}

Real windingRate(Real d)
{
    // d 100 gives 25 − 2.5 = 22.5. The rate reaches zero at 1000 mm and turns negative beyond
    // that.
    return baseRate - rateLoss * d;
}

Real reducedRate(Real rate, Real d, Real h, Real rods, Real bS, bool reversed)
{
    Real f = rate;
    // The arc between rods on the working circle. Example: d 200 with 12 rods gives 52.4, which is
    // above 25, so the rate is halved.
    if (pi * d / rods > widePitch)
        f *= widePitchFactor;
    // The arc on the inner circle minus the rod width bS is the clear gap. The factors multiply,
    // so all three rules together give 0.5 × 0.6 × 0.75 = 0.225 of the rate.
    if (pi * (d - 2 * h) / rods - bS < narrowGap)
        f *= narrowGapFactor;
    if (reversed)
        f *= reversedFactor;
    return f;
}

Real windingTime(Real travel, Real slot, Real bO, Real reducedRate)
{
    // The number of turns divided by the reduced rate, plus one. Example: 3074 / 3 ≈ 1024.7 turns
    // at 22.5 gives ≈ 45.5 + 1 = 46.5.
    return travel / (slot + bO) / reducedRate + 1;
}

bool smallFilter(Real d)
{
    return d <= smallFilterDiameter;
}

Real cuttingTime(Real d)
{
    // Example: d 100 gives 314.16 / 150 × 2 ≈ 4.19.
    return pi * d / cuttingSpeed * 2;
}

Real deburringTime(Real cutting)
{
    return cutting / 2;
}

Bands bands(Area area, Real s)
{
    switch (area) {
    case Area::Brunnenbau:
        // Brunnenbau has no nominal value and fills all four rows. Example: slot 0.5 gives a 90 %
        // band of 0.35 to 0.55.
        return { std::nullopt,
                 { 0.7L * s, 0.6L * s, 0.4L * s, 0.39L * s },
                 { 1.1L * s, 1.2L * s, 1.3L * s, 1.31L * s } };
    case Area::Netzsch:
        // Slots up to 0.1 use the fine set. For example, s 0.1 gives a nominal 0.07, and s 0.2
        // gives 0.15 from the coarse set. The third row stays empty for this area.
        if (s <= netzschFineSlot)
            return { s - 0.03L,
                     { 0.52L * s, 0.4L * s, std::nullopt, 0.38L * s },
                     { 0.82L * s, 1 * s, std::nullopt, 1.02L * s } };
        return { s - 0.05L,
                 { 0.68L * s, 0.6L * s, std::nullopt, 0.58L * s },
                 { 0.92L * s, 1 * s, std::nullopt, 1.02L * s } };
    case Area::Verfahrenstechnik:
        return { s - 0.02L,
                 { 0.8L * s, 0.72L * s, std::nullopt, 0.7L * s },
                 { 1.12L * s, 1.2L * s, std::nullopt, 1.22L * s } };
    }
    // Reached only for an Area value outside the three listed. Every field is then empty.
    return {};
}

} // namespace Tessaro::MengenCalc
