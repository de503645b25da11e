/*
 * Formulas for the screen basket's pressure loss: geometry from the wire and rod profiles, the
 * open area and blockage of each flow direction, velocities, the slot and bore friction losses and
 * the Zeta value. Each function is a closed formula; millimetres are divided by 1000 where they
 * meet metres, and pascal are divided by pascalPerBar to give bar.
 */
#include "calculators/layout/HydraulikCalc.h"

#include <cmath>
#include <numbers>

namespace Tessaro::HydraulikCalc {

namespace {
    constexpr Real pi = std::numbers::pi_v<Real>;
} // namespace

Real innerDiameter(Real outer, Real hS, Real hO)
{
    // A 100 mm outside diameter with 3 mm rods and 2 mm wire gives 100 − 6 − 2.8 = 91.2 mm.
    return outer - hS * 2 - hO * 1.4L;
}

Real rodPitch(Real dim, Real rods)
{
    return dim * pi / rods;
}

Real openPercentage(Real sw, Real bO)
{
    return sw / (sw + bO) * 100;
}

Real slotBlockage(Real sw, Real bO)
{
    const Real r = 1 - sw / (sw + bO);
    return r * r;
}

Real rodBlockage(Real pitch, Real bS)
{
    const Real r = 1 - pitch / (pitch - bS);
    return r * r;
}

Real filterSurface(Real length, Real diameter)
{
    return length / 1000 * (diameter / 1000 * pi);
}

Real slotCount(Real length, Real sw, Real bO)
{
    return (length / 1000) / (sw / 1000 + bO / 1000);
}

Real openFactorOutside(Real surface, Real length, Real sw, Real bO, Real bS, Real rods)
{
    const Real geometric = (sw / 1000) / (sw / 1000 + bO / 1000) * surface;
    const Real covered = sw * (rods * slotCount(length, sw, bO) * bS / 1000) / 1000;
    // Dividing by the surface turns the remaining open area into a share.
    return (geometric - covered) / surface;
}

Real openFactorInside(Real surface, Real length, Real pitch, Real sw, Real bO, Real bS, Real rods)
{
    const Real gaps = (pitch - bS) / pitch * surface;
    const Real covered = rods * slotCount(length, sw, bO) * bO / 1000 * (pitch / 1000 - bS / 1000);
    return (gaps - covered) / surface;
}

Real velocity(Real flow, Real area)
{
    // Dividing by 3600 turns m³/h into m³/s before dividing by the area.
    return flow / 3600 / area;
}

Real slotLoss(Real density, Real blockage, Real v)
{
    return density * ((blockage + slotAddend) * 0.5L) * (v * v) / pascalPerBar;
}

Real crossSection(Real diameter)
{
    const Real d = diameter / 1000;
    return d * d * pi / 4;
}

Real frictionFactor(Real dim)
{
    // Diameter and roughness are both in mm, so their ratio has no unit; 100 mm gives r ≈ 2 ·
    // 2.824 + 1.14 = 6.79 and λ ≈ 0.0217.
    const Real r = 2 * std::log10(dim / roughness) + 1.14L;
    return 1 / (r * r);
}

Real frictionLoss(Real density, Real length, Real lambda, Real dim, Real vr)
{
    return density * (length * lambda / 1000 * 0.5L) / (dim / 1000) * (vr * vr) / pascalPerBar;
}

Real totalLoss(Real slot, Real friction)
{
    return (slot + friction) * safety;
}

Real zeta(Real slot, Real friction, Real density, Real v)
{
    return (slot + friction) * safety * 2 * pascalPerBar / (density * (v * v));
}

} // namespace Tessaro::HydraulikCalc
