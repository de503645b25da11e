// Templates read into the model: text, looks, tables, pictures, sections, and what bad input leaves.
#include "TestPaths.h"
#include "TestSupport.h"
#include "reports/document/ModelFill.h"
#include "reports/document/RtfFormats.h"
#include "reports/document/RtfParser.h"
#include "reports/layout/ReportLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextLayout>
#include <QtTest>
#include <functional>

using namespace Tessaro;

namespace {

// Reads the whole file in one call; an unopenable path calls qFatal, which ends the entire test
// run rather than failing one case, so callers check for the folder first where it may be missing.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(path));
    return file.readAll();
}

// The trailing slash lets a bare file name be appended directly, as sample() does.
const QString kSamples = QStringLiteral(TESSARO_SHARED_DIR "/rtf-samples/");

QByteArray sample(const QString& name)
{
    return readFile(kSamples + name);
}

// The samples lie beside the project in ../shared, which a user's own clone does not have.
bool samplesAbsent()
{
    // Only the folder is checked, so a single missing file inside an existing folder still reaches
    // readFile's qFatal.
    return !QFileInfo(kSamples).isDir();
}

// Shared QSKIP message for every data function and test that reads from the samples folder.
const char* const kNoSamples
    = "../shared/rtf-samples is absent (a clone without ../shared): sample files not read";

// Fixtures come from the test data folder rather than ../shared, so malformed() has no skip of its
// own.
QByteArray fixture(const QString& name)
{
    return readFile(QStringLiteral(TESSARO_TEST_DATA "/rtf/") + name);
}

// Calls fn on every block, each table before the blocks in its cells.
void forEachBlock(const QVector<Rtf::Block>& blocks, const std::function<void(const Rtf::Block&)>& fn)
{
    // Pre-order walk: fn sees a table's block before recursing into its cells. tables() relies on
    // this to list outer tables ahead of the tables nested in them.
    for (const Rtf::Block& b : blocks) {
        fn(b);
        if (b.table)
            for (const Rtf::Row& row : b.table->rows)
                for (const Rtf::Cell& cell : row.cells)
                    forEachBlock(cell.blocks, fn);
    }
}

// Every table, each before the tables inside it.
QList<const Rtf::Table*> tables(const Rtf::Document& doc)
{
    QList<const Rtf::Table*> out;
    // Takes the address of the table the block owns, so the pointers stay valid only while doc
    // lives unchanged.
    forEachBlock(doc.blocks, [&](const Rtf::Block& b) {
        if (b.table)
            out.append(b.table.get());
    });
    return out;
}

// Every run carrying image bytes, at any nesting depth; a run with an empty image is treated as
// text, not a picture.
QList<const Rtf::Run*> pictures(const Rtf::Document& doc)
{
    QList<const Rtf::Run*> out;
    forEachBlock(doc.blocks, [&](const Rtf::Block& b) {
        for (const Rtf::Run& r : b.runs)
            if (!r.image.isEmpty())
                out.append(&r);
    });
    return out;
}

// Reads shading from each row's cell definitions rather than from cell content. Unset shading
// yields an invalid colour and is dropped, and QColor::name() gives the lowercase "#rrggbb" form
// the sample table expects.
QStringList cellColors(const Rtf::Document& doc)
{
    QStringList out;
    for (const Rtf::Table* t : tables(doc))
        for (const Rtf::Row& row : t->rows)
            for (const Rtf::CellDef& cell : row.def.cells)
                if (const QColor c = Rtf::color(doc, cell.shading); c.isValid())
                    out.append(c.name());
    return out;
}

// Runs are concatenated with no separator, so text split across runs reads as one string.
QString blockText(const Rtf::Block& b)
{
    QString text;
    for (const Rtf::Run& r : b.runs)
        text += r.text;
    return text;
}

QString blocksText(const QVector<Rtf::Block>& blocks)
{
    // Blocks are joined with '\n' and get no trailing newline, matching the form textOf()
    // produces.
    QStringList paragraphs;
    for (const Rtf::Block& b : blocks)
        paragraphs.append(blockText(b));
    return paragraphs.join(u'\n');
}

// The document's text, paragraphs one a line, without the last line's end.
QString textOf(const Rtf::Document& doc)
{
    // Only one trailing newline is removed; for example "a\nb\n" becomes "a\nb".
    QString t = Rtf::plainText(doc);
    if (t.endsWith(u'\n'))
        t.chop(1);
    return t;
}

// The top-level paragraphs; a table stands as its first cell's text.
QStringList paragraphs(const Rtf::Document& doc)
{
    QStringList out;
    for (const Rtf::Block& b : doc.blocks)
        out.append(b.table ? blocksText(b.table->rows.value(0).cells.value(0).blocks) : blockText(b));
    return out;
}

// Searches only the top-level blocks, not table cells, and returns the first run whose text
// contains the string (case-sensitive substring). Null when nothing matches.
const Rtf::Run* runWith(const Rtf::Document& doc, const QString& text)
{
    for (const Rtf::Block& b : doc.blocks)
        for (const Rtf::Run& r : b.runs)
            if (r.text.contains(text))
                return &r;
    return nullptr;
}

// How a run prints: the look the page layout gives its text.
QTextCharFormat formatOf(const Rtf::Document& doc, const QString& text)
{
    const Rtf::Run* run = runWith(doc, text);
    // With no matching run, a default QTextCharFormat is returned; its properties read as unset,
    // so the caller's comparisons fail instead of dereferencing null.
    return run ? Rtf::charFormat(doc, run->props) : QTextCharFormat();
}

