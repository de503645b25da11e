// The page layout on small templates: what lands on which page, and where.
#include "reports/document/RtfParser.h"
#include "reports/layout/ReportLayout.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextLayout>

using namespace Tessaro;
using Layout::Box;
using Layout::Page;

namespace {

const QByteArray kHead
    = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n";

QVector<Page> layOut(const QByteArray& body)
{
    Rtf::Document doc;
    const RtfPageSetup paper = Rtf::parse(kHead + body + "}", doc);
    return Layout::layOut(doc, { paper, PageMargins() });
}

QString lineText(const Box& b)
{
    const QTextLine line = b.text->lineAt(b.line);
    return b.text->text().mid(line.textStart(), line.textLength()).trimmed();
}

// Each text line on a page with the top of its box.
QList<std::pair<QString, double>> lines(const Page& page)
{
    QList<std::pair<QString, double>> found;
    for (const Box& b : page.boxes)
        if (b.kind == Box::Kind::Text)
            found.append({ lineText(b), b.rect.top() });
    return found;
}

QStringList texts(const Page& page)
{
    QStringList t;
    for (const auto& [text, y] : lines(page))
        t.append(text);
    return t;
}

// The page (1-based) a line of text is on, 0 when none.
int pageOf(const QVector<Page>& pages, const QString& text)
{
    for (int i = 0; i < pages.size(); ++i)
        if (texts(pages[i]).contains(text))
            return i + 1;
    return 0;
}

QByteArray row(const QByteArray& words, const QByteArray& cells)
{
    return "\\trowd" + words
        + "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx4535"
          "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx9637\n"
        + cells + "\\row\n";
}

// A row whose first cell holds n lines "<tag> 1" .. "<tag> n".
QByteArray tallRow(const QByteArray& words, const QByteArray& tag, int n)
{
    QByteArray cell = "\\pard\\plain\\intbl ";
    for (int i = 1; i <= n; ++i)
        cell += tag + ' ' + QByteArray::number(i) + (i < n ? "\\par " : "");
    return row(words, cell + "\\cell " + tag + " rechts\\cell");
}

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT

private slots:
    // Everything lands on a page, in order, inside the print area, and a page breaks only where the
    // next line does not fit.
    void paragraphsFillPagesInOrder()
    {
        QByteArray body;
        for (int i = 1; i <= 150; ++i)
            body += "\\pard\\plain Zeile " + QByteArray::number(i) + "\\par\n";
        const QVector<Page> pages = layOut(body);
        QVERIFY(pages.size() >= 3);
        int next = 1;
        for (const Page& page : pages) {
            const auto found = lines(page);
            QVERIFY(!found.isEmpty());
            for (const auto& [text, y] : found) {
                QCOMPARE(text, QStringLiteral("Zeile %1").arg(next++));
                QVERIFY(y >= page.area.top() && y < page.area.bottom());
            }
            QCOMPARE(page.layout.orientation(), QPageLayout::Portrait);
        }
        QCOMPARE(next, 151);
        // Full pages: the first line of a page would not have fitted on the page before.
        const double lineHeight = lines(pages[0])[1].second - lines(pages[0])[0].second;
        QVERIFY(lines(pages[0]).last().second + 2 * lineHeight > pages[0].area.bottom() - 4);
    }

