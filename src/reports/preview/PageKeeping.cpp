#include "reports/preview/PageKeeping.h"

#include "reports/document/PageFlow.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace Tessaro {

namespace {

    // Marks the rows we add; they are never kept themselves.
    constexpr int SpacerRow = QTextFormat::UserProperty + 120;
    // Room left between a spacer and the page bottom: less than any line, more than the borders and
    // rounding of the table layout.
    constexpr double kSlack = 4;
    // Every change lays the rest of the document out again; a template that keeps changing has a fault.
    constexpr int kMaxMoves = 500;

    class Keeper
    {
    public:
        explicit Keeper(QTextDocument* doc)
            : m_doc(doc)
            , m_layout(doc->documentLayout())
            , m_pageH(doc->pageSize().height())
            , m_margin(doc->rootFrame()->frameFormat().bottomMargin())
        {
        }

        bool run()
        {
            if (m_pageH <= 0)
                return false;
            // The whole document laid out before the first edit: Qt lays a long document out
            // in steps, and an edit while it is still under way leaves the paragraphs after a
            // table that spans pages without any lines, so they neither take room nor print.
            m_doc->pageCount();
            bool moved = false;
            for (int i = 0; i < kMaxMoves && step(); ++i)
                moved = true;
            return moved;
        }

    private:
        int page(double y) const { return int(std::floor(y / m_pageH)); }
        double pageBottom(int page) const { return (page + 1) * m_pageH - m_margin; }
        QRectF rect(const QTextBlock& b) const { return m_layout->blockBoundingRect(b); }

        // One move at most: the layout after it is another one. A move shifts only what follows it,
        // so the next step goes on from where this one moved something.
        bool step()
        {
            int index = 0;
            for (QTextFrame::iterator it = m_doc->rootFrame()->begin(); !it.atEnd(); ++it, ++index) {
                if (index < m_resumeAt)
                    continue;
                const int fromRow = index == m_resumeAt ? m_resumeRow : 0;
                m_resumeAt = index;
                if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
                    if (keepRows(table, fromRow))
                        return true;
                } else if (it.currentBlock().isValid() && keepBlock(it)) {
                    m_resumeRow = 0;
                    return true;
                }
            }
            return false;
        }

        static bool isSpacer(QTextTable* t, int row)
        {
            return t->cellAt(row, 0).format().hasProperty(SpacerRow);
        }

