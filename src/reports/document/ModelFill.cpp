/*
 * Fills a parsed RTF model in place, paragraph by paragraph. forEachParagraph walks the blocks
 * down into table cells and passes along the enclosing cell definition. replaceIn searches each
 * paragraph's joined run text, and replaceRange splices the value back into the runs. fillTemplate
 * first runs the two cleanup steps, then each slot's value, colour markers and verdict markers.
 * Tables are held by shared pointer, so detached copies them before a copy may be filled apart
 * from the original.
 */
#include "reports/document/ModelFill.h"

#include "reports/document/ReportInfo.h"
#include "shell/core/WinColor.h"

#include <algorithm>
#include <functional>

namespace Tessaro::Rtf {

namespace {

    // Runs are joined with no separator, so a position in this text maps to a run by summing run
    // lengths, which is how replaceRange walks them.
    QString blockText(const Block& b)
    {
        QString text;
        for (const Run& r : b.runs)
            text += r.text;
        return text;
    }

    // Replaces characters [from, to) of the paragraph by value in the look of the character at from.
    void replaceRange(Block& b, qsizetype from, qsizetype to, const QString& value)
    {
        // Example: runs "ab", "cd", "ef" with [1,5) replaced by "X" become "a", "" and "f", and
        // then "X" goes into the first run at 1. The result is "aX", "", "f", which reads "aXf" in
        // the look of "b".
        qsizetype at = 0;
        Run* first = nullptr;
        qsizetype firstAt = 0;
        for (Run& r : b.runs) {
            const qsizetype start = at, end = at + r.text.size();
            at = end;
            // Runs without text are skipped, so the value always lands in a run that held part of
            // the range.
            if (r.text.isEmpty() || end <= from)
                continue;
            if (start >= to)
                break;
            const qsizetype cutFrom = std::max(from, start) - start;
            r.text.remove(cutFrom, std::min(to, end) - start - cutFrom);
            if (!first) {
                first = &r;
                firstAt = cutFrom;
            }
        }
        // first stays null when no run overlaps the range, and nothing is inserted then.
        if (first)
            first->text.insert(firstAt, value);
    }

    // Calls fn on every paragraph, with the cell definition of the innermost table cell it is in
    // (null outside tables).
    void forEachParagraph(QVector<Block>& blocks, CellDef* cell,
                          const std::function<void(Block&, CellDef*)>& fn)
    {
        for (Block& b : blocks) {
            if (!b.table) {
                fn(b, cell);
                continue;
            }
            for (Row& row : b.table->rows)
                for (qsizetype i = 0; i < row.cells.size(); ++i) {
                    // A merged cell shows its colour in the first of its merge.
                    qsizetype d = std::min(i, row.def.cells.size() - 1);
                    while (d > 0 && row.def.cells[d].mergeNext && !row.def.cells[d].mergeFirst)
                        --d;
                    // A table inside this cell calls again with its own cells, so the innermost
                    // definition wins.
                    forEachParagraph(row.cells[i].blocks, d >= 0 ? &row.def.cells[d] : nullptr, fn);
                }
        }
    }

    int replaceIn(Document& doc, const std::function<qsizetype(const QString&, qsizetype, qsizetype&)>& find,
                  const std::function<QString(const QString&, qsizetype, qsizetype)>& value,
                  const std::function<void(CellDef*)>& onHit = {})
    {
        int count = 0;
        // The text is rebuilt on each pass because the runs changed. The search then resumes
        // behind the inserted value, so a value that contains the token is not replaced again.
        const auto replace = [&](Block& b, CellDef* cell) {
            qsizetype from = 0;
            for (;;) {
                const QString text = blockText(b);
                qsizetype length = 0;
                const qsizetype at = find(text, from, length);
                if (at < 0)
                    return;
                const QString v = value(text, at, length);
                replaceRange(b, at, at + length, v);
                if (onHit)
                    onHit(cell);
                ++count;
                // Example: a token at 5 replaced by a four-character value resumes the search at
                // 9.
                from = at + v.size();
            }
        };
        forEachParagraph(doc.blocks, nullptr, replace);
        // Notes get the same replacements and start with no enclosing cell.
        for (QVector<Block>& note : doc.notes)
            forEachParagraph(note, nullptr, replace);
        return count;
    }

    int findToken(Document& doc, const QString& token, const QString& value,
                  const std::function<void(CellDef*)>& onHit)
    {
        if (token.isEmpty())
            return 0;
        return replaceIn(
            doc,
            [&](const QString& text, qsizetype from, qsizetype& length) {
                length = token.size();
                // The match length is the token's own length, since a case-insensitive match has
                // the same size.
                return text.indexOf(token, from, Qt::CaseInsensitive);
            },
            [&](const QString&, qsizetype, qsizetype) { return value; }, onHit);
    }

    int colourIndex(Document& doc, const QColor& c)
    {
        // Index 0 is never searched or handed out. An empty list first gets an invalid colour at
        // 0, so the first colour added gets index 1.
        for (qsizetype i = 1; i < doc.colors.size(); ++i)
            if (doc.colors[i] == c)
                return int(i);
        if (doc.colors.isEmpty())
            doc.colors.append(QColor());
        doc.colors.append(c);
        return int(doc.colors.size() - 1);
    }

