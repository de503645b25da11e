/*
 * Builds the texts that describe the program to a user: the --help text, the version line, the
 * message for an unknown page and a Markdown table of pages. pageEntries is their common source,
 * walking the page catalogue in its order and keeping only built pages. This keeps the help, the
 * error message and the table naming the same pages. Each report is listed with its templates,
 * sorted by the catalogue's position.
 */
#include "cli/Help.h"

#include "app/Pages.h"
#include "app/catalogue/PageCatalog.h"
#include "cli/Command.h"
#include "shell/core/Version.h"

#include <algorithm>

namespace Tessaro::Cli {

namespace {

    // The page's own report comes first, then each panel's report once, in panel order. Example:
    // report "A", panels reporting "B", "A", "B" give "A", "B". An empty page report is skipped.
    QStringList reportNames(const PageDescriptor& d)
    {
        QStringList names;
        if (!d.report.isEmpty())
            names.append(d.report);
        for (const auto& [panel, report] : d.panelReports)
            if (!names.contains(report))
                names.append(report);
        return names;
    }

    // Gives "report (t1, t2)" from the first ReportInfo of that name that has templates; if none
    // has any, the bare report name is returned.
    QString withTemplates(const PageDescriptor& d, const QString& report)
    {
        for (const ReportInfo& r : d.reports) {
            if (r.name != report)
                continue;
            // The catalogue's order decides which template a report prints with by default.
            QList<DefaultTemplate> templates = r.templates;
            // A stable sort keeps catalogue order among templates with equal positions, so the
            // listed default does not change between runs.
            std::stable_sort(
                templates.begin(), templates.end(),
                [](const DefaultTemplate& a, const DefaultTemplate& b) { return a.position < b.position; });
            QStringList names;
            for (const DefaultTemplate& t : templates)
                names.append(t.name);
            if (!names.isEmpty())
                return QStringLiteral("%1 (%2)").arg(report, names.join(QStringLiteral(", ")));
        }
        return report;
    }

} // namespace

QList<PageEntry> pageEntries()
{
    QList<PageEntry> entries;
    for (const PageDescriptor& d : pageDescriptors()) {
        // Pages that are not built are left out of every listing built from these entries.
        if (!pageIsBuilt(d.objectName))
            continue;
        // Reports start empty and are filled from the page's report names just below.
        PageEntry e { d.objectName, d.caption, {} };
        for (const QString& report : reportNames(d))
            e.reports.append(withTemplates(d, report));
        entries.append(e);
    }
    return entries;
}

QString helpText()
{
    // Each alternative of the usage, separated by " | ", goes on its own line, indented by seven
    // spaces.
    QString text = usage().replace(QStringLiteral(" | "), QStringLiteral("\n       "));
    text += QStringLiteral(
        "\n\n"
        "Shows PAGE as its navigation button does, runs the steps on it in order and prints its\n"
        "fields, warning line, messages and report variables as one JSON object. report prints the\n"
        "page's report into a PDF as well; export prints every page of a calculation file. vary\n"
        "calculates the page once per value of one input, after the steps, and prints one JSON line\n"
        "per value with the fields --show names (every result when not given).\n"
        "\n"
        "Steps:\n"
        "  set:NAME=TEXT      type TEXT into field NAME\n"
        "  leave:NAME         leave field NAME\n"
        "  enter:NAME         press Enter in field NAME\n"
        "  click:NAME         click control NAME\n"
        "  select:NAME=TEXT   choose TEXT in list NAME\n"
        "  open:FILE          open a calculation file\n"
        "  save:FILE          save a calculation file\n"
        "  answer:yes|no|ok|cancel\n"
        "                     answer the next question (unanswered: yes or OK)\n"
        "\n"
        "Options:\n"
        "  --help             show this text\n"
        "  --version          show the version\n"
        "\n"
        "Pages:\n");
    // The width of the longest page name aligns the captions. With names "A" and "Frame" the width
    // is 5, and "A" is padded to five characters.
    qsizetype width = 0;
    const QList<PageEntry> entries = pageEntries();
    for (const PageEntry& e : entries)
        width = std::max(width, e.name.size());
    for (const PageEntry& e : entries)
        text += QStringLiteral("  %1  %2\n").arg(e.name.leftJustified(width), e.caption);
    text += QStringLiteral(
        "\nExit status: 0 done, 2 unknown page, control, field, step or template, an unwritable "
        "file,\nan empty range or more than 10000 values, 3 export with a failed calculation.\n");
    return text;
}

QString versionText()
{
    // The version constant is a Latin-1 C string.
    return QStringLiteral("tessaro-cli ") + QString::fromLatin1(kProgramVersion);
}

QString unknownPageMessage(const QString& page)
{
    QStringList names;
    for (const PageEntry& e : pageEntries())
        names.append(e.name);
    // With built pages X and Y and the name "Z", this gives: unknown page "Z"; pages: X, Y.
    return QStringLiteral("unknown page \"%1\"; pages: %2").arg(page, names.join(QStringLiteral(", ")));
}

QString pagesTable()
{
    // Backticks set each name as code in Markdown; a page without reports shows a dash so its cell
    // is never empty.
    QString table
        = QStringLiteral("| Page | Caption | Reports (templates, the default first) |\n|---|---|---|\n");
    for (const PageEntry& e : pageEntries()) {
        const QString reports
            = e.reports.isEmpty() ? QStringLiteral("–") : e.reports.join(QStringLiteral("; "));
        table += QStringLiteral("| `%1` | %2 | %3 |\n").arg(e.name, e.caption, reports);
    }
    return table;
}

} // namespace Tessaro::Cli
