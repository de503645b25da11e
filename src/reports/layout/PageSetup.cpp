/*
 * Turns a section's RTF page settings into a Qt page layout, and fills in and draws the three-part
 * header and footer lines. sectionLayout chooses the paper size and orientation and takes the
 * margins from sectionMargins; drawPageLine expands the placeholders of each part through
 * expandPageLine before placing the part.
 */
#include "reports/layout/PageSetup.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace Tessaro {

PageMargins sectionMargins(const RtfPageSetup& paper, const SectionPage* own, const PageMargins& preview)
{
    if (!own || !own->ownMargins)
        return preview;
    const RtfPageSetup& p = own->page;
    auto same = [](double a, double b) { return std::abs(a - b) < 0.05; };
    // Margins within 0.05 mm of the document's count as the same, so the preview margins stay in
    // force; for example, 25.00 mm against 25.03 mm.
    if (same(p.marginLeftMm, paper.marginLeftMm) && same(p.marginRightMm, paper.marginRightMm)
        && same(p.marginTopMm, paper.marginTopMm) && same(p.marginBottomMm, paper.marginBottomMm))
        return preview;
    // PageMargins is ordered top, bottom, left, right.
    return { p.marginTopMm, p.marginBottomMm, p.marginLeftMm, p.marginRightMm };
}

QPageLayout sectionLayout(const RtfPageSetup& document, const SectionPage* own, const PageMargins& preview)
{
    // The page is as wide as the template lays its text out; a page marked landscape but given
    // portrait dimensions is turned.
    RtfPageSetup paper = own ? own->page : document;
    if (own && !own->ownSize) {
        paper.paperWidthMm = document.paperWidthMm;
        paper.paperHeightMm = document.paperHeightMm;
    }
    const double w = paper.paperWidthMm, h = paper.paperHeightMm;
    // The size is always given in portrait, shorter side first, and the orientation turns it: 297
    // x 210 mm gives a landscape page, and so does 210 x 297 marked landscape.
    const bool wide = w > h || (paper.landscape && w < h);
    // ExactMatch keeps the given millimetres instead of snapping to a nearby standard paper size.
    const QPageSize size(QSizeF(qMin(w, h), qMax(w, h)), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    const PageMargins m = sectionMargins(document, own, preview);
    return QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(m.left, m.top, m.right, m.bottom), QPageLayout::Millimeter);
}

QString expandPageLine(const QString& text, const QDate& today, int page, int pageCount)
{
    QString t = text;
    // Placeholders match in any case, so %PAGE% is filled in as well.
    t.replace(QStringLiteral("%date%"), today.toString(QStringLiteral("dd.MM.yyyy")), Qt::CaseInsensitive);
    t.replace(QStringLiteral("%page%"), QString::number(page), Qt::CaseInsensitive);
    return t.replace(QStringLiteral("%pages%"), QString::number(pageCount), Qt::CaseInsensitive);
}

void drawPageLine(QPainter& p, const PageLine& line, bool header, const QRectF& pageRect, const QRectF& area,
                  const QDate& today, int page, int pageCount)
{
    struct Part
    {
        const QString* text;
        bool bold;
        int where; // 0 left, 1 right, 2 middle
    };
    const Part parts[3] = { { &line.left, line.leftBold, 0 },
                            { &line.right, line.rightBold, 1 },
                            { &line.mid, line.midBold, 2 } };
    for (const Part& part : parts) {
        const QString text = expandPageLine(*part.text, today, page, pageCount);
        // Style 0 "Normal text" and style 6 "Footer left": Arial 10 pt, the latter bold.
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(10);
        f.setBold(part.bold);
        p.setFont(f);
        const QFontMetricsF fm(f, p.device());
        const double h = fm.height();
        // Header parts stand one and a half line heights above the area and footer parts half a
        // line below it, truncated to whole pixels: with h = 18.4, a header starts 27 above
        // area.top().
        const double top = header ? area.top() - std::trunc(3 * h / 2) : area.bottom() + std::trunc(h / 2);
        const double width = fm.horizontalAdvance(text);
        double x = area.left();
        if (part.where == 1)
            x = area.right() - width;
        else if (part.where == 2)
            x = std::trunc((pageRect.left() + pageRect.right() - width) / 2);
        p.setPen(Qt::black);
        p.drawText(QPointF(x, top + fm.ascent()), text);
    }
}

} // namespace Tessaro
