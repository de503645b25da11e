/*
 * Assembles the report variables of one tab of the Fertigungseinheiten page. First come the ring
 * fields common to all tabs, then the tab's stock fields from stockVars. Then come the passes,
 * times and production-unit figures taken from the Outcome and from the page, and all of them go
 * to fillReport. An Outcome left partly empty by a failed calculation gives empty entries rather
 * than stopping the report.
 */
#include "calculators/workprep/FtgEinheiten.h"

namespace Tessaro {

namespace {

    ReportVar fieldVar(const char* name, const QString& field)
    {
        return { QString::fromLatin1(name), ReportVar::Source::Field, field };
    }
    ReportVar fieldVar(const char* name, const char* field)
    {
        return fieldVar(name, QString::fromUtf8(field));
    }

    // A number for the report, or nothing where it cannot be had: the report is filled after a
    // failed calculation too, and must not fail a second time.
    QString reportNumber(int decimals, const std::optional<Real>& value)
    {
        QString text;
        // Without a value no formatting runs and the text stays empty; otherwise the formatting
        // runs in a GuardedBlock of its own.
        if (value)
            GuardedBlock::run([&](GuardedBlock& g) { text = g.format(decimals, *value); });
        return text;
    }

    std::optional<Real> number(const QString& text)
    {
        Real v = 0;
        // Unreadable text gives no value rather than 0.
        return parseNumber(text, v) ? std::optional<Real>(v) : std::nullopt;
    }

    std::optional<Real> product(std::optional<Real> a, std::optional<Real> b)
    {
        return a && b ? std::optional<Real>(*a * *b) : std::nullopt;
    }

} // namespace

QList<ReportVar> TFrameFtgEinheiten::stockVars(int k) const
{
    // Any tab other than 1 to 3 gets the Blech (Rohr) list. Tab 2 lists no rings per blank and no
    // blank length.
    switch (k) {
    case 1:
        return { fieldVar("%nz%", "T1n"),  fieldVar("%adv%", "T1ADv"), fieldVar("%idv%", "T1IDv"),
                 fieldVar("%sv%", "T1sv"), fieldVar("%lz%", "T1Lz"),   fieldVar("%lg%", "T1MB") };
    case 2:
        return { fieldVar("%adv%", "T2ADv"), fieldVar("%idv%", "T2IDv"), fieldVar("%hv%", "T2Hv"),
                 fieldVar("%az%", "T2FZ"), fieldVar("%ag%", "T2MB") };
    case 3:
        return { fieldVar("%nz%", "T3n"),  fieldVar("%adv%", "T3ADv"), fieldVar("%idv%", "T3IDv"),
                 fieldVar("%hv%", "T3sv"), fieldVar("%bv%", "T3Bv"),   fieldVar("%lz%", "T3Lz"),
                 fieldVar("%lg%", "T3MB") };
    default:
        return { fieldVar("%nz%", "T4n"),  fieldVar("%adv%", "T4ADv"), fieldVar("%idv%", "T4IDv"),
                 fieldVar("%sv%", "T4sv"), fieldVar("%lv%", "T4Lv"),   fieldVar("%bv%", "T4Bv"),
                 fieldVar("%az%", "T4Fz"), fieldVar("%ag%", "T4MB") };
    }
}

void TFrameFtgEinheiten::fillTabReport(int k, const Outcome& out)
{
    auto f = [k](const char* role) { return field(k, role); };
    // Tab 1 keeps the ring height in its Lr field. Tab 2 reports its rings per blank as a fixed 1,
    // because each ring has a disc of its own.
    QList<ReportVar> vars {
        fieldVar("%fe%", f("FE")),
        fieldVar("%adr%", f("ADr")),
        fieldVar("%idr%", f("IDr")),
        fieldVar("%hr%", f(k == 1 ? "Lr" : "Hr")),
        fieldVar("%s%", f("s")),
        fieldVar("%id1%", f("EiID1")),
        fieldVar("%h1%", f("EiH1")),
        fieldVar("%id2%", f("EiID2")),
        fieldVar("%h2%", f("EiH2")),
        fieldVar("%ad1%", f("EaAD1")),
        fieldVar("%h3%", f("EaH1")),
        fieldVar("%ad2%", f("EaAD2")),
        fieldVar("%h4%", f("EaH2")),
        k == 2 ? Vars::value("%nsz%", QStringLiteral("1")) : fieldVar("%nsz%", f("nZ")),
        fieldVar("%nsg%", f("nS")),
    };
    vars += stockVars(k);

    auto numbered = [&vars](const QString& name, const QString& value) {
        vars.append({ name, ReportVar::Source::Text, value });
    };
    auto pass = [&out](int i) { return out.passes ? std::optional<Real>(out.passes->p[i]) : std::nullopt; };
    for (int i = 0; i < 6; ++i)
        numbered(QStringLiteral("%n%1%").arg(i + 1), reportNumber(0, pass(i)));
    numbered(
        QStringLiteral("%n12%"),
        reportNumber(0, out.passes ? std::optional<Real>(out.passes->outsideAndInside()) : std::nullopt));

    // Shares of one production unit, from the unit as its field holds it.
    const std::optional<Real> fe = number(text(f("FE")));
    // Eight times on the first two tabs and ten on the others, matching the length of their time
    // lists. A missing time, as after a failure before machining, leaves both of its entries
    // empty.
    const int times = k <= 2 ? 8 : 10;
    for (int j = 1; j <= times; ++j) {
        const std::optional<Real> t
            = j <= out.times.size() ? std::optional<Real>(out.times[j - 1]) : std::nullopt;
        // A share needs a readable, non-zero unit: 45 minutes at 30 per unit give 1.50.
        const std::optional<Real> share = t && fe && *fe != 0 ? std::optional<Real>(*t / *fe) : std::nullopt;
        numbered(QStringLiteral("%t%1%").arg(j), reportNumber(0, t));
        numbered(QStringLiteral("%t%1fe%").arg(j), reportNumber(2, share));
    }

    // The minutes behind each production unit as shown.
    for (int i = 0; i <= 4; ++i) {
        // Fields FE0 … FE4 hold units as shown, and their minutes are that figure times the unit:
        // 1.25 × 30 = 37.50.
        const QString unitField = f("FE") + QString::number(i);
        numbered(QStringLiteral("%fe%1%").arg(i), reportNumber(2, product(fe, number(text(unitField)))));
        vars.append({ QStringLiteral("%fe%1fe%").arg(i), ReportVar::Source::Field, unitField });
    }
    fillReport(reportName(), vars, reader());
}

} // namespace Tessaro
