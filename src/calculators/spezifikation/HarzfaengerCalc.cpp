/*
 * Holds the formulas for sizing the resin trap, with no state of their own. It parses a
 * construction text into two profile names and a rod count. It computes the filter length and the
 * lengths built on it, and the pressure loss from a slot loss and a bore friction loss. It also
 * has the natural sort the drop-downs use. Each result depends only on its arguments and the
 * header's constants, so callers chain them: filter length before the lengths that add to it, slot
 * and friction loss before pressureLoss.
 */
#include "calculators/spezifikation/HarzfaengerCalc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tessaro::HarzfaengerCalc {

namespace {
    constexpr Real pi = std::numbers::pi_v<Real>;
} // namespace

QString profileName(const QString& shortName)
{
    QString name = shortName;
    // Puts the blank after the first character, so "V150" becomes "V 150". parseConstruction never
    // passes an empty part, and the min only keeps an empty name from being indexed past its end.
    name.insert(std::min<qsizetype>(1, name.size()), u' ');
    return name;
}

std::optional<Construction> parseConstruction(const QString& text)
{
    // Both searches find the first occurrence. In "V150/T250x20" slash is 4 and x is 9, so the
    // wire is "V150", the rod is "T250" and the count is "20". A slash at 0 or an x right after
    // the slash leaves a profile part empty.
    const qsizetype slash = text.indexOf(u'/');
    const qsizetype x = text.indexOf(u'x');
    if (slash <= 0 || x <= slash + 1)
        return std::nullopt;
    const QString count = text.mid(x + 1);
    // At most nine digits keeps toInt inside the range of int.
    if (count.isEmpty() || count.size() > 9)
        return std::nullopt;
    // Only ASCII digits pass, so signs, blanks or decimal marks never reach toInt.
    for (const QChar c : count)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int rods = count.toInt();
    // "0" or "000" passes the digit check but gives no rods.
    if (rods < 1)
        return std::nullopt;
    return Construction { profileName(text.left(slash)), profileName(text.mid(slash + 1, x - slash - 1)),
                          rods };
}

Real filterLength(Real q, Real s, Real b1, Real b2, int rods, Real ad)
{
    // Millimetres become metres and m³/h becomes m³/s. The pitch over the slot width, (s + b1) /
    // s, scales the flow through the slots up to the whole surface. Dividing by the slot velocity
    // and by the circumference term gives metres, which are turned back into mm and rounded up.
    const Real lf = std::ceil(((s / 1000 + b1 / 1000) * (-q / 3600))
                              / ((s * slotVelocity / 1000) * (b2 / 1000 * rods - ad * pi / 1000)) * 1000);
    // No flow gives a length of -0, which would print with its sign.
    return lf + Real(0);
}

Real overallLength(Real lf, Real hkf, Real hsr, Real hrk)
{
    return lf + hkf + hsr + hrk;
}

Real pipeLength(Real lg, Real hkf, Real hf, Real ad)
{
    // For example, lg 500, hkf 20, hf 30 and ad 100 give 500 − 20 − 30 + 60 = 510 mm.
    return lg - hkf - hf + ad * 0.6L;
}

Real housingLength(Real hf, Real lr)
{
    return hf * 2 + lr;
}

Real installationLength(Real lb, Real hkf)
{
    return lb + hkf + gasket;
}

Real slotFactor(Real s, Real b1)
{
    // This is b1 / (s + b1), squared. With s 0.5 and b1 1.5 it is 0.75, squared 0.5625.
    const Real open = 1 - s / (s + b1);
    return open * open;
}

Real slotLoss(Real rho, Real e)
{
    // Dynamic pressure at the slot velocity times half the summed coefficient, in Pa, divided by
    // 100000 for bar. With rho 1000 and e 0.5625 the result is 1000 · 0.30125 · 2.25 / 100000 ≈
    // 0.0068 bar.
    return rho * ((e + entryLoss) * 0.5L) * (slotVelocity * slotVelocity) / 100000;
}

Real boreArea(Real id)
{
    // A bore of 100 mm gives 0.1² · π / 4 ≈ 0.00785 m².
    return (id / 1000) * (id / 1000) * pi / 4;
}

Real velocity(Real q, Real area)
{
    return q / 3600 / area;
}

Real frictionFactor(Real id)
{
    // The rough-pipe law 1 / (2 log10(d/k) + 1.14)². For 100 mm: log10(666.7) ≈ 2.824, so the
    // denominator term is 6.788 and lambda ≈ 0.0217.
    const Real d = std::log10(id / roughness) * 2 + 1.14L;
    return 1 / (d * d);
}

Real frictionLoss(Real rho, Real lambda, Real lf, Real id, Real v)
{
    // Darcy–Weisbach with the filter length and bore turned from mm into m, in Pa, then divided by
    // 100000 for bar.
    return rho * (lambda * lf / 1000 * 0.5L) / (id / 1000) * (v * v) / 100000;
}

Real pressureLoss(Real ps, Real pf)
{
    return (ps + pf) * safety;
}

QStringList naturalOrder(QStringList items)
{
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    auto less = [&digit](const QString& a, const QString& b) {
        // Indices advance separately, because digit runs of different lengths can compare equal:
        // "07" and "7" both strip to "7".
        qsizetype i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            if (digit(a[i]) && digit(b[j])) {
                qsizetype ie = i, je = j;
                while (ie < a.size() && digit(a[ie]))
                    ++ie;
                while (je < b.size() && digit(b[je]))
                    ++je;
                // Without leading zeros the longer run is the larger number.
                QStringView da = QStringView(a).mid(i, ie - i), db = QStringView(b).mid(j, je - j);
                // Leading zeros are stripped but one digit is always kept, so "000" compares as
                // "0".
                while (da.size() > 1 && da.front() == u'0')
                    da = da.mid(1);
                while (db.size() > 1 && db.front() == u'0')
                    db = db.mid(1);
                // Once the zeros are gone, the run with more digits is the larger number; equal
                // lengths fall back to comparing the digits as text.
                if (da.size() != db.size())
                    return da.size() < db.size();
                if (const int c = da.compare(db); c != 0)
                    return c < 0;
                i = ie;
                j = je;
                continue;
            }
            // Characters outside digit runs compare by their UTF-16 value, so the order is
            // case-sensitive.
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
        // One string ran out: the one with less left over comes first. When both ran out together
        // they are equal and neither is less.
        return a.size() - i < b.size() - j;
    };
    // The sort is stable, so entries the comparison finds equal, such as "DN 07" and "DN 7", keep
    // their input order.
    std::stable_sort(items.begin(), items.end(), less);
    return items;
}

} // namespace Tessaro::HarzfaengerCalc
