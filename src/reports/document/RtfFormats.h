#pragma once

#include "reports/document/RtfModel.h"

#include <QTextCharFormat>
#include <vector>

// What the model's words mean in Qt's terms, shared by everything that turns the model into pages.
namespace Tessaro::Rtf {

// Document lengths are pixels at 96 dpi, the unit Qt converts point sizes to.
constexpr double px(double twips)
{
    return twips / 15.0;
}

QColor color(const Document& doc, int index);
// The family the template names, or the metric-compatible one this system has.
QString substituteFamily(const QString& name);
QTextCharFormat charFormat(const Document& doc, const CharProps& p);
// Text without the characters a text layout treats as structure.
QString cleanText(QString text);

// A cell of a table row as it stands in the table's grid of columns.
struct Span
{
    int left = 0, right = 0; // twips
    const CellDef* def = nullptr;
    QVector<const Cell*> content; // merged cells give theirs to the first
    int c0 = 0, c1 = 0; // columns covered, c1 exclusive
    int rowSpan = 1;
    bool absorbed = false; // continues a vertical merge from above
};

// A table's columns come from the edges of all its cells; edges closer than a snap are one edge.
struct Grid
{
    QVector<QVector<Span>> rows;
    std::vector<int> bounds; // column edges in twips, when byEdges
    bool byEdges = false; // else each row's cells are its columns
    int columns = 1;
};

Grid tableGrid(const Table& table);
// A row stays on one page when its definition says so or a paragraph in it is kept.
bool keptRow(const Row& row);
// The blocks a cell shows: those of every cell merged into it, empty paragraphs of the merged ones dropped.
QVector<Block> spanBlocks(const Span& span);

} // namespace Tessaro::Rtf
