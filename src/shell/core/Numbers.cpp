/*
 * Converts between text with a decimal comma and Real. parseNumber rewrites the comma form as a
 * C-locale string for std::from_chars and rescues values below the normal range; toReal throws
 * CalcFailure on refused text, which ends a GuardedBlock. On output, toDecimal reduces a value to
 * at most 15 significant digits and a point position, which formatGeneral and formatNumber lay out
 * as fixed or exponent text.
 */
#include "shell/core/Numbers.h"

#include "shell/core/FpGuard.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>

namespace Tessaro {

namespace {

    // The reader refuses the numbers below the normal range that extended precision still holds, so
    // the smallest numbers the general format writes would read back as zero. They are read scaled
    // by 10^20 into the normal range and divided back; 10^20 is exact in extended precision.
    bool belowNormalRange(const std::string& canon, std::string::size_type e, Real& value)
    {
        long long exponent = 0;
        const char* first = canon.data() + e + 1;
        const char* last = canon.data() + canon.size();
        if (std::from_chars(first, last, exponent).ec != std::errc())
            return false;
        // For "1,5e-4940" the canonical "1.5e-4940" is read as "1.5e-4920" and then divided by
        // 10^20.
        const std::string scaled = canon.substr(0, e + 1) + std::to_string(exponent + 20);
        Real v = 0;
        const auto res = std::from_chars(scaled.data(), scaled.data() + scaled.size(), v);
        if (res.ec != std::errc() || res.ptr != scaled.data() + scaled.size())
            return false;
        value = v / 1e20L;
        return true;
    }

} // namespace

bool parseNumber(const QString& text, Real& value)
{
    const QString t = text.trimmed();
    std::string canon;
    canon.reserve(size_t(t.size()) + 2);
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto isDigit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };

    // Only a minus is copied, since std::from_chars refuses a leading plus.
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            canon.push_back('-');
        ++i;
    }
    int mantissaDigits = 0;
    while (isDigit(i)) {
        canon.push_back(char(t[i].unicode()));
        ++i;
        ++mantissaDigits;
    }
    // Only a comma separates decimals, so "1.5" stops at the dot and is refused below; digits on
    // either side count, so ",5" and "5," both parse.
    if (i < n && t[i] == u',') {
        canon.push_back('.');
        ++i;
        while (isDigit(i)) {
            canon.push_back(char(t[i].unicode()));
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        canon.push_back('e');
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            canon.push_back(char(t[i].unicode()));
            ++i;
        }
        // An exponent needs digits, so "1e" and "1e+" are refused; this also guarantees a
        // character after 'e' for the out-of-range check below.
        if (!isDigit(i))
            return false;
        while (isDigit(i)) {
            canon.push_back(char(t[i].unicode()));
            ++i;
        }
    }
    if (i != n)
        return false;

    Real v = 0;
    auto res = std::from_chars(canon.data(), canon.data() + canon.size(), v);
    // Out of range with a positive exponent, or none, is an overflow and fails; with a negative
    // exponent it is an underflow, tried again scaled and otherwise taken as zero with its sign.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large to compute with is no number; too small is zero.
        const auto e = canon.find('e');
        if (e == std::string::npos || canon[e + 1] != '-')
            return false;
        if (!belowNormalRange(canon, e, v))
            v = canon[0] == '-' ? -0.0L : 0.0L;
    } else if (res.ec != std::errc() || res.ptr != canon.data() + canon.size()) {
        return false;
    }
    value = v;
    return std::isfinite(value);
}

Real toReal(const QString& text)
{
    Real v = 0;
    if (!parseNumber(text, v))
        throw CalcFailure();
    return v;
}

namespace {

    // Decimal digits (no leading zeros, trailing zeros stripped) and the position of the decimal point:
    // value = 0.d1d2d3... * 10^pointPos.
    struct Decimal
    {
        bool negative = false;
        std::string digits;
        int pointPos = 0;
    };

