#include "TestPaths.h"
#include "reports/document/PageFlow.h"
#include "reports/document/RtfModel.h"
#include "reports/document/RtfReader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace Tessaro;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(path));
    return file.readAll();
}

const QString kSamples = QStringLiteral(TESSARO_SHARED_DIR "/rtf-samples/");

QByteArray sample(const QString& name)
{
    return readFile(kSamples + name);
}

// The samples lie beside the project in ../shared, which a user's own clone does not have.
bool samplesAbsent()
{
    return !QFileInfo(kSamples).isDir();
}

const char* const kNoSamples
    = "../shared/rtf-samples is absent (a clone without ../shared): sample files not read";

QByteArray fixture(const QString& name)
{
    return readFile(QStringLiteral(TESSARO_TEST_DATA "/rtf/") + name);
}

void collectTables(QTextFrame* frame, QList<QTextTable*>& out)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            out.append(table);
        collectTables(child, out);
    }
}

QList<QTextTable*> tables(QTextDocument& doc)
{
    QList<QTextTable*> out;
    collectTables(doc.rootFrame(), out);
    return out;
}

QList<QTextImageFormat> images(QTextDocument& doc)
{
    QList<QTextImageFormat> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                out.append(it.fragment().charFormat().toImageFormat());
    return out;
}

QStringList cellColors(QTextDocument& doc)
{
    QStringList out;
    for (QTextTable* t : tables(doc))
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                if (cell.row() == r && cell.column() == c
                    && cell.format().hasProperty(QTextFormat::BackgroundBrush))
                    out.append(cell.format().background().color().name());
            }
    return out;
}

QTextCharFormat formatOf(QTextDocument& doc, const QString& text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
    return {};
}

QByteArray pngHex(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

} // namespace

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
    if (samplesAbsent())
        QSKIP(kNoSamples);
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<int>("tableCount");
    QTest::addColumn<int>("imageCount");
    QTest::addColumn<QString>("shade");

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

    QTextDocument doc;
    readRtf(sample(file), &doc);
    const QString text = doc.toPlainText();
    QVERIFY2(text.contains(snippet), qPrintable(text.left(300)));
    QVERIFY(tables(doc).size() >= tableCount);
    QVERIFY(images(doc).size() >= imageCount);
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

    QTest::newRow("A4 with margins") << "lo_fdo67365.rtf" << 210.0 << 297.0 << 20.0 << 15.0 << false;
    QTest::newRow("A4 PHPRtfLite") << "rtfpipe_merged_cells.rtf" << 210.0 << 297.0 << 30.0 << 10.0 << false;
    QTest::newRow("landscape letter")
        << "tika_testBinControlWord.rtf" << 279.4 << 215.9 << 25.4 << 25.4 << true;
    QTest::newRow("first section counts")
        << "lo_breakpage-landscape-table.rtf" << 210.0 << 297.0 << 13.0 << 41.0 << false;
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

    QTextDocument doc;
    const RtfPageSetup page = readRtf(sample(file), &doc);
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

    QTest::newRow("cp1252 umlauts") << QByteArray(R"({\rtf1\ansi Gr\'f6\'dfe \'c4nderung \'80})")
                                    << QStringLiteral("Größe Änderung €");
    QTest::newRow("\\u skips \\uc fallback")
        << QByteArray(R"({\rtf1\uc1 a\u228?b{\uc2\u246\'6f\'65c}d})") << QStringLiteral("aäböcd");
    QTest::newRow("\\uc0 keeps following text")
        << QByteArray(R"({\rtf1\uc0\u252 ber})") << QStringLiteral("über");
    QTest::newRow("negative \\u") << QByteArray(R"({\rtf1\u-4064?})") << QString(QChar(0xF020));
    QTest::newRow("ansicpg1251") << QByteArray(R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})")
                                 << QStringLiteral("При");
    QTest::newRow("font charset wins over ansicpg")
        << QByteArray(R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f1\fcharset204 Arial Cyr;}}\f1 \'e4\f0 \'e4})")
        << QStringLiteral("дä");
    QTest::newRow("line and tab") << QByteArray(R"({\rtf1 a\line b\tab c})") << QStringLiteral("a\u2028b\tc");
    QTest::newRow("escaped braces") << QByteArray(R"({\rtf1 \{x\}\\})") << QStringLiteral("{x}\\");
    QTest::newRow("field result only")
        << QByteArray(R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}}})")
        << QStringLiteral("Link");
    QTest::newRow("skipped destinations")
        << QByteArray(R"({\rtf1{\info{\title T}}{\header H}{\footer F}{\*\unknown U}{\stylesheet{S;}}Body})")
        << QStringLiteral("Body");
    QTest::newRow("hidden text") << QByteArray(R"({\rtf1 a{\v hidden}b})") << QStringLiteral("ab");
    QTest::newRow("\\bin bytes are not text")
        << QByteArray("{\\rtf1 a{\\*\\x\\bin3 }}}}b}") << QStringLiteral("ab");
    QTest::newRow("symbols") << QByteArray(R"({\rtf1 a\~b\emdash\ldblquote c\rdblquote})")
                             << QStringLiteral("a\u00a0b—“c”");
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    readRtf(rtf, &doc);
    QCOMPARE(doc.toRawText(), expected);
}

