#pragma once

#include <QGraphicsView>
#include <QImage>
#include <QList>

namespace Tessaro {

class ReportPages;

// The pages of a report one under the other, each on its own paper, portrait or landscape as it will
// print. A page is drawn when it comes into view, at the view's scale.
class PagePreview : public QGraphicsView
{
    Q_OBJECT
public:
    explicit PagePreview(QWidget* parent = nullptr);
    ~PagePreview() override;

    // Shows pages 1..count of pages; pageCount is what "%pages%" shows. pages must outlive the view or
    // the next setPages.
    void setPages(const ReportPages* pages, int count, int pageCount);
    // Draws the pages again, after a change of header, footer or layout.
    void updatePreview();

    int pageCount() const { return int(m_items.size()); }
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    // The page's paper in points, as it prints.
    QSizeF pageSize(int page) const;
    // Page (1-based) as the view draws it, dpi dots per inch.
    QImage pageImage(int page, double dpi) const;

    // Whole page in the view.
    void fitInView();
    // 1 is the paper's own size on the screen.
    void setZoomFactor(double factor);
    double zoomFactor() const;

signals:
    // The zoom or the current page changed.
    void previewChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    class PageItem;
    void layoutPages();

    const ReportPages* m_pages = nullptr;
    int m_pageCount = 0;
    QList<PageItem*> m_items;
    int m_current = 1;
    bool m_fitting = true;
};

} // namespace Tessaro
