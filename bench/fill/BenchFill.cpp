// Loads the Mechanik template into the model and fills it with 49 variables, as the preview does on
// opening. Prints the times per run; the goal is below 20 ms for load and fill together.
#include "reports/document/MaskLoader.h"
#include "reports/document/ModelFill.h"
#include "shell/core/WinColor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

using namespace Tessaro;

namespace {

// Builds the table the fill reads: 49 names, a table of 49 entries, and for each name a distinct
// number written with a decimal comma, so every placeholder in the template has a value to take.
VariableTable mechanikVariables()
{
    const QStringList names
        = QStringLiteral("%ad1% %id1% %ad2% %id2% %adm% %idm% %l% %nsr% %bsr% %lu% %tol% %pod% %pss% %nss% "
                         "%pitch% %sw% %mat% "
                         "%e% %k% %t% %p% %q% %s1% %s2% %s3% %v% %c1% %c2% %bo% %ho% %bs% %hs% %lo% %ls% "
                         "%hoe% %hsw% %hsw50% "
                         "%he1% %ade% %ide% %z% %n1% %n2% %pe% %u% %pp% %adeide% %pi% %he2%")
              .split(QLatin1Char(' '));
    VariableTable t(49);
    int i = 0;
    for (const QString& name : names) {
        int colour = 0;
        // Three names get VerdictGreen and one gets VerdictRed, so the fill also handles coloured
        // values and not only the plain colour 0.
        if (name == QLatin1String("%pe%") || name == QLatin1String("%pi%") || name == QLatin1String("%he2%"))
            colour = WinColor::VerdictGreen;
        else if (name == QLatin1String("%pp%"))
            colour = WinColor::VerdictRed;
        // The counter is raised before use, so the first name gets 1234.5678 + 1, written as
        // "1235,5678", and the second gets "1236,5678".
        setReportVariable(
            t, name, QString::number(1234.5678 + ++i, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')),
            colour);
    }
    return t;
}

// Takes the list by value, so sorting leaves the caller's order alone; for an even count it picks
// the upper middle, index 25 of 50, and it gives 0 for an empty list.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Another template may be named on the command line.
    const QString path
        = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TESSARO_MASKEN "/Mechanik Korvane.rtf");
    // Built once outside the loop, so the timings hold only loading and filling.
    const VariableTable vars = mechanikVariables();
    constexpr int runs = 50;
    QList<double> load, fill, total;
    // Three more runs than are reported; the first three only warm up caches and are dropped.
    for (int i = 0; i < runs + 3; ++i) {
        // A new document on each run, so the fill always starts from the unfilled template.
        Rtf::Document doc;
        QElapsedTimer timer;
        timer.start();
        // A template that cannot be read ends the benchmark with exit code 1 rather than timing an
        // empty document.
        if (!loadMask(path, &doc).ok) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const double loaded = timer.nsecsElapsed() / 1e6;
        Rtf::fillTemplate(doc, vars, QStringLiteral("Mechanik"));
        // One timer spans both steps; the fill time is this reading minus the load reading.
        const double all = timer.nsecsElapsed() / 1e6;
        if (i < 3)
            continue; // warm-up
        load.append(loaded);
        fill.append(all - loaded);
        total.append(all);
    }
    std::printf("%s, 49 variables, %d runs (median / min / max in ms)\n", qPrintable(path), runs);
    auto line = [](const char* what, const QList<double>& v) {
        // The lists are never empty here, because 50 runs are always kept.
        std::printf("  %-12s %8.3f %8.3f %8.3f\n", what, median(v), *std::min_element(v.begin(), v.end()),
                    *std::max_element(v.begin(), v.end()));
    };
    line("load", load);
    line("fill", fill);
    line("load + fill", total);
    // The goal is judged on the median of load and fill together, so single slow runs do not
    // decide it.
    std::printf("  goal: load + fill below 20 ms -> %s\n", median(total) < 20 ? "met" : "missed");
    return 0;
}