// The span of a table's grid that starts at row r, column c.
const Rtf::Span* spanAt(const Rtf::Grid& grid, int r, int c)
{
    // Into the grid's own row: value() would hand out a copy that dies with the loop.
    if (r < 0 || r >= grid.rows.size())
        return nullptr;
    // Spans absorbed by a merge are skipped, so a covered position reports null. Only the span
    // whose first column is c counts as starting there.
    for (const Rtf::Span& s : grid.rows[r])
        if (!s.absorbed && s.c0 == c)
            return &s;
    return nullptr;
}

QString spanText(const Rtf::Span* s)
{
    // A missing span gives a readable text, so a QCOMPARE fails with a message rather than a
    // crash.
    return s ? blocksText(Rtf::spanBlocks(*s)) : QStringLiteral("(no cell)");
}

// Identity search by pointer through every nesting level of tables in cells.
bool contains(const QVector<Rtf::Block>& blocks, const Rtf::Table* table)
{
    for (const Rtf::Block& b : blocks) {
        if (!b.table)
            continue;
        if (b.table.get() == table)
            return true;
        for (const Rtf::Row& row : b.table->rows)
            for (const Rtf::Cell& cell : row.cells)
                if (contains(cell.blocks, table))
                    return true;
    }
    return false;
}

// The page (1-based) on which a line of text stands once laid out, 0 when on none.
int pageOf(const Rtf::Document& doc, const RtfPageSetup& paper, const QString& line)
{
    // Lays out with the parsed paper and default PageMargins.
    const QVector<Layout::Page> pages = Layout::layOut(doc, { paper, PageMargins() });
    for (int i = 0; i < pages.size(); ++i)
        for (const Layout::Box& b : pages[i].boxes) {
            if (b.kind != Layout::Box::Kind::Text)
                continue;
            // Each Text box stands for one line of its QTextLayout. That line's slice of the
            // layout text is trimmed and compared whole, and the 0-based page index is returned
            // plus one.
            const QTextLine l = b.text->lineAt(b.line);
            if (b.text->text().mid(l.textStart(), l.textLength()).trimmed() == line)
                return i + 1;
        }
    return 0;
}

} // namespace

// Each private slot is a QtTest case; a slot ending in _data supplies the rows for the slot of the
// same name.
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void samples_data();
    void samples();
    void pageSetup_data();
    void pageSetup();
    void text_data();
    void text();
    void characterAndParagraphFormat();
    void placeholderStaysInOneFragment();
    void tableCellsShadingAndWidths();
    void mergedCells();
    void nestedTable();
    void picture();
    void pageBreak();
    void sections_data();
    void sections();
    void sectionsOfSamples_data();
    void sectionsOfSamples();
    void footnotes_data();
    void footnotes();
    void pageFields_data();
    void pageFields();
    void keptRowsAndParagraphs();
    void malformed_data();
    void malformed();
    void deepNesting();
};

void TestRtfReader::samples_data()
{
    // Skipping in a data function skips every row of samples(), not just one.
    if (samplesAbsent())
        QSKIP(kNoSamples);
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<int>("tableCount");
    QTest::addColumn<int>("imageCount");
    QTest::addColumn<QString>("shade");

    // An empty shade means no cell colour is checked for that file.
    struct Case
    {
        const char* file;
        const char* snippet;
        int tables, images;
        const char* shade;
    };
    // Every sample; the snippet is visible text, counts are lower bounds.
    const Case cases[] = {
        { "lo_bin-skipping.rtf", "text", 0, 0, "" },
        { "lo_breakpage-landscape-table.rtf", "TEST", 1, 0, "" },
        { "lo_fdo44176.rtf", "Second page has a header.", 0, 0, "" },
        { "lo_fdo45394.rtf", "c", 1, 0, "" },
        { "lo_fdo67365.rtf", "A4", 1, 0, "" },
        { "lo_fdo74823.rtf", "C2", 1, 0, "" },
        { "pandoc_bookmark.rtf", "click me", 0, 0, "" },
        { "pandoc_image.rtf", "", 0, 1, "" },
        { "pandoc_table_nested.rtf", "Deep D", 3, 0, "" },
        { "pandoc_table_nested_malformed_itap.rtf", "Child at skipped level", 2, 0, "" },
        { "pandoc_unicode.rtf", "\u201chi\u201d\u2018hi\u2019", 0, 0, "" },
        { "rtfpipe_Issue34.rtf", "\u0423 \u0425 \u0412 \u0410 \u041b \u0410", 3, 0, "#ffffff" },
        { "rtfpipe_Issue37.rtf", "Proba proba", 0, 2, "" },
        { "rtfpipe_Issue50-1.rtf", "Kmlpeeahml", 10, 0, "#eeeeee" },
        { "rtfpipe_Issue51.rtf", "Epswpfqfhl Q Ojefgpq", 20, 0, "#bfbfbf" },
        { "rtfpipe_Issue53.rtf", "\u00b7\tB", 0, 0, "" },
        { "rtfpipe_List.rtf", "Paragraph 2", 0, 0, "" },
        { "rtfpipe_RtfTestDocument.rtf", "With another paragraph", 3, 0, "#d9e2f3" },
        { "rtfpipe_headers_footers.rtf", "Body Text page 3", 0, 0, "" },
        { "rtfpipe_merged_cells.rtf", "Horizontal and vertical merged cells", 1, 0, "" },
        { "rtfpipe_nested_table_report.rtf", "List item two.", 2, 0, "#dcdcdc" },
        { "rtfpipe_page_ref.rtf", "Insert page ref 1", 0, 0, "" },
        { "striprtf_amenimo.rtf", "\u96e8\u30cb\u30e2\u30de\u30b1\u30ba", 0, 1, "" },
        { "striprtf_chinese-sas.rtf", "\u963f\u5c14\u5f17\u96f7\u5fb7", 1, 0, "#bbbbbb" },
        { "striprtf_europe.rtf", "Liga espa\u00f1ola", 0, 0, "" },
        { "striprtf_table-libre.rtf", "Blah", 1, 0, "" },
        { "striprtf_table-word.rtf", "Blah", 1, 0, "" },
        { "striprtf_table.rtf", "1.01", 1, 0, "" },
        { "tika_testBinControlWord.rtf", "", 0, 0, "" },
        { "tika_testRTFHexEscapeInsideWord.rtf", "ESP\u00cdRITO SANTO", 0, 0, "" },
        { "tika_testRTFHyperlink.rtf", "Junk E-mail Filter", 0, 0, "" },
        { "tika_testRTFListLibreOffice.rtf", "A short ordered list:", 0, 0, "" },
        { "tika_testRTFListMicrosoftWord.rtf", "A short ordered list:", 0, 0, "" },
        { "tika_testRTFRegularImages.rtf", "Duck: ", 0, 2, "" },
        { "tika_testRTFTIKA_2899.rtf", "Premier Line of Credit", 1, 0, "#ffffff" },
        { "tika_testRTFTableCellSeparation.rtf", "\u00fc", 1, 0, "" },
        { "tika_testRTFUmlautSpaces.rtf", "\u00dcbersicht", 0, 0, "" },
        { "tika_testRTFUnicodeUCNControlWordCharacterDoubling.rtf", "0 \u5e74 abc \u5ff5", 0, 0, "" },
        { "tika_testRTFVarious.rtf", "Bold italic underline superscript subscript", 1, 0, "" },
        { "tika_testRTF_npeFromWMFInTikaServer.rtf", "Example text to extract from RTF.", 1, 0, "" },
    };
    // Rows are named by file. The snippet goes through fromUtf8 because it holds non-Latin text;
    // file names and colours are ASCII.
    for (const Case& c : cases)
        QTest::newRow(c.file) << QString::fromLatin1(c.file) << QString::fromUtf8(c.snippet) << c.tables
                              << c.images << QString::fromLatin1(c.shade);
}

