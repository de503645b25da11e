#include "reports/document/RtfReader.h"

#include "reports/document/RtfParser.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <map>

namespace Tessaro {

namespace {

    using namespace Rtf;

    constexpr int kMaxColumns = 64;
    constexpr int kSnapTwips = 20; // cell edges this close are one column edge

    // Document units are pixels at 96 dpi, the unit Qt converts point sizes to.
    double px(double twips)
    {
        return twips / 15.0;
    }

    QString substituteFamily(const QString& name)
    {
        static const std::pair<const char*, const char*> table[] = {
            { "Arial", "Liberation Sans" },
            { "Calibri", "Carlito" },
            { "Times New Roman", "Liberation Serif" },
            { "Courier New", "Liberation Mono" },
        };
        for (const auto& [from, to] : table)
            if (name.compare(QLatin1String(from), Qt::CaseInsensitive) == 0)
                return QLatin1String(to);
        return name;
    }

    // Characters that QTextDocument reserves for its own structure must not come in as text.
    QString cleanText(QString text)
    {
        for (QChar& c : text) {
            const char16_t u = c.unicode();
            if (u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC || u == QChar::ParagraphSeparator || u == u'\n'
                || u == u'\r' || u == 0)
                c = QLatin1Char(' ');
        }
        return text;
    }

    struct Span
    {
        int left = 0, right = 0;
        const CellDef* def = nullptr;
        QVector<const Cell*> content;
        int c0 = 0, c1 = 0;
        int rowSpan = 1;
        bool absorbed = false;
    };

    class Writer
    {
    public:
        Writer(const Document& model, QTextDocument* doc)
            : m_model(model)
            , m_doc(doc)
        {
        }

        void write()
        {
            QTextCursor cursor(m_doc);
            cursor.beginEditBlock();
            writeBlocks(cursor, m_model.blocks);
            cursor.endEditBlock();
        }

    private:
        QColor color(int index) const
        {
            return index > 0 && index < m_model.colors.size() ? m_model.colors[index] : QColor();
        }

        QTextCharFormat charFormat(const CharProps& p) const
        {
            QTextCharFormat f;
            const QString family = m_model.fontNames.value(p.font >= 0 ? p.font : m_model.defaultFont);
            if (!family.isEmpty())
                f.setFontFamilies(QStringList { substituteFamily(family) });
            f.setFontPointSize(p.halfPoints / 2.0);
            f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(p.italic);
            f.setFontStrikeOut(p.strike);
            static const QTextCharFormat::UnderlineStyle underlines[] = {
                QTextCharFormat::NoUnderline,     QTextCharFormat::SingleUnderline,
                QTextCharFormat::SingleUnderline, QTextCharFormat::DotLine,
                QTextCharFormat::DashUnderline,   QTextCharFormat::WaveUnderline,
            };
            if (p.underline > 0)
                f.setUnderlineStyle(underlines[std::clamp(p.underline, 0, 5)]);
            if (const QColor fg = color(p.foreground); fg.isValid())
                f.setForeground(fg);
            if (const QColor bg = color(p.background); bg.isValid())
                f.setBackground(bg);
            if (p.script != 0)
                f.setVerticalAlignment(p.script > 0 ? QTextCharFormat::AlignSuperScript
                                                    : QTextCharFormat::AlignSubScript);
            return f;
        }

        static QTextBlockFormat blockFormat(const ParaProps& p)
        {
            QTextBlockFormat f;
            static const Qt::Alignment aligns[]
                = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify };
            f.setAlignment(aligns[std::clamp(p.align, 0, 3)]);
            f.setLeftMargin(px(p.leftIndent));
            f.setRightMargin(px(p.rightIndent));
            f.setTextIndent(px(p.firstIndent));
            f.setTopMargin(px(p.spaceBefore));
            f.setBottomMargin(px(p.spaceAfter));
            if (p.lineSpacing != 0) {
                if (p.lineMultiple)
                    f.setLineHeight(std::abs(p.lineSpacing) * 100.0 / 240.0,
                                    QTextBlockFormat::ProportionalHeight);
                else if (p.lineSpacing > 0)
                    f.setLineHeight(px(p.lineSpacing), QTextBlockFormat::MinimumHeight);
                else
                    f.setLineHeight(px(-p.lineSpacing), QTextBlockFormat::FixedHeight);
            }
            if (p.pageBreakBefore)
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            if (p.keep)
                f.setProperty(PageFlow::KeepTogether, true);
            if (p.keepNext)
                f.setProperty(PageFlow::KeepWithNext, true);
            return f;
        }

