/*
 * Runs the external template generator named by TESSARO_MASKGEN on mask descriptions and checks
 * its RTF output by reading it back with Rtf::parse and laying it out with Layout::layOut.
 * initTestCase generates Pages.mask once and keeps the raw RTF, the parsed document, the first
 * page setup and the laid-out text lines in members. Most cases only inspect those members, so
 * they depend on initTestCase having passed. Cases built from inline descriptions go through
 * generateText, which writes a new .mask file and runs the generator into its own numbered folder.
 */
#include "TestPaths.h"
#include "reports/document/ModelFill.h"
#include "reports/document/RtfFormats.h"
#include "reports/document/RtfParser.h"
#include "reports/layout/ReportLayout.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

using namespace Tessaro;

namespace {

// One laid-out text line. top is the box's top edge in layout units, which is only compared
// between lines of the same layout.
struct Line
{
    QString text;
    int page = 0; // 1-based
    double top = 0;
};

// Every text line of the laid-out pages that shows something, in order.
QList<Line> linesOf(const QVector<Layout::Page>& pages)
{
    QList<Line> out;
    for (int i = 0; i < pages.size(); ++i)
        for (const Layout::Box& b : pages[i].boxes) {
            if (b.kind != Layout::Box::Kind::Text)
                continue;
            // Each text box stands for one line of its QTextLayout, selected by b.line; the slice
            // of the layout's text from textStart over textLength is that line's characters.
            const QTextLine l = b.text->lineAt(b.line);
            const QString text = b.text->text().mid(l.textStart(), l.textLength()).trimmed();
            // Lines that are blank after trimming are dropped, so empty paragraphs never count
            // when tests compare neighbouring lines.
            if (!text.isEmpty())
                out.append({ text, i + 1, b.rect.top() });
        }
    return out;
}

// Returns the index of the first line whose whole text equals text, or -1. A longer line that
// merely contains text does not match.
qsizetype indexOf(const QList<Line>& lines, const QString& text)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].text == text)
            return i;
    return -1;
}

// Joins the run texts of one block. Only the block's own runs are read, so text inside table cells
// is not reached.
QString blockText(const Rtf::Block& b)
{
    QString text;
    for (const Rtf::Run& r : b.runs)
        text += r.text;
    return text;
}

// The top-level block that shows text: the paragraph, or the table whose first cell it is.
qsizetype blockWith(const Rtf::Document& doc, const QString& text)
{
    for (qsizetype i = 0; i < doc.blocks.size(); ++i) {
        const Rtf::Block& b = doc.blocks[i];
        // For a table, the first block of its first cell stands in. QList::value returns a
        // default-constructed element for an index out of range, so an empty table yields empty
        // text instead of failing.
        const Rtf::Block shown = b.table ? b.table->rows.value(0).cells.value(0).blocks.value(0) : b;
        if (blockText(shown) == text)
            return i;
    }
    return -1;
}

// The paper and margins that each section after the first asks for, in twips.
struct SectionPaper
{
    bool landscape = false;
    int width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0;
    // The defaulted equality compares all seven fields, which lets QCOMPARE check whole lists.
    bool operator==(const SectionPaper&) const = default;
};

// Scans the raw RTF bytes, not the parsed document. Every "\\sect\\sectd" followed directly by
// control words gives one entry, so the first section, which has no \\sect before it, never
// appears.
QList<SectionPaper> laterSections(const QByteArray& rtf)
{
    // Capture 1 is the run of control words right after \\sectd, each a backslash, lowercase
    // letters and optional digits; the run ends at the first character that fits neither.
    static const QRegularExpression section(QStringLiteral("\\\\sect\\\\sectd((?:\\\\[a-z]+\\d*)*)"));
    // Splits that run into a name and its digits. A word without digits gives 0 through toInt.
    static const QRegularExpression word(QStringLiteral("\\\\([a-z]+)(\\d*)"));
    QList<SectionPaper> out;
    // fromLatin1 maps each byte to one character, so the patterns see the bytes unchanged.
    for (auto it = section.globalMatch(QString::fromLatin1(rtf)); it.hasNext();) {
        SectionPaper s;
        for (auto w = word.globalMatch(it.next().captured(1)); w.hasNext();) {
            const auto m = w.next();
            const QString name = m.captured(1);
            const int value = m.captured(2).toInt();
            // lndscpsxn carries no number, so its presence alone sets landscape. The other six
            // names store their number, and unlisted words are skipped.
            if (name == QLatin1String("lndscpsxn"))
                s.landscape = true;
            else if (name == QLatin1String("pgwsxn"))
                s.width = value;
            else if (name == QLatin1String("pghsxn"))
                s.height = value;
            else if (name == QLatin1String("marglsxn"))
                s.left = value;
            else if (name == QLatin1String("margrsxn"))
                s.right = value;
            else if (name == QLatin1String("margtsxn"))
                s.top = value;
            else if (name == QLatin1String("margbsxn"))
                s.bottom = value;
        }
        out.append(s);
    }
    return out;
}

} // namespace