void TestRtfReader::samples()
{
    QFETCH(QString, file);
    QFETCH(QString, snippet);
    QFETCH(int, tableCount);
    QFETCH(int, imageCount);
    QFETCH(QString, shade);

    Rtf::Document doc;
    // The returned page setup is not needed here; only the filled model is inspected.
    Rtf::parse(sample(file), doc);
    const QString text = textOf(doc);
    // On failure the message shows the first 300 characters of the extracted text.
    QVERIFY2(text.contains(snippet), qPrintable(text.left(300)));
    QVERIFY(tables(doc).size() >= tableCount);
    QVERIFY(pictures(doc).size() >= imageCount);
    // Checked only when the row names a colour, since many samples have unshaded tables.
    if (!shade.isEmpty())
        QVERIFY2(cellColors(doc).contains(shade), qPrintable(cellColors(doc).join(u' ')));
    // Hidden destinations must not leak into the body.
    for (const char* leak :
         { "MUST NOT IMPORT", "HYPERLINK", "PAGEREF", "NESTED FALLBACK", "Normal;", "Times New Roman" })
        QVERIFY2(!text.contains(QLatin1String(leak)), leak);
}

void TestRtfReader::pageSetup_data()
{
    if (samplesAbsent())
        QSKIP(kNoSamples);
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<bool>("landscape");

    // Sizes and margins are in millimetres, rounded to whole values, with one decimal where the
    // paper is given in inches.
    QTest::newRow("A4 with margins") << "lo_fdo67365.rtf" << 210.0 << 297.0 << 20.0 << 15.0 << false;
    QTest::newRow("A4 PHPRtfLite") << "rtfpipe_merged_cells.rtf" << 210.0 << 297.0 << 30.0 << 10.0 << false;
    // 279.4 by 215.9 mm is 11 by 8.5 inches, wider than tall, hence landscape true.
    QTest::newRow("landscape letter")
        << "tika_testBinControlWord.rtf" << 279.4 << 215.9 << 25.4 << 25.4 << true;
    // The file's later section is landscape (see sectionsOfSamples), but parse returns the first
    // section's setup.
    QTest::newRow("first section counts")
        << "lo_breakpage-landscape-table.rtf" << 210.0 << 297.0 << 13.0 << 41.0 << false;
    // 25.4 mm is one inch, the margin expected when the file states none.
    QTest::newRow("unstated is A4, 1 inch")
        << "pandoc_unicode.rtf" << 210.0 << 297.0 << 25.4 << 25.4 << false;
}

