/*
 * Turns the parsed model's character properties, colour indices and font names into Qt text
 * formats, and builds the column grid for laying out a table. tableGrid first turns each row's
 * cell definitions into spans with absolute twip edges, folding horizontally merged cells into the
 * span before them. It then snaps all edges of the table into shared column bounds and gives each
 * span its column range. Last, it folds vertically continued cells into the span above and sets
 * that span's rowSpan. keptRow and spanBlocks answer row and span questions on the same model.
 */
#include "reports/document/RtfFormats.h"

#include <algorithm>

namespace Tessaro::Rtf {

namespace {
    // When a table has more distinct bounds than this allows, it falls back to one column per
    // cell.
    constexpr int kMaxColumns = 64;
    // Because of this snap, edges written a few twips apart in different rows still line up as one
    // column edge.
    constexpr int kSnapTwips = 20; // cell edges this close are one column edge

    QVector<Span> rowSpans(const Row& row)
    {
        // Each span takes its own definition and the cells merged into it, with edges counted from
        // the row's left offset.
        QVector<Span> spans;
        // Taking the larger count gives a cell without a definition its own span, and a definition
        // without a cell an empty span.
        const qsizetype count = std::max(row.cells.size(), row.def.cells.size());
        int left = row.def.left;
        for (qsizetype i = 0; i < count; ++i) {
            const CellDef* def = i < row.def.cells.size() ? &row.def.cells[i] : nullptr;
            // A cell without a definition is 1440 twips (one inch) wide from the previous edge.
            int right = def ? def->right : left + 1440;
            // Right is forced to at least one twip past left. For example, a right of 500 after a
            // left of 800 becomes 801, so every span has positive width.
            right = std::max(right, left + 1);
            const Cell* cell = i < row.cells.size() ? &row.cells[i] : nullptr;
            // A merged continuation widens the previous span to its own right edge and hands its
            // content to it. A row's first cell can never be a continuation, because spans is
            // still empty then.
            if (def && def->mergeNext && !spans.isEmpty() && !def->mergeFirst) {
                spans.last().right = right;
                if (cell)
                    spans.last().content.append(cell);
            } else {
                Span s;
                s.left = left;
                s.right = right;
                s.def = def;
                if (cell)
                    s.content.append(cell);
                spans.append(s);
            }
            // Cell edges in RTF are absolute positions, not widths, so the next cell starts where
            // this one ends.
            left = right;
        }
        return spans;
    }
} // namespace

QColor color(const Document& doc, int index)
{
    // Index 0 and any index outside the table give an invalid QColor, which callers read as "no
    // colour".
    return index > 0 && index < doc.colors.size() ? doc.colors[index] : QColor();
}

QString substituteFamily(const QString& name)
{
    static const std::pair<const char*, const char*> table[] = {
        { "Arial", "Liberation Sans" },
        { "Calibri", "Carlito" },
        { "Times New Roman", "Liberation Serif" },
        { "Courier New", "Liberation Mono" },
    };
    // The comparison ignores case, and a family not in the table is returned unchanged.
    for (const auto& [from, to] : table)
        if (name.compare(QLatin1String(from), Qt::CaseInsensitive) == 0)
            return QLatin1String(to);
    return name;
}

QTextCharFormat charFormat(const Document& doc, const CharProps& p)
{
    QTextCharFormat f;
    // A run without a font of its own (-1) uses the document default. A number missing from the
    // font table gives an empty family, which leaves the family unset.
    const QString family = doc.fontNames.value(p.font >= 0 ? p.font : doc.defaultFont);
    if (!family.isEmpty())
        f.setFontFamilies(QStringList { substituteFamily(family) });
    // Sizes are stored in half-points, so 24 gives 12 pt.
    f.setFontPointSize(p.halfPoints / 2.0);
    f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(p.italic);
    f.setFontStrikeOut(p.strike);
    static const QTextCharFormat::UnderlineStyle underlines[] = {
        QTextCharFormat::NoUnderline, QTextCharFormat::SingleUnderline, QTextCharFormat::SingleUnderline,
        QTextCharFormat::DotLine,     QTextCharFormat::DashUnderline,   QTextCharFormat::WaveUnderline,
    };
    // Codes above 5 are clamped to wave. Double underline (2) is drawn as single.
    if (p.underline > 0)
        f.setUnderlineStyle(underlines[std::clamp(p.underline, 0, 5)]);
    if (const QColor fg = color(doc, p.foreground); fg.isValid())
        f.setForeground(fg);
    if (const QColor bg = color(doc, p.background); bg.isValid())
        f.setBackground(bg);
    // Any positive value is superscript and any negative one is subscript.
    if (p.script != 0)
        f.setVerticalAlignment(p.script > 0 ? QTextCharFormat::AlignSuperScript
                                            : QTextCharFormat::AlignSubScript);
    return f;
}

// Characters that Qt's text classes reserve for their own structure must not come in as text.
QString cleanText(QString text)
{
    // Each reserved character is replaced by one space, so the text keeps its length and
    // positions.
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC || u == QChar::ParagraphSeparator || u == u'\n'
            || u == u'\r' || u == 0)
            c = QLatin1Char(' ');
    }
    return text;
}