void TestRtfReader::characterAndParagraphFormat()
{
    QTextDocument doc;
    readRtf(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}{\f1\fswiss Arial;}{\f2 Calibri;}})"
            R"({\colortbl;\red255\green0\blue0;\red0\green128\blue0;})"
            R"(\pard\qc\li720\ri360\fi-360\sb120\sa240\f1\fs28\b Head\b0\par)"
            R"(\pard\qr\f2\fs20\i\ul\cf1\highlight2 Red\plain Plain\strike S\par})",
            &doc);
    const QTextCharFormat head = formatOf(doc, QStringLiteral("Head"));
    QCOMPARE(head.fontFamilies().toStringList(), QStringList { QStringLiteral("Liberation Sans") });
    QCOMPARE(head.fontPointSize(), 14.0);
    QCOMPARE(head.fontWeight(), int(QFont::Bold));
    const QTextBlockFormat first = doc.begin().blockFormat();
    QCOMPARE(first.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(first.leftMargin(), 48.0); // 720 twips at 96 dpi
    QCOMPARE(first.textIndent(), -24.0);
    QCOMPARE(first.bottomMargin(), 16.0);

    const QTextCharFormat red = formatOf(doc, QStringLiteral("Red"));
    QCOMPARE(red.fontFamilies().toStringList(), QStringList { QStringLiteral("Carlito") });
    QVERIFY(red.fontItalic());
    QVERIFY(red.fontUnderline());
    QCOMPARE(red.foreground().color(), QColor(255, 0, 0));
    QCOMPARE(red.background().color(), QColor(0, 128, 0));
    QCOMPARE(doc.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    const QTextCharFormat plain = formatOf(doc, QStringLiteral("Plain"));
    QCOMPARE(plain.fontFamilies().toStringList(), QStringList { QStringLiteral("Liberation Serif") });
    QVERIFY(!plain.fontItalic());
    QVERIFY(!plain.fontUnderline());
    QVERIFY(!plain.hasProperty(QTextFormat::ForegroundBrush));
    QVERIFY(formatOf(doc, QStringLiteral("S")).fontStrikeOut());
}

void TestRtfReader::placeholderStaysInOneFragment()
{
    // Word splits runs on revision ids alone; with equal formatting the text must come back as one piece.
    QTextDocument doc;
    readRtf(R"({\rtf1 Wert: {\b\insrsid1 %a}{\b\insrsid2 d1%}{\b0 !}\par})", &doc);
    QStringList fragments;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
        fragments.append(it.fragment().text());
    QCOMPARE(fragments,
             (QStringList { QStringLiteral("Wert: "), QStringLiteral("%ad1%"), QStringLiteral("!") }));
}

void TestRtfReader::tableCellsShadingAndWidths()
{
    QTextDocument doc;
    readRtf(R"({\rtf1{\colortbl;\red0\green255\blue0;\red255\green0\blue0;})"
            R"(\trowd\trgaph0\clcbpat1\clbrdrb\brdrs\brdrw15\brdrcf2\cellx1500\cellx4500)"
            R"(\pard\intbl A1\cell B1\cell\row)"
            R"(\trowd\trgaph0\cellx1500\clcbpat2\cellx4500\pard\intbl A2\cell B2\cell\row)"
            R"(\pard After\par})",
            &doc);
    const auto found = tables(doc);
    QCOMPARE(found.size(), 1);
    QTextTable* t = found.first();
    QCOMPARE(t->rows(), 2);
    QCOMPARE(t->columns(), 2);
    QCOMPARE(t->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("B2"));
    QCOMPARE(t->cellAt(0, 0).format().background().color(), QColor(0, 255, 0));
    QCOMPARE(t->cellAt(1, 1).format().background().color(), QColor(255, 0, 0));
    QVERIFY(!t->cellAt(1, 0).format().hasProperty(QTextFormat::BackgroundBrush));
    const QTextTableCellFormat a1 = t->cellAt(0, 0).format().toTableCellFormat();
    QCOMPARE(a1.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    QCOMPARE(a1.bottomBorderBrush().color(), QColor(255, 0, 0));
    const auto widths = t->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 2);
    QCOMPARE(widths[0].rawValue(), 100.0); // 1500 twips
    QCOMPARE(widths[1].rawValue(), 200.0);
    QVERIFY(doc.toPlainText().endsWith(QLatin1String("After")));
}

void TestRtfReader::mergedCells()
{
    QTextDocument doc;
    readRtf(R"({\rtf1\trowd\clmgf\cellx1000\clmrg\cellx2000\clvmgf\cellx3000)"
            R"(\pard\intbl Wide\cell\cell Tall\cell\row)"
            R"(\trowd\cellx1000\cellx2000\clvmrg\cellx3000\pard\intbl a\cell b\cell\cell\row})",
            &doc);
    QTextTable* t = tables(doc).value(0);
    QVERIFY(t);
    QCOMPARE(t->cellAt(0, 0).columnSpan(), 2);
    QCOMPARE(t->cellAt(0, 2).rowSpan(), 2);
    QCOMPARE(t->cellAt(0, 2).firstCursorPosition().block().text(), QStringLiteral("Tall"));
    QCOMPARE(t->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("b"));

    if (samplesAbsent())
        QSKIP(kNoSamples);
    readRtf(sample(QStringLiteral("rtfpipe_merged_cells.rtf")), &doc);
    t = tables(doc).value(0);
    QVERIFY(t);
    QCOMPARE(t->cellAt(0, 0).rowSpan(), 3);
    QCOMPARE(t->cellAt(2, 2).rowSpan(), 3);
    QCOMPARE(t->cellAt(2, 2).columnSpan(), 3);
}

void TestRtfReader::nestedTable()
{
    if (samplesAbsent())
        QSKIP(kNoSamples);
    QTextDocument doc;
    readRtf(sample(QStringLiteral("pandoc_table_nested.rtf")), &doc);
    const auto all = tables(doc);
    QCOMPARE(all.size(), 3);
    QTextTable* outer = all.first();
    QTextTable* deep = all.last();
    QCOMPARE(deep->rows(), 2);
    QCOMPARE(deep->columns(), 2);
    QCOMPARE(deep->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("Deep D"));
    // The deepest table lies inside the outer table's only cell.
    QVERIFY(deep->firstPosition() > outer->firstPosition() && deep->lastPosition() < outer->lastPosition());
}

void TestRtfReader::picture()
{
    const QByteArray hex = pngHex(4, 2);
    QTextDocument doc;
    readRtf(
        "{\\rtf1 Logo:{\\*\\shppict{\\pict\\pngblip\\picw4\\pich2\\picwgoal1500\\pichgoal750\\picscalex50 "
            + hex + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}{\\pict\\emfblip 0102}\\par}",
        &doc);
    const auto found = images(doc);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].width(), 50.0); // 1500 twips at half scale
    QCOMPARE(found[0].height(), 50.0);
    const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(found[0].name()));
    QCOMPARE(resource.value<QImage>().size(), QSize(4, 2));
}

