#include "reports/preview/ReportPages.h"

#include "reports/preview/PageKeeping.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace Tessaro {

namespace {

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

    // A copy of doc from position from to position to (-1: to the end). A cut leaves an empty paragraph
    // behind at its end, and one before a table that opens a section; neither takes room.
    std::unique_ptr<QTextDocument> cutOut(const QTextDocument* doc, int from, int to)
    {
        std::unique_ptr<QTextDocument> part(doc->clone());
        // A null page size keeps the new layout from laying the copy out on the screen's metrics;
        // paginate() lays it out once, on the right device and page.
        part->setPageSize(QSizeF(0, 0));
        part->documentLayout()->setPaintDevice(layoutDevice());
        QTextCursor c(part.get());
        QTextBlockFormat none;
        none.setLineHeight(0, QTextBlockFormat::FixedHeight);
        if (to >= 0) {
            c.setPosition(to);
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            c.setBlockFormat(none);
        }
        if (from > 0) {
            const QTextBlock opening = part->findBlock(from);
            QTextBlockFormat format = opening.blockFormat();
            const QTextCharFormat mark = opening.charFormat();
            const bool empty = opening.length() <= 1;
            c.setPosition(0);
            c.setPosition(from, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            // What is left of the first paragraph is the section's opening one; it takes its format back.
            format.clearProperty(PageFlow::SectionStart);
            format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            c.setBlockFormat(empty ? none : format);
            c.setBlockCharFormat(mark);
        }
        return part;
    }

    // A picture's size as the template gives it, kept on the picture so that every layout starts from it.
    constexpr int kGivenWidth = QTextFormat::UserProperty + 201;
    constexpr int kGivenHeight = QTextFormat::UserProperty + 202;

    // A picture larger than the print area would stretch over as many pages as it is long; it is
    // shrunk into the area instead, keeping its proportions.
    void fitPictures(QTextDocument* doc, double width, double height)
    {
        struct Picture
        {
            int position;
            QTextImageFormat format;
            QTextBlockFormat block;
        };
        std::vector<Picture> pictures;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (const QTextFragment f = it.fragment(); f.isValid() && f.charFormat().isImageFormat())
                    pictures.push_back({ f.position(), f.charFormat().toImageFormat(), b.blockFormat() });
        QTextCursor c(doc);
        const double frame = 2 * doc->documentMargin();
        for (auto& [position, f, block] : pictures) {
            if (!f.hasProperty(kGivenWidth)) {
                f.setProperty(kGivenWidth, f.width());
                f.setProperty(kGivenHeight, f.height());
            }
            const double w = f.doubleProperty(kGivenWidth), h = f.doubleProperty(kGivenHeight);
            if (w <= 0 || h <= 0)
                continue;
            // The picture's line also holds the text's descent and the paragraph's spacing.
            const QFontMetricsF fm(f.font(), layoutDevice());
            const double roomW
                = width - frame - block.leftMargin() - block.rightMargin() - block.textIndent();
            const double roomH = height - frame - block.topMargin() - block.bottomMargin() - fm.descent();
            const double scale = std::min({ 1.0, std::max(1.0, roomW) / w, std::max(1.0, roomH) / h });
            f.setWidth(w * scale);
            f.setHeight(h * scale);
            c.setPosition(position);
            c.setPosition(position + 1, QTextCursor::KeepAnchor);
            c.setCharFormat(f);
        }
    }

} // namespace

ReportPages::ReportPages() = default;

ReportPages::~ReportPages() = default;

void ReportPages::setDocument(const QTextDocument* doc)
{
    m_source = doc;
    m_sections.clear();
    m_pages = 0;
    std::vector<std::pair<int, SectionPage>> starts;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (const auto s = PageFlow::sectionStart(b.blockFormat()))
            starts.emplace_back(b.position(), *s);
    m_sections.push_back({ cutOut(doc, 0, starts.empty() ? -1 : starts.front().first), std::nullopt });
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts[i + 1].first : -1;
        m_sections.push_back({ cutOut(doc, starts[i].first, end), starts[i].second });
    }
}

void ReportPages::setPaper(const RtfPageSetup& paper)
{
    m_paper = paper;
}

void ReportPages::setMargins(const PageMargins& margins)
{
    m_margins = margins;
}

PageMargins ReportPages::marginsOf(const Section& s) const
{
    return sectionMargins(m_paper, s.own ? &*s.own : nullptr, m_margins);
}

QPageLayout ReportPages::layoutOf(const Section& s) const
{
    return sectionLayout(m_paper, s.own ? &*s.own : nullptr, m_margins);
}

const ReportPages::Section* ReportPages::sectionOf(int page) const
{
    const Section* found = m_sections.empty() ? nullptr : &m_sections.front();
    for (const Section& s : m_sections)
        if (s.firstPage <= page)
            found = &s;
    return found;
}

bool ReportPages::boxLayout()
{
    static const bool on = qgetenv("TESSARO_PAGE_LAYOUT") == "boxes";
    return on;
}

