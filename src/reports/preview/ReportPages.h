#pragma once

#include "reports/document/PageFlow.h"
#include "reports/document/RtfReader.h"
#include "reports/layout/PageSetup.h"
#include "reports/layout/ReportLayout.h"

#include <QDate>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextDocument;

namespace Tessaro {

// Lays a filled report out on pages and draws them, the same way for preview, printer and PDF.
// The document is laid out at 96 dpi whatever the device, so every device shows the same pages.
// Each section of the template is laid out on its own paper; pages are counted through all of them.
class ReportPages
{
public:
    ReportPages();
    ~ReportPages();

    // The document is copied; later changes to it need another setDocument.
    void setDocument(const QTextDocument* doc);
    // The same filled template as the page layout of our own reads it; while TESSARO_PAGE_LAYOUT is
    // "boxes", the pages are laid out from it instead of from the document.
    void setModel(std::shared_ptr<const Rtf::Document> model) { m_model = std::move(model); }
    static bool boxLayout();
    // The document's paper: the first section's, and that of every later one without its own.
    void setPaper(const RtfPageSetup& paper);
    // The preview's margins: the first section's, and those of every later one that keeps the
    // document's.
    void setMargins(const PageMargins& margins);
    void setHeader(const PageLine& header) { m_header = header; }
    void setFooter(const PageLine& footer) { m_footer = footer; }
    void setToday(const QDate& today) { m_today = today; }

    // Paper, orientation and margins of a page (1-based), as laid out by the last paginate().
    QPageLayout pageLayout(int page = 1) const;
    // The same without margins: what a printer or PDF writer is given, since we draw the margins.
    QPageLayout devicePageLayout(int page = 1) const;
    // Paginates anew; returns the number of laid-out pages.
    int paginate();
    int laidOutPages() const { return m_pages; }

    // Draws pages from..to (1-based) onto a device, giving each page its own layout first; pageCount
    // is what "%pages%" shows.
    void render(QPagedPaintDevice* device, int from, int to, int pageCount) const;
    // Draws one page onto a painter whose device is as large as devicePageLayout(page); its header
    // and footer show it as page shownPage of pageCount (page itself when shownPage is 0), so
    // several reports can be numbered through in one document.
    void drawPage(QPainter& p, int page, int pageCount, int shownPage = 0) const;
    // The same layout of the same filled document, to draw after this one has moved on; the
    // document must outlive the copy.
    std::unique_ptr<ReportPages> copy() const;
    // Writes pages from..to into a PDF file; false when the file cannot be written.
    bool writePdf(const QString& path, int from, int to, int pageCount, const QString& title) const;

    // The text a header or footer part shows on a page.
    QString expand(const QString& text, int page, int pageCount) const;

private:
    struct Section
    {
        std::unique_ptr<QTextDocument> doc;
        std::optional<SectionPage> own; // none for the first section
        int firstPage = 1;
        int pages = 0;
    };

    const Section* sectionOf(int page) const;
    QPageLayout layoutOf(const Section& s) const;
    PageMargins marginsOf(const Section& s) const;

    const QTextDocument* m_source = nullptr;
    std::shared_ptr<const Rtf::Document> m_model;
    QVector<Layout::Page> m_boxes; // when laid out from the model
    std::vector<Section> m_sections;
    RtfPageSetup m_paper;
    PageMargins m_margins;
    PageLine m_header, m_footer;
    QDate m_today = QDate::currentDate();
    int m_pages = 0;
};

} // namespace Tessaro