void TestRtfReader::pageBreak()
{
    QTextDocument doc;
    readRtf(R"({\rtf1 One\page Two\par Three\par})", &doc);
    QCOMPARE(doc.blockCount(), 3);
    QCOMPARE(doc.findBlockByNumber(1).text(), QStringLiteral("Two"));
    QCOMPARE(doc.findBlockByNumber(1).blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    QCOMPARE(doc.findBlockByNumber(2).blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
}

// Later sections as they open: width, height and orientation of their page, whether it and the
// margins are their own; "-" for a section break that opens no section of its own.
void TestRtfReader::sections_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("opening"); // text of the section's first paragraph, or its table's first cell
    QTest::addColumn<QString>("expected");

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
    QTest::newRow("document words after the break, table first")
        << QByteArray(R"({\rtf1\paperw11905\paperh16837 A\par\sect \paperw16837 \paperh11905 \landscape )"
                      R"(\trowd\cellx15400\intbl T\cell\row})")
        << "T"
        << "297x210 landscape, own size";
    QTest::newRow("no size of its own: the document's")
        << QByteArray(R"({\rtf1\paperw11906\paperh16838 A\par\sect\sectd B\par})") << "B"
        << "210x297";
    QTest::newRow("continuous on the same paper")
        << QByteArray(R"({\rtf1 A\par\sect\sectd\sbknone B\par})") << "B"
        << "-";
    QTest::newRow("continuous on other paper")
        << QByteArray(R"({\rtf1 A\par\sect\sectd\sbknone\lndscpsxn B\par})") << "B"
        << "210x297 landscape";
}

void TestRtfReader::sections()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, opening);
    QFETCH(QString, expected);
    QTextDocument doc;
    readRtf(rtf, &doc);
    QStringList found;
    QTextBlock openingBlock;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const auto s = PageFlow::sectionStart(b.blockFormat());
        if (!s)
            continue;
        openingBlock = b;
        QString d
            = QStringLiteral("%1x%2").arg(qRound(s->page.paperWidthMm)).arg(qRound(s->page.paperHeightMm));
        if (s->page.landscape)
            d += QStringLiteral(" landscape");
        if (s->ownSize)
            d += QStringLiteral(", own size");
        if (s->ownMargins)
            d += QStringLiteral(", own margins");
        found.append(d);
    }
    QCOMPARE(found.join(u'|'), expected == QLatin1String("-") ? QString() : expected);
    const QTextBlock text = [&] {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (b.text() == opening)
                return b;
        return QTextBlock();
    }();
    QVERIFY(text.isValid());
    if (expected == QLatin1String("-")) {
        QCOMPARE(text.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
        return;
    }
    // The section opens with its first paragraph, or with an empty one just before its table.
    QVERIFY(openingBlock == text || (openingBlock.next() == text && QTextCursor(text).currentTable()));
    QVERIFY(openingBlock.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

QStringList laterSections(const QTextDocument& doc)
{
    QStringList found;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (const auto s = PageFlow::sectionStart(b.blockFormat()))
            found.append(QStringLiteral("%1x%2%3")
                             .arg(qRound(s->page.paperWidthMm))
                             .arg(qRound(s->page.paperHeightMm))
                             .arg(s->page.landscape ? QStringLiteral(" landscape") : QString()));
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
    QTextDocument doc;
    readRtf(sample(file), &doc);
    QCOMPARE(laterSections(doc), expected);
}

// Footnotes stand at the end of their section under an empty paragraph, numbered as the reference.
void TestRtfReader::footnotes_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("paragraphs");

    QTest::newRow("Word") << QByteArray(
        R"({\rtf1 Druck{\cs17\super \chftn {\footnote \pard\plain {\cs17\super \chftn } Note %a%.}}.\par )"
        R"(Mehr{\super \chftn {\footnote \pard {\super \chftn } Zwei.}}\par})")
                          << QStringList { "Druck1.", "Mehr2", "", "1 Note %a%.", "2 Zwei." };
    QTest::newRow("LibreOffice") << QByteArray(
        R"({\rtf1 Druck{\super \chftn{\*\footnote \chftn\pard\plain\s22  Note.}}.\par})")
                                 << QStringList { "Druck1.", "", "1 Note." };
    QTest::newRow("notes end their section")
        << QByteArray(R"({\rtf1 A{\super\chftn{\footnote\chftn Eins.}}\par\sect\sectd\lndscpsxn B\par})")
        << QStringList { "A1", "", "1Eins.", "B" };
}

void TestRtfReader::footnotes()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, paragraphs);
    QTextDocument doc;
    readRtf(rtf, &doc);
    QStringList found;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        found.append(b.text());
    QCOMPARE(found, paragraphs);
    const QTextBlock rule = doc.findBlockByNumber(int(paragraphs.indexOf(QString())));
    QVERIFY(rule.blockFormat().hasProperty(PageFlow::NotesStart));
    // The number in the text is raised.
    QTextCursor c(doc.begin());
    c.setPosition(doc.begin().position() + int(paragraphs.first().indexOf(u'1')) + 1);
    QCOMPARE(c.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);

    if (samplesAbsent())
        QSKIP(kNoSamples);
    readRtf(sample(QStringLiteral("tika_testRTFVarious.rtf")), &doc);
    QVERIFY(doc.toPlainText().contains(QStringLiteral("1 This is a footnote.")));
}

