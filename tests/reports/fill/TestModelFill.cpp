// Filling a template on its model: placeholders, colour and verdict markers, the house cell
// layout and the empty paragraphs at the end, on small templates read from RTF.
#include "TestSupport.h"
#include "reports/document/ModelFill.h"
#include "reports/document/RtfFormats.h"
#include "reports/document/RtfParser.h"
#include "shell/widgets/Colors.h"

#include <QTest>

using namespace Tessaro;

namespace {

// WinColor values in the form fillTemplate takes as a variable's colour. Grey is the neutral
// result colour that the tests expect to leave the template's shading alone.
constexpr int Green = WinColor::VerdictGreen;
constexpr int Red = WinColor::VerdictRed;
constexpr int Grey = WinColor::ResultField;
constexpr int White = WinColor::White;
// Colour 1 of every template here; the value cell of a result table is shaded with it.
const QColor TemplateCellColour(0xFF, 0xF2, 0xCC);

// Wraps the body in an RTF header whose colour table has entry 1 as 255, 242, 204, the same as
// TemplateCellColour, so \\clcbpat1 in a body shades a cell with it.
Rtf::Document parsed(const QByteArray& body)
{
    Rtf::Document doc;
    Rtf::parse("{\\rtf1\\ansi{\\colortbl;\\red255\\green242\\blue204;}" + body + "}", doc);
    return doc;
}

// Parses the body, then runs fillTemplate with the given variables for the named report.
Rtf::Document filled(const QByteArray& body, const VariableTable& vars, const QString& report)
{
    Rtf::Document doc = parsed(body);
    Rtf::fillTemplate(doc, vars, report);
    return doc;
}

// Used for cell contents too. The lines are joined with \n, so an empty paragraph gives an empty
// line.
QString textOf(const QVector<Rtf::Block>& blocks)
{
    QStringList paragraphs;
    for (const Rtf::Block& b : blocks) {
        QString text;
        for (const Rtf::Run& r : b.runs)
            text += r.image.isEmpty() ? r.text : QStringLiteral("[picture]");
        paragraphs.append(b.table ? QStringLiteral("[table]") : text);
    }
    return paragraphs.join(u'\n');
}

// The top-level paragraphs, one a line; a table stands as "[table]", a picture as "[picture]".
QString paragraphs(const Rtf::Document& doc)
{
    return textOf(doc.blocks);
}

// qFatal ends the whole test run when there is no table, so callers do not check the result.
const Rtf::Table& firstTable(const Rtf::Document& doc)
{
    for (const Rtf::Block& b : doc.blocks)
        if (b.table)
            return *b.table;
    qFatal("no table");
}

QString cellText(const Rtf::Table& t, int row, int col)
{
    return textOf(t.rows.at(row).cells.at(col).blocks);
}

// Reads the shading index from the row's cell definition, not from the cell content, and looks it
// up in the document's colour table. The tests treat an invalid QColor as no shading.
QColor cellColour(const Rtf::Document& doc, const Rtf::Table& t, int row, int col)
{
    return Rtf::color(doc, t.rows.at(row).def.cells.at(col).shading);
}

// The look of the character at pos of a paragraph.
Rtf::CharProps propsAt(const Rtf::Block& b, qsizetype pos)
{
    // Steps through the runs, subtracting each run's length until pos falls inside one. With runs
    // "Druck " and "12,5", pos 7 lands 7 - 6 = 1 into the second run. A position past the end is
    // fatal.
    for (const Rtf::Run& r : b.runs) {
        if (pos < r.text.size())
            return r.props;
        pos -= r.text.size();
    }
    qFatal("no character at that position");
}

// "Wert: <value cell> | <verdict cell>" in a two-column table, the value cell shaded by the template.
QByteArray resultTable(const QByteArray& valueCell, const QByteArray& verdictCell)
{
    // \\clcbpat1 shades only the first cell, whose right edge is at 2000 twips; the second cell
    // ends at 4000 and has no shading. The trailing \\pard ends the table, so text after it is a
    // normal paragraph.
    return "\\trowd\\clcbpat1\\cellx2000\\cellx4000\\pard\\intbl " + valueCell + "\\cell " + verdictCell
        + "\\cell\\row\\pard ";
}

} // namespace

