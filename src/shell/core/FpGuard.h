#pragma once

#include "shell/core/Numbers.h"

#include <exception>
#include <functional>

namespace Tessaro {

// Raised inside a guarded block to end it: a parse failure, a missing reference value or a
// floating-point fault noticed before a write.
struct CalcFailure : std::exception
{
    const char* what() const noexcept override { return "calculation failure"; }
};

// One calculation. Clears the floating-point flags when it starts; every write checks them first,
// so a division by zero, an invalid operation or an overflow anywhere before a write ends the block
// there, even when a later step would have hidden the fault.
class GuardedBlock
{
public:
    GuardedBlock();
    // Throws CalcFailure when a fault happened since the block started, or when value is not finite.
    void check(Real value) const;
    void check() const;
    // Checks, then gives formatNumber(decimals, value).
    QString format(int decimals, Real value) const;
    // Checks, then writes the formatted value into an edit. A template, so the core needs no
    // user-interface header.
    template<class Edit> QString write(Edit* edit, int decimals, Real value) const
    {
        const QString text = format(decimals, value);
        edit->setText(text);
        return text;
    }

    // Runs body; returns false when it ended by a CalcFailure.
    static bool run(const std::function<void(GuardedBlock&)>& body);
};

} // namespace Tessaro
