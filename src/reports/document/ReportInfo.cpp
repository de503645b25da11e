/*
 * Keeps a process-wide list of report descriptions in the order of first registration, and answers
 * lookups by name over it. Registering a name a second time overwrites that entry where it stands.
 * Verdict texts and the built-in template catalogue are worked out from the registered entries
 * anew on each call.
 */
#include "reports/document/ReportInfo.h"

#include <algorithm>

namespace Tessaro {

namespace {
    QList<ReportInfo>& registry()
    {
        // A function-local static is built on first use, so registration works from any start-up
        // code that runs before the first lookup.
        static QList<ReportInfo> r;
        return r;
    }
} // namespace

void registerReport(const ReportInfo& info)
{
    for (ReportInfo& r : registry()) {
        if (r.name == info.name) {
            // Replacing in place keeps the report at the position of its first registration.
            r = info;
            return;
        }
    }
    registry().append(info);
}

const QList<ReportInfo>& reportInfos()
{
    return registry();
}

const ReportInfo* reportInfo(const QString& name)
{
    for (const ReportInfo& r : registry())
        if (r.name == name)
            return &r;
    return nullptr;
}

QString verdictText(const QString& report, const QString& variable)
{
    if (const ReportInfo* r = reportInfo(report))
        for (const auto& [name, text] : r->verdicts)
            if (name == variable)
                return text;
    // This default applies both to a variable the report does not list and to a report name that
    // was never registered.
    return QStringLiteral("gültig / valid");
}

QList<CatalogueTemplate> defaultTemplates()
{
    QList<std::pair<int, CatalogueTemplate>> all;
    for (const ReportInfo& r : registry())
        for (const DefaultTemplate& t : r.templates)
            all.append({ t.position, { t.name, r.name, t.backup, t.file } });
    // The sort is stable, so templates with equal positions keep registry order, and within one
    // report their listed order.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<CatalogueTemplate> list;
    for (const auto& [position, t] : all)
        list.append(t);
    return list;
}

} // namespace Tessaro
