/*
 * Draws the letterhead into an image at any scale. It paints a gradient band with thin light lines
 * along the bottom, the company name in capitals in an accent colour, a grey line of product words
 * under it and a fixed text at the right.
 */
#include "reports/document/Letterhead.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace Tessaro {

QColor letterheadAccent(const QString& company)
{
    return company == QLatin1String("Talmor") ? QColor(0x2e, 0x6b, 0x3a) : QColor(0x1f, 0x4e, 0x8c);
}

QImage drawLetterhead(const QString& company, qreal scale)
{
    const int w = LetterheadSize.width();
    // RGB32 is what a window pixmap holds, so the window sees the same pixels as before.
    QImage img((QSizeF(LetterheadSize) * scale).toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing coordinates stay in LetterheadSize units. At scale 2 the image is 1690 by 174 and
    // everything is drawn twice as large.
    p.scale(scale, scale);

    // A band of slotted wires: the product the company makes.
    const QColor accent = letterheadAccent(company);
    QLinearGradient band(0, 0, w, 0);
    band.setColorAt(0, accent);
    band.setColorAt(1, accent.lighter(170));
    // The band runs from y 70 to 87, which is the bottom edge, and its lines stand every 6 units
    // from x 4.
    p.fillRect(QRect(0, 70, w, 17), band);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    for (int x = 4; x < w; x += 6)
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
    return img;
}

} // namespace Tessaro
