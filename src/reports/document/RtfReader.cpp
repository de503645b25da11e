/*
 * Turns RTF bytes into a QTextDocument in two stages: Rtf::parse fills a Document model, then
 * Writer replays that model through a QTextCursor inside a single edit block. Writer first
 * flattens the model into one block list, in which the notes cited by each section are appended
 * before the next section starts, under an empty rule paragraph whose address it keeps in m_rules.
 * It then writes paragraphs, text and image runs, and tables, recursing into writeBlocks for each
 * table cell. Pagination hints such as keep-together, keep-with-next and section starts are stored
 * as PageFlow properties on the formats. readRtf can also hand the parsed model back to the
 * caller.
 */
#include "reports/document/RtfReader.h"

#include "reports/document/RtfFormats.h"
#include "reports/document/RtfParser.h"

#include <QImage>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <map>

namespace Tessaro {

namespace {

    using namespace Rtf;

    // Holds a reference to the model, so the model must outlive the Writer; m_images and m_rules
    // grow over a single write() call.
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
            // A section's notes follow it, under an empty paragraph that carries their rule.
            QVector<Block> blocks;
            // Rule positions are kept as indices, not pointers, because appending to blocks may
            // reallocate it and move earlier elements.
            std::vector<qsizetype> rules;
            QVector<int> notes;
            auto addNotes = [&] {
                if (notes.isEmpty())
                    return;
                // A 240-twip space above and an 8 half-point (4 pt) mark give the otherwise empty
                // rule paragraph its spacing and height.
                Block rule;
                rule.para.spaceBefore = 240;
                rule.mark.halfPoints = 8;
                rules.push_back(blocks.size());
                blocks.append(rule);
                // value() yields an empty list for an unknown note index, so such a reference adds
                // nothing.
                for (int n : notes)
                    blocks += m_model.notes.value(n);
                notes.clear();
            };
            for (const Block& b : m_model.blocks) {
                // A block that opens a new section first flushes the notes gathered so far, so the
                // notes stay with the section that cited them.
                if (b.section >= 0)
                    addNotes();
                blocks.append(b);
                collectNotes(b, notes);
            }
            addNotes();
            // Addresses are taken only once blocks is complete; writeBlocks gets the same vector
            // by const reference, so &block there matches these entries.
            for (qsizetype i : rules)
                m_rules.insert(&blocks[i]);
            QTextCursor cursor(m_doc);
            cursor.beginEditBlock();
            writeBlocks(cursor, blocks);
            cursor.endEditBlock();
        }

    private:
        QColor color(int index) const { return Rtf::color(m_model, index); }

        // Order is runs first, then table cells row by row; duplicates are kept, so a note cited
        // twice is emitted twice.
        static void collectNotes(const Block& b, QVector<int>& notes)
        {
            for (const Run& r : b.runs)
                if (r.note >= 0)
                    notes.append(r.note);
            if (b.table)
                for (const Row& row : b.table->rows)
                    for (const Cell& c : row.cells)
                        for (const Block& inner : c.blocks)
                            collectNotes(inner, notes);
        }

        QTextCharFormat charFormat(const CharProps& p) const { return Rtf::charFormat(m_model, p); }