void TestRtfReader::pageSetup()
{
    QFETCH(QString, file);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(bool, landscape);

    Rtf::Document doc;
    const RtfPageSetup page = Rtf::parse(sample(file), doc);
    // Twip-to-millimetre conversion is inexact, hence the 0.1 mm tolerance; for example 11906
    // twips × 25.4 / 1440 ≈ 210.009 mm.
    QVERIFY(qAbs(page.paperWidthMm - width) < 0.1);
    QVERIFY(qAbs(page.paperHeightMm - height) < 0.1);
    QVERIFY(qAbs(page.marginLeftMm - left) < 0.1);
    QVERIFY(qAbs(page.marginTopMm - top) < 0.1);
    QCOMPARE(page.landscape, landscape);
}

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // Each \' escape is a cp1252 byte; \'80 is the euro sign in that code page.
    QTest::newRow("cp1252 umlauts") << QByteArray(R"({\rtf1\ansi Gr\'f6\'dfe \'c4nderung \'80})")
                                    << QStringLiteral("Größe Änderung €");
    QTest::newRow("\\u skips \\uc fallback")
        << QByteArray(R"({\rtf1\uc1 a\u228?b{\uc2\u246\'6f\'65c}d})") << QStringLiteral("aäböcd");
    QTest::newRow("\\uc0 keeps following text")
        << QByteArray(R"({\rtf1\uc0\u252 ber})") << QStringLiteral("über");
    // A negative value wraps by 65536: -4064 + 65536 = 61472 = 0xF020.
    QTest::newRow("negative \\u") << QByteArray(R"({\rtf1\u-4064?})") << QString(QChar(0xF020));
    QTest::newRow("ansicpg1251") << QByteArray(R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})")
                                 << QStringLiteral("При");
    // The same byte \'e4 reads as д under \f1, whose \fcharset204 overrides \ansicpg1252, and as ä
    // under \f0.
    QTest::newRow("font charset wins over ansicpg")
        << QByteArray(R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f1\fcharset204 Arial Cyr;}}\f1 \'e4\f0 \'e4})")
        << QStringLiteral("дä");
    // \line stays inside the paragraph as U+2028, not as a new paragraph.
    QTest::newRow("line and tab") << QByteArray(R"({\rtf1 a\line b\tab c})") << QStringLiteral("a\u2028b\tc");
    QTest::newRow("escaped braces") << QByteArray(R"({\rtf1 \{x\}\\})") << QStringLiteral("{x}\\");
    QTest::newRow("field result only")
        << QByteArray(R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}}})")
        << QStringLiteral("Link");
    QTest::newRow("skipped destinations")
        << QByteArray(R"({\rtf1{\info{\title T}}{\header H}{\footer F}{\*\unknown U}{\stylesheet{S;}}Body})")
        << QStringLiteral("Body");
    QTest::newRow("hidden text") << QByteArray(R"({\rtf1 a{\v hidden}b})") << QStringLiteral("ab");
    // \bin3 takes the next three bytes "}}}" as raw data. The fourth brace closes the \* group, so
    // binary braces never count as group ends.
    QTest::newRow("\\bin bytes are not text")
        << QByteArray("{\\rtf1 a{\\*\\x\\bin3 }}}}b}") << QStringLiteral("ab");
    // \~ is a non-breaking space, U+00A0.
    QTest::newRow("symbols") << QByteArray(R"({\rtf1 a\~b\emdash\ldblquote c\rdblquote})")
                             << QStringLiteral("a\u00a0b—“c”");
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    Rtf::Document doc;
    Rtf::parse(rtf, doc);
    QCOMPARE(textOf(doc), expected);
}

void TestRtfReader::characterAndParagraphFormat()
{
    Rtf::Document doc;
    // \fs counts half-points: \fs28 is 14 pt and \fs20 is 10 pt. Colour table entry 0 is empty, so
    // \cf1 is red and \highlight2 is (0,128,0).
    Rtf::parse(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}{\f1\fswiss Arial;}{\f2 Calibri;}})"
               R"({\colortbl;\red255\green0\blue0;\red0\green128\blue0;})"
               R"(\pard\qc\li720\ri360\fi-360\sb120\sa240\f1\fs28\b Head\b0\par)"
               R"(\pard\qr\f2\fs20\i\ul\cf1\highlight2 Red\plain Plain\strike S\par})",
               doc);
    const QTextCharFormat head = formatOf(doc, QStringLiteral("Head"));
    // The expected families are what charFormat maps the template fonts to, not the names the font
    // table gives.
    QCOMPARE(head.fontFamilies().toStringList(), QStringList { QStringLiteral("Liberation Sans") });
    QCOMPARE(head.fontPointSize(), 14.0);
    QCOMPARE(head.fontWeight(), int(QFont::Bold));
    QCOMPARE(doc.blocks.size(), 2);
    const Rtf::ParaProps& first = doc.blocks[0].para;
    // \qc is read as align 1 and \qr as 2, as checked at block 1 below.
    QCOMPARE(first.align, 1);
    QCOMPARE(first.leftIndent, 720);
    QCOMPARE(first.rightIndent, 360);
    QCOMPARE(first.firstIndent, -360);
    QCOMPARE(first.spaceBefore, 120);
    QCOMPARE(first.spaceAfter, 240);
    QCOMPARE(Rtf::px(first.leftIndent), 48.0); // 720 twips at 96 dpi

    const QTextCharFormat red = formatOf(doc, QStringLiteral("Red"));
    QCOMPARE(red.fontFamilies().toStringList(), QStringList { QStringLiteral("Carlito") });
    QCOMPARE(red.fontPointSize(), 10.0);
    QVERIFY(red.fontItalic());
    QVERIFY(red.fontUnderline());
    QCOMPARE(red.foreground().color(), QColor(255, 0, 0));
    QCOMPARE(red.background().color(), QColor(0, 128, 0));
    QCOMPARE(doc.blocks[1].para.align, 2);

    // \plain clears character properties back to the \deff0 font, so italic, underline and the
    // colour vanish. The last check asserts no foreground brush is set at all, not merely black.
    const QTextCharFormat plain = formatOf(doc, QStringLiteral("Plain"));
    QCOMPARE(plain.fontFamilies().toStringList(), QStringList { QStringLiteral("Liberation Serif") });
    QVERIFY(!plain.fontItalic());
    QVERIFY(!plain.fontUnderline());
    QVERIFY(!plain.hasProperty(QTextFormat::ForegroundBrush));
    // "S" matches only the struck run: "Head", "Red" and "Plain" contain no capital S.
    QVERIFY(formatOf(doc, QStringLiteral("S")).fontStrikeOut());
}

void TestRtfReader::placeholderStaysInOneFragment()
{
    // Word splits runs on revision ids alone; with equal formatting the text must come back as one piece.
    Rtf::Document doc;
    // Both bold groups carry equal formatting apart from \insrsid, so "%a" and "d1%" merge into
    // one run. \b0 changes the look, so "!" stays a run of its own.
    Rtf::parse(R"({\rtf1 Wert: {\b\insrsid1 %a}{\b\insrsid2 d1%}{\b0 !}\par})", doc);
    QStringList runs;
    for (const Rtf::Run& r : doc.blocks.value(0).runs)
        runs.append(r.text);
    QCOMPARE(runs, (QStringList { QStringLiteral("Wert: "), QStringLiteral("%ad1%"), QStringLiteral("!") }));
}

