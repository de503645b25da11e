#pragma once

#include <QString>
#include <cstdint>

namespace Tessaro {

// 80-bit extended on x86-64; every calculation of the program runs in it.
using Real = long double;

// Parses the program's number grammar: optional blanks, optional sign, digits with at most one
// decimal comma, optional exponent. Returns false for anything else (also for an empty text).
bool parseNumber(const QString& text, Real& value);

// Like parseNumber, but throws CalcFailure on failure; for use inside a guarded block.
Real toReal(const QString& text);

// General number format: 15 significant digits, no trailing zeros, decimal comma,
// exponent form below 1E-4 and from 1E15 on.
QString formatGeneral(Real value);

// False for a text that no calculation writes into a result field: the formatting writes finite
// numbers only, so a spelling of a value that is not one ("NaN", "inf", "-Infinity", "1.#INF") or a
// number in the program's grammar too large to compute with never comes from it. Every other text
// (formatted numbers, verdicts, names taken over from an input) may.
bool isResultText(const QString& text);

Real roundHalfUp(Real value);
Real roundDecimals(int16_t decimals, Real value);
QString formatNumber(int16_t decimals, Real value);

} // namespace Tessaro
