/*
 * Tests fillMasks, which fills a report template held in a QTextDocument from a VariableTable and
 * a report name. It replaces %name% placeholders regardless of case, turns %c_name% markers into a
 * cell background and %t_name% markers into verdict text, drops trailing empty paragraphs and sets
 * the border and padding layout of top-level tables. Each test builds a small document with
 * QTextCursor, calls fillMasks once and inspects the text, character formats or cell formats.
 * addResultTable pre-shades the value cell in TemplateCellColour, so a test can tell whether a
 * colour overwrote the cell or left it alone.
 */
#include "reports/document/FillMasks.h"
#include "shell/widgets/Colors.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace Tessaro;

namespace {

constexpr int Green = WinColor::VerdictGreen;
constexpr int Red = WinColor::VerdictRed;
// Grey is the colour that the test data expect to leave the cell's shading untouched.
constexpr int Grey = WinColor::ResultField;
constexpr int White = WinColor::White;
// A preset background that differs from every verdict colour, so a kept shading can be recognised.
const QColor TemplateCellColour(0xFF, 0xF2, 0xCC);

// Each ReportSlot is brace-initialised below as name, value and colour.
VariableTable vars(std::initializer_list<ReportSlot> list)
{
    return VariableTable(list);
}

// "Wert: <value cell> | <verdict cell>" in a two-column table, the value cell pre-shaded.
QTextTable* addResultTable(QTextCursor& c, const QString& valueCell, const QString& verdictCell)
{
    QTextTableFormat tf;
    tf.setBorder(1);
    QTextTable* table = c.insertTable(1, 2, tf);
    QTextTableCell value = table->cellAt(0, 0);
    QTextTableCellFormat cf = value.format().toTableCellFormat();
    cf.setBackground(TemplateCellColour);
    value.setFormat(cf);
    value.firstCursorPosition().insertText(valueCell);
    table->cellAt(0, 1).firstCursorPosition().insertText(verdictCell);
    // Moving the cursor to End makes later text land after the table, not inside its last cell.
    c.movePosition(QTextCursor::End);
    return table;
}

QString cellText(QTextTable* table, int row, int col)
{
    QTextCursor c = table->cellAt(row, col).firstCursorPosition();
    // Selects from the cell's first to its last cursor position. This reads the whole text of the
    // single-paragraph cells built here.
    c.setPosition(table->cellAt(row, col).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText();
}

QBrush cellBackground(QTextTable* table, int row, int col)
{
    // Yields a NoBrush brush when the cell never had a background, which colourAndVerdictMarkers
    // checks for the verdict cell.
    return table->cellAt(row, col).format().background();
}

} // namespace

class TestFillMasks : public QObject
{
    Q_OBJECT

private slots:
    void placeholderIsReplacedEverywhereIgnoringCase()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        // "%POD%" and, in the cell, "%Pod%" both match the slot name "%pod%", in plain text and in
        // table cells alike.
        c.insertText(QStringLiteral("Profil %pod% und %POD%\n"));
        QTextTable* t = addResultTable(c, QStringLiteral("x%Pod%y"), QString());
        fillMasks(&doc, vars({ { QStringLiteral("%pod%"), QStringLiteral("S 25"), 0 } }),
                  QStringLiteral("Mechanik"));
        QCOMPARE(doc.firstBlock().text(), QStringLiteral("Profil S 25 und S 25"));
        QCOMPARE(cellText(t, 0, 0), QStringLiteral("xS 25y"));
    }

    void insertedValueIsNotSearchedAgain()
    {
        QTextDocument doc;
        QTextCursor(&doc).insertText(QStringLiteral("%a% | %a%"));
        // The value contains the placeholder itself in both cases. The expected text shows that
        // matching resumes after the inserted value, so no value is replaced twice.
        fillMasks(&doc, vars({ { QStringLiteral("%a%"), QStringLiteral("<%a%%A%>"), 0 } }), QString());
        QCOMPARE(doc.toPlainText(), QStringLiteral("<%a%%A%> | <%a%%A%>"));
    }