void TestRtfReader::tableCellsShadingAndWidths()
{
    Rtf::Document doc;
    Rtf::parse(R"({\rtf1{\colortbl;\red0\green255\blue0;\red255\green0\blue0;})"
               R"(\trowd\trgaph0\clcbpat1\clbrdrb\brdrs\brdrw15\brdrcf2\cellx1500\cellx4500)"
               R"(\pard\intbl A1\cell B1\cell\row)"
               R"(\trowd\trgaph0\cellx1500\clcbpat2\cellx4500\pard\intbl A2\cell B2\cell\row)"
               R"(\pard After\par})",
               doc);
    const auto found = tables(doc);
    QCOMPARE(found.size(), 1);
    const Rtf::Table& t = *found.first();
    // tableGrid returns by value, and spanAt hands out pointers into this grid, so it must outlive
    // them.
    const Rtf::Grid grid = Rtf::tableGrid(t);
    QCOMPARE(grid.rows.size(), 2);
    QCOMPARE(grid.columns, 2);
    QCOMPARE(spanText(spanAt(grid, 1, 1)), QStringLiteral("B2"));
    QCOMPARE(Rtf::color(doc, t.rows[0].def.cells[0].shading), QColor(0, 255, 0));
    QCOMPARE(Rtf::color(doc, t.rows[1].def.cells[1].shading), QColor(255, 0, 0));
    // Row 2's first cell has no \clcbpat; shading belongs to each cell definition and is not
    // carried over from row 1.
    QVERIFY(!Rtf::color(doc, t.rows[1].def.cells[0].shading).isValid());
    // borders[2] is the bottom edge set by \clbrdrb: \brdrs reads as style 1, \brdrw15 as 15
    // twips, \brdrcf2 as red. The unset top, borders[0], stays style 0.
    const Rtf::Border& a1Bottom = t.rows[0].def.cells[0].borders[2];
    QCOMPARE(a1Bottom.style, 1);
    QCOMPARE(a1Bottom.widthTw, 15);
    QCOMPARE(Rtf::color(doc, a1Bottom.color), QColor(255, 0, 0));
    QCOMPARE(t.rows[0].def.cells[0].borders[0].style, 0);
    // Bounds are the \cellx right edges with a leading 0: 0, 1500, 4500.
    QCOMPARE(grid.bounds, (std::vector<int> { 0, 1500, 4500 }));
    QVERIFY(textOf(doc).endsWith(QLatin1String("After")));
}

void TestRtfReader::mergedCells()
{
    Rtf::Document doc;
    // Row 1: \clmgf plus \clmrg join the first two cells into "Wide", whose second \cell is empty,
    // and \clvmgf starts a vertical merge at column 2. Row 2's \clvmrg continues it, so "Tall"
    // spans two rows.
    Rtf::parse(R"({\rtf1\trowd\clmgf\cellx1000\clmrg\cellx2000\clvmgf\cellx3000)"
               R"(\pard\intbl Wide\cell\cell Tall\cell\row)"
               R"(\trowd\cellx1000\cellx2000\clvmrg\cellx3000\pard\intbl a\cell b\cell\cell\row})",
               doc);
    QVERIFY(!tables(doc).isEmpty());
    Rtf::Grid grid = Rtf::tableGrid(*tables(doc).first());
    const Rtf::Span* wide = spanAt(grid, 0, 0);
    QVERIFY(wide);
    QCOMPARE(wide->c1 - wide->c0, 2);
    QCOMPARE(spanText(wide), QStringLiteral("Wide"));
    const Rtf::Span* tall = spanAt(grid, 0, 2);
    QVERIFY(tall);
    QCOMPARE(tall->rowSpan, 2);
    QCOMPARE(spanText(tall), QStringLiteral("Tall"));
    // Row 2's third position is absorbed into "Tall", so no span starts there.
    QVERIFY(!spanAt(grid, 1, 2));
    QCOMPARE(spanText(spanAt(grid, 1, 1)), QStringLiteral("b"));

    if (samplesAbsent())
        QSKIP(kNoSamples);
    // doc = {} resets the model before the same object is passed to parse by reference.
    Rtf::parse(sample(QStringLiteral("rtfpipe_merged_cells.rtf")), doc = {});
    QVERIFY(!tables(doc).isEmpty());
    grid = Rtf::tableGrid(*tables(doc).first());
    QVERIFY(spanAt(grid, 0, 0));
    QCOMPARE(spanAt(grid, 0, 0)->rowSpan, 3);
    const Rtf::Span* block = spanAt(grid, 2, 2);
    QVERIFY(block);
    QCOMPARE(block->rowSpan, 3);
    QCOMPARE(block->c1 - block->c0, 3);
}

void TestRtfReader::nestedTable()
{
    if (samplesAbsent())
        QSKIP(kNoSamples);
    Rtf::Document doc;
    Rtf::parse(sample(QStringLiteral("pandoc_table_nested.rtf")), doc);
    const auto all = tables(doc);
    // Pre-order listing puts the outer table first and the most deeply nested one last in this
    // sample.
    QCOMPARE(all.size(), 3);
    const Rtf::Table* outer = all.first();
    const Rtf::Table* deep = all.last();
    const Rtf::Grid grid = Rtf::tableGrid(*deep);
    QCOMPARE(grid.rows.size(), 2);
    QCOMPARE(grid.columns, 2);
    QCOMPARE(spanText(spanAt(grid, 1, 1)), QStringLiteral("Deep D"));
    // The deepest table lies inside the outer table's only cell.
    QCOMPARE(outer->rows.size(), 1);
    QCOMPARE(outer->rows[0].cells.size(), 1);
    QVERIFY(contains(outer->rows[0].cells[0].blocks, deep));
    // Text after the tables lands back at top level, not in a cell.
    QCOMPARE(paragraphs(doc).last(), QStringLiteral("Outside table"));
}

