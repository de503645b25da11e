#pragma once

#include "reports/document/RtfPage.h"

#include <QDate>
#include <QPageLayout>
#include <QString>

class QPainter;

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

// Pages are laid out in pixels of a 96-dpi device whatever they are drawn on, so every device shows
// the same pages.
constexpr double kLayoutDpi = 96.0;

constexpr double mmToLayout(double mm)
{
    return mm / 25.4 * kLayoutDpi;
}

// The margins of a section's pages: the preview's, unless the section has margins of its own that
// differ from the document's (LibreOffice states the document's again for every section).
PageMargins sectionMargins(const RtfPageSetup& paper, const SectionPage* own, const PageMargins& preview);
// Paper, orientation and margins of a section's pages; own is null for the first section.
QPageLayout sectionLayout(const RtfPageSetup& paper, const SectionPage* own, const PageMargins& preview);

// What a header or footer part shows: "%date%", "%page%" and "%pages%" filled in.
QString expandPageLine(const QString& text, const QDate& today, int page, int pageCount);

// Draws a header (above area) or footer (below it) onto a painter in device pixels.
void drawPageLine(QPainter& p, const PageLine& line, bool header, const QRectF& pageRect, const QRectF& area,
                  const QDate& today, int page, int pageCount);

} // namespace Tessaro
