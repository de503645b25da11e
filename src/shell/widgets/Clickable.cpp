/*
 * Makes a label and a frame act as buttons: clicked fires only when an enabled widget gets the
 * left button released inside its own rectangle, so a press dragged off the widget and released
 * outside does nothing.
 */
#include "shell/widgets/Clickable.h"

#include <QMouseEvent>

namespace Tessaro {

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (isEnabled() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        e->accept();
        emit clicked();
    }
}

void ClickLabel::enterEvent(QEnterEvent* e)
{
    QLabel::enterEvent(e);
    // Emitted on every crossing, whether or not the label is enabled.
    emit entered();
}

void ClickLabel::leaveEvent(QEvent* e)
{
    QLabel::leaveEvent(e);
    emit left();
}

void ClickFrame::mouseReleaseEvent(QMouseEvent* e)
{
    QFrame::mouseReleaseEvent(e);
    if (isEnabled() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        e->accept();
        emit clicked();
    }
}

} // namespace Tessaro
