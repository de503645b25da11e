#include "app/MainWindow.h"
#include "app/Startup.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tessaro!"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    Tessaro::TFormMain window;
    if (!window.loadedOk() || Tessaro::Startup::repairInsteadOfStart())
        return 0;
    window.show();
    return app.exec();
}
