#pragma once

#include "reports/document/RtfModel.h"
#include "reports/document/RtfPage.h"
#include "reports/layout/PageSetup.h"
#include "reports/layout/ReportLayout.h"

#include <QDate>
#include <QPageLayout>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPainter;

namespace Tessaro {

// Lays a filled report out on pages and draws them, the same way for preview, printer and PDF.
// Each section of the template is laid out on its own paper; pages are counted through all of them.
class ReportPages
{
public:
    ReportPages();
    ~ReportPages();

    // The filled template; it is shared, not copied, and must not change while it is set.
    void setDocument(std::shared_ptr<const Rtf::Document> doc) { m_doc = std::move(doc); }
    // The document's paper: the first section's, and that of every later one without its own.
    void setPaper(const RtfPageSetup& paper) { m_paper = paper; }
    // The preview's margins: the first section's, and those of every later one that keeps the
    // document's.
    void setMargins(const PageMargins& margins) { m_margins = margins; }
    void setHeader(const PageLine& header) { m_header = header; }
    void setFooter(const PageLine& footer) { m_footer = footer; }
    void setToday(const QDate& today) { m_today = today; }

    // Paper, orientation and margins of a page (1-based), as laid out by the last paginate().
    QPageLayout pageLayout(int page = 1) const;
    // The same without margins: what a printer or PDF writer is given, since we draw the margins.
    QPageLayout devicePageLayout(int page = 1) const;
    // Lays the document out anew; returns the number of pages.
    int paginate();
    int laidOutPages() const { return int(m_pages.size()); }
    // The laid-out pages, each a list of positioned boxes.
    const QVector<Layout::Page>& pages() const { return m_pages; }

    // Draws pages from..to (1-based) onto a device, giving each page its own layout first; pageCount
    // is what "%pages%" shows.
    void render(QPagedPaintDevice* device, int from, int to, int pageCount) const;
    // Draws one page onto a painter whose device is as large as devicePageLayout(page); its header
    // and footer show it as page shownPage of pageCount (page itself when shownPage is 0), so
    // several reports can be numbered through in one document.
    void drawPage(QPainter& p, int page, int pageCount, int shownPage = 0) const;
    // The same pages of the same filled document, to draw after this one has moved on.
    std::unique_ptr<ReportPages> copy() const;
    // Writes pages from..to into a PDF file; false when the file cannot be written.
    bool writePdf(const QString& path, int from, int to, int pageCount, const QString& title) const;

    // The text a header or footer part shows on a page.
    QString expand(const QString& text, int page, int pageCount) const;

private:
    std::shared_ptr<const Rtf::Document> m_doc;
    QVector<Layout::Page> m_pages;
    RtfPageSetup m_paper;
    PageMargins m_margins;
    PageLine m_header, m_footer;
    QDate m_today = QDate::currentDate();
};

} // namespace Tessaro
