#include "reports/document/FillMasks.h"

#include "reports/document/PageFlow.h"
#include "reports/document/ReportInfo.h"
#include "shell/core/WinColor.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace Tessaro {

namespace {

    // Finds the next occurrence of token at or after the cursor, letter case ignored.
    QTextCursor findNext(QTextDocument* doc, const QString& token, const QTextCursor& from)
    {
        return doc->find(token, from);
    }

    QTextCharFormat formatOfFirstChar(QTextDocument* doc, const QTextCursor& hit)
    {
        QTextCursor c(doc);
        c.setPosition(hit.selectionStart() + 1);
        return c.charFormat();
    }

    // Deletes every colour marker of a variable; the cells that held one take the colour.
    void removeColourMarkers(QTextDocument* doc, const QString& marker, int colour)
    {
        QTextCursor hit = findNext(doc, marker, QTextCursor(doc));
        while (!hit.isNull()) {
            QTextTable* table = hit.currentTable();
            const QTextTableCell cell = table ? table->cellAt(hit.selectionStart()) : QTextTableCell();
            hit.removeSelectedText();
            // Neutral grey means "a result without verdict": the cell keeps the template's own colour.
            if (cell.isValid() && colour != WinColor::ResultField) {
                QTextTableCellFormat f = cell.format().toTableCellFormat();
                f.setBackground(
                    QColor(WinColor::red(colour), WinColor::green(colour), WinColor::blue(colour)));
                QTextTableCell(cell).setFormat(f);
            }
            hit = findNext(doc, marker, hit);
        }
    }

    bool isInRootFrame(QTextDocument* doc, const QTextBlock& block)
    {
        return QTextCursor(block).currentFrame() == doc->rootFrame();
    }

} // namespace

void removeTrailingEmptyParagraphs(QTextDocument* doc)
{
    for (;;) {
        const QTextBlock last = doc->lastBlock();
        if (last == doc->firstBlock() || last.length() > 1 || !isInRootFrame(doc, last))
            return;
        // The paragraph after a table belongs to the table's frame in Qt and cannot go.
        const QTextBlock prev = last.previous();
        if (!isInRootFrame(doc, prev))
            return;
        QTextCursor c(doc);
        c.setPosition(prev.position() + prev.length() - 1);
        c.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
}

void applyTableCellSettings(QTextDocument* doc)
{
    const double rule = twipsToDocUnits(15);
    const double padding = twipsToDocUnits(10);
    for (QTextFrame* frame : doc->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat tf = table->format();
        // Only drawn rules get the house width; a side without a rule stays without one.
        if (tf.border() > 0)
            tf.setBorder(rule);
        // Negative spacing means "cell borders drawn on top of each other", which is collapsing.
        tf.setCellSpacing(0);
        tf.setBorderCollapse(true);
        tf.setCellPadding(0);
        table->setFormat(tf);
        for (int r = 0; r < table->rows(); ++r) {
            for (int col = 0; col < table->columns(); ++col) {
                QTextTableCell cell = table->cellAt(r, col);
                if (cell.row() != r || cell.column() != col)
                    continue; // covered by a merged cell
                QTextTableCellFormat cf = cell.format().toTableCellFormat();
                auto drawn = [&](QTextFormat::Property width, QTextFormat::Property style) {
                    return cf.doubleProperty(width) > 0
                        && cf.intProperty(style) != QTextFrameFormat::BorderStyle_None;
                };
                if (drawn(QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle))
                    cf.setTopBorder(rule);
                if (drawn(QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle))
                    cf.setBottomBorder(rule);
                if (drawn(QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle))
                    cf.setLeftBorder(rule);
                if (drawn(QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle))
                    cf.setRightBorder(rule);
                cf.setLeftPadding(padding);
                cf.setRightPadding(padding);
                cf.setTopPadding(0);
                cf.setBottomPadding(0);
                cf.setProperty(PageFlow::RowKeep, true);
                cell.setFormat(cf);
            }
        }
    }
}

int replaceAll(QTextDocument* doc, const QString& token, const QString& value)
{
    if (token.isEmpty())
        return 0;
    int count = 0;
    QTextCursor hit = findNext(doc, token, QTextCursor(doc));
    while (!hit.isNull()) {
        const QTextCharFormat f = formatOfFirstChar(doc, hit);
        hit.insertText(value, f);
        ++count;
        // hit now stands behind the inserted value, so the value is never searched again.
        hit = findNext(doc, token, hit);
    }
    return count;
}

void fillMasks(QTextDocument* doc, const VariableTable& vars, const QString& report)
{
    // A filled report is never undone, so the replacements need not be kept for it.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    removeTrailingEmptyParagraphs(doc);
    applyTableCellSettings(doc);
    for (const ReportSlot& v : vars) {
        if (v.name.isEmpty())
            continue;
        replaceAll(doc, v.name, v.value);
        if (v.color == 0)
            continue;
        const QString stem = v.name.mid(1);
        removeColourMarkers(doc, QLatin1String("%c_") + stem, v.color);
        const QString verdict = v.color == WinColor::VerdictGreen ? verdictText(report, v.name) : QString();
        replaceAll(doc, QLatin1String("%t_") + stem, verdict);
    }
    doc->setUndoRedoEnabled(undo);
}

} // namespace Tessaro