void TestRtfReader::picture()
{
    // Hex text of a 4×2 PNG, spliced into the \pict group below.
    const QByteArray hex = TestSupport::pngHex(4, 2);
    Rtf::Document doc;
    // Only the \shppict picture should be kept: the \nonshppict fallback and the bare \emfblip
    // picture both add no run, as the count of 1 checks.
    Rtf::parse(
        "{\\rtf1 Logo:{\\*\\shppict{\\pict\\pngblip\\picw4\\pich2\\picwgoal1500\\pichgoal750\\picscalex50 "
            + hex + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}{\\pict\\emfblip 0102}\\par}",
        doc);
    const auto found = pictures(doc);
    QCOMPARE(found.size(), 1);
    QCOMPARE(Rtf::px(found[0]->imageWidthTw), 50.0); // 1500 twips at half scale
    // \pichgoal750 has no \picscaley, so it stays 750 twips = 0.52 inch = 50 px at 96 dpi, while
    // the width is 1500 × 50% = 750 twips, giving 50 px as well.
    QCOMPARE(Rtf::px(found[0]->imageHeightTw), 50.0);
    QCOMPARE(QImage::fromData(found[0]->image).size(), QSize(4, 2));
    // The picture run adds no paragraph text of its own.
    QCOMPARE(paragraphs(doc), QStringList { QStringLiteral("Logo:") });
}

void TestRtfReader::pageBreak()
{
    Rtf::Document doc;
    // \page marks the next paragraph with pageBreakBefore rather than ending one, so "Two" and
    // "Three" share page 2.
    const RtfPageSetup paper = Rtf::parse(R"({\rtf1 One\page Two\par Three\par})", doc);
    QCOMPARE(paragraphs(doc), (QStringList { "One", "Two", "Three" }));
    QVERIFY(!doc.blocks[0].para.pageBreakBefore);
    QVERIFY(doc.blocks[1].para.pageBreakBefore);
    QVERIFY(!doc.blocks[2].para.pageBreakBefore);
    QCOMPARE(pageOf(doc, paper, QStringLiteral("Two")), 2);
    QCOMPARE(pageOf(doc, paper, QStringLiteral("Three")), 2);
}

// Later sections as they open: width, height and orientation of their page, whether it and the
// margins are their own; "-" for a section break that opens no section of its own.
void TestRtfReader::sections_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("opening"); // text of the section's first paragraph, or its table's first cell
    QTest::addColumn<QString>("expected");

    // Trace: 12240 twips × 25.4 / 1440 = 215.9 → 216 and 15840 → 279.4 → 279, so the section reads
    // "279x216".
    QTest::newRow("Word: landscape letter")
        << QByteArray(R"({\rtf1\paperw12240\paperh15840 A\par\sect\sectd\lndscpsxn\pgwsxn15840\pghsxn12240)"
                      R"(\marglsxn720 B\par})")
        << "B"
        << "279x216 landscape, own size, own margins";
    QTest::newRow("LibreOffice: every section says its page")
        << QByteArray(R"({\rtf1\paperh16838\paperw11906\sectd\sbknone\pgwsxn11906\pghsxn16838 A\par)"
                      R"(\sect\sectd\sbkpage\pgwsxn16838\pghsxn11906\lndscpsxn\marglsxn1134 B\par})")
        << "B"
        << "297x210 landscape, own size, own margins";
    // \paperw and \landscape after \sect still count as the section's own size. The section opens
    // with a table, so its opening text is the first cell's "T".
    QTest::newRow("document words after the break, table first")
        << QByteArray(R"({\rtf1\paperw11905\paperh16837 A\par\sect \paperw16837 \paperh11905 \landscape )"
                      R"(\trowd\cellx15400\intbl T\cell\row})")
        << "T"
        << "297x210 landscape, own size";
    // Without \pgwsxn or \pghsxn the section takes the document's paper and is not flagged as
    // having its own size.
    QTest::newRow("no size of its own: the document's")
        << QByteArray(R"({\rtf1\paperw11906\paperh16838 A\par\sect\sectd B\par})") << "B"
        << "210x297";
    // \sbknone on unchanged paper opens no section, so no block is marked and "B" stays on page 1.
    QTest::newRow("continuous on the same paper")
        << QByteArray(R"({\rtf1 A\par\sect\sectd\sbknone B\par})") << "B"
        << "-";
    // Continuous, but the orientation changes, so a section still opens; with no size of its own
    // it keeps 210x297 and is flagged landscape.
    QTest::newRow("continuous on other paper")
        << QByteArray(R"({\rtf1 A\par\sect\sectd\sbknone\lndscpsxn B\par})") << "B"
        << "210x297 landscape";
}

QString describe(const SectionPage& s)
{
    // Builds "WxH" in whole millimetres, then appends " landscape", ", own size" and ", own
    // margins" as each flag is set.
    QString d = QStringLiteral("%1x%2").arg(qRound(s.page.paperWidthMm)).arg(qRound(s.page.paperHeightMm));
    if (s.page.landscape)
        d += QStringLiteral(" landscape");
    if (s.ownSize)
        d += QStringLiteral(", own size");
    if (s.ownMargins)
        d += QStringLiteral(", own margins");
    return d;
}