    Decimal toDecimal(Real value, int precision)
    {
        Decimal d;
        // Zero, negative zero included, yields no digits and no sign, so it prints as "0".
        if (value == 0) {
            return d;
        }
        d.negative = std::signbit(value);
        char buf[64];
        // Scientific form with precision-1 digits after the point gives precision significant
        // digits: 1234,5 at 15 gives "1.23450000000000e+03", digits "12345" once the zeros are
        // stripped, and pointPos 4.
        auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                 precision - 1);
        std::string s(buf, res.ptr);
        const auto ePos = s.find('e');
        const int exp10 = std::stoi(s.substr(ePos + 1));
        for (size_t k = 0; k < ePos; ++k)
            if (s[k] != '.')
                d.digits.push_back(s[k]);
        while (!d.digits.empty() && d.digits.back() == '0')
            d.digits.pop_back();
        d.pointPos = exp10 + 1;
        return d;
    }

    QString fixedFromDecimal(const Decimal& d)
    {
        std::string out;
        if (d.negative)
            out.push_back('-');
        // Digits "5" with pointPos -2 give "0,005", "12" with 6 give "120000", and "12345" with 2
        // give "12,345".
        if (d.pointPos <= 0) {
            out += "0,";
            out.append(size_t(-d.pointPos), '0');
            out += d.digits;
        } else if (size_t(d.pointPos) >= d.digits.size()) {
            out += d.digits;
            out.append(size_t(d.pointPos) - d.digits.size(), '0');
        } else {
            out += d.digits.substr(0, size_t(d.pointPos));
            out.push_back(',');
            out += d.digits.substr(size_t(d.pointPos));
        }
        return QString::fromLatin1(out.data(), qsizetype(out.size()));
    }

} // namespace

QString formatGeneral(Real value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN")
                                 : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    const Decimal d = toDecimal(value, 15);
    if (d.digits.empty())
        return QStringLiteral("0");
    // 0,0001 has pointPos -3 and stays fixed, 0,00001 (pointPos -4) becomes "1E-5", and 10^15
    // (pointPos 16) becomes "1E15".
    if (d.pointPos > 15 || d.pointPos < -3) {
        std::string out;
        if (d.negative)
            out.push_back('-');
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back(',');
            out += d.digits.substr(1);
        }
        out.push_back('E');
        out += std::to_string(d.pointPos - 1);
        return QString::fromLatin1(out.data(), qsizetype(out.size()));
    }
    return fixedFromDecimal(d);
}

bool isResultText(const QString& text)
{
    // Any spelling of infinity or not-a-number this pattern knows, with an optional sign and
    // trailing parenthesised text, is never a result.
    static const QRegularExpression notFinite(
        QStringLiteral(
            "^[+\\-\\x{2212}]?\\s*(nan|inf|infinity|\\x{221E}|1[.,]#(inf|ind|qnan|snan)\\d*)(\\(.*\\))?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression numberShape(QStringLiteral("^[+-]?(\\d+,?\\d*|,\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (notFinite.match(t).hasMatch())
        return false;
    Real ignored = 0;
    // Text shaped like a number counts only when parseNumber reads it, so "1e99999" is refused;
    // text of any other shape passes.
    return !numberShape.match(t).hasMatch() || parseNumber(t, ignored);
}

Real roundHalfUp(Real value)
{
    // Half away from zero for both signs; truncating negative values would misreport them.
    const Real intPart = std::trunc(value);
    const Real frac = value - intPart;
    // -2,5 gives intPart -2 and frac -0,5, so the result is -3; 2,5 gives 3.
    if (frac >= 0.5L)
        return intPart + 1;
    if (frac <= -0.5L)
        return intPart - 1;
    return intPart;
}

Real roundDecimals(int16_t decimals, Real value)
{
    // The sign of decimals is ignored here: 1,25 at 1 or at -1 decimal becomes 12,5, rounds to 13
    // and returns 1,3.
    const Real p = std::pow(10.0L, Real(std::abs(int(decimals))));
    return roundHalfUp(value * p) / p;
}

QString formatNumber(int16_t decimals, Real value)
{
    const Real rounded = roundDecimals(decimals, value);
    // Near the end of the range the rounding itself overflows; that is a failed calculation.
    if (!std::isfinite(rounded))
        throw CalcFailure();
    // Zero or negative decimals print the rounded value in general form.
    if (decimals <= 0)
        return formatGeneral(rounded);
    // Fixed point with exactly `decimals` places, never exponent form.
    const Decimal d = toDecimal(rounded, 15);
    QString text = d.digits.empty() ? QStringLiteral("0") : fixedFromDecimal(d);
    // Zeros then pad the text to exactly decimals places: 3,5 at 2 becomes "3,50", and 7 becomes
    // "7," and then "7,00".
    qsizetype comma = text.indexOf(u',');
    if (comma < 0) {
        text.append(u',');
        comma = text.size() - 1;
    }
    const qsizetype have = text.size() - comma - 1;
    if (have < decimals)
        text.append(QString(decimals - have, u'0'));
    return text;
}

} // namespace Tessaro
