// The variant calculation on the README's Mechanik example: a 100-point pressure sweep in the
// process (goal: at most 1 s), and the window's run of 1,000 points with its table and chart,
// with the longest time the window went without handling events (what a user would see as a stall).
// Run: QT_QPA_PLATFORM=offscreen build/bench/variation/bench_variation
#include "app/MainWindow.h"
#include "app/Variation.h"
#include "app/VariationWindow.h"
#include "shell/core/Folders.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace Tessaro;

namespace {

const char* const kInputs[][2] = {
    { "nOProfil", "V 150" }, { "nOWerkstoff", "1.4571" },
    { "nSProfil", "T 300" }, { "nSWerkstoff", "1.4301" },
    { "nASS", "24" },        { "nASR", "3" },
    { "nBSR", "10" },        { "nAD1", "219,1" },
    { "nAD2", "219,1" },     { "nLaenge", "1000" },
    { "nSW", "0,5" },        { "nTemp", "120" },
    { "nDruck", "6" },
};

// Processor time of the process: on a machine shared with builds the wall time mostly measures
// the others.
double cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE));

    auto* window = new TFormMain;
    window->show();
    while (!window->startupDone())
        QApplication::processEvents();
    window->pageButtonClick(QStringLiteral("FrameMechanik"));
    Page* page = findPage(QStringLiteral("FrameMechanik"));
    for (const auto& [name, value] : kInputs) {
        if (auto* edit = page->get<QLineEdit>(QString::fromLatin1(name)))
            edit->setText(QString::fromUtf8(value));
        else
            page->get<QComboBox>(QString::fromLatin1(name))->setCurrentText(QString::fromUtf8(value));
    }
    page->get<QAbstractButton>(QStringLiteral("BtnBerechnen"))->click();

    // In the process, as tessaro-cli runs it: 1 to 50,5 bar in half bar steps.
    QList<double> sweeps, cpu;
    QString last;
    for (int run = 0; run < 6; ++run) {
        Variation::Sweep sweep(page);
        QString error;
        sweep.setVaried(QStringLiteral("nDruck"), error);
        sweep.setShown(
            { QStringLiteral("äWSs"), QStringLiteral("eV"), QStringLiteral("pV"), QStringLiteral("iÜ") },
            error);
        const QStringList values = sweep.values(QStringLiteral("1..50,5:0,5"), error, false);
        QElapsedTimer t;
        t.start();
        const double cpuStart = cpuMs();
        const QList<Variation::Point> points = sweep.run(values);
        if (run > 0) {
            sweeps.append(t.nsecsElapsed() / 1e6);
            cpu.append(cpuMs() - cpuStart);
        }
        last = points.constLast().cells[2].text;
    }
    std::printf("100-point sweep of the Mechanik example, in the process: %.0f ms wall, %.0f ms processor, "
                "median of 5 (goal <= 1000 ms); pV at 50,5 bar %s\n",
                median(sweeps), median(cpu), qPrintable(last));

    // The window: 1,000 points, the table and the chart filled and drawn.
    auto* w = new VariationWindow(*window, page);
    w->show();
    QApplication::processEvents();
    auto* inputs = w->findChild<QListWidget*>(QStringLiteral("VariantInputs"));
    for (int i = 0; i < inputs->count(); ++i)
        if (inputs->item(i)->data(Qt::UserRole).toString() == QLatin1String("nDruck"))
            inputs->setCurrentRow(i);
    w->findChild<QLineEdit*>(QStringLiteral("VariantFrom"))->setText(QStringLiteral("1"));
    w->findChild<QLineEdit*>(QStringLiteral("VariantTo"))->setText(QStringLiteral("500,5"));
    w->findChild<QLineEdit*>(QStringLiteral("VariantStep"))->setText(QStringLiteral("0,5"));
    QElapsedTimer gap;
    double longestGap = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, gap.nsecsElapsed() / 1e6);
        gap.restart();
    });
    ticks.start(5);
    QElapsedTimer t;
    t.start();
    gap.start();
    w->calculate();
    const double runMs = t.nsecsElapsed() / 1e6;
    longestGap = std::max(longestGap, gap.nsecsElapsed() / 1e6);
    ticks.stop();
    t.restart();
    w->grab();
    const double drawMs = t.nsecsElapsed() / 1e6;

    // The table and the chart are filled after the last point without handling events in between,
    // so the longest gap is what the window stalls for them (or one point, whichever is longer).
    std::printf("window, %lld points: the run with table and chart %.0f ms; longest time without handling "
                "events %.0f ms; the window drawn once with them %.0f ms\n",
                qlonglong(w->points().size()), runMs, longestGap, drawMs);
    delete window;
    return 0;
}
