/*
 * Draws the program's pictures with QPainter. The letterhead is rendered at scale 1 by
 * drawLetterhead and cached in its label on the first paint or request. The menu button is drawn
 * in one of three colour pairs.
 */
#include "app/Artwork.h"

#include "reports/document/Letterhead.h"

#include <QPainter>
#include <QPainterPath>

namespace Tessaro::Artwork {

QPixmap letterhead(const QString& company)
{
    return QPixmap::fromImage(drawLetterhead(company, 1));
}

LetterheadLabel::LetterheadLabel(const QString& company, QWidget* parent)
    : QLabel(parent)
    , m_company(company)
{
}

QPixmap LetterheadLabel::picture()
{
    // The label's own pixmap is the cache: a null pixmap means nothing has been drawn yet, and
    // every later call or paint reuses it.
    if (pixmap().isNull())
        setPixmap(letterhead(m_company));
    return pixmap();
}

void LetterheadLabel::paintEvent(QPaintEvent* e)
{
    picture();
    QLabel::paintEvent(e);
}

QPixmap menuButton(MenuLook look)
{
    // Filled transparent first, so the 3-pixel margin around the rounded square shows whatever
    // lies behind it.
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
