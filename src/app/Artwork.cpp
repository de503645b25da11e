#include "app/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Tessaro::Artwork {

QPixmap letterhead(const QString& company)
{
    QPixmap pm(845, 87);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    // A band of slotted wires: the product the company makes.
    const bool talmor = company == QLatin1String("Talmor");
    const QColor accent = talmor ? QColor(0x2e, 0x6b, 0x3a) : QColor(0x1f, 0x4e, 0x8c);
    QLinearGradient band(0, 0, 845, 0);
    band.setColorAt(0, accent);
    band.setColorAt(1, accent.lighter(170));
    p.fillRect(QRect(0, 70, 845, 17), band);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    for (int x = 4; x < 845; x += 6)
        p.drawLine(x, 72, x, 85);

    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.setPen(accent);
    p.drawText(QRect(24, 8, 400, 44), Qt::AlignLeft | Qt::AlignVCenter, company.toUpper());

    f.setPixelSize(13);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.drawText(QRect(26, 48, 500, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Spaltsiebe  ·  Siebrohre  ·  Siebkörbe"));
    p.drawText(QRect(420, 8, 400, 44), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Tessaro!"));
    return pm;
}

QPixmap menuButton(MenuLook look)
{
    QPixmap pm(42, 42);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor bg, bars;
    switch (look) {
    case MenuLook::Normal:
        bg = QColor(0xEB, 0xEB, 0xEB);
        bars = QColor(0x60, 0x60, 0x60);
        break;
    case MenuLook::Hover:
        bg = QColor(179, 210, 240);
        bars = QColor(0x1f, 0x4e, 0x8c);
        break;
    case MenuLook::Open:
        bg = QColor(0x1f, 0x4e, 0x8c);
        bars = Qt::white;
        break;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(3, 3, 36, 36), 6, 6);
    p.fillPath(path, bg);
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(bars);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(11, 12 + i * 7, 20, 3.5), 1.5, 1.5);
    return pm;
}

} // namespace Tessaro::Artwork