        // The cursor stands in an empty block; blocks fill it and follow it. The first block of a table cell
        // carries the cell's format as its block character format, so that one is left alone.
        void writeBlocks(QTextCursor& cursor, const QVector<Block>& blocks, bool cellStart = false)
        {
            bool slotFree = true;
            for (const Block& block : blocks) {
                if (block.table) {
                    if (block.section >= 0) {
                        // An empty paragraph of its own opens the section.
                        if (!slotFree)
                            cursor.insertBlock();
                        QTextBlockFormat opening;
                        opening.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                        PageFlow::setSectionStart(opening, m_model.sections[block.section]);
                        cursor.setBlockFormat(opening);
                    }
                    writeTable(cursor, *block.table, block.section < 0 && block.para.pageBreakBefore);
                    slotFree = true;
                    cellStart = false;
                    continue;
                }
                QTextBlockFormat bf = blockFormat(block.para);
                if (block.section >= 0)
                    PageFlow::setSectionStart(bf, m_model.sections[block.section]);
                if (block.notesStart)
                    bf.setProperty(PageFlow::NotesStart, true);
                const QTextCharFormat mark = charFormat(block.mark);
                if (slotFree) {
                    cursor.setBlockFormat(bf);
                    if (!cellStart)
                        cursor.setBlockCharFormat(mark);
                    slotFree = false;
                } else {
                    cursor.insertBlock(bf, mark);
                }
                for (const Run& run : block.runs)
                    writeRun(cursor, run);
            }
        }

        void writeRun(QTextCursor& cursor, const Run& run)
        {
            if (run.image.isEmpty()) {
                cursor.insertText(cleanText(run.text), charFormat(run.props));
                return;
            }
            const QImage image = QImage::fromData(run.image);
            if (image.isNull())
                return;
            const QString name = QStringLiteral("rtfimage:%1").arg(++m_images);
            m_doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
            QTextImageFormat f;
            f.merge(charFormat(run.props));
            f.setName(name);
            f.setWidth(run.imageWidthTw > 0 ? px(run.imageWidthTw) : image.width());
            f.setHeight(run.imageHeightTw > 0 ? px(run.imageHeightTw) : image.height());
            cursor.insertImage(f);
        }

        static QVector<Span> rowSpans(const Row& row)
        {
            QVector<Span> spans;
            const qsizetype count = std::max(row.cells.size(), row.def.cells.size());
            int left = row.def.left;
            for (qsizetype i = 0; i < count; ++i) {
                const CellDef* def = i < row.def.cells.size() ? &row.def.cells[i] : nullptr;
                int right = def ? def->right : left + 1440;
                right = std::max(right, left + 1);
                const Cell* cell = i < row.cells.size() ? &row.cells[i] : nullptr;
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
                left = right;
            }
            return spans;
        }

        // A row stays on one page when its definition says so or a paragraph in it is kept.
        static bool keptRow(const Row& row)
        {
            if (row.def.keep)
                return true;
            for (const Cell& cell : row.cells)
                for (const Block& b : cell.blocks)
                    if (b.para.keep || b.para.keepNext)
                        return true;
            return false;
        }

        void writeTable(QTextCursor& cursor, const Table& table, bool breakBefore)
        {
            QVector<QVector<Span>> grid;
            std::vector<int> edges;
            for (const Row& row : table.rows) {
                grid.append(rowSpans(row));
                for (const Span& s : grid.last()) {
                    edges.push_back(s.left);
                    edges.push_back(s.right);
                }
            }
            std::sort(edges.begin(), edges.end());
            std::vector<int> bounds;
            for (int e : edges)
                if (bounds.empty() || e - bounds.back() >= kSnapTwips)
                    bounds.push_back(e);
            const bool byEdges = bounds.size() >= 2 && int(bounds.size()) - 1 <= kMaxColumns;
            auto column = [&](int edge) {
                const auto it = std::upper_bound(bounds.begin(), bounds.end(), edge + kSnapTwips / 2);
                return int(std::max<std::ptrdiff_t>(0, it - bounds.begin() - 1));
            };

            int columns = 1;
            for (QVector<Span>& spans : grid) {
                int next = 0;
                for (int i = 0; i < spans.size(); ++i) {
                    Span& s = spans[i];
                    s.c0 = byEdges ? std::max(column(s.left), next) : i;
                    s.c1 = byEdges ? std::max(column(s.right), s.c0 + 1) : i + 1;
                    next = s.c1;
                }
                columns = std::max(columns, next);
            }
            columns = std::min(columns, kMaxColumns * 2);

            // A continued vertical merge joins the cell above that covers the same columns.
            for (int r = 1; r < grid.size(); ++r) {
                for (Span& s : grid[r]) {
                    if (!s.def || !s.def->vMergeNext)
                        continue;
                    for (Span& above : grid[r - 1]) {
                        if (above.c0 != s.c0 || above.c1 != s.c1 || !above.def
                            || !(above.def->vMergeFirst || above.def->vMergeNext))
                            continue;
                        Span* top = &above;
                        int topRow = r - 1;
                        while (top->absorbed) {
                            --topRow;
                            top = nullptr;
                            for (Span& t : grid[topRow])
                                if (t.c0 == s.c0 && t.c1 == s.c1)
                                    top = &t;
                            if (!top)
                                break;
                        }
                        if (top) {
                            top->rowSpan = r - topRow + 1;
                            top->content += s.content;
                            s.absorbed = true;
                        }
                        break;
                    }
                }
            }

            const RowDef& first = table.rows.first().def;
            QTextTableFormat tf;
            tf.setCellSpacing(0);
            tf.setCellPadding(px(first.gap));
            tf.setBorder(0);
            tf.setBorderCollapse(true);
            tf.setMargin(0);
            static const Qt::Alignment aligns[] = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight };
            tf.setAlignment(aligns[std::clamp(first.align, 0, 2)]);
            int headers = 0;
            while (headers < table.rows.size() && table.rows[headers].def.header)
                ++headers;
            tf.setHeaderRowCount(headers);
            if (breakBefore)
                tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            if (byEdges) {
                QVector<QTextLength> widths;
                for (int c = 0; c < columns; ++c)
                    widths.append(c + 1 < int(bounds.size())
                                      ? QTextLength(QTextLength::FixedLength, px(bounds[c + 1] - bounds[c]))
                                      : QTextLength());
                tf.setColumnWidthConstraints(widths);
            }