// Fields whose instruction is PAGE or NUMPAGES, with switches and in any case, mark their result's run
// for the layout; others keep their result as plain text.
void TestRtfReader::pageFields_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("kind");
    QTest::newRow("LibreOffice page")
        << QByteArray(R"({\field{\*\fldinst  PAGE }{\fldrslt 4}})") << int(Rtf::Field::PageNumber);
    QTest::newRow("Word count, switches, groups")
        << QByteArray(R"({\field{\*\fldinst {\rtlch  numpages  \\* MERGEFORMAT }}{\fldrslt {\b 4}}})")
        << int(Rtf::Field::PageCount);
    QTest::newRow("switch right after the name")
        << QByteArray(R"({\field{\*\fldinst Page\\* Arabic}{\fldrslt 4}})") << int(Rtf::Field::PageNumber);
    QTest::newRow("reference to a page")
        << QByteArray(R"({\field{\*\fldinst PAGEREF _Toc1 \\h}{\fldrslt 4}})") << int(Rtf::Field::None);
    QTest::newRow("date") << QByteArray(R"({\field{\*\fldinst DATE}{\fldrslt 4}})") << int(Rtf::Field::None);
}

void TestRtfReader::pageFields()
{
    QFETCH(QByteArray, field);
    QFETCH(int, kind);
    Rtf::Document model;
    readRtf(R"({\rtf1 Seite )" + field + R"( von 9\par})", nullptr, &model);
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
    QCOMPARE(marked, kind == int(Rtf::Field::None) ? 0 : 1);
}

