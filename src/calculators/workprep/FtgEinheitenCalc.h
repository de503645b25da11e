#pragma once

#include "shell/core/Numbers.h"

#include <QList>
#include <array>

// Machining and welding effort of rings with up to two inner and two outer grooves, counted in
// production units (FE): minutes divided by the minutes of one unit. Lengths in mm, times in
// minutes. Products and quotients are taken from left to right as the formulas are written.
namespace Tessaro::FtgEinheitenCalc {

// The smallest whole number not below x. A value that lies off a whole number by no more than
// the representation error of its decimal inputs counts as that whole number: 100 · 0,3 is 30
// minutes, not 31.
Real ceilWhole(Real x);

// The ring as drawn: outside and inside diameter, height, and the grooves (diameter and height
// each). An ungrooved side has the ring's own diameter and height 0.
struct Ring
{
    Real da = 0, di = 0, h = 0;
    Real e1 = 0, h1 = 0, e2 = 0, h2 = 0; // inner grooves
    Real a1 = 0, k1 = 0, a2 = 0, k2 = 0; // outer grooves
};

Real wall(Real da, Real di);

// Rule P: passes of 2 mm radial depth, from the raw ring (dav, div) to the ring and its grooves.
struct Passes
{
    std::array<Real, 6> p {}; // p1 … p6: outside, inside, inner groove 1, outer groove 1, …
    Real outsideAndInside() const { return p[0] + p[1]; }
};
Passes passes(const Ring& ring, Real dav, Real div);

// Rule T: the swept surface over 1500.
Real turningTime(const Ring& ring, const Passes& passes);

// Rule W: one layer outside and inside, two layers outside and inside.
struct Welding
{
    Real outside1 = 0, inside1 = 0, outside2 = 0, inside2 = 0;
};
Welding welding(Real da, Real di);

// Rule F: the production units without welding, with each kind of seam, and the set-up share.
struct Units
{
    std::array<Real, 6> fe {};
};
Units units(Real base, Real setup, const Welding& w, Real fe);

// What every kind of stock computes: the raw ring, its passes and its times in report order.
struct Effort
{
    Real dav = 0, div = 0;
    Passes passes;
    Welding welding;
    QList<Real> times;
    Real base = 0, setup = 0;
};

// Hohlstahl: blanks sawn from a tube, several rings per blank.
struct Hohlstahl
{
    Real n = 0; // blanks, not rounded
    Real blankLength = 0; // L_z, not rounded
    Real material = 0; // whole centimetres of tube
    Effort effort;
};
Hohlstahl hohlstahl(const Ring& ring, Real dav, Real div, Real nZ, Real nS, Real fe);
constexpr Real maxBlankLength = 300;

// Blech (Ronde): one disc per ring, burnt from sheet.
struct BlechRonde
{
    Real sheet = 0; // H_v
    Real area = 0; // m² of one blank
    Real material = 0; // m² in total
    Effort effort;
};
BlechRonde blechRonde(const Ring& ring, Real nS, Real fe);

// Stabstahl: a bar bent into a raw ring.
struct Stabstahl
{
    Real n = 0;
    Real blankLength = 0; // m
    Real material = 0; // m, whole centimetres
    Effort effort;
};
Stabstahl stabstahl(const Ring& ring, Real hv, Real bv, Real nZ, Real nS);

// Blech (Rohr): a sheet strip rolled into a tube that yields several rings. The strip length is
// used as shown (whole millimetres), so the page reads it back before the rest.
Real stripWidth(Real h, Real nZ);
Real stripLength(const Ring& ring, Real sv);
struct BlechRohr
{
    Real n = 0;
    Real area = 0; // m² of one blank
    Real material = 0; // m², whole hundredths
    Effort effort;
};
BlechRohr blechRohr(const Ring& ring, Real sv, Real lv, Real nZ, Real nS);

// Stock defaults filled in when the ring's dimensions are left.
Real barHeight(Real da, Real di);
Real barWidth(Real h, Real nZ);
Real sheetThickness(Real da, Real di);

} // namespace Tessaro::FtgEinheitenCalc
