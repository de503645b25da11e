#pragma once

#include "shell/core/Numbers.h"

// Pressure loss of a cylindrical wedge-wire screen basket for both flow directions: FOTI (outside
// to inside, through the slots) and FITO (inside to outside, through the gaps between the rods).
// Lengths in mm, flow in m³/h, density in kg/m³, areas in m², velocities in m/s, losses in bar.
namespace Tessaro::HydraulikCalc {

constexpr Real safety = 1.5L; // on the total loss
constexpr Real slotAddend = 0.04L; // e_a, added to the blockage ratio of the slots
constexpr Real roughness = 0.15L; // k of the bore, mm
constexpr Real pascalPerBar = 100000;

// Twice the rod height and 1,4 times the wire height, the wire being wedge-shaped.
Real innerDiameter(Real outer, Real hS, Real hO);
Real rodPitch(Real dim, Real rods);

// The slot as a share of one wire pitch, in per cent; the same for both directions.
Real openPercentage(Real sw, Real bO);
// ε_oi: how much the slots narrow the flow entering from outside.
Real slotBlockage(Real sw, Real bO);
// ε_io: how much the rod gaps narrow the flow entering from inside.
Real rodBlockage(Real pitch, Real bS);

// A cylinder's surface over the length, from its diameter.
Real filterSurface(Real length, Real diameter);
// Wire turns along the length.
Real slotCount(Real length, Real sw, Real bO);
// k_oi: the geometric slot area less the slot area the rods cover, as a share of the surface.
Real openFactorOutside(Real surface, Real length, Real sw, Real bO, Real bS, Real rods);
// k_io: the gaps between the rods less the parts the wire turns cover, as a share of the surface.
Real openFactorInside(Real surface, Real length, Real pitch, Real sw, Real bO, Real bS, Real rods);

// Flow per second through an area.
Real velocity(Real flow, Real area);
// Δp_s in bar.
Real slotLoss(Real density, Real blockage, Real v);

// The bore's cross-section from the mean inner diameter.
Real crossSection(Real diameter);
// λ of the bore for the fixed roughness.
Real frictionFactor(Real dim);
// Δp_f in bar along the length of the bore.
Real frictionLoss(Real density, Real length, Real lambda, Real dim, Real vr);
// The total loss with its safety factor, in bar.
Real totalLoss(Real slot, Real friction);
// The loss coefficient of the total loss referred to the velocity in a cross-section.
Real zeta(Real slot, Real friction, Real density, Real v);

} // namespace Tessaro::HydraulikCalc
