/*
 * Draws the four 52-pixel tab pictures of the quantities page with QPainter. picture fills a
 * pixmap with a background and a one-pixel frame. It then passes the painter and a palette to one
 * of four drawing helpers, chosen by the Look. Each helper sets its own pens and brushes and draws
 * in fixed coordinates of the 52 × 52 square. The active and inactive looks differ only in palette
 * and background, so the same drawing code serves both.
 */
#include "calculators/workprep/MengenArt.h"

#include "shell/widgets/Colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace Tessaro::MengenArt {

namespace {

    // Side of the pixmap in pixels. The helpers use absolute coordinates within it, so changing
    // this alone would not scale the drawings.
    constexpr int kSize = 52;

    struct Palette
    {
        QColor accent; // outlines, arrows, texts
        QColor body; // the drawn object
        QColor light; // its lit faces
    };

    // Draws a filled triangle pointing at tip, away from from. d is the unit vector from from to
    // tip, and n is its perpendicular; the base corners lie 4 px back and 2.2 px to each side. tip
    // and from must differ, or the length divides by zero. Example: tip (13.5, 16) and from (5,
    // 16) give d (1, 0), n (0, 1) and corners (9.5, 18.2) and (9.5, 13.8).
    void arrowHead(QPainter& p, QPointF tip, QPointF from)
    {
        const QPointF d = (tip - from) / std::hypot(tip.x() - from.x(), tip.y() - from.y());
        const QPointF n(-d.y(), d.x());
        p.drawPolygon(QPolygonF({ tip, tip - d * 4 + n * 2.2, tip - d * 4 - n * 2.2 }));
    }

    // A measured length with arrow heads at both ends.
    void dimension(QPainter& p, QPointF a, QPointF b)
    {
        // Uses the caller's pen and brush, and the heads are filled with the brush. Callers
        // therefore set the brush to the accent colour first.
        p.drawLine(a, b);
        arrowHead(p, a, b);
        arrowHead(p, b, a);
    }

    void dimensions(QPainter& p, const Palette& c)
    {
        const QPointF centre(26, 21);
        // The wire layer outside, the rods inside it.
        p.setPen(QPen(c.accent, 1));
        p.setBrush(c.body);
        // The default odd-even fill of a QPainterPath leaves the inner circle empty. Only the 4 px
        // ring between radius 12 and radius 16 gets the body colour.
        QPainterPath ring;
        ring.addEllipse(centre, 16, 16);
        ring.addEllipse(centre, 12, 12);
        p.drawPath(ring);
        p.setPen(Qt::NoPen);
        p.setBrush(c.light);
        // Twelve rods, one every 30°, on radius 10.6, just inside the ring's inner edge at 12.
        for (int i = 0; i < 12; ++i) {
            const qreal a = qDegreesToRadians(i * 30.0);
            p.drawEllipse(centre + QPointF(qCos(a), qSin(a)) * 10.6, 1.4, 1.4);
        }
        p.setPen(QPen(c.accent, 1));
        p.setBrush(c.accent);
        // Extension lines drop from the tube's outer edge, at 26 ± 16 = 10 and 42, past the
        // dimension line at y 42.
        p.drawLine(QPointF(10, 22), QPointF(10, 45));
        p.drawLine(QPointF(42, 22), QPointF(42, 45));
        // The arrow tips stop 0.5 px inside the extension lines, so the heads meet them without
        // overlapping.
        dimension(p, QPointF(10.5, 42), QPointF(41.5, 42));
    }

    void weights(QPainter& p, const Palette& c)
    {
        p.setPen(QPen(c.accent, 2.2));
        p.setBrush(Qt::NoBrush);
        // An open loop drawn as the handle above the weight's trapezoid body.
        p.drawEllipse(QPointF(26, 12), 5.5, 5);
        p.setPen(QPen(c.accent, 1));
        p.setBrush(c.body);
        QPainterPath body;
        body.moveTo(15, 18);
        body.lineTo(37, 18);
        body.lineTo(44, 44);
        body.lineTo(8, 44);
        body.closeSubpath();
        p.drawPath(body);
        QFont f = p.font();
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        // The text takes the light colour, so it stands out on the body fill.
        p.setPen(c.light);
        p.drawText(QRectF(8, 24, 36, 18), Qt::AlignCenter, QStringLiteral("kg"));
    }