QPageLayout ReportPages::pageLayout(int page) const
{
    if (!m_boxes.isEmpty())
        return m_boxes[std::clamp(page, 1, int(m_boxes.size())) - 1].layout;
    const Section* s = sectionOf(page);
    return s ? layoutOf(*s) : layoutOf(Section {});
}

QPageLayout ReportPages::devicePageLayout(int page) const
{
    QPageLayout layout = pageLayout(page);
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    return layout;
}

int ReportPages::paginate()
{
    m_boxes.clear();
    if (m_model && boxLayout()) {
        m_boxes = Layout::layOut(*m_model, { m_paper, m_margins });
        m_pages = int(m_boxes.size());
        return m_pages;
    }
    int next = 1;
    for (Section& s : m_sections) {
        const QPageLayout layout = layoutOf(s);
        const PageMargins m = marginsOf(s);
        const QSizeF paper = layout.fullRectPoints().size(); // points, orientation applied
        const double wMm = paper.width() / 72.0 * 25.4, hMm = paper.height() / 72.0 * 25.4;
        const double bodyW = mmToLayout(qMax(10.0, wMm - m.left - m.right));
        const double bodyH = mmToLayout(qMax(10.0, hMm - m.top - m.bottom));
        fitPictures(s.doc.get(), bodyW, bodyH);
        s.doc->setPageSize(QSizeF(bodyW, bodyH));
        keepTogether(s.doc.get());
        notesToPageFoot(s.doc.get());
        s.firstPage = next;
        s.pages = s.doc->pageCount();
        next += s.pages;
    }
    m_pages = next - 1;
    return m_pages;
}

QString ReportPages::expand(const QString& text, int page, int pageCount) const
{
    return expandPageLine(text, m_today, page, pageCount);
}

std::unique_ptr<ReportPages> ReportPages::copy() const
{
    auto other = std::make_unique<ReportPages>();
    other->setPaper(m_paper);
    if (m_source)
        other->setDocument(m_source);
    other->setModel(m_model);
    other->setMargins(m_margins);
    other->setHeader(m_header);
    other->setFooter(m_footer);
    other->setToday(m_today);
    other->paginate();
    return other;
}

void ReportPages::drawPage(QPainter& p, int page, int pageCount, int shownPage) const
{
    if (!m_boxes.isEmpty()) {
        if (page < 1 || page > m_boxes.size())
            return;
        const Layout::Page& laid = m_boxes[page - 1];
        const double scale = p.device()->logicalDpiX() / kLayoutDpi;
        Layout::drawBoxes(p, laid);
        const QRectF pageRect(QPointF(0, 0), QSizeF(p.device()->width(), p.device()->height()));
        const QRectF area(laid.area.topLeft() * scale, laid.area.size() * scale);
        const int shown = shownPage > 0 ? shownPage : page;
        drawPageLine(p, m_header, true, pageRect, area, m_today, shown, pageCount);
        drawPageLine(p, m_footer, false, pageRect, area, m_today, shown, pageCount);
        return;
    }
    const Section* s = sectionOf(page);
    if (!s)
        return;
    QPaintDevice* device = p.device();
    const double scale = device->logicalDpiX() / kLayoutDpi;
    const QRectF pageRect(QPointF(0, 0), QSizeF(device->width(), device->height()));
    const PageMargins m = marginsOf(*s);
    const QSizeF body = s->doc->pageSize();
    const double left = mmToLayout(m.left) * scale, top = mmToLayout(m.top) * scale;
    const QRectF area(left, top, body.width() * scale, body.height() * scale);
    const int local = page - s->firstPage;

    // The section's page, moved into the print area.
    p.save();
    p.translate(area.left(), area.top());
    p.scale(scale, scale);
    // Only the page split is cut; a table whose borders stand a pixel past the text width keeps
    // its right-hand rule.
    const double bleed = area.left() / scale;
    const QRectF clip(-bleed, local * body.height(), body.width() + 2 * bleed, body.height());
    p.translate(0, -clip.top());
    p.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    QAbstractTextDocumentLayout* layout = s->doc->documentLayout();
    layout->draw(&p, ctx);
    // The short rule above the notes, as word processors draw it.
    for (QTextBlock b = s->doc->lastBlock(); b.isValid(); b = b.previous()) {
        if (!b.blockFormat().hasProperty(PageFlow::NotesStart))
            continue;
        const QRectF r = layout->blockBoundingRect(b);
        if (clip.contains(QPointF(0, r.bottom() - 1))) {
            p.setPen(QPen(Qt::black, 0.75));
            p.drawLine(QLineF(0, r.bottom() - 2, body.width() / 3, r.bottom() - 2));
        }
        break;
    }
    p.restore();

    // Blank bands above and below the print area, then the header and footer parts.
    p.fillRect(QRectF(area.left(), pageRect.top(), area.width(), area.top() - pageRect.top()), Qt::white);
    p.fillRect(QRectF(area.left(), area.bottom(), area.width(), pageRect.bottom() - area.bottom()),
               Qt::white);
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