// The generator's page directives, read back through our own RTF reader and laid out on the
// preview's A4 pages.
class TestMaskGen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counts generator runs. generateText names its .mask file by the current count and generate
    // then increments it for the output folder, so the sequence goes inline0.mask, folder 1,
    // inline1.mask, folder 2, and no two runs share files.
    int m_runs = 0;
    // The raw bytes of the Pages.mask output, kept for checks that search the bytes directly.
    QByteArray m_rtf;
    // The parsed form of m_rtf; breakBefore and blockWith search its top-level blocks.
    Rtf::Document m_doc;
    // The page setup Rtf::parse returned for m_rtf, which the tests expect to be the first
    // section's paper.
    RtfPageSetup m_page;
    // Text lines of the layout with the preview margins, in page order.
    QList<Line> m_lines;
    // The number of pages in that layout; the droppable part must lie on the last of them.
    int m_pageCount = 0;

    // The outcome of one generator run. exitCode stays -1 when the process did not finish in time,
    // and rtf stays empty unless exactly one file was written.
    struct Run
    {
        int exitCode = -1;
        QString error;
        QByteArray rtf; // empty when nothing was written
    };

    // Starts the generator with the description, a Masken output folder and a data folder, both
    // under a fresh numbered folder, and waits up to 60 s. If the process fails to start or times
    // out, waitForFinished returns false and the default Run is returned. Otherwise the exit code,
    // the standard error and the single written file are kept.
    Run generate(const QString& descriptionFile)
    {
        const QString out = m_dir.filePath(QString::number(++m_runs));
        QProcess p;
        p.start(QStringLiteral(TESSARO_MASKGEN),
                { descriptionFile, out + QStringLiteral("/Masken"), out + QStringLiteral("/data") });
        Run run;
        if (!p.waitForFinished(60000))
            return run;
        run.exitCode = p.exitCode();
        run.error = QString::fromUtf8(p.readAllStandardError());
        const QStringList written = QDir(out + QStringLiteral("/Masken")).entryList(QDir::Files);
        // written.value(0) gives an empty name when nothing was written; the size check comes
        // first in the && below, so open is never tried in that case.
        QFile f(out + QStringLiteral("/Masken/") + written.value(0));
        if (written.size() == 1 && f.open(QIODevice::ReadOnly))
            run.rtf = f.readAll();
        return run;
    }

    // Writes the text as UTF-8 to inline<n>.mask and runs the generator on it. If the file cannot
    // be opened or written, it returns a default Run, whose exit code of -1 fails the callers'
    // checks.
    Run generateText(const QString& description)
    {
        const QString path = m_dir.filePath(QStringLiteral("inline%1.mask").arg(m_runs));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(description.toUtf8()) < 0)
            return {};
        // Closed before the run so that all written bytes are in the file when the generator reads
        // it.
        f.close();
        return generate(path);
    }

    // Whether the template breaks the page before block i: at it or at an empty paragraph just before it.
    bool breakBefore(qsizetype i) const
    {
        // Walks back from block i, which may carry the break itself. Earlier blocks are checked
        // only while they are empty paragraphs: the first table or paragraph with text ends the
        // search. A block with a section index of 0 or more counts as a break just like
        // pageBreakBefore. i must be a valid index.
        for (qsizetype at = i; at >= 0; --at) {
            const Rtf::Block& b = m_doc.blocks[at];
            if (at != i && (b.table || !blockText(b).isEmpty()))
                break;
            if (b.para.pageBreakBefore || b.section >= 0)
                return true;
        }
        return false;
    }

