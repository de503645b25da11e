#include "calculators/conversion/SpaltweitenArt.h"

#include "shell/widgets/Colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace Tessaro::SpaltweitenArt {

namespace {

    constexpr int kSize = 52;

    // A wedge wire standing radially on the rod arc at the given angle; `outward` puts it on the
    // convex side of the arc.
    QPolygonF wire(QPointF centre, qreal radius, qreal degrees, bool outward)
    {
        const qreal a = qDegreesToRadians(degrees);
        const QPointF dir(qCos(a), -qSin(a));
        const QPointF side(-dir.y(), dir.x());
        const qreal foot = radius + (outward ? 1.5 : -1.5);
        const qreal head = radius + (outward ? 10.0 : -10.0);
        // The wire is wide at the screen surface and narrow at its foot on the rod.
        const QPointF f = centre + dir * foot;
        const QPointF h = centre + dir * head;
        return QPolygonF({ f + side * 1.2, h + side * 2.6, h - side * 2.6, f - side * 1.2 });
    }

    void arrow(QPainter& p, QPointF from, QPointF to)
    {
        p.drawLine(from, to);
        const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
        const QPointF n(-d.y(), d.x());
        p.drawPolygon(QPolygonF({ to, to - d * 4 + n * 2.5, to - d * 4 - n * 2.5 }));
    }

} // namespace

QPixmap look(bool enlarging, bool active)
{
    QPixmap pm(kSize, kSize);
    const QColor accent = active ? toQColor(WinColor::ActiveTabCaption) : QColor(110, 110, 110);
    pm.fill(active ? QColor(222, 230, 246) : toQColor(WinColor::PageBackground));

    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(accent, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1));

    // The rod is bent round a centre below (slots outside) or above (slots inside) the picture.
    const qreal radius = 34;
    const QPointF centre = enlarging ? QPointF(26, 70) : QPointF(26, -14);
    const qreal mid = enlarging ? 90 : 270;
    QPen rod(QColor(90, 90, 90), 3, Qt::SolidLine, Qt::FlatCap);
    p.setPen(rod);
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.drawArc(circle, int((mid - 40) * 16), int(80 * 16));

    p.setPen(Qt::NoPen);
    p.setBrush(active ? QColor(70, 90, 140) : QColor(130, 130, 130));
    for (int i = -2; i <= 2; ++i)
        p.drawPolygon(wire(centre, radius, mid + i * 15, enlarging));

    p.setPen(QPen(accent, 1.4));
    p.setBrush(accent);
    const qreal y = enlarging ? 9 : 43;
    if (enlarging) {
        arrow(p, QPointF(22, y), QPointF(9, y));
        arrow(p, QPointF(30, y), QPointF(43, y));
    } else {
        arrow(p, QPointF(8, y), QPointF(21, y));
        arrow(p, QPointF(44, y), QPointF(31, y));
    }
    return pm;
}

} // namespace Tessaro::SpaltweitenArt
