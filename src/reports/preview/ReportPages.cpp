#include "reports/preview/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace Tessaro {

namespace {

    constexpr double kLayoutDpi = 96.0;

    double mmToLayout(double mm)
    {
        return mm / 25.4 * kLayoutDpi;
    }

    // Layout metrics come from a fixed 96-dpi device, never from the screen or the printer.
    QPaintDevice* layoutDevice()
    {
        static QImage image = [] {
            QImage img(1, 1, QImage::Format_ARGB32);
            img.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
            img.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
            return img;
        }();
        return &image;
    }

    QFont partFont(bool bold)
    {
        // Style 0 "Normal text" and style 6 "Footer left": Arial 10 pt, the latter bold.
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(10);
        f.setBold(bold);
        return f;
    }

    QString replaceIgnoringCase(QString text, const QString& token, const QString& value)
    {
        return text.replace(token, value, Qt::CaseInsensitive);
    }

} // namespace

ReportPages::ReportPages()
    : m_doc(std::make_unique<QTextDocument>())
{
    m_doc->documentLayout()->setPaintDevice(layoutDevice());
}

ReportPages::~ReportPages() = default;

void ReportPages::setDocument(const QTextDocument* doc)
{
    m_doc.reset(doc->clone());
    // A null page size keeps the new layout from laying the copy out on the screen's metrics;
    // paginate() lays it out once, on the right device and page.
    m_doc->setPageSize(QSizeF(0, 0));
    m_doc->documentLayout()->setPaintDevice(layoutDevice());
    m_pages = 0;
}

void ReportPages::setPaper(const RtfPageSetup& paper)
{
    m_paper = paper;
}

void ReportPages::setMargins(const PageMargins& margins)
{
    m_margins = margins;
}

QPageLayout ReportPages::pageLayout() const
{
    // The page is as wide as the template lays its text out; a page marked landscape but given
    // portrait dimensions is turned.
    const double w = m_paper.paperWidthMm, h = m_paper.paperHeightMm;
    const bool wide = w > h || (m_paper.landscape && w < h);
    const QPageSize size(QSizeF(qMin(w, h), qMax(w, h)), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(m_margins.left, m_margins.top, m_margins.right, m_margins.bottom),
                       QPageLayout::Millimeter);
}

int ReportPages::paginate()
{
    const QPageLayout layout = pageLayout();
    const QSizeF paper = layout.fullRectPoints().size(); // points, orientation applied
    const double wMm = paper.width() / 72.0 * 25.4, hMm = paper.height() / 72.0 * 25.4;
    const double bodyW = mmToLayout(qMax(10.0, wMm - m_margins.left - m_margins.right));
    const double bodyH = mmToLayout(qMax(10.0, hMm - m_margins.top - m_margins.bottom));
    m_doc->setPageSize(QSizeF(bodyW, bodyH));
    m_pages = m_doc->pageCount();
    return m_pages;
}

QString ReportPages::expand(const QString& text, int page, int pageCount) const
{
    QString t
        = replaceIgnoringCase(text, QStringLiteral("%date%"), m_today.toString(QStringLiteral("dd.MM.yyyy")));
    t = replaceIgnoringCase(t, QStringLiteral("%page%"), QString::number(page));
    return replaceIgnoringCase(t, QStringLiteral("%pages%"), QString::number(pageCount));
}

void ReportPages::drawLine(QPainter& p, const PageLine& line, bool header, const QRectF& pageRect,
                           const QRectF& area, int page, int pageCount, double scale) const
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
        const QString text = expand(*part.text, page, pageCount);
        QFont f = partFont(part.bold);
        p.setFont(f);
        const QFontMetricsF fm(f, p.device());
        const double h = fm.height();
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
    (void)scale;
}

void ReportPages::drawPage(QPainter& p, const QRectF& pageRect, int page, int shownPage, int pageCount,
                           double scale) const
{
    const QSizeF body = m_doc->pageSize();
    const double left = mmToLayout(m_margins.left) * scale, top = mmToLayout(m_margins.top) * scale;
    const QRectF area(left, top, body.width() * scale, body.height() * scale);

    // The document's page, moved into the print area.
    p.save();
    p.translate(area.left(), area.top());
    p.scale(scale, scale);
    // Only the page split is cut; a table whose borders stand a pixel past the text width keeps
    // its right-hand rule.
    const double bleed = area.left() / scale;
    const QRectF clip(-bleed, (page - 1) * body.height(), body.width() + 2 * bleed, body.height());
    p.translate(0, -clip.top());
    p.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    m_doc->documentLayout()->draw(&p, ctx);
    p.restore();

    // Blank bands above and below the print area, then the header and footer parts.
    p.fillRect(QRectF(area.left(), pageRect.top(), area.width(), area.top() - pageRect.top()), Qt::white);
    p.fillRect(QRectF(area.left(), area.bottom(), area.width(), pageRect.bottom() - area.bottom()),
               Qt::white);
    drawLine(p, m_header, true, pageRect, area, shownPage, pageCount, scale);
    drawLine(p, m_footer, false, pageRect, area, shownPage, pageCount, scale);
}

void ReportPages::render(QPagedPaintDevice* device, int from, int to, int pageCount) const
{
    // The device paints on the full page (no margins of its own): the margins are ours.
    QPainter p(device);
    const double scale = device->logicalDpiX() / kLayoutDpi;
    const QRectF pageRect(QPointF(0, 0), QSizeF(device->width(), device->height()));
    bool first = true;
    for (int page = qMax(1, from); page <= to; ++page) {
        if (!first)
            device->newPage();
        first = false;
        drawPage(p, pageRect, page, page, pageCount, scale);
    }
}

std::unique_ptr<ReportPages> ReportPages::copy() const
{
    auto other = std::make_unique<ReportPages>();
    other->setDocument(m_doc.get());
    other->m_paper = m_paper;
    other->m_margins = m_margins;
    other->m_header = m_header;
    other->m_footer = m_footer;
    other->m_today = m_today;
    other->paginate();
    return other;
}

void ReportPages::renderPage(QPainter& p, QPagedPaintDevice* device, int page, int shownPage,
                             int shownCount) const
{
    const double scale = device->logicalDpiX() / kLayoutDpi;
    const QRectF pageRect(QPointF(0, 0), QSizeF(device->width(), device->height()));
    drawPage(p, pageRect, page, shownPage, shownCount, scale);
}

QPageLayout ReportPages::devicePageLayout() const
{
    QPageLayout layout = pageLayout();
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    return layout;
}

bool ReportPages::writePdf(const QString& path, int from, int to, int pageCount, const QString& title) const
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter pdf(path);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Tessaro!"));
    pdf.setResolution(300);
    pdf.setPageLayout(devicePageLayout());
    render(&pdf, from, to, pageCount);
    return QFile(path).size() > 0;
}

} // namespace Tessaro
