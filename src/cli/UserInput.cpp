/*
 * Builds synthetic keyboard and mouse events and delivers them with QApplication::sendEvent, so
 * event filters and widget handlers receive them like real input. typeText splits text into code
 * points and sends each as a press and release pair through keyClick. mousePress first moves focus
 * the way a window-system click would, then sends the press. waitForActive runs the event loop
 * until the window is active or the time is up.
 */
#include "cli/UserInput.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

namespace Tessaro::Cli::UserInput {

namespace {

    // Lower-case letters map to Qt's key codes, which equal the capitals' codes: 'c' gives
    // Qt::Key_A + 2, which is Qt::Key_C.
    int asciiKey(char32_t c)
    {
        if (c >= U'a' && c <= U'z')
            return Qt::Key_A + int(c - U'a');
        // Digits, capitals and the printable signs share their code with Qt's key.
        if (c >= 0x20 && c < 0x7f)
            return int(c);
        // Control and non-ASCII characters get Key_unknown and arrive through their text alone.
        return Qt::Key_unknown;
    }

    bool takesClickFocus(const QWidget* w)
    {
        // Focus lands on the end of the proxy chain, so that widget's policy decides.
        const QWidget* f = w;
        while (f->focusProxy())
            f = f->focusProxy();
        return (f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
    }

    // What the application does for a press that comes from the window system: the first enabled
    // widget under the mouse, from the target outwards, that takes focus by clicking gets it.
    void giveFocus(QWidget* target, QPoint at)
    {
        for (QWidget* w = target; w; w = w->parentWidget()) {
            if (w->isEnabled() && w->rect().contains(at) && takesClickFocus(w)) {
                w->setFocus(Qt::MouseFocusReason);
                return;
            }
            // The search stops at the window, so focus never goes to a widget outside it.
            if (w->isWindow())
                return;
            // Converts the point into the parent's coordinates before the parent is tested.
            at += w->pos();
        }
    }

    void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        const QPointF local(at);
        // The left button always causes the event; buttons is the state after it, so a release
        // passes NoButton.
        QMouseEvent e(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }

} // namespace

void keyClick(QWidget* target, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void typeText(QWidget* target, const QString& text)
{
    // toUcs4 keeps a character outside the BMP as one code point, so a surrogate pair becomes a
    // single key click.
    const QList<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints) {
        const char32_t c = cp;
        keyClick(target, asciiKey(c), QString::fromUcs4(&c, 1));
    }
}

void mousePress(QWidget* target, QPoint at)
{
    giveFocus(target, at);
    sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
}

void mouseRelease(QWidget* target, QPoint at)
{
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

bool waitForActive(QWidget* window, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!window->isActiveWindow()) {
        if (deadline.hasExpired())
            return false;
        // Handles pending events for at most 10 ms so that activation can arrive; the short sleep
        // keeps the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

} // namespace Tessaro::Cli::UserInput
