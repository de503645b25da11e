#include "TestSupport.h"

#include "shell/widgets/AppState.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace Tessaro::TestSupport {

ScriptedDialogs::ScriptedDialogs()
{
    Dialogs::setHandler(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::setHandler(nullptr);
}

QWidget* hostWindow(QLabel*& warning)
{
    auto* window = new QWidget;
    window->resize(840, 630);
    warning = new QLabel(window);
    warning->hide();
    appState().warning = warning;
    return window;
}

void activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 2000))
        qWarning("window did not become active");
}

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void leave(QWidget*, QWidget* next)
{
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

} // namespace Tessaro::TestSupport
