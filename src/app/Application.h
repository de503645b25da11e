#pragma once

#include <QApplication>

namespace Tessaro {

// The program's application object. A handler that ends with an exception other than the
// calculation failure its page catches is a fault of the program; it must not take the window and
// the user's unsaved work with it, so it ends with a message instead.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    static QString faultMessage();
};

} // namespace Tessaro