void TestRtfReader::keptRowsAndParagraphs()
{
    QTextDocument doc;
    readRtf(R"({\rtf1\pard\keepn Titel\par\pard\keep Absatz\par)"
            R"(\trowd\trkeep\cellx1000\pard\intbl a\cell\row)"
            R"(\trowd\cellx1000\pard\intbl b\cell\row)"
            R"(\trowd\cellx1000\pard\intbl\keepn c\cell\row\pard Zwischen\page)"
            R"(\trowd\cellx1000\pard\intbl d\cell\row})",
            &doc);
    QVERIFY(doc.findBlockByNumber(0).blockFormat().hasProperty(PageFlow::KeepWithNext));
    QVERIFY(doc.findBlockByNumber(1).blockFormat().hasProperty(PageFlow::KeepTogether));
    const QList<QTextTable*> found = tables(doc);
    QCOMPARE(found.size(), 2);
    QTextTable* t = found[0];
    QCOMPARE(t->rows(), 3);
    QVERIFY(t->cellAt(0, 0).format().hasProperty(PageFlow::RowKeep));
    QVERIFY(!t->cellAt(1, 0).format().hasProperty(PageFlow::RowKeep));
    QVERIFY(t->cellAt(2, 0).format().hasProperty(PageFlow::RowKeep));
    // A page break before a table breaks before the table, not inside its first cell.
    QCOMPARE(found[1]->format().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    QCOMPARE(found[1]->cellAt(0, 0).firstCursorPosition().blockFormat().pageBreakPolicy(),
             QTextFormat::PageBreak_Auto);
}

void TestRtfReader::malformed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("extra closing brace")
        << "ExtraClosingBrace.rtf" << QStringList { "Vorher fett" } << QStringList { "Nachher" };
    QTest::newRow("missing closing braces")
        << "MissingClosingBraces.rtf" << QStringList { "offen tiefer Text" } << QStringList {};
    QTest::newRow("truncated in a table row")
        << "TruncatedInTableRow.rtf" << QStringList { "Zelle A", "Zelle B" } << QStringList {};
    QTest::newRow("huge numbers") << "HugeNumbers.rtf" << QStringList { "Text", "mehr" } << QStringList {};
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
    QTextDocument doc;
    const RtfPageSetup page = readRtf(fixture(file), &doc);
    const QString text = doc.toPlainText();
    for (const QString& p : present)
        QVERIFY2(text.contains(p), qPrintable(text));
    for (const QString& a : absent)
        QVERIFY2(!text.contains(a), qPrintable(text));
    QVERIFY(page.paperWidthMm > 0 && page.paperWidthMm < 1e5);
    QVERIFY(page.paperHeightMm > 0 && page.paperHeightMm < 1e5);
}

void TestRtfReader::deepNesting()
{
    const int depth = 100000;
    QByteArray rtf = "{\\rtf1 Start";
    rtf += QByteArray(depth, '{') + "\\b deep" + QByteArray(depth, '}') + " End}";
    QTextDocument doc;
    readRtf(rtf, &doc);
    QCOMPARE(doc.toPlainText(), QStringLiteral("Startdeep End"));

    readRtf(QByteArray(depth, '{'), &doc);
    QVERIFY(doc.isEmpty());
    readRtf(QByteArray("not RTF at all"), &doc);
    QVERIFY(doc.isEmpty());
}

QTEST_MAIN(TestRtfReader)
#include "TestRtfReader.moc"
