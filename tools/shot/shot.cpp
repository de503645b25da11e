// tessaro-shot OUT.png [PAGE [NAME=TEXT ...] [click:NAME ...] [select:NAME=ITEM ...]]
// tessaro-shot OUT.png Einstellungen [PANEL]: the settings page on panel 0–3 of its tree.
// tessaro-shot OUT.png Menu [N]: the main window with its slide-out menu open, or after its entry N
// was chosen (with TESSARO_SHOT_SCREEN, the reference window that entry opens).
// Shows the main window, opens PAGE through its navigation button, fills the fields, clicks
// "Berechnen" (or the named controls) and saves a picture of the window. See tools/screenshot.sh.
// With TESSARO_SHOT_SCREEN set, the whole screen is taken a little later, so windows that the
// clicks opened (the print preview) are in the picture too. With TESSARO_SHOT_PREVIEW set, the
// picture is the print preview window alone, as the steps (click:BtnPrint) left it. With
// TESSARO_SHOT_VARIATION=NAME=FROM..TO:STEP, it is the variant calculation window of the page
// after a run over that range.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/VariationWindow.h"
#include "cli/Command.h"
#include "cli/Driver.h"
#include "reports/preview/PrintPreview.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/Page.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

using namespace Tessaro;

int main(int argc, char** argv)
{
    Application app(argc, argv);
    Startup::setUpApplication();
    if (argc < 2) {
        std::fprintf(stderr, "usage: tessaro-shot OUT.png [PAGE [NAME=TEXT ...] [click:NAME ...]]\n");
        return 2;
    }
    // The pictures show what a user sees, so the page is driven exactly as tessaro-cli drives it.
    Dialogs::ScriptedSession dialogs;
    dialogs.setDeclining(true);
    TFormMain window;
    Cli::Driver driver(window, dialogs);
    driver.start();
    dialogs.setDeclining(false);

    if (argc > 3 && QString::fromLocal8Bit(argv[2]) == QLatin1String("Menu")) {
        if (auto* entry
            = window.findChild<MenuEntry*>(QStringLiteral("Menu") + QString::fromLocal8Bit(argv[3])))
            emit entry->clicked();
    } else if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("Menu")) {
        // The slide-out menu as the menu button opens it.
        if (auto* button = window.findChild<QWidget*>(QStringLiteral("MainMenuButton"))) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &press);
            QApplication::sendEvent(button, &release);
        }
    } else if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("Einstellungen")) {
        // The settings page is no calculator page: it opens from the slide-out menu, on the panel given.
        if (auto* entry = window.findChild<MenuEntry*>(QStringLiteral("Menu5")))
            emit entry->clicked();
        if (argc > 3) {
            if (auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1")))
                tree->setCurrentItem(tree->topLevelItem(QString::fromLocal8Bit(argv[3]).toInt()));
        }
    } else if (argc > 2) {
        QString error;
        if (!driver.showPage(QString::fromLocal8Bit(argv[2]), error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        QList<Cli::Step> steps;
        bool clicked = false;
        for (int i = 3; i < argc; ++i) {
            QString arg = QString::fromLocal8Bit(argv[i]);
            clicked = clicked || arg.startsWith(QLatin1String("click:"))
                || arg.startsWith(QLatin1String("select:"));
            if (!arg.contains(u':'))
                arg.prepend(QLatin1String("set:"));
            Cli::Step step;
            if (!Cli::parseStep(arg, step, error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 2;
            }
            steps.append(step);
        }
        // Pages without a calculation (the saddle list) are pictured as the steps leave them.
        if (!clicked && driver.page()->findChild<QWidget*>(QStringLiteral("BtnBerechnen"))) {
            Cli::Step calculate;
            Cli::parseStep(QStringLiteral("click:BtnBerechnen"), calculate, error);
            steps.append(calculate);
        }
        for (const Cli::Step& step : steps) {
            if (!driver.runStep(step, error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 2;
            }
        }
    }
    VariationWindow* variation = nullptr;
    if (const QString spec = qEnvironmentVariable("TESSARO_SHOT_VARIATION"); !spec.isEmpty()) {
        openVariationWindow(window);
        variation = window.findChild<VariationWindow*>(QStringLiteral("FormVariation"));
        if (!variation) {
            std::fprintf(stderr, "no variant calculation for this page\n");
            return 2;
        }
        const QString field = spec.section(u'=', 0, 0);
        const QString range = spec.section(u'=', 1);
        auto* inputs = variation->findChild<QListWidget*>(QStringLiteral("VariantInputs"));
        for (int i = 0; i < inputs->count(); ++i)
            if (inputs->item(i)->data(Qt::UserRole).toString() == field)
                inputs->setCurrentRow(i);
        variation->findChild<QLineEdit*>(QStringLiteral("VariantFrom"))
            ->setText(range.section(QStringLiteral(".."), 0, 0));
        variation->findChild<QLineEdit*>(QStringLiteral("VariantTo"))
            ->setText(range.section(QStringLiteral(".."), 1).section(u':', 0, 0));
        variation->findChild<QLineEdit*>(QStringLiteral("VariantStep"))->setText(range.section(u':', 1));
        variation->calculate();
    }
    const bool screen = qEnvironmentVariableIsSet("TESSARO_SHOT_SCREEN");
    const bool preview = qEnvironmentVariableIsSet("TESSARO_SHOT_PREVIEW");
    QTimer::singleShot(screen || preview || variation ? 1500 : 300, &app, [&] {
        const QPixmap picture = screen ? QGuiApplication::primaryScreen()->grabWindow(0)
            : preview                  ? window.printPreview()->grab()
            : variation                ? variation->grab()
                                       : window.grab();
        picture.save(QString::fromLocal8Bit(argv[1]));
        app.quit();
    });
    return app.exec();
}