    void pageBreaks_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("pageOfZwei");
        QTest::newRow("\\page") << QByteArray("\\pard\\plain Eins\\par\\page Zwei\\par") << 2 << 2;
        QTest::newRow("\\pagebb") << QByteArray("\\pard\\plain Eins\\par\\pard\\pagebb Zwei\\par") << 2 << 2;
        QTest::newRow("\\pagebb on the first line") << QByteArray("\\pard\\pagebb Zwei\\par") << 1 << 1;
        QTest::newRow("table after \\page") << QByteArray(
            "\\pard\\plain Eins\\par\\page\n" + row("", "\\pard\\plain\\intbl Zwei\\cell x\\cell"))
                                            << 2 << 2;
    }
    void pageBreaks()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, pages);
        QFETCH(int, pageOfZwei);
        const QVector<Page> laid = layOut(body);
        QCOMPARE(laid.size(), pages);
        QCOMPARE(pageOf(laid, QStringLiteral("Zwei")), pageOfZwei);
    }

    // The synthetic template that once lost its end: everything after a table over three pages prints.
    void nothingAfterALongTableIsLost_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept rows") << true;
        QTest::newRow("rows free to break") << false;
    }
    void nothingAfterALongTableIsLost()
    {
        QFETCH(bool, kept);
        QByteArray body = "\\pard\\plain Einleitung\\par\n";
        for (int i = 1; i <= 60; ++i) {
            const QByteArray n = QByteArray::number(i);
            body += row(kept ? "\\trkeep" : "",
                        "\\pard\\plain\\intbl Reihe " + n + " oben\\par Reihe " + n + " unten\\cell Wert " + n
                            + "\\cell");
        }
        body += "\\pard\\plain Anhang\\par\n";
        for (int i = 1; i <= 2; ++i)
            body += row("", "\\pard\\plain\\intbl Kurz " + QByteArray::number(i) + "\\cell Nachtrag\\cell");
        body += "\\pard\\plain Schlusswort\\par";
        const QVector<Page> pages = layOut(body);
        QStringList all;
        for (const Page& p : pages)
            all += texts(p);
        QStringList order { "Einleitung" };
        for (int i = 1; i <= 60; ++i)
            order << QStringLiteral("Reihe %1 oben").arg(i) << QStringLiteral("Reihe %1 unten").arg(i);
        order << "Anhang"
              << "Kurz 1"
              << "Kurz 2"
              << "Schlusswort";
        qsizetype at = 0;
        for (const QString& t : order) {
            const qsizetype found = all.indexOf(t, at);
            QVERIFY2(found >= 0, qPrintable(t));
            at = found;
        }
        QVERIFY(pages.size() >= 2);
    }

    // A kept row that would cross the page bottom starts the next page whole; a row free to break
    // is split line by line; a kept row taller than a page breaks all the same.
    void rowsOverThePageBottom_data()
    {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("whole");
        QTest::newRow("kept") << QByteArray("\\trkeep") << 10 << true;
        QTest::newRow("free") << QByteArray() << 10 << false;
        QTest::newRow("kept, taller than a page") << QByteArray("\\trkeep") << 80 << false;
    }
    void rowsOverThePageBottom()
    {
        QFETCH(QByteArray, words);
        QFETCH(int, lines);
        QFETCH(bool, whole);
        QByteArray body;
        for (int i = 1; i <= 45; ++i)
            body += "\\pard\\plain Vorher " + QByteArray::number(i) + "\\par\n";
        body += tallRow(words, "Teil", lines) + "\\pard\\plain Danach\\par";
        const QVector<Page> pages = layOut(body);
        const int first = pageOf(pages, QStringLiteral("Teil 1"));
        const int last = pageOf(pages, QStringLiteral("Teil %1").arg(lines));
        QVERIFY(first > 0 && last > 0);
        QCOMPARE(first == last, whole);
        if (whole)
            QCOMPARE(first, pageOf(pages, QStringLiteral("Vorher 45")) + 1);
        for (int i = 1; i <= lines; ++i)
            QVERIFY2(pageOf(pages, QStringLiteral("Teil %1").arg(i)) > 0, qPrintable(QString::number(i)));
        QVERIFY(pageOf(pages, QStringLiteral("Danach")) >= last);
    }

    // Header rows start the table again on every page it goes on to, above the rows in their order.
    void headerRowsRepeat()
    {
        QByteArray body = row("\\trhdr", "\\pard\\plain\\intbl Kopf\\cell Spalte\\cell");
        for (int i = 1; i <= 120; ++i)
            body += row("\\trkeep", "\\pard\\plain\\intbl Zeile " + QByteArray::number(i) + "\\cell x\\cell");
        const QVector<Page> pages = layOut(body);
        QVERIFY(pages.size() >= 3);
        int next = 1;
        for (const Page& page : pages) {
            const QStringList t = texts(page);
            QCOMPARE(t.value(0), QStringLiteral("Kopf"));
            QCOMPARE(t.count(QStringLiteral("Kopf")), 1);
            for (const QString& s : t)
                if (s.startsWith(QLatin1String("Zeile")))
                    QCOMPARE(s, QStringLiteral("Zeile %1").arg(next++));
        }
        QCOMPARE(next, 121);
    }

    // Merged cells: across, one cell as wide as both columns; down, one cell as tall as both rows,
    // its text once.
    void mergedCells()
    {
        const QByteArray across
            = "\\trowd\\clmgf\\clcbpat1\\cellx3000\\clmrg\\clcbpat1\\cellx6000\\cellx9000\n"
              "\\pard\\plain\\intbl Breit\\cell\\cell Rand\\cell\\row\n";
        const QByteArray down = "\\trowd\\clvmgf\\clcbpat1\\cellx3000\\cellx6000\n"
                                "\\pard\\plain\\intbl Hoch\\cell Oben\\cell\\row\n"
                                "\\trowd\\clvmrg\\clcbpat1\\cellx3000\\cellx6000\n"
                                "\\pard\\plain\\intbl Weg\\cell Unten\\cell\\row\n";
        const QVector<Page> pages = layOut(across + "\\pard\\plain Mitte\\par\n" + down);
        QCOMPARE(pages.size(), 1);
        QList<QRectF> fills;
        for (const Box& b : pages[0].boxes)
            if (b.kind == Box::Kind::Fill) {
                QCOMPARE(b.color, QColor(255, 0, 0));
                fills.append(b.rect);
            }
        QCOMPARE(fills.size(), 2);
        QCOMPARE(qRound(fills[0].width()), qRound(6000 / 15.0));
        QCOMPARE(qRound(fills[1].width()), qRound(3000 / 15.0));
        double oben = 0, unten = 0;
        for (const auto& [text, y] : lines(pages[0])) {
            if (text == QLatin1String("Oben"))
                oben = y;
            if (text == QLatin1String("Unten"))
                unten = y;
        }
        QVERIFY(unten > oben);
        QVERIFY(fills[1].top() <= oben && fills[1].bottom() > unten);
        QVERIFY(texts(pages[0]).contains(QStringLiteral("Hoch")));
        QVERIFY(texts(pages[0]).contains(QStringLiteral("Weg")));
    }

    // A row is at least as high as "\trrh" asks, exactly as high when it is negative.
    void rowHeights_data()
    {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<double>("height");
        QTest::newRow("from the content") << QByteArray() << 0.0;
        QTest::newRow("at least") << QByteArray("\\trrh1500") << 100.0;
        QTest::newRow("exactly") << QByteArray("\\trrh-600") << 40.0;
    }
    void rowHeights()
    {
        QFETCH(QByteArray, words);
        QFETCH(double, height);
        const QVector<Page> pages = layOut(row(words, "\\pard\\plain\\intbl Oben\\cell x\\cell")
                                           + row("", "\\pard\\plain\\intbl Unten\\cell y\\cell"));
        double oben = 0, unten = 0;
        for (const auto& [text, y] : lines(pages[0])) {
            if (text == QLatin1String("Oben"))
                oben = y;
            if (text == QLatin1String("Unten"))
                unten = y;
        }
        const double lineHeight = 19; // Arial 12 pt at 96 dpi, its leading in
        QCOMPARE(qRound(unten - oben), qRound(height > 0 ? height : lineHeight + 1));
    }

    // A template with a style sheet comes from a word processor and prints as it does: 11 pt lines
    // 12.65 pt apart (the font's ascent, descent and line gap at its exact size) from the margin on.
    // Our own templates keep the whole-pixel lines and the inset they have always printed with.
    void wordProcessorLines_data()
    {
        QTest::addColumn<QByteArray>("styles");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("inset");
        QTest::newRow("our own template") << QByteArray() << 18.0 << 4.0;
        QTest::newRow("a word processor's")
            << QByteArray("{\\stylesheet{\\s0 Normal;}}") << 12.65 * 4 / 3 << 0.0;
    }
    void wordProcessorLines()
    {
        QFETCH(QByteArray, styles);
        QFETCH(double, pitch);
        QFETCH(double, inset);
        QByteArray body = styles;
        for (int i = 1; i <= 40; ++i)
            body += "\\pard\\plain\\fs22 Zeile " + QByteArray::number(i) + "\\par\n";
        const QVector<Page> pages = layOut(body);
        const auto found = lines(pages[0]);
        QCOMPARE(found.first().second - pages[0].area.top(), inset);
        QVERIFY2(qAbs((found[39].second - found[0].second) / 39 - pitch) < 0.01,
                 qPrintable(QString::number(found[1].second - found[0].second)));
    }

    // Padding words of a cell and of its row: the cell's own side first (Word's and LibreOffice's
    // "\clpadl" is the top), then the row's, a unit word of 0 leaving the side to the row.
    void cellPadding_data()
    {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<double>("down");
        QTest::newRow("none") << QByteArray() << 0.0;
        QTest::newRow("the cell's, in twips") << QByteArray("\\clpadfl3\\clpadl300") << 20.0;
        QTest::newRow("the cell's, without a unit") << QByteArray("\\clpadl300") << 20.0;
        QTest::newRow("the cell's, unit 0") << QByteArray("\\clpadfl0\\clpadl300") << 0.0;
        QTest::newRow("the row's") << QByteArray("\\trpaddft3\\trpaddt300") << 20.0;
        QTest::newRow("the cell's over the row's")
            << QByteArray("\\trpaddft3\\trpaddt300\\clpadfl3\\clpadl150") << 10.0;
    }
    void cellPadding()
    {
        QFETCH(QByteArray, words);
        QFETCH(double, down);
        auto top = [](const QByteArray& w) {
            for (const auto& [text, y] : lines(layOut(row(w, "\\pard\\plain\\intbl Oben\\cell x\\cell"))[0]))
                if (text == QLatin1String("Oben"))
                    return y;
            return -1.0;
        };
        QCOMPARE(qRound(top(words) - top({})), qRound(down));
    }

    // Under widow control a page break leaves two lines of a paragraph on each page at least; a
    // paragraph of two or three lines moves whole. The paragraph's word wins over the document's.
    void widowControl_data()
    {
        QTest::addColumn<QByteArray>("words"); // before the paragraph: the document's and its own
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("room"); // lines left on the page above it
        QTest::addColumn<int>("onFirst"); // of its lines on that page
        QTest::newRow("off: one line above the break") << QByteArray("\\pard") << 5 << 1 << 1;
        QTest::newRow("off: one line below") << QByteArray("\\pard") << 5 << 4 << 4;
        QTest::newRow("orphan moves on") << QByteArray("\\pard\\widctlpar") << 5 << 1 << 0;
        QTest::newRow("widow takes a line along") << QByteArray("\\pard\\widctlpar") << 5 << 4 << 3;
        QTest::newRow("two and two") << QByteArray("\\pard\\widctlpar") << 4 << 2 << 2;
        QTest::newRow("four lines, room for three") << QByteArray("\\pard\\widctlpar") << 4 << 3 << 2;
        QTest::newRow("three lines move whole") << QByteArray("\\pard\\widctlpar") << 3 << 2 << 0;
        QTest::newRow("two lines move whole") << QByteArray("\\pard\\widctlpar") << 2 << 1 << 0;
        QTest::newRow("fits") << QByteArray("\\pard\\widctlpar") << 3 << 3 << 3;
        QTest::newRow("the document's") << QByteArray("\\widowctrl\\pard") << 5 << 4 << 3;
        QTest::newRow("its own off") << QByteArray("\\widowctrl\\pard\\nowidctlpar") << 5 << 4 << 4;
    }
    void widowControl()
    {
        QFETCH(QByteArray, words);
        QFETCH(int, lines);
        QFETCH(int, room);
        QFETCH(int, onFirst);
        QByteArray filler;
        for (int i = 1; i <= 150; ++i)
            filler += "\\pard\\plain Vorher " + QByteArray::number(i) + "\\par\n";
        const int perPage = int(texts(layOut(filler)[0]).size());
        QByteArray body;
        for (int i = 1; i <= perPage - room; ++i)
            body += "\\pard\\plain Vorher " + QByteArray::number(i) + "\\par\n";
        body += words + ' ';
        for (int i = 1; i <= lines; ++i)
            body += "Teil " + QByteArray::number(i) + (i < lines ? "\\line " : "\\par\n");
        body += "\\pard\\plain Danach\\par";
        const QVector<Page> pages = layOut(body);
        QCOMPARE(pageOf(pages, QStringLiteral("Vorher %1").arg(perPage - room)), 1);
        for (int i = 1; i <= lines; ++i)
            QCOMPARE(pageOf(pages, QStringLiteral("Teil %1").arg(i)), i <= onFirst ? 1 : 2);
    }

    // A note stands at the foot of the page that holds its reference, under a short rule.
    void notesAtThePageFoot()
    {
        const QVector<Page> pages = layOut(
            "\\pard\\plain Text{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Die Fussnote}\\par\n"
            "\\pard\\plain Weiter\\par");
        QCOMPARE(pages.size(), 1);
        const Page& page = pages[0];
        double note = 0, weiter = 0;
        for (const auto& [text, y] : lines(page)) {
            if (text.contains(QLatin1String("Die Fussnote")))
                note = y;
            if (text == QLatin1String("Weiter"))
                weiter = y;
        }
        QVERIFY(note > page.area.bottom() - 60);
        QVERIFY(weiter < page.area.top() + 60);
        bool rule = false;
        for (const Box& b : page.boxes)
            rule = rule || (b.kind == Box::Kind::Rule && b.rect.top() < note && b.rect.top() > weiter);
        QVERIFY(rule);
    }

    // Notes go with the line or the table row of their reference, each to the foot of its own page,
    // and the text after them goes on over the next pages.
    void notesOnThePagesOfTheirReferences_data()
    {
        QTest::addColumn<QByteArray>("second"); // the paragraph or row that holds the second reference
        const QByteArray note = "Wert{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Note zwei}";
        QTest::newRow("paragraph") << "\\pard\\plain " + note + "\\par\n";
        QTest::newRow("table cell") << row("", "\\pard\\plain\\intbl Links\\cell " + note + "\\cell");
    }
    void notesOnThePagesOfTheirReferences()
    {
        QFETCH(QByteArray, second);
        QByteArray body = "\\pard\\plain Erster Verweis{\\super\\chftn}"
                          "{\\footnote\\pard\\plain{\\super\\chftn} Note eins}\\par\n";
        for (int i = 1; i <= 60; ++i)
            body += "\\pard\\plain Zeile " + QByteArray::number(i) + "\\par\n";
        body += second;
        for (int i = 61; i <= 130; ++i)
            body += "\\pard\\plain Zeile " + QByteArray::number(i) + "\\par\n";
        const QVector<Page> pages = layOut(body);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pageOf(pages, QStringLiteral("Erster Verweis1")), 1);
        QCOMPARE(pageOf(pages, QStringLiteral("1 Note eins")), 1);
        const int referenced = pageOf(pages, QStringLiteral("Wert2"));
        QCOMPARE(referenced, 2);
        QCOMPARE(pageOf(pages, QStringLiteral("2 Note zwei")), referenced);
        QCOMPARE(pageOf(pages, QStringLiteral("Zeile 130")), 3);
        for (int p : { 0, 1 }) {
            double lowestBody = 0, note = 0, rule = 0;
            for (const auto& [text, y] : lines(pages[p])) {
                double& lowest = text.contains(QLatin1String("Note")) ? note : lowestBody;
                lowest = std::max(lowest, y);
            }
            for (const Box& b : pages[p].boxes)
                if (b.kind == Box::Kind::Rule && qAbs(b.rect.width() - pages[p].area.width() / 3) < 1)
                    rule = b.rect.top();
            QVERIFY2(lowestBody < rule && rule < note,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(lowestBody).arg(rule).arg(note)));
            QVERIFY(note > pages[p].area.bottom() - 40);
        }
        QVERIFY(!texts(pages[2]).join(u' ').contains(QLatin1String("Note")));
    }

    // A line that fits at the page's foot, but not together with its note, goes to the next page
    // with the note.
    void lineMovesWithItsNote()
    {
        QByteArray lines;
        for (int i = 1; i <= 80; ++i)
            lines += "\\pard\\plain Zeile " + QByteArray::number(i) + "\\par\n";
        const QVector<Page> plain = layOut(lines);
        const QStringList first = texts(plain[0]);
        const QByteArray last = first.last().toLatin1(); // the lowest line of page 1 without notes
        QByteArray note = "{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Lange Note";
        for (int i = 0; i < 3; ++i)
            note += "\\par\\pard\\plain weiter";
        note += "}";
        QByteArray body = lines;
        body.replace(last + "\\par", last + note + "\\par");
        const QVector<Page> pages = layOut(body);
        QCOMPARE(pageOf(pages, QString::fromLatin1(last + "1")), 2);
        QCOMPARE(pageOf(pages, QStringLiteral("1 Lange Note")), 2);
        QVERIFY(!texts(pages[0]).contains(QStringLiteral("1 Lange Note")));
    }

    // A note taller than a page goes on over the next pages: nothing of it or of the body is lost.
    void noteTallerThanAPage()
    {
        QByteArray note = "{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Note";
        for (int i = 1; i <= 150; ++i)
            note += "\\par\\pard\\plain Notenzeile " + QByteArray::number(i);
        note += "}";
        const QVector<Page> pages = layOut("\\pard\\plain Vorn" + note + "\\par\\pard\\plain Hinten\\par");
        QStringList all;
        for (const Page& p : pages)
            all += texts(p);
        for (int i = 1; i <= 150; ++i)
            QCOMPARE(all.count(QStringLiteral("Notenzeile %1").arg(i)), 1);
        QCOMPARE(pageOf(pages, QStringLiteral("Vorn1")), 1);
        QCOMPARE(pageOf(pages, QStringLiteral("1 Note")), 1);
        QVERIFY(pageOf(pages, QStringLiteral("Hinten")) > 0);
        QVERIFY(pages.size() >= 3);
    }

    // Page number and page count fields show the page each line lands on and the number of pages, in
    // the body and in table cells, whatever the result saved with the template; other fields keep it.
    void pageFields()
    {
        const QByteArray seite
            = "\\pard\\plain\\qc Seite {\\field{\\*\\fldinst { PAGE }}{\\fldrslt {9}}} von "
              "{\\field{\\*\\fldinst {numpages \\\\* MERGEFORMAT}}{\\fldrslt 9}}\\par\n";
        QByteArray body
            = seite + "\\pard\\plain Datum {\\field{\\*\\fldinst DATE}{\\fldrslt 1.1.2020}}\\par\n";
        body += "\\pard\\plain\\page\\par" + seite;
        for (int i = 1; i <= 70; ++i)
            body += "\\pard\\plain Zeile " + QByteArray::number(i) + "\\par\n";
        body += seite;
        body += row("", "\\pard\\plain\\intbl Zelle {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\cell x\\cell");
        const QVector<Page> pages = layOut(body);
        QCOMPARE(pages.size(), 3);
        for (int p = 1; p <= 3; ++p)
            QVERIFY2(texts(pages[p - 1]).contains(QStringLiteral("Seite %1 von 3").arg(p)),
                     qPrintable(texts(pages[p - 1]).join(u'|')));
        QCOMPARE(pageOf(pages, QStringLiteral("Zelle 3")), 3);
        QCOMPARE(pageOf(pages, QStringLiteral("Datum 1.1.2020")), 1);
        // Still centred: the line stands as far from the left edge as from the right.
        for (const Box& b : pages[0].boxes) {
            if (b.kind != Box::Kind::Text || lineText(b) != QLatin1String("Seite 1 von 3"))
                continue;
            const QTextLine line = b.text->lineAt(b.line);
            const double left = line.cursorToX(line.textStart());
            const double right = b.rect.width() - line.cursorToX(line.textStart() + line.textLength());
            QVERIFY2(qAbs(left - right) < 4, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
        }
    }

    // A section of its own paper starts a page on that paper.
    void sectionOnItsOwnPaper()
    {
        const QVector<Page> pages
            = layOut("\\pard\\plain Hoch\\par\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906"
                     "\\pard\\plain Quer\\par");
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0].layout.orientation(), QPageLayout::Portrait);
        QCOMPARE(pages[1].layout.orientation(), QPageLayout::Landscape);
        QCOMPARE(pageOf(pages, QStringLiteral("Quer")), 2);
        QVERIFY(pages[1].area.width() > pages[0].area.width());
    }

    // A picture larger than the print area is shrunk into it, keeping its proportions.
    void pictureClampedToThePrintArea()
    {
        QImage image(40, 80, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QVector<Page> pages
            = layOut("\\pard\\plain{\\pict\\pngblip\\picw40\\pich80\\picwgoal6000\\pichgoal60000 "
                     + png.toHex() + "}\\par");
        QCOMPARE(pages.size(), 1);
        const Box* picture = nullptr;
        for (const Box& b : pages[0].boxes)
            if (b.kind == Box::Kind::Picture)
                picture = &b;
        QVERIFY(picture);
        QVERIFY(picture->rect.height() <= pages[0].area.height());
        QVERIFY(pages[0].area.contains(picture->rect));
        QCOMPARE(qRound(picture->rect.height() / picture->rect.width()), 10);
    }
};

QTEST_MAIN(TestReportLayout)
#include "TestReportLayout.moc"