class TestModelFill : public QObject
{
    Q_OBJECT

private slots:
    // Every spelling of the placeholder, %pod%, %POD% and %Pod%, takes the value, whether it
    // stands in a paragraph or in a table cell with text around it.
    void placeholderIsReplacedEverywhereIgnoringCase()
    {
        const Rtf::Document doc
            = filled("Profil %pod% und %POD%\\par " + resultTable("x%Pod%y", ""),
                     { { QStringLiteral("%pod%"), QStringLiteral("S 25"), 0 } }, QStringLiteral("Mechanik"));
        QCOMPARE(textOf({ doc.blocks.first() }), QStringLiteral("Profil S 25 und S 25"));
        QCOMPARE(cellText(firstTable(doc), 0, 0), QStringLiteral("xS 25y"));
    }

    // The count is 2, and each inserted value stays as inserted even though it contains the
    // placeholder twice, because the search goes on after the inserted text.
    void insertedValueIsNotSearchedAgain()
    {
        Rtf::Document doc = parsed("%a% | %a%\\par");
        QCOMPARE(Rtf::replaceAll(doc, QStringLiteral("%A%"), QStringLiteral("<%a%%A%>")), 2);
        QCOMPARE(paragraphs(doc), QStringLiteral("<%a%%A%> | <%a%%A%>"));
    }

    // The placeholder spans a bold run and an italic run. After the fill, the value 12,5 at
    // positions 6 to 9 is bold and not italic, like the % that opened it, and the b of " bar" at
    // 11 is plain.
    void splitPlaceholderTakesTheLookOfItsFirstCharacter()
    {
        const Rtf::Document doc
            = filled("Druck {\\b %p}{\\i e}% bar\\par",
                     { { QStringLiteral("%pe%"), QStringLiteral("12,5"), 0 } }, QStringLiteral("Mechanik"));
        QCOMPARE(paragraphs(doc), QStringLiteral("Druck 12,5 bar"));
        const Rtf::Block& b = doc.blocks.first();
        for (int pos = 6; pos <= 9; ++pos) {
            QVERIFY(propsAt(b, pos).bold);
            QVERIFY(!propsAt(b, pos).italic);
        }
        QVERIFY(!propsAt(b, 11).bold);
    }

