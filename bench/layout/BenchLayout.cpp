// Lays out and writes as PDF a template with one long table of simple rows (1,000, 2,000 and 4,000
// rows, each of two lines, kept, under a repeated header row): the time must grow linearly with
// the rows, the ratio from 1,000 to 4,000 rows near 4. Prints read, layout and PDF times per size.
//
//   bench_layout [rows ...]
#include "reports/document/RtfParser.h"
#include "reports/layout/ReportLayout.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

using namespace Tessaro;

namespace {

// Writes the RTF in memory: page size and margins, an intro paragraph, one header row marked to
// repeat, then the given number of rows marked to be kept, each with two paragraphs in its first
// cell, and a closing paragraph.
QByteArray longTable(int rows)
{
    // Two cells with top and bottom borders, right edges at 4535 and 9637 twips, shared by the
    // header row and every body row.
    const QByteArray cells = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx4535"
                             "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx9637\n";
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw11906\\paperh16838"
                     "\\margl1134\\margr1134\\margt1134\\margb1134\n\\pard\\plain Einleitung\\par\n"
                     "\\trowd\\trhdr"
        + cells + "\\pard\\plain\\intbl Kopf\\cell Wert\\cell\\row\n";
    for (int i = 1; i <= rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        rtf += "\\trowd\\trkeep" + cells + "\\pard\\plain\\intbl Reihe " + n + " oben\\par Reihe " + n
            + " unten\\cell Wert " + n + "\\cell\\row\n";
    }
    return rtf + "\\pard\\plain Schlusswort\\par}";
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Sizes come from the command line when given; otherwise the three default sizes are used.
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QByteArray(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = { 1000, 2000, 4000 };
    QTemporaryDir out;
    // Per-row time of the first size, the base that every later size is divided by.
    double first = 0;
    std::printf("%8s %8s %10s %10s %10s %10s\n", "rows", "pages", "read ms", "layout ms", "pdf ms",
                "total ms");
    for (int rows : sizes) {
        const QByteArray rtf = longTable(rows);
        QElapsedTimer t;
        // One timer runs through reading, layout and PDF; each phase is the difference of two
        // readings.
        t.start();
        Rtf::Document doc;
        const RtfPageSetup paper = Rtf::parse(rtf, doc);
        const qint64 read = t.nsecsElapsed();
        const QVector<Layout::Page> pages = Layout::layOut(doc, { paper, PageMargins() });
        const qint64 laid = t.nsecsElapsed();
        {
            QPdfWriter pdf(out.filePath(QStringLiteral("%1.pdf").arg(rows)));
            pdf.setResolution(300);
            QPageLayout layout = pages.first().layout;
            // Margins are set to zero, so the painter covers the whole page.
            layout.setMargins(QMarginsF());
            pdf.setPageLayout(layout);
            QPainter p(&pdf);
            for (qsizetype i = 0; i < pages.size(); ++i) {
                // The writer starts with one page, so a new page is opened only before the second
                // and later pages.
                if (i > 0)
                    pdf.newPage();
                Layout::drawBoxes(p, pages[i]);
            }
        }
        const qint64 total = t.nsecsElapsed();
        if (first == 0)
            first = total / double(rows);
        // Example: if 1,000 rows take 500 ms, the base is 0.5 ms; 4,000 rows in 2,100 ms give
        // 0.525 ms per row, printed as x1.05.
        std::printf("%8d %8lld %10.1f %10.1f %10.1f %10.1f   per row x%.2f of the first size\n", rows,
                    static_cast<long long>(pages.size()), read / 1e6, (laid - read) / 1e6,
                    (total - laid) / 1e6, total / 1e6, total / double(rows) / first);
    }
    return 0;
}
