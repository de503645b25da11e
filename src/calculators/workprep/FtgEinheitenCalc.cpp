/*
 * Turns a drawn ring and its stock into times and production units for four kinds of stock. Each
 * stock function fills an Effort in the same order: first the raw-ring diameters, then its own
 * stock times. Next, machine appends the turning time and the four welding times. Last, the set-up
 * and the base are derived from that list. The list is in report order, so its indexes matter:
 * Hohlstahl and Blech (Ronde) have eight entries with the turning time at times[3], Stabstahl and
 * Blech (Rohr) have ten with it at times[5]. Every rounding up goes through ceilWhole, and units
 * divides base, set-up and each seam by the minutes of one unit.
 */
#include "calculators/workprep/FtgEinheitenCalc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tessaro::FtgEinheitenCalc {

namespace {

    constexpr Real pi = std::numbers::pi_v<Real>;
    // Far above the few units in the last place that a handful of operations on decimal inputs
    // leave behind, far below any difference a drawing can state.
    constexpr Real wholeTolerance = 1e-12L;

    // Passes of 2 mm radial depth over a diametral allowance.
    Real passCount(Real allowance)
    {
        // The diametral allowance is halved to a radial depth and split into 2 mm passes: an
        // allowance of 10 mm gives 10 / 2 / 2 = 2.5, so 3 passes.
        return ceilWhole(allowance / 2 / 2);
    }

    // The set-up takes at least one production unit on the machined kinds of stock.
    Real atLeast(Real t, Real fe)
    {
        // Example: a set-up of 20 minutes with a unit of 30 minutes counts as 30.
        return t < fe ? fe : t;
    }

    // Passes, turning and welding, the same for every kind of stock.
    void machine(Effort& e, const Ring& ring)
    {
        e.passes = passes(ring, e.dav, e.div);
        e.times.append(turningTime(ring, e.passes));
        e.welding = welding(ring.da, ring.di);
        const Welding& w = e.welding;
        e.times << w.outside1 << w.inside1 << w.outside2 << w.inside2;
    }

    // The first five times of the formed kinds of stock are shared by the blanks of one bar or tube.
    Real formedBase(const Effort& e, Real n, Real nS)
    {
        // Indexes 0 to 4 are the four stock times and the set-up, spread over the rings by n / nS;
        // times[5] is the turning time, counted in full for each ring.
        return (e.times[0] + e.times[1] + e.times[2] + e.times[3] + e.times[4]) * n / nS + e.times[5];
    }

} // namespace

Real ceilWhole(Real x)
{
    // NaN and infinities pass through unchanged.
    if (!std::isfinite(x))
        return x;
    const Real whole = std::round(x);
    // The tolerance grows with |x| once it is above 1. Example: 2.4 rounds to 2, lies 0.4 off it
    // and is raised to 3, while a value a few units in the last place above 7 stays 7.
    const Real c
        = std::fabs(x - whole) <= wholeTolerance * std::max<Real>(1, std::fabs(x)) ? whole : std::ceil(x);
    // No "-0" for a pass count that comes out nil.
    return c + Real(0);
}

Real wall(Real da, Real di)
{
    return (da - di) / 2;
}

Passes passes(const Ring& r, Real dav, Real div)
{
    Passes p;
    p.p[0] = passCount(dav - r.da);
    p.p[1] = passCount(r.di - div);
    p.p[2] = passCount(r.e1 - r.di);
    p.p[3] = passCount(r.da - r.a1);
    p.p[4] = passCount(r.e2 - r.di);
    p.p[5] = passCount(r.da - r.a2);
    return p;
}

Real turningTime(const Ring& r, const Passes& passes)
{
    const auto& p = passes.p;
    // Each surface adds height × mean circumference × passes, and outside and inside share the
    // ring height and mean diameter. An ungrooved side has height 0 and adds nothing. Example with
    // no grooves: h 20, di 100, da 200 and four passes give 20 × 150π × 4 ≈ 37699, / 1500 ≈ 25.1,
    // so 26.
    Real s = r.h * ((r.di + r.da) / 2 * pi) * (p[0] + p[1]);
    s = r.h1 * ((r.di + r.e1) / 2 * pi) * p[2] + s;
    s = r.k1 * ((r.a1 + r.da) / 2 * pi) * p[3] + s;
    s = r.h2 * ((r.di + r.e2) / 2 * pi) * p[4] + s;
    return ceilWhole((r.k2 * ((r.a2 + r.da) / 2 * pi) * p[5] + s) / 1500);
}

Welding welding(Real da, Real di)
{
    // Circumference in metres times 30 for one layer and 45 for two: da 200 gives 0.628 × 30 ≈
    // 18.8, so 19, and 0.628 × 45 ≈ 28.3, so 29.
    return { ceilWhole(da * pi / 1000 * 30), ceilWhole(di * pi / 1000 * 30), ceilWhole(da * pi / 1000 * 45),
             ceilWhole(di * pi / 1000 * 45) };
}

Units units(Real base, Real setup, const Welding& w, Real fe)
{
    // fe[0] is the base alone, fe[1] … fe[4] each add one kind of seam, and fe[5] is the set-up
    // share.
    return { { base / fe, (base + w.outside1) / fe, (base + w.inside1) / fe, (base + w.outside2) / fe,
               (base + w.inside2) / fe, setup / fe } };
}

