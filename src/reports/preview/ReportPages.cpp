/*
 * Lays a shared, filled document out into pages with the set paper and margins, then paints each
 * page's boxes, header and footer onto any painter. paginate() must run again before pageLayout,
 * drawPage or render see a new document or setting. render() drives a paged device, and writePdf()
 * points it at a 300 dpi PDF writer.
 */
#include "reports/preview/ReportPages.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace Tessaro {

ReportPages::ReportPages() = default;

ReportPages::~ReportPages() = default;

QPageLayout ReportPages::pageLayout(int page) const
{
    if (m_pages.isEmpty())
        return sectionLayout(m_paper, nullptr, m_margins);
    // A page outside the laid-out range takes the nearest one: with three pages, 0 gives the first
    // and 9 the third.
    return m_pages[std::clamp(page, 1, int(m_pages.size())) - 1].layout;
}

QPageLayout ReportPages::devicePageLayout(int page) const
{
    QPageLayout layout = pageLayout(page);
    // The device gets no margins at all, because drawPage places the content inside laid.area
    // itself and device margins would add to ours.
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    return layout;
}

int ReportPages::paginate()
{
    // Without a document there are no pages, and drawPage then draws nothing.
    m_pages = m_doc ? Layout::layOut(*m_doc, { m_paper, m_margins }) : QVector<Layout::Page>();
    return int(m_pages.size());
}

QString ReportPages::expand(const QString& text, int page, int pageCount) const
{
    return expandPageLine(text, m_today, page, pageCount);
}

std::unique_ptr<ReportPages> ReportPages::copy() const
{
    return std::make_unique<ReportPages>(*this);
}

void ReportPages::drawPage(QPainter& p, int page, int pageCount, int shownPage) const
{
    if (page < 1 || page > m_pages.size())
        return;
    const Layout::Page& laid = m_pages[page - 1];
    Layout::drawBoxes(p, laid);
    // Layout coordinates are in kLayoutDpi units; this factor maps them onto the device's
    // resolution.
    const double scale = p.device()->logicalDpiX() / kLayoutDpi;
    const QRectF pageRect(QPointF(0, 0), QSizeF(p.device()->width(), p.device()->height()));
    const QRectF area(laid.area.topLeft() * scale, laid.area.size() * scale);
    const int shown = shownPage > 0 ? shownPage : page;
    drawPageLine(p, m_header, true, pageRect, area, m_today, shown, pageCount);
    drawPageLine(p, m_footer, false, pageRect, area, m_today, shown, pageCount);
}

void ReportPages::render(QPagedPaintDevice* device, int from, int to, int pageCount) const
{
    // The device paints on the full page (no margins of its own): the margins are ours. A page's
    // layout is set before the page begins, so every page has its own paper and orientation.
    from = qMax(1, from);
    if (from > to)
        return;
    device->setPageLayout(devicePageLayout(from));
    QPainter p(device);
    for (int page = from; page <= to; ++page) {
        // The first page's layout was set before the painter began; each later one is set before
        // newPage() starts it.
        if (page > from) {
            device->setPageLayout(devicePageLayout(page));
            device->newPage();
        }
        drawPage(p, page, pageCount);
    }
}

bool ReportPages::writePdf(const QString& path, int from, int to, int pageCount, const QString& title) const
{
    {
        // Opening for writing reports a path that cannot be written before the PDF writer is made.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter pdf(path);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Tessaro!"));
    pdf.setResolution(300);
    pdf.setPageLayout(devicePageLayout(qMax(1, from)));
    render(&pdf, from, to, pageCount);
    return QFile(path).size() > 0;
}

} // namespace Tessaro
