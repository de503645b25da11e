// Prints how long the main window takes from construction to the end of its start-up work,
// and how long one Volumenstrom calculation takes through the widgets.
// Run: QT_QPA_PLATFORM=offscreen build/bench/startup/bench_startup
#include "app/MainWindow.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

using namespace Tessaro;

int main(int argc, char** argv)
{
    // The data folder is set before QApplication exists, so the window starts from an empty
    // per-user folder.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);

    QElapsedTimer t;
    t.start();
    auto* window = new TFormMain;
    window->show();
    // Start-up work goes on after show, so events are processed until the window reports it is
    // done; the time covers construction, show and that work.
    while (!window->startupDone())
        QApplication::processEvents();
    const double startupMs = t.nsecsElapsed() / 1e6;

    Page* page = findPage("FrameVolumenstrom");
    const char* names[] = { "nVSmax", "nVSmin", "nDichte", "pDruckMax", "pDruckMin", "pTempMax", "pTempMin" };
    const char* values[] = { "1000", "800", "1,29", "5", "3", "80", "20" };
    for (int i = 0; i < 7; ++i)
        page->get<QLineEdit>(names[i])->setText(values[i]);
    QLineEdit* field = page->get<QLineEdit>("pTempMin");

    // 2,000 Enter presses; a total of 1.5e9 ns gives 1.5e6 µs divided by 2,000, that is 750 µs per
    // calculation.
    const int runs = 2000;
    t.restart();
    for (int i = 0; i < runs; ++i)
        QTest::keyClick(field, Qt::Key_Return);
    const double calcUs = t.nsecsElapsed() / 1e3 / runs;

    std::printf("main window construction to end of start-up work: %.1f ms (goal < 40 ms)\n", startupMs);
    std::printf("Volumenstrom calculation through Enter:            %.1f us (goal < 1000 us), result %s\n",
                calcUs, qPrintable(page->get<QLineEdit>("pVS")->text()));
    // The window is deleted before the application object goes out of scope.
    delete window;
    return 0;
}
