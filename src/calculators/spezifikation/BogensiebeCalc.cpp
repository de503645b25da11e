/*
 * Sieve-bend formulas: open area as the slot's share of slot plus wire, separation sizes as fixed
 * fractions of the slot, and screen length as throughput over open area, width factor and drop
 * speed.
 */
#include "calculators/spezifikation/BogensiebeCalc.h"

#include <cmath>

namespace Tessaro::BogensiebeCalc {

Real openArea(Real s, Real w)
{
    return s / (w + s) * 100;
}

Real separation30(Real s)
{
    return s * 0.875L;
}

Real separation45(Real s)
{
    return s * 0.75L;
}

Real separation60(Real s)
{
    return s / 2;
}

Real separation75(Real s)
{
    return s / 4;
}

Real widthFactor(Real width)
{
    return width * 52 / 1000;
}

Real length(Real q, Real open, Real k, Real h)
{
    return q * 1000 * 100 / (open * k * std::sqrt(h * twoG));
}

Real lengthForWidth(Real q, Real width, Real open, Real h)
{
    return q * 1000 * 100 / (widthFactor(width) * open * std::sqrt(h * twoG));
}

} // namespace Tessaro::BogensiebeCalc
