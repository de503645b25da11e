// Feeds arbitrary text to the number grammar, and every number it accepts through rounding and
// formatting. Besides crashes it checks what a field relies on: what is written reads back as the
// same number, fixed decimals come out as asked, and only a rounding that really leaves the range
// ends a calculation.
#include "shell/core/FpGuard.h"
#include "shell/core/Numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Tessaro;

namespace {

[[noreturn]] void finding(const char* what, const QString& text, int decimals)
{
    std::fprintf(stderr, "fuzz_numbers: %s (text \"%s\", decimals %d)\n", what, text.toUtf8().constData(),
                 decimals);
    std::abort();
}

Real parsed(const QString& text, const char* what, int decimals)
{
    Real v = 0;
    if (!parseNumber(text, v))
        finding(what, text, decimals);
    return v;
}

// Equal to 15 significant digits, which is all the general format keeps.
bool close(Real a, Real b)
{
    return std::fabs(a - b) <= std::fabs(b) * 1e-14L;
}

void checkGeneral(const QString& input, Real v)
{
    const QString text = formatGeneral(v);
    const Real back = parsed(text, "general format does not read back", 0);
    if (!close(back, v))
        finding("general format reads back as another number", input, 0);
    if (formatGeneral(back) != text)
        finding("general format changes when written again", input, 0);
}

void checkFixed(const QString& input, Real v, int decimals)
{
    QString text;
    try {
        text = formatNumber(int16_t(decimals), v);
    } catch (const CalcFailure&) {
        // Only a value that leaves the range when scaled by 10^decimals may fail.
        if (v == 0 || std::log10(std::fabs(v)) + std::abs(decimals) < 4930)
            finding("a number in range failed to format", input, decimals);
        return;
    }
    const Real back = parsed(text, "formatted text does not read back", decimals);
    const Real unit = std::pow(10.0L, Real(-std::abs(decimals)));
    if (std::fabs(back - v) > unit / 2 * (1 + 1e-9L) + std::fabs(v) * 1e-14L)
        finding("formatted text is further than half a unit from the number", input, decimals);
    if (decimals > 0) {
        const qsizetype comma = text.indexOf(u',');
        if (comma < 0 || text.indexOf(u'E', Qt::CaseInsensitive) >= 0 || text.size() - comma - 1 != decimals)
            finding("fixed decimals are not as asked", input, decimals);
    }
}

} // namespace

// The first byte picks the decimals (-128 to 127), the rest is the text, UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int decimals = int(std::int8_t(data[0]));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    Real v = 0;
    const bool ok = parseNumber(text, v);
    try {
        const Real r = toReal(text);
        if (!ok || !(r == v || (std::isnan(r) && std::isnan(v))))
            finding("toReal and parseNumber disagree", text, decimals);
    } catch (const CalcFailure&) {
        if (ok)
            finding("toReal and parseNumber disagree", text, decimals);
    }
    if (!ok)
        return 0;
    if (!std::isfinite(v))
        finding("parsed a number that is not finite", text, decimals);
    checkGeneral(text, v);
    // The decimals the pages write with, and the picked one.
    for (int d : { 0, 1, 2, 4, decimals })
        checkFixed(text, v, d);
    const bool ran = GuardedBlock::run([&](GuardedBlock& g) { g.format(2, v); });
    if (!ran && std::log10(std::fabs(v)) + 2 < 4930)
        finding("a guarded format failed for a number in range", text, 2);
    return 0;
}
