#include "shell/widgets/Refocus.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace Tessaro {

namespace {

    bool g_refocusing = false;

    // Keeps the mouse buttons from the control that took the focus from a field that failed its check,
    // until the focus is back in the field: the press that took the focus never becomes a click, even
    // when its release comes before the focus returns.
    class ClickBlocker : public QObject
    {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject*, QEvent* e) override
        {
            return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease
                || e->type() == QEvent::MouseButtonDblClick;
        }
    };

} // namespace

void refocusField(QWidget* w)
{
    // Deferred: moving the focus while Qt is still moving it away would be undone. The control
    // that got the focus meanwhile was never really entered, so it is not checked on losing it.
    QTimer::singleShot(0, w, [w] {
        // A field that went out of sight meanwhile (its tab panel or page was switched away) is
        // not the user's to fix now; the focus stays where the switch left it.
        if (!w->isVisibleTo(w->window()))
            return;
        g_refocusing = true;
        w->setFocus(Qt::OtherFocusReason);
        g_refocusing = false;
    });
    QWidget* taker = QApplication::focusWidget();
    if (taker && taker != w) {
        auto* blocker = new ClickBlocker(taker);
        taker->installEventFilter(blocker);
        // Queued after the refocus above, so it is lifted once the focus is back.
        QTimer::singleShot(0, blocker, &QObject::deleteLater);
    }
}

bool isRefocusing()
{
    return g_refocusing;
}

} // namespace Tessaro