void TestRtfReader::sections()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, opening);
    QFETCH(QString, expected);
    Rtf::Document doc;
    const RtfPageSetup paper = Rtf::parse(rtf, doc);
    QStringList found;
    // Only blocks that open a later section carry an index into doc.sections; the first section's
    // setup is parse's return value.
    for (const Rtf::Block& b : doc.blocks)
        if (b.section >= 0)
            found.append(describe(doc.sections.value(b.section)));
    // "-" stands for no section opened, compared against an empty join.
    QCOMPARE(found.join(u'|'), expected == QLatin1String("-") ? QString() : expected);
    // The section opens with its first paragraph or its table, and on a page of its own.
    const qsizetype at = paragraphs(doc).indexOf(opening);
    QVERIFY(at >= 0);
    QCOMPARE(doc.blocks[at].section >= 0, expected != QLatin1String("-"));
    // A section that opens starts on page 2; a continuous one on the same paper stays on page 1.
    QCOMPARE(pageOf(doc, paper, opening), expected == QLatin1String("-") ? 1 : 2);
}

// Like describe(), but without the own-size and own-margins flags.
QStringList laterSections(const Rtf::Document& doc)
{
    QStringList found;
    for (const Rtf::Block& b : doc.blocks)
        if (b.section >= 0) {
            const SectionPage s = doc.sections.value(b.section);
            found.append(QStringLiteral("%1x%2%3")
                             .arg(qRound(s.page.paperWidthMm))
                             .arg(qRound(s.page.paperHeightMm))
                             .arg(s.page.landscape ? QStringLiteral(" landscape") : QString()));
        }
    return found;
}

void TestRtfReader::sectionsOfSamples_data()
{
    if (samplesAbsent())
        QSKIP(kNoSamples);
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("LibreOffice: landscape second section")
        << "lo_breakpage-landscape-table.rtf" << QStringList { "297x210 landscape" };
    // Word's continuous sections for two columns stay on their page.
    QTest::newRow("Word: continuous sections") << "tika_testRTFVarious.rtf" << QStringList {};
}

void TestRtfReader::sectionsOfSamples()
{
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    Rtf::Document doc;
    Rtf::parse(sample(file), doc);
    QCOMPARE(laterSections(doc), expected);
}

// A footnote's text is kept apart from the body, each note referenced by the run that ends with its
// number; the number in the text is raised, the note's own as the template writes it.
void TestRtfReader::footnotes_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QStringList>("notes");

    // Each \chftn writes the note's number. In the body it ends the raised reference ("Druck1."),
    // and in the note the template's space follows it ("1 Note %a%.").
    QTest::newRow("Word") << QByteArray(
        R"({\rtf1 Druck{\cs17\super \chftn {\footnote \pard\plain {\cs17\super \chftn } Note %a%.}}.\par )"
        R"(Mehr{\super \chftn {\footnote \pard {\super \chftn } Zwei.}}\par})")
                          << QStringList { "Druck1.", "Mehr2" } << QStringList { "1 Note %a%.", "2 Zwei." };
    QTest::newRow("LibreOffice") << QByteArray(
        R"({\rtf1 Druck{\super \chftn{\*\footnote \chftn\pard\plain\s22  Note.}}.\par})")
                                 << QStringList { "Druck1." } << QStringList { "1 Note." };
    // The template puts no space after the note's \chftn, so the note reads "1Eins."; the section
    // break after it changes neither numbering nor text.
    QTest::newRow("over a section break")
        << QByteArray(R"({\rtf1 A{\super\chftn{\footnote\chftn Eins.}}\par\sect\sectd\lndscpsxn B\par})")
        << QStringList { "A1", "B" } << QStringList { "1Eins." };
}

void TestRtfReader::footnotes()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, paragraphs);
    QFETCH(QStringList, notes);
    Rtf::Document doc;
    Rtf::parse(rtf, doc);
    // The scope operator reaches the helper, which the fetched column named paragraphs hides.
    QCOMPARE(::paragraphs(doc), paragraphs);
    QStringList noteTexts;
    for (const QVector<Rtf::Block>& note : doc.notes)
        noteTexts.append(blocksText(note));
    QCOMPARE(noteTexts, notes);
    // Each note once, from the raised number that ends its reference.
    QList<int> referenced;
    for (const Rtf::Block& b : doc.blocks)
        for (const Rtf::Run& r : b.runs)
            if (r.note >= 0) {
                referenced.append(r.note);
                // Note indices count from 0, so the printed number is note + 1, and the reference
                // run must be raised (script 1).
                QVERIFY(r.text.endsWith(QString::number(r.note + 1)));
                QCOMPARE(r.props.script, 1);
            }
    QCOMPARE(referenced.size(), notes.size());
    // References appear in body order and point at notes 0, 1, … in turn.
    for (int i = 0; i < notes.size(); ++i)
        QCOMPARE(referenced[i], i);

    if (samplesAbsent())
        QSKIP(kNoSamples);
    Rtf::parse(sample(QStringLiteral("tika_testRTFVarious.rtf")), doc = {});
    QVERIFY(textOf(doc).contains(QStringLiteral("1 This is a footnote.")));
}

// Fields whose instruction is PAGE or NUMPAGES, with switches and in any case, mark their result's run
// for the layout; others keep their result as plain text.
void TestRtfReader::pageFields_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("kind");
    QTest::newRow("LibreOffice page")
        << QByteArray(R"({\field{\*\fldinst  PAGE }{\fldrslt 4}})") << int(Rtf::Field::PageNumber);
    // The instruction sits in nested groups, is lowercase and carries a "\* MERGEFORMAT" switch;
    // the result's "4" lies in its own bold group.
    QTest::newRow("Word count, switches, groups")
        << QByteArray(R"({\field{\*\fldinst {\rtlch  numpages  \\* MERGEFORMAT }}{\fldrslt {\b 4}}})")
        << int(Rtf::Field::PageCount);
    QTest::newRow("switch right after the name")
        << QByteArray(R"({\field{\*\fldinst Page\\* Arabic}{\fldrslt 4}})") << int(Rtf::Field::PageNumber);
    // PAGEREF starts with PAGE but is another field, so it stays plain text.
    QTest::newRow("reference to a page")
        << QByteArray(R"({\field{\*\fldinst PAGEREF _Toc1 \\h}{\fldrslt 4}})") << int(Rtf::Field::None);
    QTest::newRow("date") << QByteArray(R"({\field{\*\fldinst DATE}{\fldrslt 4}})") << int(Rtf::Field::None);
}