        static QTextBlockFormat blockFormat(const ParaProps& p)
        {
            QTextBlockFormat f;
            static const Qt::Alignment aligns[]
                = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify };
            // Index 0 to 3 maps to left, centre, right and justify; any out-of-range value is
            // clamped to the nearest end.
            f.setAlignment(aligns[std::clamp(p.align, 0, 3)]);
            f.setLeftMargin(px(p.leftIndent));
            f.setRightMargin(px(p.rightIndent));
            f.setTextIndent(px(p.firstIndent));
            f.setTopMargin(px(p.spaceBefore));
            f.setBottomMargin(px(p.spaceAfter));
            // With lineMultiple the value is in 240ths of a line, so 360 gives 150% proportional
            // height. Otherwise a positive value is a minimum and a negative one an exact height,
            // e.g. -280 fixes the line at px(280); zero keeps Qt's default.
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
            // True while the cursor's current block is still empty and unused, so the first
            // paragraph reuses it instead of inserting a new one.
            bool slotFree = true;
            for (const Block& block : blocks) {
                if (block.table) {
                    // Section-start properties can't sit on the table itself, so they go on a
                    // separate paragraph with a page break placed before it.
                    if (block.section >= 0) {
                        // An empty paragraph of its own opens the section.
                        if (!slotFree)
                            cursor.insertBlock();
                        QTextBlockFormat opening;
                        opening.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                        PageFlow::setSectionStart(opening, m_model.sections[block.section]);
                        cursor.setBlockFormat(opening);
                    }
                    // The table's own page break is applied only when no section paragraph has
                    // already broken the page.
                    writeTable(cursor, *block.table, block.section < 0 && block.para.pageBreakBefore);
                    // writeTable leaves the cursor in the empty block after the table, and that
                    // block lies outside any cell.
                    slotFree = true;
                    cellStart = false;
                    continue;
                }
                QTextBlockFormat bf = blockFormat(block.para);
                if (block.section >= 0)
                    PageFlow::setSectionStart(bf, m_model.sections[block.section]);
                if (m_rules.contains(&block))
                    bf.setProperty(PageFlow::NotesStart, true);
                const QTextCharFormat mark = charFormat(block.mark);
                if (slotFree) {
                    cursor.setBlockFormat(bf);
                    if (!cellStart)
                        cursor.setBlockCharFormat(mark);
                    slotFree = false;
                } else {
                    // Every later paragraph opens a new block carrying its own format and mark.
                    cursor.insertBlock(bf, mark);
                }
                for (const Run& run : block.runs)
                    writeRun(cursor, run);
            }
        }

        // Text runs are inserted through cleanText; image data that QImage cannot decode is
        // dropped without a trace.
        void writeRun(QTextCursor& cursor, const Run& run)
        {
            if (run.image.isEmpty()) {
                cursor.insertText(cleanText(run.text), charFormat(run.props));
                return;
            }
            const QImage image = QImage::fromData(run.image);
            if (image.isNull())
                return;
            // The counter gives each image a distinct resource name (rtfimage:1, rtfimage:2, ...),
            // so images don't replace one another in the document.
            const QString name = QStringLiteral("rtfimage:%1").arg(++m_images);
            m_doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
            QTextImageFormat f;
            f.merge(charFormat(run.props));
            f.setName(name);
            // An explicit size in twips wins; otherwise the image's own pixel size is used.
            f.setWidth(run.imageWidthTw > 0 ? px(run.imageWidthTw) : image.width());
            f.setHeight(run.imageHeightTw > 0 ? px(run.imageHeightTw) : image.height());
            cursor.insertImage(f);
        }

        void writeTable(QTextCursor& cursor, const Table& table, bool breakBefore)
        {
            Grid g = tableGrid(table);
            const QVector<QVector<Span>>& grid = g.rows;
            const int columns = g.columns;
            const bool byEdges = g.byEdges;
            const std::vector<int>& bounds = g.bounds;

            // Padding and alignment for the whole table come from the first row's definition.
            const RowDef& first = table.rows.first().def;
            QTextTableFormat tf;
            tf.setCellSpacing(0);
            tf.setCellPadding(px(first.gap));
            tf.setBorder(0);
            tf.setBorderCollapse(true);
            tf.setMargin(0);
            static const Qt::Alignment aligns[] = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight };
            tf.setAlignment(aligns[std::clamp(first.align, 0, 2)]);
            // Only the leading run of header rows counts; a header row after a normal row is not
            // repeated.
            int headers = 0;
            while (headers < table.rows.size() && table.rows[headers].def.header)
                ++headers;
            tf.setHeaderRowCount(headers);
            if (breakBefore)
                tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            // Column widths are the gaps between successive edges: bounds 0, 2000, 5000 give fixed
            // widths px(2000) and px(3000). A column past the last edge gets a default, variable
            // length.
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
                    // Absorbed spans are covered by a merge that starts in another row, and spans
                    // starting beyond the column count have no cell.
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
                    // The span is clipped to the grid width: c0 3 and c1 6 with 5 columns gives a
                    // span of 2.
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
                    const QVector<Block> blocks = spanBlocks(s);
                    QTextCursor inCell = cell.firstCursorPosition();
                    // Passing true keeps the cell format that the first block's character format
                    // carries.
                    writeBlocks(inCell, blocks, true);
                }
            }
            // Moves the outer cursor to the position just after the table, where the following
            // blocks continue.
            cursor.setPosition(qtable->lastPosition() + 1);
        }

        QTextTableCellFormat cellFormat(const QTextTableCell& cell, const Span& s, const RowDef& def) const
        {
            // Starts from the cell's current format so that anything already on it is kept;
            // padding is reset, then only the sides get the row gap.
            QTextTableCellFormat f = cell.format().toTableCellFormat();
            f.setPadding(0);
            f.setLeftPadding(px(def.gap));
            f.setRightPadding(px(def.gap));
            if (!s.def)
                return f;
            if (const QColor bg = color(s.def->shading); bg.isValid())
                f.setBackground(bg);
            // vAlign 0 leaves Qt's top alignment; 1 is middle and 2 is bottom.
            if (s.def->vAlign == 1)
                f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            else if (s.def->vAlign == 2)
                f.setVerticalAlignment(QTextCharFormat::AlignBottom);
            static const QTextFrameFormat::BorderStyle styles[] = {
                QTextFrameFormat::BorderStyle_None,   QTextFrameFormat::BorderStyle_Solid,
                QTextFrameFormat::BorderStyle_Double, QTextFrameFormat::BorderStyle_Dotted,
                QTextFrameFormat::BorderStyle_Dashed,
            };
            // Sides are taken in the order top, left, bottom, right.
            for (int side = 0; side < 4; ++side) {
                const Border& b = s.def->borders[side];
                const QTextFrameFormat::BorderStyle style = styles[std::clamp(b.style, 0, 4)];
                // Style 0 means no border and width 0; any other style is at least 0.5 px wide so
                // thin rules stay visible, and a missing colour falls back to black.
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
        QSet<const Block*> m_rules; // the empty paragraphs above notes
    };

} // namespace

// Parsing always runs, so the page setup and the model are produced even when doc is null.
RtfPageSetup readRtf(const QByteArray& rtf, QTextDocument* doc, Rtf::Document* keep)
{
    Rtf::Document model;
    const RtfPageSetup page = Rtf::parse(rtf, model);
    if (doc) {
        // Clearing removes earlier text and resources before the new content is written.
        doc->clear();
        Writer(model, doc).write();
    }
    // The model is moved out only after writing, because Writer reads it by reference.
    if (keep)
        *keep = std::move(model);
    return page;
}

} // namespace Tessaro