private slots:
    // Generation must succeed here, because every case below reads the members filled from this
    // one run. The generator's standard error becomes the failure message.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const Run run = generate(QStringLiteral(TESSARO_TEST_DATA "/maskgen/Pages.mask"));
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        m_rtf = run.rtf;
        m_page = Rtf::parse(m_rtf, m_doc);
        const QVector<Layout::Page> pages = Layout::layOut(m_doc, { m_page, PageMargins() });
        m_pageCount = int(pages.size());
        m_lines = linesOf(pages);
        // The first section's text runs on A4 less the preview's 19 mm margins.
        QCOMPARE(qRound(pages.first().area.width()), qRound(mmToLayout(210 - 2 * 19)));
        // For A4 that is 297 - 38 = 259 mm of height, after 210 - 38 = 172 mm of width above.
        // Rounding both sides allows for fractional layout units.
        QCOMPARE(qRound(pages.first().area.height()), qRound(mmToLayout(297 - 2 * 19)));
    }

    // The parser reports the first section's paper only: A4 portrait with a 19 mm left margin,
    // although later sections of the same file turn to landscape.
    void firstPageKeepsItsPaperThoughLaterSectionsTurn()
    {
        QCOMPARE(qRound(m_page.paperWidthMm), 210);
        QCOMPARE(qRound(m_page.paperHeightMm), 297);
        QVERIFY(!m_page.landscape);
        QCOMPARE(qRound(m_page.marginLeftMm), 19);
    }

    void laterSectionsSayTheirPaper()
    {
        // At 1440 twips to the inch, 16838 by 11906 twips is 297 by 210 mm, 850 twips is about 15
        // mm and 1077 twips about 19 mm.
        const QList<SectionPaper> expected = {
            { true, 16838, 11906, 850, 850, 850, 850 }, // landscape 15
            { false, 11906, 16838, 1077, 1077, 1077, 1077 }, // portrait, the default margins
        };
        QCOMPARE(laterSections(m_rtf), expected);
    }

    // A section directive before any text turns the first page itself. The page setup reads 297 by
    // 210 mm landscape, no \\sect follows in the RTF and the parsed document lists no extra
    // sections.
    void landscapeFirstPage()
    {
        const Run run = generateText(QStringLiteral("file Hydraulik FITO Korvane.rtf\n"
                                                    "backup mH2kv.data\n"
                                                    "section landscape\n"
                                                    "title Quer\n"
                                                    "text Breit\n"));
        QVERIFY2(run.exitCode == 0, qPrintable(run.error));
        Rtf::Document doc;
        const RtfPageSetup page = Rtf::parse(run.rtf, doc);
        QCOMPARE(qRound(page.paperWidthMm), 297);
        QCOMPARE(qRound(page.paperHeightMm), 210);
        QVERIFY(page.landscape);
        QVERIFY(laterSections(run.rtf).isEmpty());
        QVERIFY(doc.sections.isEmpty());
        const QVector<Layout::Page> pages = Layout::layOut(doc, { page, PageMargins() });
        QCOMPARE(pages.first().layout.orientation(), QPageLayout::Landscape);
        // The letterhead spans the wider text.
        QVERIFY(!doc.blocks.isEmpty() && !doc.blocks.first().runs.isEmpty());
        const Rtf::Run& letterhead = doc.blocks.first().runs.first();
        QVERIFY(!letterhead.image.isEmpty());
        // The picture width, passed through Rtf::px, must round to the same value as 297 - 38 =
        // 259 mm through mmToLayout, which is the text width of the turned page.
        QCOMPARE(qRound(Rtf::px(letterhead.imageWidthTw)), qRound(mmToLayout(297 - 2 * 19)));
    }

    // Each row names the first text after one kind of break in Pages.mask. For the landscape
    // section that text is in the first cell of a table, which blockWith finds through that cell.
    void breaksStartNewPages_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::newRow("page") << "Nach dem Seitenwechsel";
        QTest::newRow("landscape section opening with a table") << "Spalte A";
        QTest::newRow("portrait section") << "Wieder hochkant";
        QTest::newRow("droppable") << "Nur mit Rohrdurchmesser";
    }

    // Checks each break twice: in the parsed template through breakBefore, and in the layout,
    // where the heading must be on the page after the previous text line.
    void breaksStartNewPages()
    {
        QFETCH(QString, heading);
        const qsizetype block = blockWith(m_doc, heading);
        QVERIFY(block >= 0);
        QVERIFY2(breakBefore(block), "no page break before the heading");
        // The heading opens the page after that of the text before it.
        const qsizetype at = indexOf(m_lines, heading);
        // at > 0 makes sure there is a line before the heading to compare with.
        QVERIFY(at > 0);
        QCOMPARE(m_lines[at].page, m_lines[at - 1].page + 1);
    }

    void droppablePageIsTheLastAndMarked()
    {
        // The preview drops exactly one page, so that page must hold all of the droppable part.
        const qsizetype at = indexOf(m_lines, QStringLiteral("Nur mit Rohrdurchmesser"));
        QVERIFY(at > 0);
        // The heading is on the last page and the text before it is on the one before, so the last
        // page begins with the droppable part. The last line, still holding its unfilled
        // placeholder, lies on that page as well.
        QCOMPARE(m_lines[at].page, m_pageCount);
        QCOMPARE(m_lines[at - 1].page, m_pageCount - 1);
        QCOMPARE(m_lines.last().text, QStringLiteral("Rohr: %idr%"));
        QCOMPARE(m_lines.last().page, m_pageCount);
        // The raw RTF marks the part with a bookmark named after the variable, while the reader
        // keeps that bookmark out of the document's plain text.
        QVERIFY(m_rtf.contains("{\\*\\bkmkstart DropIfEmpty_idr}"));
        QVERIFY(!Rtf::plainText(m_doc).contains(QStringLiteral("DropIfEmpty")));
    }

    // The table, found through its first cell text Größe, has 25 rows: one heading row flagged as
    // header and 24 body rows, Zeile 1 to Zeile 24.
    void longTableRepeatsItsHeadingRow()
    {
        const qsizetype block = blockWith(m_doc, QStringLiteral("Größe"));
        QVERIFY(block >= 0 && m_doc.blocks[block].table);
        const Rtf::Table& table = *m_doc.blocks[block].table;
        QCOMPARE(table.rows.size(), 25);
        QVERIFY(table.rows[0].def.header);
        QVERIFY(!table.rows[1].def.header);
        // A short page, so the table has to go on over several pages.
        RtfPageSetup shortPage = m_page;
        // The height is set so that the text area is 240 layout units tall: 240 / mmToLayout(1) is
        // that height in mm, and 2 * 19 adds back the top and bottom margins.
        shortPage.paperHeightMm = 240 / mmToLayout(1) + 2 * 19;
        const QList<Line> lines = linesOf(Layout::layOut(m_doc, { shortPage, PageMargins() }));
        QMap<int, double> firstRowTop; // page -> top of its first body row
        for (const Line& l : lines)
            if (l.text.startsWith(QLatin1String("Zeile ")) && !firstRowTop.contains(l.page))
                firstRowTop.insert(l.page, l.top);
        // At least two pages are needed, or the repeated heading row would not be exercised.
        QVERIFY(firstRowTop.size() >= 2);
        // The heading row stands above the first row on every page the table goes on to.
        for (auto it = firstRowTop.cbegin(); it != firstRowTop.cend(); ++it) {
            bool heading = false;
            // The heading counts only when it is on the same page and above that page's first body
            // row.
            for (const Line& l : lines)
                heading = heading
                    || (l.page == it.key() && l.text == QStringLiteral("Größe") && l.top < it.value());
            QVERIFY2(heading, qPrintable(QStringLiteral("page %1").arg(it.key())));
        }
        // Every row once, in order.
        QStringList rows;
        for (const Line& l : lines)
            if (l.text.startsWith(QLatin1String("Zeile ")))
                rows.append(l.text);
        // Exactly 24 Zeile lines means no body row is lost or doubled at a page break; repeated
        // headings read Größe and are not counted.
        QCOMPARE(rows.size(), 24);
        QCOMPARE(rows.first(), QStringLiteral("Zeile 1"));
        QCOMPARE(rows.last(), QStringLiteral("Zeile 24"));
    }

    void rejectsMisplacedDirectives_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("line");
        // The body follows two lines of file and backup.
        QTest::newRow("droppable twice") << "droppable %idr%\ntext a\ndroppable %x%\ntext b\n" << 5;
        QTest::newRow("page after droppable") << "droppable %idr%\ntext a\npage\ntext b\n" << 5;
        QTest::newRow("section after droppable") << "droppable %idr%\ntext a\nsection landscape\ntext b\n"
                                                 << 5;
        QTest::newRow("empty droppable page") << "text a\ndroppable %idr%\n# nothing\n" << 4;
        QTest::newRow("droppable without variable") << "droppable idr\ntext a\n" << 3;
        QTest::newRow("droppable variable no bookmark can name") << "droppable %i-dr%\ntext a\n" << 3;
        QTest::newRow("heading row below a row") << "columns 50 50\nrow a | b\nheader c | d\n" << 5;
        QTest::newRow("unknown paper") << "section sideways\ntext a\n" << 3;
        QTest::newRow("margins wider than the paper") << "section portrait 100 100 10 10\ntext a\n" << 3;
        QTest::newRow("page with an argument") << "page 2\ntext a\n" << 3;
    }

    // The generator must exit with 1, name the line as ".mask:<line>: " in its standard error, and
    // leave no RTF behind. rtf stays empty unless exactly one file was written.
    void rejectsMisplacedDirectives()
    {
        QFETCH(QString, body);
        QFETCH(int, line);
        const Run run
            = generateText(QStringLiteral("file Hydraulik FITO Korvane.rtf\nbackup mH2kv.data\n") + body);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.error.contains(QStringLiteral(".mask:%1: ").arg(line)), qPrintable(run.error));
        QVERIFY(run.rtf.isEmpty());
    }
};

QTEST_MAIN(TestMaskGen)
#include "TestMaskGen.moc"