    void times(QPainter& p, const Palette& c)
    {
        const QPointF centre(26, 29);
        p.setPen(QPen(c.accent, 1));
        p.setBrush(c.accent);
        // The crown button and its stem above the dial.
        p.drawRect(QRectF(23, 5, 6, 4));
        p.drawLine(QPointF(26, 9), QPointF(26, 12));
        p.setBrush(c.light);
        p.setPen(QPen(c.body, 3));
        p.drawEllipse(centre, 16, 16);
        p.setPen(QPen(c.accent, 1));
        for (int i = 0; i < 12; ++i) {
            const qreal a = qDegreesToRadians(i * 30.0);
            const QPointF dir(qCos(a), qSin(a));
            // One tick every 30°. Every third tick (i = 0, 3, 6, 9) starts at radius 10.5 instead
            // of 12, so the quarter marks are longer.
            p.drawLine(centre + dir * (i % 3 == 0 ? 10.5 : 12), centre + dir * 13.5);
        }
        // A quarter of an hour gone.
        p.setBrush(QColor(c.accent.red(), c.accent.green(), c.accent.blue(), 60));
        p.setPen(Qt::NoPen);
        // Qt angles are in sixteenths of a degree. The pie starts at 12 o'clock (90°) and spans
        // −90°, that is clockwise to 3 o'clock, which fills the quarter between the two hands
        // drawn below.
        p.drawPie(QRectF(centre.x() - 9, centre.y() - 9, 18, 18), 90 * 16, -90 * 16);
        p.setPen(QPen(c.accent, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, centre + QPointF(0, -10));
        p.drawLine(centre, centre + QPointF(9, 0));
    }

    void tolerances(QPainter& p, const Palette& c)
    {
        // Three wedge wires, wide at the screen surface, and the slots between them.
        p.setPen(QPen(c.accent, 1));
        p.setBrush(c.body);
        // Each wire is 10 px wide at the top and 4 px at the bottom (x + 3 to x + 7). This leaves
        // 7 px slots at the top, from 14 to 21 and from 31 to 38.
        for (const qreal x : { 4.0, 21.0, 38.0 }) {
            QPainterPath wire;
            wire.moveTo(x, 26);
            wire.lineTo(x + 10, 26);
            wire.lineTo(x + 7, 46);
            wire.lineTo(x + 3, 46);
            wire.closeSubpath();
            p.drawPath(wire);
        }
        p.setBrush(c.accent);
        // Extension lines rise from the two edges of the first slot.
        p.drawLine(QPointF(14, 24), QPointF(14, 13));
        p.drawLine(QPointF(21, 24), QPointF(21, 13));
        // Arrows from outside onto the slot, as a small width is measured.
        p.drawLine(QPointF(5, 16), QPointF(13.5, 16));
        arrowHead(p, QPointF(13.5, 16), QPointF(5, 16));
        p.drawLine(QPointF(30, 16), QPointF(21.5, 16));
        arrowHead(p, QPointF(21.5, 16), QPointF(30, 16));
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(30, 4, 20, 16), Qt::AlignCenter, QStringLiteral("±"));
    }

} // namespace

QPixmap picture(Look look, bool active)
{
    QPixmap pm(kSize, kSize);
    const Palette c = active
        ? Palette { toQColor(WinColor::ActiveTabCaption), QColor(70, 90, 140), QColor(236, 240, 250) }
        : Palette { QColor(110, 110, 110), QColor(140, 140, 140), QColor(246, 246, 246) };
    pm.fill(active ? QColor(222, 230, 246) : toQColor(WinColor::PageBackground));

    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.accent, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the 1 px antialiased frame on whole pixels instead of blurring it
    // over two.
    p.drawRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1));
    // There is no default branch, so a Look outside the four gets only the frame.
    switch (look) {
    case Look::Dimensions:
        dimensions(p, c);
        break;
    case Look::Weights:
        weights(p, c);
        break;
    case Look::Times:
        times(p, c);
        break;
    case Look::Tolerances:
        tolerances(p, c);
        break;
    }
    return pm;
}

} // namespace Tessaro::MengenArt