Grid tableGrid(const Table& table)
{
    Grid g;
    QVector<QVector<Span>>& grid = g.rows;
    std::vector<int> edges;
    // Both edges of every span, from all rows, go into one pool, so all rows share one set of
    // columns.
    for (const Row& row : table.rows) {
        grid.append(rowSpans(row));
        for (const Span& s : grid.last()) {
            edges.push_back(s.left);
            edges.push_back(s.right);
        }
    }
    std::sort(edges.begin(), edges.end());
    std::vector<int>& bounds = g.bounds;
    // An edge less than kSnapTwips past the last kept bound joins that bound. Edges 1000, 1015 and
    // 1030 give bounds 1000 and 1030: 1015 is 15 past 1000, while 1030 is 30 past it.
    for (int e : edges)
        if (bounds.empty() || e - bounds.back() >= kSnapTwips)
            bounds.push_back(e);
    // Edge-based columns need at least two bounds and at most kMaxColumns columns. Otherwise each
    // row simply numbers its spans 0, 1, 2 and so on.
    g.byEdges = bounds.size() >= 2 && int(bounds.size()) - 1 <= kMaxColumns;
    const bool byEdges = g.byEdges;
    auto column = [&](int edge) {
        // An edge maps to the last bound not beyond it plus half a snap. With bounds {0, 1440,
        // 2880}, both 1435 and 1450 map to column 1.
        const auto it = std::upper_bound(bounds.begin(), bounds.end(), edge + kSnapTwips / 2);
        return int(std::max<std::ptrdiff_t>(0, it - bounds.begin() - 1));
    };

    // The grid is as wide as its widest row, and never less than one column.
    int columns = 1;
    for (QVector<Span>& spans : grid) {
        int next = 0;
        for (int i = 0; i < spans.size(); ++i) {
            Span& s = spans[i];
            // c0 never lies left of where the previous span ended, and c1 is at least c0 + 1. So
            // spans in a row never overlap, even when two edges snap to the same bound.
            s.c0 = byEdges ? std::max(column(s.left), next) : i;
            s.c1 = byEdges ? std::max(column(s.right), s.c0 + 1) : i + 1;
            next = s.c1;
        }
        columns = std::max(columns, next);
    }
    // The column count is capped at twice kMaxColumns, whatever the rows hold.
    g.columns = std::min(columns, kMaxColumns * 2);

    // A continued vertical merge joins the cell above that covers the same columns.
    for (int r = 1; r < grid.size(); ++r) {
        // Only spans whose definition continues a vertical merge look upward. Spans without a
        // definition are never merged.
        for (Span& s : grid[r]) {
            if (!s.def || !s.def->vMergeNext)
                continue;
            // The partner above must cover exactly the same columns and must itself start or
            // continue a merge.
            for (Span& above : grid[r - 1]) {
                if (above.c0 != s.c0 || above.c1 != s.c1 || !above.def
                    || !(above.def->vMergeFirst || above.def->vMergeNext))
                    continue;
                Span* top = &above;
                int topRow = r - 1;
                // If the cell above was itself absorbed, the search climbs rows to the top of the
                // merge, matching columns only. With rows 0 to 2 merged, at row 2 the row 1 span
                // is absorbed, so row 0's span gets rowSpan 3 and the content of both
                // continuations.
                while (top->absorbed) {
                    --topRow;
                    top = nullptr;
                    for (Span& t : grid[topRow])
                        if (t.c0 == s.c0 && t.c1 == s.c1)
                            top = &t;
                    // A row with no span in the same columns ends the climb, and nothing is
                    // merged.
                    if (!top)
                        break;
                }
                if (top) {
                    top->rowSpan = r - topRow + 1;
                    top->content += s.content;
                    s.absorbed = true;
                }
                // Only the first matching span above is tried.
                break;
            }
        }
    }
    return g;
}

bool keptRow(const Row& row)
{
    // The row definition's keep flag is enough on its own; otherwise any kept paragraph in any
    // cell keeps the row together.
    if (row.def.keep)
        return true;
    for (const Cell& cell : row.cells)
        for (const Block& b : cell.blocks)
            if (b.para.keep || b.para.keepNext)
                return true;
    return false;
}

QVector<Block> spanBlocks(const Span& span)
{
    QVector<Block> blocks;
    // The first block is always taken, even an empty paragraph, so a span with content shows at
    // least one block. After it, empty paragraphs are dropped from every cell, while tables always
    // stay.
    for (const Cell* c : span.content)
        for (const Block& b : c->blocks)
            if (blocks.isEmpty() || b.table || !b.runs.isEmpty())
                blocks.append(b);
    return blocks;
}

} // namespace Tessaro::Rtf