    // Each row gives the variable's colour, the colour the value cell should end with, and the
    // verdict text. Only green yields gültig / valid; Grey leaves the template's own
    // TemplateCellColour.
    void colourAndVerdictMarkers_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QColor>("cell");
        QTest::addColumn<QString>("verdict");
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
        // A marker outside any table is removed as well; there is no cell to colour.
        const Rtf::Document doc = filled(
            "Au\\'dfendruck\\par " + resultTable("%pe% bar%c_pe%", "%T_PE%") + "Fazit: %t_pe%%c_pe%\\par",
            { { QStringLiteral("%pe%"), QStringLiteral("3,1"), colour } }, QStringLiteral("Mechanik"));
        const Rtf::Table& t = firstTable(doc);
        // %c_pe% is removed from the value cell and colours it. %T_PE%, written in upper case,
        // becomes the verdict in the second cell, which stays unshaded.
        QCOMPARE(cellText(t, 0, 0), QStringLiteral("3,1 bar"));
        QCOMPARE(cellColour(doc, t, 0, 0), cell);
        QCOMPARE(cellText(t, 0, 1), verdict);
        QVERIFY(!cellColour(doc, t, 0, 1).isValid());
        QCOMPARE(textOf({ doc.blocks.last() }), QStringLiteral("Fazit: ") + verdict);
    }

    // The colour goes to the cell the marker is in: the first of a merge, the inner cell of a nesting.
    void colourMarkerColoursItsOwnCell_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("cells"); // each cell of the first row: "<text>:<colour or ->"
        // The marker is typed in the \\clmrg cell, yet the \\clmgf cell is expected green, while
        // the merged cell shows no text and no shading.
        QTest::newRow("merged cell") << QByteArray(
            "\\trowd\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000\\pard\\intbl a\\cell "
            "%c_pe%\\cell b\\cell\\row")
                                     << "a:" + toQColor(Green).name() + "|:-|b:-";
        // The marker is in the inner cell at \\itap2, so the outer cell that holds the inner table
        // stays unshaded; the inner cell's green is checked separately below.
        QTest::newRow("nested cell") << QByteArray(
            "\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\itap2 %c_pe%\\nestcell{\\*\\nesttableprops"
            "\\trowd\\cellx1500\\nestrow}\\pard\\intbl\\itap1 \\cell b\\cell\\row")
                                     << "[table]:-|b:-";
    }
    void colourMarkerColoursItsOwnCell()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, cells);
        const Rtf::Document doc
            = filled(body + "\\pard Ende\\par", { { QStringLiteral("%pe%"), QStringLiteral("3,1"), Green } },
                     QStringLiteral("Mechanik"));
        const Rtf::Table& t = firstTable(doc);
        QStringList found;
        // Builds text:colour for each cell of row 0, with the colour as its #rrggbb name, or -
        // when invalid, to compare with the row's string.
        for (int c = 0; c < t.rows[0].cells.size(); ++c) {
            const QColor colour = cellColour(doc, t, 0, c);
            found.append(cellText(t, 0, c).trimmed() + u':'
                         + (colour.isValid() ? colour.name() : QStringLiteral("-")));
        }
        QCOMPARE(found.join(u'|'), cells);
        // In the nested case, the inner table is the first block of the outer first cell.
        if (cells.startsWith(QLatin1String("[table]:"))) {
            const Rtf::Table& inner = *t.rows[0].cells[0].blocks.first().table;
            QCOMPARE(cellColour(doc, inner, 0, 0), toQColor(Green));
        }
    }

    // The fulfilled text goes to he2 only in the report Mechanik and to bed only in Statik; every
    // other pair gets valid. The report name is compared as a whole, so Mechanik Allgemein Boden
    // does not count as Mechanik.
    void verdictTextDependsOnReportAndName_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("verdict");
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
        // name.mid(1) drops the leading % because the name already ends with one, so %he2% gives
        // [%t_he2%].
        const Rtf::Document doc = filled("[%t_" + name.mid(1).toUtf8() + "]\\par",
                                         { { name, QStringLiteral("1"), Green } }, report);
        QCOMPARE(paragraphs(doc), QStringLiteral("[") + verdict + QStringLiteral("]"));
    }

    // Colour 0 fills the value but leaves its colour and verdict markers as text, and the
    // default-constructed second entry fills nothing, so %pp% stays.
    void colourZeroLeavesMarkersAndUnfilledReportShowsPlaceholders()
    {
        const QByteArray text = "%pe% %c_pe% %t_pe% %pp%";
        const Rtf::Document doc
            = filled(text + "\\par", { { QStringLiteral("%pe%"), QStringLiteral("2"), 0 }, {} },
                     QStringLiteral("Mechanik"));
        QCOMPARE(paragraphs(doc), QStringLiteral("2 %c_pe% %t_pe% %pp%"));

        // With VariableTable(49) and no values set, the expected text is the input unchanged.
        const Rtf::Document unfilled = filled(text + "\\par", VariableTable(49), QStringLiteral("Mechanik"));
        QCOMPARE(paragraphs(unfilled), QString::fromLatin1(text));
    }

    // One pass: a value that reads like a placeholder prints as typed; a name without a value prints empty.
    void orderDataFillsInOnePass()
    {
        Rtf::Document doc = parsed("Kunde: {\\b %Customer%} Objekt: %object%|%rev%\\par "
                                   + resultTable("%ordernumber%", "%pe%"));
        // Names are given without percent signs and match in any letter case, so customer fills
        // %Customer%. rev has no entry and prints empty, while %pe% is not an order field and
        // stays.
        Rtf::fillOrderData(doc,
                           { { QStringLiteral("customer"), QStringLiteral("%object%") },
                             { QStringLiteral("object"), QStringLiteral("Behälter") },
                             { QStringLiteral("ordernumber"), QStringLiteral("A-17") } });
        QCOMPARE(textOf({ doc.blocks.first() }), QStringLiteral("Kunde: %object% Objekt: Behälter|"));
        // Position 7 is the first character of the value inside the bold group; 25 falls inside
        // Behälter, outside that group, and is plain.
        QVERIFY(propsAt(doc.blocks.first(), 7).bold);
        QVERIFY(!propsAt(doc.blocks.first(), 25).bold);
        QCOMPARE(cellText(firstTable(doc), 0, 0), QStringLiteral("A-17"));
        QCOMPARE(cellText(firstTable(doc), 0, 1), QStringLiteral("%pe%"));
    }

    // Empty paragraphs at the end are removed, while one in the middle stays. A paragraph of
    // spaces stays, since RTF takes the first space after \\par as the end of that word, so two
    // spaces leave one. A paragraph holding only a picture stays, and when every paragraph is
    // empty one of them is left, which gives "".
    void trailingEmptyParagraphsGo_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three empty at the end")
            << QByteArray("a\\par\\par b\\par\\par\\par\\par ") << "a\n\nb";
        QTest::newRow("blank is not empty") << QByteArray("a\\par  \\par ") << "a\n ";
        QTest::newRow("first paragraph stays") << QByteArray("\\par\\par ") << "";
        QTest::newRow("nothing to do") << QByteArray("a") << "a";
        QTest::newRow("a picture is not empty")
            << "a\\par{\\pict\\pngblip " + TestSupport::pngHex(4, 2) + "}\\par\\par "
            << "a\n[picture]";
    }
    // Besides the text, at least one block must remain in every case.
    void trailingEmptyParagraphsGo()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        Rtf::Document doc = parsed(body);
        Rtf::removeTrailingEmptyParagraphs(doc);
        QCOMPARE(paragraphs(doc), expected);
        QVERIFY(doc.blocks.size() >= 1);
    }

    // fillTemplate itself removes trailing empty paragraphs, but only back to the table: one empty
    // paragraph after it is expected to stay, which is the empty last line of "Kopf\n[table]\n".
    void emptyParagraphsAfterATableStopAtTheTable()
    {
        const Rtf::Document doc = filled(
            "Kopf\\par\\trowd\\cellx2000\\pard\\intbl Zelle\\cell\\row\\pard\\par\\par ", {}, QString());
        QCOMPARE(paragraphs(doc), QStringLiteral("Kopf\n[table]\n"));
        QCOMPARE(cellText(firstTable(doc), 0, 0), QStringLiteral("Zelle"));
    }

    void topLevelTablesGetTheCellLayout()
    {
        // Rules as templates give them: a thick one, a missing one, one said to be none though it has a
        // width; the row with a height of its own, its cell padding and its own gap.
        Rtf::Document doc = parsed(
            "\\trowd\\trgaph200\\trrh800\\clcbpat1\\clbrdrt\\brdrs\\brdrw60\\clbrdrl\\brdrnone\\brdrw30"
            "\\cellx3000\\cellx6000\\pard\\intbl a\\cell "
            "\\pard\\intbl\\itap2 innen\\nestcell{\\*\\nesttableprops\\trowd\\trgaph300"
            "\\clbrdrt\\brdrs\\brdrw60\\cellx1500\\nestrow}\\pard\\intbl\\itap1 \\cell\\row"
            "\\pard Ende\\par");
        Rtf::fillTemplate(doc, {}, QString());
        const Rtf::Table& t = firstTable(doc);
        const Rtf::RowDef& def = t.rows[0].def;
        // trgaph200 comes out as a gap of 10, the row height of 800 as 0, and the row is marked
        // keep.
        QCOMPARE(def.gap, 10);
        QVERIFY(def.keep);
        QCOMPARE(def.height, 0);
        const Rtf::CellDef& ruled = def.cells[0];
        // borders[0] holds the clbrdrt rule and borders[1] the clbrdrl one. The single rule of
        // width 60 becomes style 1 of width 15, brdrnone with width 30 stays style 0 and keeps its
        // 30, and borders[2], given no rule, stays at 0.
        QCOMPARE(ruled.borders[0].style, 1);
        QCOMPARE(ruled.borders[0].widthTw, 15);
        QCOMPARE(ruled.borders[1].style, 0);
        QCOMPARE(ruled.borders[1].widthTw, 30);
        QCOMPARE(ruled.borders[2].style, 0);
        QCOMPARE(ruled.borders[2].widthTw, 0);
        // The cell keeps its shading.
        QCOMPARE(cellColour(doc, t, 0, 0), TemplateCellColour);
        // A table inside a cell keeps its own layout.
        const Rtf::Table& inner = *t.rows[0].cells[1].blocks.first().table;
        // The nested table keeps its gap of 300 and its rule width of 60 and is not marked keep,
        // so only the top-level row is changed.
        QCOMPARE(inner.rows[0].def.gap, 300);
        QCOMPARE(inner.rows[0].def.cells[0].borders[0].widthTw, 60);
        QVERIFY(!inner.rows[0].def.keep);
    }
};

QTEST_MAIN(TestModelFill)
#include "TestModelFill.moc"
