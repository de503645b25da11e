/*
 * Runs one calculation with the floating-point flags as its error channel: the constructor clears
 * them, each check throws CalcFailure after a division by zero, invalid operation, overflow or
 * non-finite value, and run() turns that exception into false.
 */
#include "shell/core/FpGuard.h"

#include <cfenv>
#include <cmath>

namespace Tessaro {

namespace {
    // Underflow and inexact results are left out, so tiny values and rounding never end a block.
    constexpr int kFaults = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
}

GuardedBlock::GuardedBlock()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

void GuardedBlock::check() const
{
    if (std::fetestexcept(kFaults))
        throw CalcFailure();
}

void GuardedBlock::check(Real value) const
{
    check();
    if (!std::isfinite(value))
        throw CalcFailure();
}

QString GuardedBlock::format(int decimals, Real value) const
{
    check(value);
    const QString text = formatNumber(int16_t(decimals), value);
    check(); // the rounding itself may overflow
    return text;
}

bool GuardedBlock::run(const std::function<void(GuardedBlock&)>& body)
{
    GuardedBlock block;
    try {
        body(block);
        return true;
    } catch (const CalcFailure&) {
        return false;
    }
}

} // namespace Tessaro
