#pragma once

#include "shell/core/Numbers.h"

// A conical wedge-wire basket in a pipe: its areas from the required free area or from its height,
// and a proposal for building the cone from segments and steps. Lengths in metres, areas in m².
namespace Tessaro::KonKorbCalc {

// A bottom is cut 10 mm smaller than the small diameter.
constexpr Real bottomAllowance = 0.01L;
// The height one step of the cone is built for.
constexpr Real stepHeight = 0.65L;

// Slot over slot plus wire.
Real openFraction(Real s, Real w);
Real pipeSection(Real id);
Real bottomArea(Real dk, bool withBottom);

struct Areas
{
    Real free; // AF
    Real surface; // AO
    Real mantle; // AM
    Real height; // h
    Real factor; // F, free area over pipe section
};
// The height follows from the free area the factor asks for.
Areas fromFactor(Real factor, Real pipe, Real open, Real bottom, Real dk, Real dg);
// The factor follows from the height.
Areas fromHeight(Real height, Real pipe, Real open, Real bottom, Real dk, Real dg);

// Segments around the large circumference, at least three.
Real segments(Real dg);
int steps(Real height);
// Diameter between step k and k + 1; only defined for k < n.
Real transitionDiameter(Real dk, Real dg, int n, int k);

} // namespace Tessaro::KonKorbCalc