    void splitPlaceholderTakesTheFormatOfItsFirstCharacter()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat plain, bold, italic;
        bold.setFontWeight(QFont::Bold);
        italic.setFontItalic(true);
        c.insertText(QStringLiteral("Druck "), plain);
        // "%pe%" is spread over three runs: bold "%p", italic "e" and a plain "%".
        c.insertText(QStringLiteral("%p"), bold);
        c.insertText(QStringLiteral("e"), italic);
        c.insertText(QStringLiteral("%"), plain);
        c.insertText(QStringLiteral(" bar"), plain);
        fillMasks(&doc, vars({ { QStringLiteral("%pe%"), QStringLiteral("12,5"), 0 } }),
                  QStringLiteral("Mechanik"));
        QCOMPARE(doc.toPlainText(), QStringLiteral("Druck 12,5 bar"));
        QTextCursor at(&doc);
        // A cursor's charFormat is that of the character before it. Positions 7 to 10 therefore
        // check characters 6 to 9, which are the four characters of "12,5": all bold, none italic.
        for (int pos = 7; pos <= 10; ++pos) {
            at.setPosition(pos);
            QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
            QVERIFY(!at.charFormat().fontItalic());
        }
        // Position 12 reads character 11, the "b" of " bar", which keeps its normal weight.
        at.setPosition(12);
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Normal));
    }

    void colourAndVerdictMarkers_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QColor>("cell");
        QTest::addColumn<QString>("verdict");
        // Green colours the cell and writes "gültig / valid". Red and white only colour the cell.
        // Grey keeps the template shading.
        QTest::newRow("green") << Green << toQColor(Green) << QStringLiteral("gültig / valid");
        QTest::newRow("red") << Red << toQColor(Red) << QString();
        QTest::newRow("white") << White << QColor(Qt::white) << QString();
        QTest::newRow("neutral grey keeps the cell") << Grey << TemplateCellColour << QString();
    }
    void colourAndVerdictMarkers()
    {
        QFETCH(int, colour);
        QFETCH(QColor, cell);
        QFETCH(QString, verdict);
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("Außendruck\n"));
        // The verdict marker is written in upper case, so it must also match without regard to
        // case.
        QTextTable* t = addResultTable(c, QStringLiteral("%pe% bar%c_pe%"), QStringLiteral("%T_PE%"));
        // A marker outside any table is removed as well; there is no cell to colour.
        c.insertText(QStringLiteral("Fazit: %t_pe%%c_pe%"));
        fillMasks(&doc, vars({ { QStringLiteral("%pe%"), QStringLiteral("3,1"), colour } }),
                  QStringLiteral("Mechanik"));
        QCOMPARE(cellText(t, 0, 0), QStringLiteral("3,1 bar"));
        QCOMPARE(cellBackground(t, 0, 0).color(), cell);
        QCOMPARE(cellText(t, 0, 1), verdict);
        // The verdict cell receives text but no background.
        QCOMPARE(cellBackground(t, 0, 1).style(), Qt::NoBrush);
        QCOMPARE(doc.lastBlock().text(), QStringLiteral("Fazit: ") + verdict);
    }

    void verdictTextDependsOnReportAndName_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("verdict");
        // "erfüllt / fullfilled" appears only for %he2% in "Mechanik" and %bed% in "Statik".
        // "Mechanik Allgemein Boden" gives "gültig / valid", so a longer report name beginning
        // with Mechanik does not count.
        const QString fulfilled = QStringLiteral("erfüllt / fullfilled");
        const QString valid = QStringLiteral("gültig / valid");
        QTest::newRow("he2 in Mechanik") << "Mechanik"
                                         << "%he2%" << fulfilled;
        QTest::newRow("he2 elsewhere") << "Mechanik Allgemein Boden"
                                       << "%he2%" << valid;
        QTest::newRow("bed in Statik") << "Statik"
                                       << "%bed%" << fulfilled;
        QTest::newRow("bed in Mechanik") << "Mechanik"
                                         << "%bed%" << valid;
        QTest::newRow("other name in Mechanik") << "Mechanik"
                                                << "%pe%" << valid;
    }
    void verdictTextDependsOnReportAndName()
    {
        QFETCH(QString, report);
        QFETCH(QString, name);
        QFETCH(QString, verdict);
        QTextDocument doc;
        // Builds the verdict marker from the slot name: "%he2%".mid(1) is "he2%", which gives
        // "[%t_he2%]".
        QTextCursor(&doc).insertText(QStringLiteral("[%t_") + name.mid(1) + QStringLiteral("]"));
        fillMasks(&doc, vars({ { name, QStringLiteral("1"), Green } }), report);
        QCOMPARE(doc.toPlainText(), QStringLiteral("[") + verdict + QStringLiteral("]"));
    }

    void colourZeroLeavesMarkersAndUnfilledReportShowsPlaceholders()
    {
        const QString text = QStringLiteral("%pe% %c_pe% %t_pe% %pp%");
        QTextDocument doc;
        QTextCursor(&doc).insertText(text);
        // With colour 0, the %c_pe% and %t_pe% markers stay in place. The empty slot and the
        // unmatched %pp% change nothing.
        fillMasks(&doc, vars({ { QStringLiteral("%pe%"), QStringLiteral("2"), 0 }, {} }),
                  QStringLiteral("Mechanik"));
        QCOMPARE(doc.toPlainText(), QStringLiteral("2 %c_pe% %t_pe% %pp%"));

        QTextDocument unfilled;
        QTextCursor(&unfilled).insertText(text);
        // The table is created with a count and no filled slots, so every placeholder stays
        // exactly as written.
        fillMasks(&unfilled, VariableTable(49), QStringLiteral("Mechanik"));
        QCOMPARE(unfilled.toPlainText(), text);
    }

    void trailingEmptyParagraphsGo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Only empty paragraphs at the end go. A paragraph holding one space stays. The first
        // paragraph is never removed, so "\n\n" leaves a single empty block.
        QTest::newRow("three empty at the end") << "a\n\nb\n\n\n"
                                                << "a\n\nb";
        QTest::newRow("blank is not empty") << "a\n \n"
                                            << "a\n ";
        QTest::newRow("first paragraph stays") << "\n\n"
                                               << "";
        QTest::newRow("nothing to do") << "a"
                                       << "a";
    }
    void trailingEmptyParagraphsGo()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QTextDocument doc;
        QTextCursor(&doc).insertText(text);
        // Runs with no variables and no report name, so only the paragraph cleanup and table
        // layout apply.
        fillMasks(&doc, {}, QString());
        QCOMPARE(doc.toPlainText(), expected);
        QVERIFY(doc.blockCount() >= 1);
    }

    void emptyParagraphsAfterATableStopAtTheTable()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("Kopf"));
        QTextTable* t = c.insertTable(1, 1);
        t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Zelle"));
        c.movePosition(QTextCursor::End);
        // Three empty blocks follow the table. Removal stops at the block directly after the
        // table, which remains as the last, empty block.
        c.insertText(QStringLiteral("\n\n"));
        fillMasks(&doc, {}, QString());
        // The table frame itself must survive the cleanup.
        QCOMPARE(doc.rootFrame()->childFrames().size(), 1);
        QCOMPARE(cellText(t, 0, 0), QStringLiteral("Zelle"));
        QCOMPARE(doc.lastBlock().text(), QString());
        QVERIFY(doc.lastBlock().previous().text() == QStringLiteral("Zelle"));
    }

    void topLevelTablesGetTheCellLayout()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextTable* ruled = addResultTable(c, QStringLiteral("a"), QStringLiteral("b"));
        QTextTableFormat none;
        none.setBorder(0);
        QTextTable* layout = c.insertTable(1, 1, none);
        // Rules drawn per cell, as the RTF reader sets them: a thick one and a missing one.
        QTextTableCell ruledCell = layout->cellAt(0, 0);
        QTextTableCellFormat rules = ruledCell.format().toTableCellFormat();
        rules.setTopBorder(3);
        rules.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        rules.setBottomBorder(0);
        rules.setLeftBorder(2);
        rules.setLeftBorderStyle(QTextFrameFormat::BorderStyle_None);
        ruledCell.setFormat(rules);
        fillMasks(&doc, {}, QString());
        // A ruled top-level table gets a 15-twip border, collapsed borders and no cell spacing.
        // The borderless table keeps its zero border.
        QCOMPARE(ruled->format().border(), twipsToDocUnits(15));
        QVERIFY(ruled->format().borderCollapse());
        QCOMPARE(ruled->format().cellSpacing(), 0.0);
        QCOMPARE(layout->format().border(), 0.0);
        const QTextTableCellFormat lf = layout->cellAt(0, 0).format().toTableCellFormat();
        // The per-cell top rule of 3 becomes 15 twips. The zero bottom rule and the left rule of
        // 2, styled None, keep their values.
        QCOMPARE(lf.topBorder(), twipsToDocUnits(15));
        QCOMPARE(lf.bottomBorder(), 0.0);
        QCOMPARE(lf.leftBorder(), 2.0);
        const QTextTableCellFormat cf = ruled->cellAt(0, 1).format().toTableCellFormat();
        // Cells get 10 twips of padding on the left and right, and none at the top or bottom.
        QCOMPARE(cf.leftPadding(), twipsToDocUnits(10));
        QCOMPARE(cf.rightPadding(), twipsToDocUnits(10));
        QCOMPARE(cf.topPadding(), 0.0);
        QCOMPARE(cf.bottomPadding(), 0.0);
        // The cell keeps its shading.
        QCOMPARE(cellBackground(ruled, 0, 0).color(), TemplateCellColour);
    }
};

QTEST_MAIN(TestFillMasks)
#include "TestFillMasks.moc"
