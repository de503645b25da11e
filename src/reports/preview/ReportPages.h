#pragma once

#include "reports/document/RtfReader.h"

#include <QDate>
#include <QPageLayout>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace Tessaro {

// One header or footer line: three parts, each plain or bold.
struct PageLine
{
    QString left, mid, right;
    bool leftBold = false, midBold = false, rightBold = false;
};

// Margins in millimetres.
struct PageMargins
{
    double top = 19, bottom = 19, left = 19, right = 19;
};

// Lays a filled report out on pages and draws them, the same way for preview, printer and PDF.
// The document is laid out at 96 dpi whatever the device, so every device shows the same pages.
class ReportPages
{
public:
    ReportPages();
    ~ReportPages();

    // The document is copied; later changes to it need another setDocument.
    void setDocument(const QTextDocument* doc);
    void setPaper(const RtfPageSetup& paper);
    void setMargins(const PageMargins& margins);
    void setHeader(const PageLine& header) { m_header = header; }
    void setFooter(const PageLine& footer) { m_footer = footer; }
    void setToday(const QDate& today) { m_today = today; }

    // Paper, orientation and our margins.
    QPageLayout pageLayout() const;
    // The same without margins: what a printer or PDF writer is given, since we draw the margins.
    QPageLayout devicePageLayout() const;
    // Paginates anew; returns the number of laid-out pages.
    int paginate();
    int laidOutPages() const { return m_pages; }

    // Draws pages from..to (1-based) onto a device that already carries pageLayout(); pageCount is
    // what "%pages%" shows.
    void render(QPagedPaintDevice* device, int from, int to, int pageCount) const;
    // Writes pages from..to into a PDF file; false when the file cannot be written.
    bool writePdf(const QString& path, int from, int to, int pageCount, const QString& title) const;

    // Another ReportPages with the same document, paper and decor, laid out anew.
    std::unique_ptr<ReportPages> copy() const;
    // Draws one page into a painter already open on device; header and footer number it
    // shownPage of shownCount, so several reports can share one document's numbering.
    void renderPage(QPainter& p, QPagedPaintDevice* device, int page, int shownPage, int shownCount) const;

    // The text a header or footer part shows on a page.
    QString expand(const QString& text, int page, int pageCount) const;

private:
    void drawPage(QPainter& p, const QRectF& pageRect, int page, int shownPage, int pageCount,
                  double scale) const;
    void drawLine(QPainter& p, const PageLine& line, bool header, const QRectF& pageRect, const QRectF& area,
                  int page, int pageCount, double scale) const;

    std::unique_ptr<QTextDocument> m_doc;
    RtfPageSetup m_paper;
    PageMargins m_margins;
    PageLine m_header, m_footer;
    QDate m_today = QDate::currentDate();
    int m_pages = 0;
};

} // namespace Tessaro
