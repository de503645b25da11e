#pragma once

#include "reports/document/RtfModel.h"
#include "reports/layout/PageSetup.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QVector>
#include <memory>

class QPainter;
class QTextLayout;

namespace Tessaro::Layout {

// One thing drawn on a page, in layout pixels from the paper's top-left corner.
struct Box
{
    enum class Kind
    {
        Text, // one line of a text layout, its origin at rect's top-left
        Rule, // a line from rect's top-left to its bottom-right
        Fill,
        Picture
    };
    Kind kind = Kind::Fill;
    QRectF rect;
    std::shared_ptr<const QTextLayout> text;
    int line = 0;
    QColor color;
    double width = 0; // of a rule
    int style = 1; // of a rule: 1 solid, 2 double, 3 dotted, 4 dashed
    std::shared_ptr<const QImage> picture;
};

struct Page
{
    QPageLayout layout; // paper, orientation and margins as it prints
    QRectF area; // the print area, in layout pixels
    QVector<Box> boxes;
};

// The template's page set-up and the preview's margins, which every section without margins of its
// own takes.
struct PageSettings
{
    RtfPageSetup paper;
    PageMargins margins;
};

// Lays a document out on pages: paragraphs line by line, tables row by row with their header rows
// repeated and kept rows moved whole, each section on its own paper. Time is linear in the
// document's length. Never empty: a document without content gives one blank page.
QVector<Page> layOut(const Rtf::Document& doc, const PageSettings& settings);

// Draws a page's boxes onto a painter whose device is as large as the page's paper.
void drawBoxes(QPainter& p, const Page& page);

} // namespace Tessaro::Layout
