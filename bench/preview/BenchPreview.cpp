// Opens the print preview on a filled Mechanik report (load, fill, paginate, preview pages) and
// writes its PDF, as the print button and "PDF speichern" do; then the same with the report's
// last two chapters in a landscape section of their own, and with a long table of kept two-line rows
// after them, as a long user template of about twenty pages. Prints the times per run; the goals
// are below 50 ms to open and below 150 ms for the PDF, and below 100 ms to open the long template.
//
//   bench_preview [folder]   leaves the last PDF of each template in folder
#include "app/catalogue/PageCatalog.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Folders.h"
#include "shell/widgets/Colors.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace Tessaro;

namespace {

void fillMechanik()
{
    const QStringList names
        = QStringLiteral("%ad1% %id1% %ad2% %id2% %adm% %idm% %l% %nsr% %bsr% %lu% %tol% %pod% %pss% %nss% "
                         "%pitch% %sw% %mat% %e% %k% %t% %p% %q% %s1% %s2% %s3% %v% %c1% %c2% %bo% %ho% "
                         "%bs% %hs% %lo% %ls% %hoe% %hsw% %hsw50% %he1% %ade% %ide% %z% %n1% %n2% %pe% "
                         "%u% %pp% %adeide% %pi% %he2%")
              .split(QLatin1Char(' '));
    VariableTable& t = reportTable(QStringLiteral("Mechanik"));
    t.resize(reportCapacity(QStringLiteral("Mechanik")));
    int i = 0;
    for (const QString& name : names) {
        int colour = 0;
        if (name == QLatin1String("%pp%") || name == QLatin1String("%pi%") || name == QLatin1String("%he2%"))
            colour = WinColor::VerdictGreen;
        else if (name == QLatin1String("%pe%"))
            colour = WinColor::VerdictRed;
        setReportVariable(
            t, name, QString::number(1234.5678 + ++i, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')),
            colour);
    }
}

bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    for (const QFileInfo& e : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (e.isDir() ? !copyTree(e.filePath(), to + u'/' + e.fileName())
                      : !QFile::copy(e.filePath(), to + u'/' + e.fileName()))
            return false;
    return true;
}

// The template with a section break before chapter 5, written as the template generator writes one.
bool writeTwoSections(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray rtf = in.readAll();
    const QByteArray chapter = "\\pard\\plain\\keepn\\sb200\\sa80\\f0\\fs22\\b\\cf2 5  ";
    const qsizetype at = rtf.indexOf(chapter);
    if (at < 0)
        return false;
    rtf.insert(at,
               "\\pard\\plain\\f0\\fs8\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\marglsxn1077"
               "\\margrsxn1077\\margtsxn1077\\margbsxn1077\n\\pard\\plain\\f0\\fs8\\par\n");
    QFile out(to);
    return out.open(QIODevice::WriteOnly) && out.write(rtf) == rtf.size();
}

// The template with a table of kept two-line rows before its end, as a user's long list would be.
bool writeLongTable(const QString& from, const QString& to, int rows)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray rtf = in.readAll();
    const qsizetype end = rtf.lastIndexOf('}');
    if (end < 0)
        return false;
    QByteArray table = "\\pard\\plain\\f0\\fs22\\b Anhang: Messreihe\\par\n";
    for (int r = 1; r <= rows; ++r)
        table += QByteArray("\\trowd\\trkeep\\trgaph70\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                            "\\cellx2000\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx9000"
                            "\\pard\\plain\\intbl\\f0\\fs20 Messpunkt ")
            + QByteArray::number(r) + "\\cell Druck " + QByteArray::number(r * 0.25, 'f', 2)
            + " bar\\line Temperatur " + QByteArray::number(20 + r % 40) + " \\'b0C\\cell\\row\n";
    table += "\\pard\\plain\\f0\\fs22 Ende der Messreihe.\\par\n";
    rtf.insert(end, table);
    QFile out(to);
    return out.open(QIODevice::WriteOnly) && out.write(rtf) == rtf.size();
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

void line(const char* what, const QList<double>& v)
{
    std::printf("  %-8s %8.2f %8.2f %8.2f\n", what, median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // A per-user folder of its own, so the user's settings and templates play no part.
    QTemporaryDir home;
    for (const char* folder : { "data", "Masken" })
        if (!copyTree(QStringLiteral(TESSARO_INSTALL_TREE "/") + QLatin1String(folder),
                      home.filePath(QStringLiteral("Tessaro/") + QLatin1String(folder)))) {
            std::fprintf(stderr, "cannot copy the installation's %s folder\n", folder);
            return 1;
        }
    Folders::setAppDataFolderForTesting(home.path());
    Folders::computePaths();
    Folders::rewriteSettingsFiles();

    // Without the reports' registry the Mechanik table would have no room and nothing would be filled.
    registerReports();
    fillMechanik();
    currentReport() = QStringLiteral("Mechanik");
    const QString keep = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString mask = home.filePath(QStringLiteral("Tessaro/Masken/Mechanik Korvane.rtf"));
    enum Case
    {
        Plain,
        TwoSections,
        LongTable
    };
    for (const Case kind : { Plain, TwoSections, LongTable }) {
        if (kind == TwoSections && !writeTwoSections(mask, mask)) {
            std::fprintf(stderr, "cannot write the template with two sections\n");
            return 1;
        }
        if (kind == LongTable && !writeLongTable(mask, mask, 340)) {
            std::fprintf(stderr, "cannot write the template with a long table\n");
            return 1;
        }
        PrintPreview preview;
        const QString pdf = home.filePath(QStringLiteral("Mechanik.pdf"));
        constexpr int runs = 30;
        // Processor time beside the wall time: on a machine shared with builds the wall time mostly
        // measures the others.
        QList<double> open, write, openCpu;
        for (int i = 0; i < runs + 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            const std::clock_t cpu = std::clock();
            preview.openingSequence(currentReport());
            const double opened = timer.nsecsElapsed() / 1e6;
            const double openedCpu = double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
            timer.restart();
            if (!preview.exportPdf(pdf)) {
                std::fprintf(stderr, "cannot write the PDF\n");
                return 1;
            }
            const double written = timer.nsecsElapsed() / 1e6;
            if (!preview.missingTemplate().isEmpty()) {
                std::fprintf(stderr, "template missing: %s\n", qPrintable(preview.missingTemplate()));
                return 1;
            }
            if (i < 3)
                continue; // warm-up
            open.append(opened);
            openCpu.append(openedCpu);
            write.append(written);
        }
        static const char* const what[] = { "", " with a landscape section", " with a long table after it" };
        std::printf("Mechanik report, template \"Mechanik Korvane.rtf\"%s, %d pages, %d runs (median / min / "
                    "max in ms)\n",
                    what[kind], preview.pageCount(), runs);
        line("open", open);
        line("open cpu", openCpu);
        line("PDF", write);
        std::printf("  PDF size %lld bytes\n", QFile(pdf).size());
        if (kind == LongTable)
            std::printf("  goal: open below 100 ms -> %s\n", median(open) < 100 ? "met" : "missed");
        else
            std::printf("  goals: open below 50 ms -> %s, PDF below 150 ms -> %s\n",
                        median(open) < 50 ? "met" : "missed", median(write) < 150 ? "met" : "missed");
        if (!keep.isEmpty()) {
            static const char* const file[]
                = { "Mechanik.pdf", "Mechanik-two-sections.pdf", "Mechanik-long-table.pdf" };
            const QString kept = QDir(keep).filePath(QLatin1String(file[kind]));
            QFile::remove(kept);
            QFile::copy(pdf, kept);
        }
    }
    return 0;
}
