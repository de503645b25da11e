#pragma once

#include "reports/document/RtfPage.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>
#include <QVector>
#include <algorithm>
#include <memory>

namespace Tessaro::Rtf {

// The parser first collects paragraphs and table rows here, because a row's cell definitions may come
// after its text (nested rows always do); fill and layout then work on the finished model.

struct CharProps
{
    int font = -1;
    int halfPoints = 24;
    bool bold = false, italic = false, strike = false, hidden = false;
    int underline = 0; // 0 none, 1 single, 2 double, 3 dotted, 4 dashed, 5 wave
    int foreground = 0; // colour table index, 0 = automatic
    int background = 0;
    int script = 0; // 1 superscript, -1 subscript
    bool operator==(const CharProps&) const = default;
};

struct TabStop
{
    int position = 0; // twips from the paragraph's left indent
    int kind = 0; // 0 left, 1 centre, 2 right, 3 decimal
};

struct ParaProps
{
    int align = 0; // 0 left, 1 centre, 2 right, 3 justified
    int leftIndent = 0, rightIndent = 0, firstIndent = 0; // twips
    int spaceBefore = 0, spaceAfter = 0, lineSpacing = 0;
    bool lineMultiple = false;
    bool inTable = false;
    int nesting = 0;
    bool pageBreakBefore = false;
    bool keep = false, keepNext = false;
    int widowControl = -1; // "\widctlpar" 1, "\nowidctlpar" 0, -1 as the document's "\widowctrl" says
    QVector<TabStop> tabs;
    int level() const { return inTable || nesting > 0 ? std::max(1, nesting) : 0; }
};

// A field whose text the layout writes anew on every page.
enum class Field
{
    None,
    PageNumber,
    PageCount
};

struct Run
{
    QString text;
    CharProps props;
    QByteArray image; // encoded PNG or JPEG; text is empty then
    double imageWidthTw = 0, imageHeightTw = 0;
    int note = -1; // index in Document::notes of the footnote referenced at the run's end
    Field field = Field::None; // the run is the field's result as the template was saved
};

struct Table;

struct Block
{
    ParaProps para;
    CharProps mark; // formatting of the paragraph mark, for empty paragraphs
    QVector<Run> runs;
    std::shared_ptr<Table> table; // set for a table block; runs unused then, of para only the break
    int section = -1; // index of the section this top-level block opens, -1 for none
};

struct Border
{
    int style = 0; // 0 none, 1 solid, 2 double, 3 dotted, 4 dashed
    int widthTw = 0;
    int color = 0;
};

struct CellDef
{
    int right = 0;
    int shading = 0;
    bool mergeFirst = false, mergeNext = false, vMergeFirst = false, vMergeNext = false;
    int vAlign = 0; // 0 top, 1 centre, 2 bottom
    Border borders[4]; // top, left, bottom, right
    int padding[4] = { -1, -1, -1, -1 }; // twips, top, left, bottom, right; -1: the row's
    int paddingUnit[4] = { -1, -1, -1, -1 }; // "\clpadf*": 0 leaves the side to the row, -1 when not given
};

struct RowDef
{
    int left = 0;
    int gap = 108;
    int padding[4] = { -1, -1, -1, -1 }; // "\trpadd*" in twips as the cells', -1: the gap left and right
    int paddingUnit[4] = { -1, -1, -1, -1 };
    int align = 0;
    bool header = false;
    bool keep = false;
    int height = 0; // "\trrh" in twips: positive at least, negative exactly, 0 from the content
    QVector<CellDef> cells;
};

struct Cell
{
    QVector<Block> blocks;
};

struct Row
{
    RowDef def;
    QVector<Cell> cells;
};

struct Table
{
    QVector<Row> rows;
};

struct Document
{
    QVector<Block> blocks;
    QVector<SectionPage> sections; // those after the first, in order
    QVector<QVector<Block>> notes; // the footnotes' text, each referenced by one run
    QVector<QColor> colors; // index 0 is "automatic" (invalid colour)
    QHash<int, QString> fontNames;
    int defaultFont = 0;
    bool widowControl = false; // "\widowctrl": paragraphs without a word of their own keep two lines together
    // Written by a word processor, which always writes a style sheet (our own templates carry none):
    // laid out as the word processor prints it, lines at the font's own height from the margins on.
    bool wordProcessor = false;
};

} // namespace Tessaro::Rtf
