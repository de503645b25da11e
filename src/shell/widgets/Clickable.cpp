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

int tabNumber(const QObject* sender)
{
    if (!sender)
        return 0;
    bool ok = false;
    const int n = sender->objectName().mid(3, 2).toInt(&ok);
    return ok ? n : 0;
}

} // namespace Tessaro