    bool emptyParagraph(const Block& b)
    {
        // A table never counts as empty. A paragraph counts as empty only when all its runs are
        // without text and without image.
        if (b.table)
            return false;
        for (const Run& r : b.runs)
            if (!r.text.isEmpty() || !r.image.isEmpty())
                return false;
        return true;
    }

} // namespace

void removeTrailingEmptyParagraphs(Document& doc)
{
    // A paragraph right after a table stays, as it always has: it belongs to the table's end.
    while (doc.blocks.size() > 1 && emptyParagraph(doc.blocks.last())
           && !doc.blocks[doc.blocks.size() - 2].table)
        doc.blocks.removeLast();
}

void applyTableCellSettings(Document& doc)
{
    // Only top-level tables are changed; tables nested in cells keep what the template gave them.
    for (Block& b : doc.blocks) {
        if (!b.table)
            continue;
        for (Row& row : b.table->rows) {
            row.def.gap = 10;
            row.def.keep = true;
            // Rows are as high as their content, as reports have always printed them: the built-in
            // templates' signature rows ask for more than the Hydraulik reports' first page has left.
            row.def.height = 0;
            // Only drawn rules get the house width; a side without a rule stays without one.
            for (CellDef& c : row.def.cells)
                for (Border& border : c.borders)
                    if (border.style != 0 && border.widthTw > 0)
                        border.widthTw = 15;
        }
    }
}

int replaceAll(Document& doc, const QRegularExpression& pattern,
               const std::function<QString(const QRegularExpressionMatch&)>& value)
{
    // m is shared by both lambdas: find stores the match, and value reads it for the same
    // position. replaceIn calls them in that order.
    QRegularExpressionMatch m;
    return replaceIn(
        doc,
        [&](const QString& text, qsizetype from, qsizetype& length) -> qsizetype {
            m = pattern.match(text, from);
            if (!m.hasMatch())
                return -1;
            length = m.capturedLength();
            return m.capturedStart();
        },
        [&](const QString&, qsizetype, qsizetype) { return value(m); });
}

int replaceAll(Document& doc, const QString& token, const QString& value)
{
    return findToken(doc, token, value, {});
}

void fillTemplate(Document& doc, const VariableTable& vars, const QString& report)
{
    removeTrailingEmptyParagraphs(doc);
    applyTableCellSettings(doc);
    for (const auto& v : vars) {
        if (v.name.isEmpty())
            continue;
        // The value goes in first, then the markers built from the name without its first
        // character. For "%d%" the markers are "%c_d%" and "%t_d%". A slot with colour 0 gets no
        // marker handling, so its markers stay in the text.
        replaceAll(doc, v.name, v.value);
        if (v.color == 0)
            continue;
        const QString stem = v.name.mid(1);
        // Neutral grey means "a result without verdict": the cell keeps the template's own colour.
        const int colour = v.color;
        // Colour markers are deleted. The cell that held each one takes the colour as shading, and
        // a marker outside a table changes no colour.
        findToken(doc, QLatin1String("%c_") + stem, QString(), [&](CellDef* cell) {
            if (cell && colour != WinColor::ResultField)
                cell->shading = colourIndex(
                    doc, QColor(WinColor::red(colour), WinColor::green(colour), WinColor::blue(colour)));
        });
        // Only the green verdict gets a text; for every other colour the verdict markers print
        // empty.
        const QString verdict = colour == WinColor::VerdictGreen ? verdictText(report, v.name) : QString();
        replaceAll(doc, QLatin1String("%t_") + stem, verdict);
    }
}

void fillOrderData(Document& doc, const OrderValues& values)
{
    // Built once, on the first call: "%(customer|ordernumber|…)%" with letter case ignored.
    static const QRegularExpression placeholder(QLatin1String("%(") + orderFieldNames().join(u'|')
                                                    + QLatin1String(")%"),
                                                QRegularExpression::CaseInsensitiveOption);
    replaceAll(doc, placeholder, [&](const QRegularExpressionMatch& m) {
        // The match is lowered to compare with the lower-case names, and the first pair with that
        // name wins.
        const QString name = m.captured(1).toLower();
        for (const auto& [n, v] : values)
            if (n == name)
                return v;
        return QString();
    });
}

namespace {
    void detach(QVector<Block>& blocks)
    {
        for (Block& b : blocks) {
            if (!b.table)
                continue;
            // A copied Document still shares each table with doc. Each table is copied here and
            // its cells detached in turn, so nested tables are copied too.
            b.table = std::make_shared<Table>(*b.table);
            for (Row& row : b.table->rows)
                for (Cell& c : row.cells)
                    detach(c.blocks);
        }
    }
} // namespace

Document detached(const Document& doc)
{
    Document copy = doc;
    detach(copy.blocks);
    for (QVector<Block>& note : copy.notes)
        detach(note);
    return copy;
}

bool printsSomething(const Document& doc)
{
    for (const Block& b : doc.blocks) {
        // Any table counts, even an empty one; text counts only when it is more than whitespace.
        if (b.table)
            return true;
        for (const Run& r : b.runs)
            if (!r.text.trimmed().isEmpty() || !r.image.isEmpty())
                return true;
    }
    return false;
}

QString plainText(const Document& doc)
{
    QString text;
    std::function<void(const QVector<Block>&)> walk = [&](const QVector<Block>& blocks) {
        for (const Block& b : blocks) {
            if (!b.table) {
                // Table paragraphs come out row by row and cell by cell, one line each, with
                // nothing marking the cell borders.
                text += blockText(b) + u'\n';
                continue;
            }
            for (const Row& row : b.table->rows)
                for (const Cell& c : row.cells)
                    walk(c.blocks);
        }
    };
    walk(doc.blocks);
    for (const QVector<Block>& note : doc.notes)
        walk(note);
    return text;
}

} // namespace Tessaro::Rtf