void TestRtfReader::pageFields()
{
    QFETCH(QByteArray, field);
    QFETCH(int, kind);
    Rtf::Document model;
    // The field sits between ordinary text, so its run must come back on its own while the whole
    // line reads unchanged.
    Rtf::parse(R"({\rtf1 Seite )" + field + R"( von 9\par})", model);
    QCOMPARE(model.blocks.size(), 1);
    QString text;
    int marked = 0;
    for (const Rtf::Run& r : model.blocks[0].runs) {
        text += r.text;
        if (r.field != Rtf::Field::None) {
            QCOMPARE(int(r.field), kind);
            QCOMPARE(r.text, QStringLiteral("4"));
            ++marked;
        }
    }
    QCOMPARE(text, QStringLiteral("Seite 4 von 9"));
    // Exactly one marked run for page fields and none otherwise.
    QCOMPARE(marked, kind == int(Rtf::Field::None) ? 0 : 1);
}

void TestRtfReader::keptRowsAndParagraphs()
{
    Rtf::Document doc;
    // \keepn becomes keepNext and \keep becomes keep. Row a carries \trkeep, and row c is kept
    // through \keepn on its cell paragraph. "Zwischen" ends the first table, and \page puts a
    // break before the second.
    Rtf::parse(R"({\rtf1\pard\keepn Titel\par\pard\keep Absatz\par)"
               R"(\trowd\trkeep\cellx1000\pard\intbl a\cell\row)"
               R"(\trowd\cellx1000\pard\intbl b\cell\row)"
               R"(\trowd\cellx1000\pard\intbl\keepn c\cell\row\pard Zwischen\page)"
               R"(\trowd\cellx1000\pard\intbl d\cell\row})",
               doc);
    QVERIFY(doc.blocks[0].para.keepNext && !doc.blocks[0].para.keep);
    QVERIFY(doc.blocks[1].para.keep && !doc.blocks[1].para.keepNext);
    const QList<const Rtf::Table*> found = tables(doc);
    QCOMPARE(found.size(), 2);
    const Rtf::Table& t = *found[0];
    QCOMPARE(t.rows.size(), 3);
    QVERIFY(Rtf::keptRow(t.rows[0]));
    QVERIFY(!Rtf::keptRow(t.rows[1]));
    QVERIFY(Rtf::keptRow(t.rows[2]));
    // A page break before a table breaks before the table, not inside its first cell.
    QCOMPARE(paragraphs(doc), (QStringList { "Titel", "Absatz", "a", "Zwischen", "d" }));
    QVERIFY(doc.blocks[4].table && doc.blocks[4].para.pageBreakBefore);
    // The break belongs to the table's block; the first cell's own paragraph carries none.
    QVERIFY(!found[1]->rows[0].cells[0].blocks[0].para.pageBreakBefore);
}

void TestRtfReader::malformed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Text after the stray closing brace must not appear.
    QTest::newRow("extra closing brace")
        << "ExtraClosingBrace.rtf" << QStringList { "Vorher fett" } << QStringList { "Nachher" };
    QTest::newRow("missing closing braces")
        << "MissingClosingBraces.rtf" << QStringList { "offen tiefer Text" } << QStringList {};
    QTest::newRow("truncated in a table row")
        << "TruncatedInTableRow.rtf" << QStringList { "Zelle A", "Zelle B" } << QStringList {};
    QTest::newRow("huge numbers") << "HugeNumbers.rtf" << QStringList { "Text", "mehr" } << QStringList {};
    // A \bin length past the end of the input must not turn the rest into text.
    QTest::newRow("\\bin beyond the end")
        << "BinLengthBeyondEnd.rtf" << QStringList { "Vorher" } << QStringList { "abc", "Nachher" };
    QTest::newRow("truncated hex escape")
        << "TruncatedHexEscape.rtf" << QStringList { "Text" } << QStringList {};
}

void TestRtfReader::malformed()
{
    QFETCH(QString, file);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    Rtf::Document doc;
    const RtfPageSetup page = Rtf::parse(fixture(file), doc);
    const QString text = textOf(doc);
    for (const QString& p : present)
        QVERIFY2(text.contains(p), qPrintable(text));
    for (const QString& a : absent)
        QVERIFY2(!text.contains(a), qPrintable(text));
    // Whatever the input, the page must stay a positive size below 1e5 mm, so that huge numbers
    // cannot give a page the layout cannot use.
    QVERIFY(page.paperWidthMm > 0 && page.paperWidthMm < 1e5);
    QVERIFY(page.paperHeightMm > 0 && page.paperHeightMm < 1e5);
}

void TestRtfReader::deepNesting()
{
    // 100000 nested groups around one bold word. All of them close before " End", so the output
    // reads as if the nesting were absent.
    const int depth = 100000;
    QByteArray rtf = "{\\rtf1 Start";
    rtf += QByteArray(depth, '{') + "\\b deep" + QByteArray(depth, '}') + " End}";
    Rtf::Document doc;
    Rtf::parse(rtf, doc);
    QCOMPARE(textOf(doc), QStringLiteral("Startdeep End"));

    // Only opening braces and no \rtf1, so nothing is printable; the same holds for plain text
    // that is not RTF below.
    Rtf::parse(QByteArray(depth, '{'), doc = {});
    QVERIFY(!Rtf::printsSomething(doc));
    Rtf::parse(QByteArray("not RTF at all"), doc = {});
    QVERIFY(!Rtf::printsSomething(doc));
}

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestRtfReader)
#include "TestRtfReader.moc"
