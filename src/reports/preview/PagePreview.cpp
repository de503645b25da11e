/*
 * Shows a report's pages one under the other in a graphics scene whose units are points. Each page
 * is a PageItem sized to its paper and centred on the widest page. An item gets its picture from
 * the view's pageImage at the dpi its painter works at, and keeps it until the scale changes or
 * updatePreview drops it. The current page is set by setCurrentPage or, when the user scrolls, by
 * whichever page covers most of the view. Fit mode stays on until setZoomFactor turns it off, so a
 * resize or a new setPages fits the current page again.
 */
#include "reports/preview/PagePreview.h"

#include "reports/preview/ReportPages.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>

namespace Tessaro {

namespace {

    // Converts points to device dots: dots = points * dpi / 72.
    constexpr double kPointsPerInch = 72.0;
    constexpr double kGap = 18; // points between pages

} // namespace

// A page in scene units of points. Its picture is drawn anew when the scale it is seen at changes.
class PagePreview::PageItem : public QGraphicsItem
{
public:
    // page is 1-based, and size is the page's paper in points, so pages of different size or
    // orientation each keep their own shape.
    PageItem(const PagePreview* view, int page, QSizeF size)
        : m_view(view)
        , m_page(page)
        , m_size(size)
    {
    }

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }
    int page() const { return m_page; }
    QSizeF size() const { return m_size; }
    void invalidate()
    {
        // A null image makes the next paint draw the page again, whatever its dpi.
        m_cache = QImage();
        update();
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        // m11 is the horizontal scale from scene points to device pixels. At zoom 1 on a 96 dpi
        // screen it is 96/72 = 1.333, so dpi = 72 * 1.333 = 96, or 192 on a screen with pixel
        // ratio 2, which keeps the text sharp there.
        const double scale = painter->worldTransform().m11();
        const double dpi = kPointsPerInch * scale * painter->device()->devicePixelRatioF();
        // The tolerance keeps rounding noise in the transform from drawing the page anew on every
        // paint.
        if (m_cache.isNull() || std::abs(m_cacheDpi - dpi) > 0.01) {
            m_cache = m_view->pageImage(m_page, dpi);
            m_cacheDpi = dpi;
        }
        const QRectF paper = boundingRect();
        // An offset of 2/scale scene units is always 2 device pixels, so the shadow keeps its
        // width at every zoom. The paper drawn after it covers all of it except that strip.
        painter->fillRect(paper.translated(2 / scale, 2 / scale), QColor(0, 0, 0, 90));
        painter->drawImage(paper, m_cache);
    }

private:
    const PagePreview* m_view;
    int m_page;
    QSizeF m_size;
    QImage m_cache;
    double m_cacheDpi = 0;
};

PagePreview::PagePreview(QWidget* parent)
    : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    scene()->setBackgroundBrush(Qt::gray);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setInteractive(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // The page that fills most of the view is the current one.
        const QRectF seen = mapToScene(viewport()->rect()).boundingRect();
        // If no page overlaps the view, best stays the current page and no signal is sent.
        int best = m_current;
        double most = 0;
        for (const PageItem* item : std::as_const(m_items)) {
            const QRectF overlap = item->sceneBoundingRect() & seen;
            if (overlap.height() * overlap.width() > most) {
                most = overlap.height() * overlap.width();
                best = item->page();
            }
        }
        if (best != m_current) {
            m_current = best;
            emit previewChanged();
        }
    });
}

PagePreview::~PagePreview() = default;

// Building the items only records sizes; no page is drawn until it becomes visible.
void PagePreview::setPages(const ReportPages* pages, int count, int pageCount)
{
    m_pages = pages;
    m_pageCount = pageCount;
    // clear() deletes the old items, so the pointers in m_items must be dropped with them.
    scene()->clear();
    m_items.clear();
    for (int page = 1; page <= count; ++page) {
        const QSizeF size = pages->devicePageLayout(page).fullRectPoints().size();
        auto* item = new PageItem(this, page, size);
        scene()->addItem(item);
        m_items.append(item);
    }
    layoutPages();
    // The old current page is kept if it still exists. With no pages at all, qMax makes the range
    // 1..1.
    m_current = qBound(1, m_current, qMax(1, pageCount));
    if (m_fitting)
        fitInView();
    emit previewChanged();
}

void PagePreview::layoutPages()
{
    double widest = 0;
    for (const PageItem* item : std::as_const(m_items))
        widest = std::max(widest, item->size().width());
    double y = 0;
    for (PageItem* item : std::as_const(m_items)) {
        // Pages of widths 595 and 842 share one centre line: the narrower page sits at x = 123.5.
        item->setPos((widest - item->size().width()) / 2, y);
        y += item->size().height() + kGap;
    }
    // A gap of empty scene around all the pages lets the first and last page scroll clear of the
    // view's edges.
    setSceneRect(scene()->itemsBoundingRect().adjusted(-kGap, -kGap, kGap, kGap));
}

void PagePreview::updatePreview()
{
    for (PageItem* item : std::as_const(m_items))
        item->invalidate();
}

QSizeF PagePreview::pageSize(int page) const
{
    // A page out of range gives an empty size, which pageImage turns into a null image.
    return page >= 1 && page <= m_items.size() ? m_items[page - 1]->size() : QSizeF();
}

QImage PagePreview::pageImage(int page, double dpi) const
{
    const QSizeF points = pageSize(page);
    if (!m_pages || points.isEmpty() || dpi <= 0)
        return {};
    // An A4 page, 595 x 842 points at 96 dpi, gives 793 x 1123 pixels. expandedTo keeps a tiny
    // page or dpi from giving an image of zero size.
    QImage image((points * dpi / kPointsPerInch).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // Stores the resolution in dots per metre, which is dpi / 0.0254: 96 dpi gives 3780.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The total count goes along with the page number so each page can show how many pages there
    // are.
    m_pages->drawPage(p, page, m_pageCount);
    return image;
}

void PagePreview::setCurrentPage(int page)
{
    if (page < 1 || page > m_items.size())
        return;
    m_current = page;
    if (m_fitting)
        fitInView();
    else
        centerOn(m_items[page - 1]);
}

void PagePreview::fitInView()
{
    // The flag stays set, so later resizes and setPages keep the page fitted.
    m_fitting = true;
    if (m_current >= 1 && m_current <= m_items.size()) {
        const QRectF page = m_items[m_current - 1]->sceneBoundingRect();
        // Half a gap around the page keeps its shadow and edge clear of the view's border.
        QGraphicsView::fitInView(page.adjusted(-kGap / 2, -kGap / 2, kGap / 2, kGap / 2),
                                 Qt::KeepAspectRatio);
    }
    emit previewChanged();
}

void PagePreview::setZoomFactor(double factor)
{
    m_fitting = false;
    // A scale of logicalDpiY / 72 makes one point cover one point of the screen: at 96 dpi and
    // factor 1.5 that is 2.0.
    const double s = factor * logicalDpiY() / kPointsPerInch;
    setTransform(QTransform::fromScale(s, s));
    if (m_current >= 1 && m_current <= m_items.size())
        centerOn(m_items[m_current - 1]);
    emit previewChanged();
}

double PagePreview::zoomFactor() const
{
    // The inverse of setZoomFactor, read from the transform, so it also reports the scale that
    // fitInView chose.
    return transform().m11() * kPointsPerInch / logicalDpiY();
}

void PagePreview::resizeEvent(QResizeEvent* e)
{
    QGraphicsView::resizeEvent(e);
    // The base class resizes the viewport first, so the fit uses the new size.
    if (m_fitting)
        fitInView();
}

} // namespace Tessaro
