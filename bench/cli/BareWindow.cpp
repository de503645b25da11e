// The yardstick: a bare Qt Widgets process that shows a window of the main window's size and quits.
#include <QApplication>
#include <QTimer>
#include <QWidget>
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(840, 630);
    w.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
