// tessaro-shot OUT.png [PAGE [NAME=TEXT ...] [click:NAME ...]]
// Shows the main window, opens PAGE through its navigation button, fills the fields, clicks
// "Berechnen" (or the named controls) and saves a picture of the window. See tools/screenshot.sh.
// With TESSARO_SHOT_SCREEN set, the whole screen is taken a little later, so windows that the
// clicks opened (the print preview) are in the picture too.
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/catalogue/PageCatalog.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <cstdio>

using namespace Tessaro;

static void clickWidget(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->click();
        return;
    }
    const QPointF p = w->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, {}, {});
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Startup::setUpApplication();
    if (argc < 2) {
        std::fprintf(stderr, "usage: tessaro-shot OUT.png [PAGE [NAME=TEXT ...] [click:NAME ...]]\n");
        return 2;
    }
    TFormMain window;
    window.show();
    while (!window.startupDone())
        QApplication::processEvents();

    if (argc > 2) {
        const QString pageName = QString::fromLocal8Bit(argv[2]);
        const PageDescriptor* e = pageDescriptor(pageName);
        Page* page = findPage(pageName);
        if (!e || !page) {
            std::fprintf(stderr, "unknown page %s\n", argv[2]);
            return 2;
        }
        QWidget* button = window.findChild<QWidget*>(e->button);
        if (button->isEnabled())
            clickWidget(button);
        else if (e->neverOffered)
            window.pageButtonClick(pageName);
        bool clicked = false;
        for (int i = 3; i < argc; ++i) {
            const QString arg = QString::fromLocal8Bit(argv[i]);
            if (arg.startsWith("click:")) {
                if (auto* w = page->findChild<QWidget*>(arg.mid(6)))
                    clickWidget(w);
                clicked = true;
                continue;
            }
            const auto eq = arg.indexOf('=');
            QObject* c = page->component(arg.left(eq));
            if (auto* edit = qobject_cast<QLineEdit*>(c))
                edit->setText(arg.mid(eq + 1));
            else if (auto* combo = qobject_cast<QComboBox*>(c); combo && combo->isEditable())
                combo->setEditText(arg.mid(eq + 1));
            else if (combo)
                combo->setCurrentIndex(combo->findText(arg.mid(eq + 1)));
        }
        if (!clicked)
            if (auto* b = page->get<QAbstractButton>("BtnBerechnen"))
                b->click();
    }
    const bool screen = qEnvironmentVariableIsSet("TESSARO_SHOT_SCREEN");
    QTimer::singleShot(screen ? 1500 : 300, &app, [&] {
        const QPixmap picture = screen ? QGuiApplication::primaryScreen()->grabWindow(0) : window.grab();
        picture.save(QString::fromLocal8Bit(argv[1]));
        app.quit();
    });
    return app.exec();
}
