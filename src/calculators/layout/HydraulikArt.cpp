#include "calculators/layout/HydraulikArt.h"

#include "shell/widgets/Colors.h"

#include <QPainter>
#include <QPainterPath>

namespace Tessaro::HydraulikArt {

namespace {

    constexpr int kSize = 40;

    // A shaft with a filled head at `to`.
    void arrow(QPainter& p, const QColor& colour, QPointF from, QPointF to)
    {
        const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
        const QPointF n(-d.y(), d.x());
        const qreal head = 7;
        p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(from, to - d * (head - 1));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPolygon(QPolygonF({ to, to - d * head + n * 4, to - d * head - n * 4 }));
    }

} // namespace

QPixmap look(bool inward, bool active)
{
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    const QColor colour = active ? toQColor(WinColor::ActiveTabCaption) : QColor(Qt::black);

    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The arrow reaches the basket's centre from outside, or leaves it from there; the circle
    // sits to the side the arrow ends on, so the head stands clear of the wall.
    const qreal radius = 10;
    const QPointF centre(inward ? 26 : 14, 20);
    p.setPen(QPen(colour, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    if (inward)
        arrow(p, colour, QPointF(1, 20), centre);
    else
        arrow(p, colour, centre, QPointF(kSize - 1, 20));
    return pm;
}

} // namespace Tessaro::HydraulikArt