            QTextTable* qtable = cursor.insertTable(int(grid.size()), columns, tf);
            // Formats first: setting a cell's format afterwards would drop the spans of a merge.
            for (int r = 0; r < grid.size(); ++r) {
                for (const Span& s : grid[r]) {
                    if (s.absorbed || s.c0 >= columns)
                        continue;
                    QTextTableCell cell = qtable->cellAt(r, s.c0);
                    QTextTableCellFormat f = cellFormat(cell, s, table.rows[r].def);
                    if (keptRow(table.rows[r]))
                        f.setProperty(PageFlow::RowKeep, true);
                    cell.setFormat(f);
                }
            }
            for (int r = 0; r < grid.size(); ++r) {
                for (const Span& s : grid[r]) {
                    if (s.absorbed || s.c0 >= columns)
                        continue;
                    const int colSpan = std::min(s.c1, columns) - s.c0;
                    if (s.rowSpan > 1 || colSpan > 1)
                        qtable->mergeCells(r, s.c0, s.rowSpan, colSpan);
                }
            }
            for (int r = 0; r < grid.size(); ++r) {
                for (const Span& s : grid[r]) {
                    if (s.absorbed || s.c0 >= columns)
                        continue;
                    QTextTableCell cell = qtable->cellAt(r, s.c0);
                    if (!cell.isValid())
                        continue;
                    QVector<Block> blocks;
                    for (const Cell* c : s.content) {
                        for (const Block& b : c->blocks)
                            if (blocks.isEmpty() || b.table || !b.runs.isEmpty())
                                blocks.append(b);
                    }
                    QTextCursor inCell = cell.firstCursorPosition();
                    writeBlocks(inCell, blocks, true);
                }
            }
            cursor.setPosition(qtable->lastPosition() + 1);
        }

        QTextTableCellFormat cellFormat(const QTextTableCell& cell, const Span& s, const RowDef& def) const
        {
            QTextTableCellFormat f = cell.format().toTableCellFormat();
            f.setPadding(0);
            f.setLeftPadding(px(def.gap));
            f.setRightPadding(px(def.gap));
            if (!s.def)
                return f;
            if (const QColor bg = color(s.def->shading); bg.isValid())
                f.setBackground(bg);
            if (s.def->vAlign == 1)
                f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            else if (s.def->vAlign == 2)
                f.setVerticalAlignment(QTextCharFormat::AlignBottom);
            static const QTextFrameFormat::BorderStyle styles[] = {
                QTextFrameFormat::BorderStyle_None,   QTextFrameFormat::BorderStyle_Solid,
                QTextFrameFormat::BorderStyle_Double, QTextFrameFormat::BorderStyle_Dotted,
                QTextFrameFormat::BorderStyle_Dashed,
            };
            for (int side = 0; side < 4; ++side) {
                const Border& b = s.def->borders[side];
                const QTextFrameFormat::BorderStyle style = styles[std::clamp(b.style, 0, 4)];
                const double width = b.style == 0 ? 0.0 : std::max(0.5, px(b.widthTw));
                const QColor c = color(b.color).isValid() ? color(b.color) : QColor(Qt::black);
                switch (side) {
                case 0:
                    f.setTopBorder(width), f.setTopBorderStyle(style), f.setTopBorderBrush(c);
                    break;
                case 1:
                    f.setLeftBorder(width), f.setLeftBorderStyle(style), f.setLeftBorderBrush(c);
                    break;
                case 2:
                    f.setBottomBorder(width), f.setBottomBorderStyle(style), f.setBottomBorderBrush(c);
                    break;
                default:
                    f.setRightBorder(width), f.setRightBorderStyle(style), f.setRightBorderBrush(c);
                    break;
                }
            }
            return f;
        }

        const Document& m_model;
        QTextDocument* m_doc;
        int m_images = 0;
    };

} // namespace

RtfPageSetup readRtf(const QByteArray& rtf, QTextDocument* doc)
{
    Rtf::Document model;
    const RtfPageSetup page = Rtf::parse(rtf, model);
    if (!doc)
        return page;
    doc->clear();
    Writer(model, doc).write();
    return page;
}

} // namespace Tessaro