Hohlstahl hohlstahl(const Ring& ring, Real dav, Real div, Real nZ, Real nS, Real fe)
{
    Hohlstahl r;
    Effort& e = r.effort;
    e.dav = dav;
    e.div = div;
    // n is rings over rings per blank and may be fractional: 10 rings at 4 per blank give 2.5.
    r.n = nS / nZ;
    const Real t1 = ceilWhole(dav * 1.5L / 10);
    const Real t2 = ceilWhole(dav * 1.5L / 10 * 0.5L);
    const Real t3 = atLeast(ceilWhole(dav * 0.3L / r.n), fe);
    e.times << t1 << t2 << t3;
    machine(e, ring);
    // 5 mm per ring plus 20 mm: 4 rings of height 20 need 4 × 25 + 20 = 120 mm. With n 2.5 the
    // material is 300 mm, rounded up to whole 10 mm.
    r.blankLength = nZ * (ring.h + 5) + 20;
    r.material = 10 * ceilWhole(nS / nZ * r.blankLength / 10);
    e.setup = t3;
    e.base = t1 * r.n / nS + t2 * r.n / nS + t3 * r.n / nS + e.times[3];
    return r;
}

BlechRonde blechRonde(const Ring& ring, Real nS, Real fe)
{
    BlechRonde r;
    Effort& e = r.effort;
    // 3 mm radial allowance on each side of the disc.
    e.dav = ring.da + 6;
    e.div = ring.di - 6;
    // Sheet thickness is h + 5 raised to a multiple of 5: h 22 gives 27, so 30.
    r.sheet = 5 * ceilWhole((ring.h + 5) / 5);
    // The blank is charged as the square around the raw disc, in m².
    r.area = e.dav * e.dav / 1000000;
    const Real c = (e.dav + e.div) * pi / 2100;
    const Real t1 = ceilWhole(c * r.sheet / 5);
    const Real t2 = ceilWhole(c * r.sheet / 5 * 0.2L);
    const Real t3 = atLeast(ceilWhole(e.dav * 0.3L), fe);
    e.times << t1 << t2 << t3;
    machine(e, ring);
    r.material = nS / 1 * r.area;
    e.setup = t3;
    e.base = t1 + t2 + t3 + e.times[3];
    return r;
}

Stabstahl stabstahl(const Ring& ring, Real hv, Real bv, Real nZ, Real nS)
{
    Stabstahl r;
    Effort& e = r.effort;
    const Real s = wall(ring.da, ring.di);
    r.n = nS / nZ;
    // The raw ring keeps the ring's mean diameter and has a wall equal to the bar height: da 200,
    // di 160 (wall 20) and hv 25 give 205 and 155.
    e.dav = (hv - s) + ring.da;
    e.div = ring.di - (hv - s);
    r.blankLength = (pi * e.dav + 20) / 1000;
    e.times << ceilWhole(hv * bv / 50) << ceilWhole((hv + bv) * 2 * 0.1L) << ceilWhole(ring.di * 0.05L * 1.5L)
            << ceilWhole((hv + bv) * 2 / 1000 * 60 * 1.5L);
    e.setup = ceilWhole(e.dav * 0.3L / r.n);
    e.times << e.setup;
    machine(e, ring);
    // Rounded up to whole centimetres of bar.
    r.material = ceilWhole(r.blankLength * r.n * 100) / 100;
    e.base = formedBase(e, r.n, nS);
    return r;
}

Real stripWidth(Real h, Real nZ)
{
    return nZ * (h + 8) + 20;
}

Real stripLength(const Ring& ring, Real sv)
{
    return ceilWhole(((sv - wall(ring.da, ring.di)) + ring.da) * pi + 20);
}

BlechRohr blechRohr(const Ring& ring, Real sv, Real lv, Real nZ, Real nS)
{
    BlechRohr r;
    Effort& e = r.effort;
    const Real s = wall(ring.da, ring.di);
    const Real bv = stripWidth(ring.h, nZ);
    r.n = nS / nZ;
    r.area = lv * bv / 1000000;
    // As with Stabstahl, the sheet thickness becomes the raw ring's wall about the same mean
    // diameter.
    e.dav = (sv - s) + ring.da;
    e.div = ring.di - (sv - s);
    const Real q = (lv + bv) * 2 / 2100;
    e.times << ceilWhole(sv * q / 5) << ceilWhole((lv + bv) * 2 / 250) << ceilWhole(ring.di * 0.05L * 1.5L)
            << ceilWhole((sv + bv) * 2 / 1000 * 60 * 1.5L);
    e.setup = ceilWhole(e.dav * 0.3L / r.n);
    e.times << e.setup;
    machine(e, ring);
    r.material = ceilWhole(r.area * r.n * 100) / 100;
    e.base = formedBase(e, r.n, nS);
    return r;
}

Real barHeight(Real da, Real di)
{
    // Wall plus 3 mm, raised to a multiple of 5: a wall of 20 gives 23, so 25.
    return 5 * ceilWhole(((da - di) / 2 + 3) / 5);
}

Real barWidth(Real h, Real nZ)
{
    return 5 * ceilWhole(((h + 5) * nZ + 5) / 5);
}

Real sheetThickness(Real da, Real di)
{
    return 5 * ceilWhole(((da - di) / 2 + 2) / 5);
}

} // namespace Tessaro::FtgEinheitenCalc