        // A row whose cells all start and end in it; rows joined by a vertical merge move as they are.
        static bool plainRow(QTextTable* t, int row)
        {
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(row, c);
                if (cell.row() != row || cell.rowSpan() != 1)
                    return false;
            }
            return true;
        }

        // The extent of a row's text: the first line of its highest cell to the last of its lowest.
        QRectF rowText(QTextTable* t, int row) const
        {
            double top = 1e12, bottom = -1e12;
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(row, c);
                if (cell.column() != c)
                    continue;
                top = std::min(top, rect(cell.firstCursorPosition().block()).top());
                bottom = std::max(bottom, rect(cell.lastCursorPosition().block()).bottom());
            }
            return QRectF(0, top, 1, std::max(0.0, bottom - top));
        }

        static bool keptRow(QTextTable* t, int row)
        {
            for (int c = 0; c < t->columns(); ++c)
                if (t->cellAt(row, c).format().hasProperty(PageFlow::RowKeep))
                    return true;
            return false;
        }

        bool keepRows(QTextTable* t, int fromRow)
        {
            const int headers = std::min(t->format().headerRowCount(), t->rows() - 1);
            const double headerHeight = headers > 0 ? rowText(t, headers).top() - rowText(t, 0).top() : 0;
            // Each row's text is measured once: it is the row above of the next step.
            std::optional<QRectF> above;
            for (int r = std::max(headers, fromRow); r < t->rows(); ++r) {
                const std::optional<QRectF> previous = std::exchange(above, std::nullopt);
                if (isSpacer(t, r) || !plainRow(t, r))
                    continue;
                const QRectF text = rowText(t, r);
                above = text;
                const int top = page(text.top());
                // Split by the page break: the whole row goes, unless no page could hold it.
                if (keptRow(t, r) && page(text.bottom() - 0.5) > top
                    && text.height() < m_pageH - 2 * m_margin - headerHeight - 4 * kSlack) {
                    insertSpacer(t, r, pageBottom(top) - text.top() - kSlack);
                    m_resumeRow = r;
                    return true;
                }
                // The layout moves a row whose first line does not fit and stretches the row above
                // down to the page bottom; an empty row in between takes the stretch.
                if (r > headers && !isSpacer(t, r - 1) && plainRow(t, r - 1)
                    && page((previous ? *previous : rowText(t, r - 1)).bottom() - 0.5) < top) {
                    insertSpacer(t, r, 1);
                    m_resumeRow = r;
                    return true;
                }
            }
            return false;
        }

        void insertSpacer(QTextTable* t, int row, double height)
        {
            // One edit, one layout.
            QTextCursor edit(m_doc);
            edit.beginEditBlock();
            t->insertRows(row, 1);
            QTextTableCellFormat empty;
            empty.setProperty(SpacerRow, true);
            empty.setPadding(0);
            for (int c = 0; c < t->columns(); ++c) {
                QTextTableCell cell = t->cellAt(row, c);
                cell.setFormat(empty);
                QTextCursor in = cell.firstCursorPosition();
                QTextBlockFormat line;
                line.setLineHeight(std::max(1.0, height), QTextBlockFormat::FixedHeight);
                // The block character format of a cell's first block is the cell's own format.
                in.setBlockFormat(line);
            }
            edit.endEditBlock();
        }

        // Paragraphs of the body: kept whole, or kept with what follows them.
        bool keepBlock(const QTextFrame::iterator& it)
        {
            QTextBlock b = it.currentBlock();
            const QTextBlockFormat f = b.blockFormat();
            const bool whole = f.hasProperty(PageFlow::KeepTogether);
            const bool withNext = f.hasProperty(PageFlow::KeepWithNext);
            if ((!whole && !withNext) || (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                return false;
            const QRectF r = rect(b);
            const int top = page(r.top());
            // Already at the top of its page, moving would only leave an empty page.
            if (r.top() - top * m_pageH <= m_margin + kSlack)
                return false;
            bool move = whole && page(r.bottom() - 0.5) > top && r.height() < m_pageH - 2 * m_margin;
            if (!move && withNext) {
                QTextFrame::iterator next = it;
                ++next;
                double nextTop = -1;
                if (auto* table = qobject_cast<QTextTable*>(next.currentFrame()))
                    nextTop = rowText(table, 0).top();
                else if (!next.atEnd() && next.currentBlock().isValid())
                    nextTop = rect(next.currentBlock()).top();
                move = nextTop >= 0 && page(nextTop) > top;
            }
            if (!move)
                return false;
            QTextBlockFormat moved = f;
            moved.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(b).setBlockFormat(moved);
            return true;
        }

        QTextDocument* m_doc;
        QAbstractTextDocumentLayout* m_layout;
        int m_resumeAt = 0; // the body element the last move was in
        int m_resumeRow = 0; // and the row there
        double m_pageH;
        double m_margin;
    };

} // namespace

bool keepTogether(QTextDocument* doc)
{
    return Keeper(doc).run();
}

void notesToPageFoot(QTextDocument* doc)
{
    const double pageH = doc->pageSize().height();
    if (pageH <= 0)
        return;
    QTextBlock notes;
    for (QTextBlock b = doc->lastBlock(); b.isValid(); b = b.previous())
        if (b.blockFormat().hasProperty(PageFlow::NotesStart)) {
            notes = b;
            break;
        }
    if (!notes.isValid())
        return;
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const double top = layout->blockBoundingRect(notes).top();
    const double bottom = layout->blockBoundingRect(doc->lastBlock()).bottom();
    const int page = int(std::floor(top / pageH));
    if (int(std::floor((bottom - 0.5) / pageH)) != page)
        return;
    const double room = (page + 1) * pageH - doc->rootFrame()->frameFormat().bottomMargin() - bottom - kSlack;
    if (room <= 0)
        return;
    QTextBlockFormat f = notes.blockFormat();
    f.setTopMargin(f.topMargin() + room);
    QTextCursor(notes).setBlockFormat(f);
}

} // namespace Tessaro
