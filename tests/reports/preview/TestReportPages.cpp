// Templates as word processors write them: sections on their own paper, footnotes and rows kept
// together, laid out by the report pages and the preview and read back from the PDFs they print
// (poppler's pdftotext, pdfinfo and pdftoppm).
#include "TestPaths.h"
#include "TestSupport.h"
#include "reports/document/ModelFill.h"
#include "reports/document/ReportVariables.h"
#include "reports/document/RtfParser.h"
#include "reports/preview/PagePreview.h"
#include "reports/preview/PrintPreview.h"
#include "reports/preview/ReportPages.h"
#include "shell/core/Folders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

QByteArray runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
        return {};
    }
    return p.readAllStandardOutput();
}

QString pdfText(const QString& pdf, int page)
{
    const QString n = QString::number(page);
    return QString::fromUtf8(runTool("pdftotext", { "-f", n, "-l", n, "-layout", pdf, "-" }));
}

// The text of a band across a page, from and to given as parts of its height.
QString pdfBand(const QString& pdf, int page, double from, double to)
{
    const QString n = QString::number(page);
    // A4 portrait at pdftotext's 72 dpi.
    const int top = qRound(842 * from), height = qRound(842 * (to - from));
    return QString::fromUtf8(runTool("pdftotext",
                                     { "-f", n, "-l", n, "-x", "0", "-y", QString::number(top), "-W", "595",
                                       "-H", QString::number(height), pdf, "-" }));
}

// Page sizes in points, as pdfinfo reads them from the file.
QList<QSizeF> pdfPageSizes(const QString& pdf)
{
    const QString info = QString::fromUtf8(runTool("pdfinfo", { "-f", "1", "-l", "99", pdf }));
    const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                  QRegularExpression::MultilineOption);
    QList<QSizeF> sizes;
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return sizes;
}

QImage pdfPage(const QString& pdf, int page, const QString& prefix)
{
    const QString n = QString::number(page);
    runTool("pdftoppm", { "-r", "72", "-f", n, "-l", n, "-singlefile", "-png", pdf, prefix });
    return QImage(prefix + QStringLiteral(".png"));
}

// Rows of the image that hold the colour, top to bottom: the height a shaded cell is drawn.
int rowsOfColour(const QImage& image, QColor colour)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= 3 && qAbs(c.green() - colour.green()) <= 3
                && qAbs(c.blue() - colour.blue()) <= 3) {
                ++rows;
                break;
            }
        }
    return rows;
}

// The bounding box of the pixels of a colour.
QRect boxOfColour(const QImage& image, QColor colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= 3 && qAbs(c.green() - colour.green()) <= 3
                && qAbs(c.blue() - colour.blue()) <= 3)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(TESSARO_TEST_DATA "/preview/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(name));
    return f.readAll();
}

VariableTable variables(const QList<std::pair<QString, QString>>& values)
{
    VariableTable t(values.size());
    for (const auto& [name, value] : values)
        setReportVariable(t, name, value, 0);
    return t;
}

// The eight values of the wide table's second row.
QList<std::pair<QString, QString>> wideTableValues()
{
    QList<std::pair<QString, QString>> values = { { "%p%", "6,5" } };
    for (int i = 1; i <= 8; ++i)
        values.append({ QStringLiteral("%w%1%").arg(i), QStringLiteral("W-%1").arg(i) });
    return values;
}

} // namespace

class TestReportPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QTemporaryDir m_out;

    QString outFile(const QString& name) const { return m_out.filePath(name); }
    QString masken() const { return m_home.filePath(QStringLiteral("Tessaro/Masken/")); }

    // Reads and fills a template and lays it out as the preview does, with its default margins and a
    // footer that counts the pages.
    void layOut(ReportPages& pages, const QByteArray& rtf, const VariableTable& vars, bool fill = true)
    {
        auto doc = std::make_shared<Rtf::Document>();
        const RtfPageSetup paper = Rtf::parse(rtf, *doc);
        if (fill)
            Rtf::fillTemplate(*doc, vars, QStringLiteral("Statik"));
        pages.setPaper(paper);
        pages.setMargins(PageMargins());
        pages.setFooter({ QString(), QString(), QStringLiteral("page %page% of %pages%") });
        pages.setDocument(doc);
        pages.paginate();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid() && m_out.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
        Folders::setInstallFolderForTesting(QStringLiteral(TESSARO_INSTALL_TREE));
        Folders::setAppDataFolderForTesting(m_home.path());
        QVERIFY(TestSupport::seedUserFolder(QStringLiteral(TESSARO_INSTALL_TREE), m_home.path()));
        Folders::computePaths();
        Folders::rewriteSettingsFiles();
    }

    // A portrait section, then a landscape one whose table is wider than a portrait page: page 2 is
    // landscape and shows every cell, whether printed or written as PDF.
    void sectionsPrintOnTheirOwnPaper_data()
    {
        QTest::addColumn<bool>("printer");
        QTest::newRow("PDF writer") << false;
        QTest::newRow("printer") << true;
    }
    void sectionsPrintOnTheirOwnPaper()
    {
        QFETCH(bool, printer);
        ReportPages pages;
        layOut(pages, fixture(QStringLiteral("LandscapeAppendix.rtf")), variables(wideTableValues()));
        QCOMPARE(pages.laidOutPages(), 2);
        QCOMPARE(pages.pageLayout(1).orientation(), QPageLayout::Portrait);
        QCOMPARE(pages.pageLayout(2).orientation(), QPageLayout::Landscape);

        const QString pdf = outFile(printer ? QStringLiteral("sections-printed.pdf")
                                            : QStringLiteral("sections-written.pdf"));
        if (printer) {
            QPrinter device(QPrinter::HighResolution);
            device.setOutputFormat(QPrinter::PdfFormat);
            device.setOutputFileName(pdf);
            device.setFullPage(true);
            device.setPageLayout(pages.devicePageLayout(1));
            pages.render(&device, 1, 2, 2);
        } else {
            QVERIFY(pages.writePdf(pdf, 1, 2, 2, QStringLiteral("Tessaro!")));
        }
        const QList<QSizeF> sizes = pdfPageSizes(pdf);
        QCOMPARE(sizes.size(), 2);
        QVERIFY2(sizes[0].height() > sizes[0].width(), qPrintable(QString::number(sizes[0].width())));
        QVERIFY2(sizes[1].width() > sizes[1].height(), qPrintable(QString::number(sizes[1].width())));
        QCOMPARE(qRound(sizes[1].width() / 72 * 25.4), 297);

        const QString first = pdfText(pdf, 1), second = pdfText(pdf, 2);
        QVERIFY(first.contains(QStringLiteral("Auslegungsdruck 6,5 bar")));
        QVERIFY(!first.contains(QStringLiteral("Messstelle")));
        QVERIFY2(first.contains(QStringLiteral("page 1 of 2")), qPrintable(first));
        QStringList cells = { QStringLiteral("Messstelle"), QStringLiteral("Wert") };
        for (int i = 1; i <= 8; ++i)
            cells << QStringLiteral("Ort-%1").arg(i) << QStringLiteral("W-%1").arg(i);
        for (const QString& cell : cells)
            QVERIFY2(second.contains(cell), qPrintable(cell + u'\n' + second));
        QVERIFY(second.contains(QStringLiteral("Anhang quer")));
        QVERIFY2(second.contains(QStringLiteral("page 2 of 2")), qPrintable(second));
    }

    // Footnotes as Word and LibreOffice write them: the placeholder in the note is filled, and the
    // note prints with its number at the foot of the page.
    void footnotePrintsFilled_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Word") << QStringLiteral("FootnoteWord.rtf");
        QTest::newRow("LibreOffice") << QStringLiteral("FootnoteLibreOffice.rtf");
    }
    void footnotePrintsFilled()
    {
        QFETCH(QString, file);
        ReportPages pages;
        layOut(pages, fixture(file), variables({ { "%pz%", "4,25" }, { "%tp%", "120" } }));
        QCOMPARE(pages.laidOutPages(), 1);
        const QString pdf = outFile(file + QStringLiteral(".pdf"));
        QVERIFY(pages.writePdf(pdf, 1, 1, 1, QStringLiteral("Tessaro!")));
        const QString text = pdfText(pdf, 1);
        QVERIFY2(text.contains(QStringLiteral("Zulässiger Druck 4,25 bar")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("%tp%")));
        // At the foot of the page: in its lowest fifth, above the footer, with the raised number.
        const QString foot = pdfBand(pdf, 1, 0.8, 0.935);
        const QRegularExpression note(QStringLiteral("^\\s*1\\s+Geprüft bei 120 °C\\.\\s*$"));
        QVERIFY2(note.match(foot).hasMatch(), qPrintable(foot));
        QVERIFY(!foot.contains(QStringLiteral("Ende des Textes")));
    }

    // A three-line row at the bottom of a page goes whole to the next page, and the row above keeps
    // the height of its twin on the next page. Without \trkeep the same row splits, so the fixture
    // does put it across the page break.
    void keptRowMovesWhole_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("fill");
        QTest::newRow("\\trkeep as read") << true << false;
        QTest::newRow("every row kept by the filling") << false << true;
        QTest::newRow("not kept") << false << false;
    }
    void keptRowMovesWhole()
    {
        QFETCH(bool, keep);
        QFETCH(bool, fill);
        QByteArray rtf = fixture(QStringLiteral("KeptRowAtPageBottom.rtf"));
        if (!keep)
            rtf.replace("\\trkeep", "");
        ReportPages pages;
        layOut(pages, rtf, {}, fill);
        QCOMPARE(pages.laidOutPages(), 2);
        const QString name = QStringLiteral("kept-%1-%2").arg(keep).arg(fill);
        const QString pdf = outFile(name + QStringLiteral(".pdf"));
        QVERIFY(pages.writePdf(pdf, 1, 2, 2, QStringLiteral("Tessaro!")));
        const QString first = pdfText(pdf, 1), second = pdfText(pdf, 2);
        QVERIFY(first.contains(QStringLiteral("Zeile oben")));
        QVERIFY(second.contains(QStringLiteral("Zeile drei")));
        if (!keep && !fill) {
            QVERIFY2(first.contains(QStringLiteral("Zeile eins")), qPrintable(first));
            return;
        }
        for (const char* line : { "Zeile eins", "Zeile zwei", "Wert mitte" }) {
            QVERIFY2(!first.contains(QLatin1String(line)), qPrintable(first));
            QVERIFY2(second.contains(QLatin1String(line)), qPrintable(second));
        }
        const QColor shade(221, 232, 203);
        const int above = rowsOfColour(pdfPage(pdf, 1, outFile(name + QStringLiteral("-1"))), shade);
        const int twin = rowsOfColour(pdfPage(pdf, 2, outFile(name + QStringLiteral("-2"))), shade);
        QVERIFY2(twin > 5 && qAbs(above - twin) <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(above).arg(twin)));
    }

    // A heading row marked \trhdr stands on top of every page its table covers, once, also when rows
    // are kept together.
    void headerRowRepeats_data()
    {
        QTest::addColumn<bool>("fill");
        QTest::newRow("as read") << false;
        QTest::newRow("filled, every row kept") << true;
    }
    void headerRowRepeats()
    {
        QFETCH(bool, fill);
        const QByteArray cells = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx4535"
                                 "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx9637\n";
        QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw11906\\paperh16838\n"
                         "\\pard\\plain Tabelle\\par\n\\trowd\\trhdr"
            + cells + "\\pard\\plain\\intbl\\b Kopf-A\\cell Kopf-B\\cell\\row\n";
        for (int i = 1; i <= 90; ++i)
            rtf += "\\trowd" + cells + "\\pard\\plain\\intbl Reihe-" + QByteArray::number(i) + "\\cell "
                + (i % 10 == 0 ? "eins\\par zwei\\par drei" : "Wert") + "\\cell\\row\n";
        rtf += "\\pard\\plain Ende\\par}";
        ReportPages pages;
        layOut(pages, rtf, {}, fill);
        const int count = pages.laidOutPages();
        QVERIFY(count >= 2);
        const QString pdf = outFile(QStringLiteral("header-%1.pdf").arg(fill));
        QVERIFY(pages.writePdf(pdf, 1, count, count, QStringLiteral("Tessaro!")));
        int rows = 0;
        for (int page = 1; page <= count; ++page) {
            const QString text = pdfText(pdf, page);
            QCOMPARE(text.count(QStringLiteral("Kopf-A")), 1);
            QVERIFY(text.indexOf(QStringLiteral("Kopf-A")) < text.indexOf(QStringLiteral("Reihe-")));
            rows += int(text.count(QRegularExpression(QStringLiteral("Reihe-\\d+"))));
        }
        QCOMPARE(rows, 90);
    }

    // The preview shows each page on its own paper and counts the pages of all sections; a report
    // that leaves out its last page leaves out the landscape one.
    void previewShowsEachPageOnItsPaper_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("idr");
        QTest::addColumn<int>("pages");
        QTest::newRow("Statik") << QStringLiteral("Statik") << QString() << 2;
        QTest::newRow("Hydraulik with its last page")
            << QStringLiteral("Hydraulik") << QStringLiteral("1") << 2;
        QTest::newRow("Hydraulik without") << QStringLiteral("Hydraulik") << QString() << 1;
    }
    void previewShowsEachPageOnItsPaper()
    {
        QFETCH(QString, report);
        QFETCH(QString, idr);
        QFETCH(int, pages);
        const QString file = masken() + report
            + (report == QLatin1String("Hydraulik") ? QStringLiteral(" FITO Korvane.rtf")
                                                    : QStringLiteral(" Korvane.rtf"));
        QFile::remove(file);
        QVERIFY(QFile::copy(QStringLiteral(TESSARO_TEST_DATA "/preview/LandscapeAppendix.rtf"), file));
        VariableTable& t = reportTable(report);
        t.clear();
        t.resize(reportCapacity(report));
        if (report == QLatin1String("Hydraulik")) {
            // "%idr%" in the 43rd slot decides about the last page.
            for (int i = 1; i <= 42 - 9; ++i)
                setReportVariable(t, QStringLiteral("%v%1%").arg(i), QString(), 0);
        }
        for (const auto& [name, value] : wideTableValues())
            setReportVariable(t, name, value, 0);
        if (report == QLatin1String("Hydraulik"))
            setReportVariable(t, QStringLiteral("%idr%"), idr, 0);
        currentReport() = report;

        PrintPreview form;
        form.openingSequence(report);
        QVERIFY2(form.missingTemplate().isEmpty(), qPrintable(form.missingTemplate()));
        QCOMPARE(form.pageCount(), pages);
        auto* preview = form.findChild<PagePreview*>(QStringLiteral("RVPrintPreview1"));
        QVERIFY(preview);
        QCOMPARE(preview->pageCount(), pages);
        QVERIFY(preview->pageSize(1).height() > preview->pageSize(1).width());
        const QImage first = preview->pageImage(1, 24);
        QVERIFY(first.height() > first.width());
        if (pages > 1) {
            QVERIFY(preview->pageSize(2).width() > preview->pageSize(2).height());
            const QImage second = preview->pageImage(2, 24);
            QVERIFY(second.width() > second.height());
        }

        const QString pdf = outFile(QStringLiteral("preview-%1-%2.pdf").arg(report).arg(pages));
        QVERIFY(form.exportPdf(pdf));
        const QList<QSizeF> sizes = pdfPageSizes(pdf);
        QCOMPARE(sizes.size(), pages);
        QVERIFY(sizes[0].height() > sizes[0].width());
        if (pages > 1) {
            QVERIFY(sizes[1].width() > sizes[1].height());
            QVERIFY(pdfText(pdf, 2).contains(QStringLiteral("W-8")));
        }
        QVERIFY(pdfText(pdf, 1).contains(QStringLiteral("of %1").arg(pages)));
    }

    // A picture larger than the print area is shrunk into it with its proportions, whatever its goal
    // size or scale says; it no longer runs over page after page.
    void oversizedPictureFitsThePrintArea_data()
    {
        QTest::addColumn<QByteArray>("size");
        QTest::addColumn<double>("ratio"); // width by height
        QTest::newRow("goal at the integer limit")
            << QByteArray("\\picwgoal2147483647\\pichgoal2147483647") << 1.0;
        QTest::newRow("wide") << QByteArray("\\picwgoal2000000000\\pichgoal1000000000") << 2.0;
        QTest::newRow("tall by its scale")
            << QByteArray("\\picwgoal1440\\pichgoal1440\\picscaley1000") << 0.1;
    }
    void oversizedPictureFitsThePrintArea()
    {
        QFETCH(QByteArray, size);
        QFETCH(double, ratio);
        const QByteArray rtf
            = "{\\rtf1\\ansi{\\pict\\pngblip\\picw1\\pich1" + size + " " + TestSupport::pngHex(1, 1) + "}}";

        ReportPages pages;
        layOut(pages, rtf, {}, false);
        QCOMPARE(pages.laidOutPages(), 1);
        const QString pdf = outFile(QStringLiteral("picture-%1.pdf").arg(QTest::currentDataTag()));
        QVERIFY(pages.writePdf(pdf, 1, 1, 1, QStringLiteral("Tessaro!")));
        QCOMPARE(pdfPageSizes(pdf).size(), 1);

        // At 72 dpi on A4 with the default margins of 19 mm all round.
        const QImage page
            = pdfPage(pdf, 1, outFile(QStringLiteral("picture-%1").arg(QTest::currentDataTag())));
        QCOMPARE(page.size(), QSize(595, 842));
        const double margin = 19 / 25.4 * 72;
        const QRectF area = QRectF(0, 0, 595, 842).adjusted(margin, margin, -margin, -margin);
        const QRect box = boxOfColour(page, Qt::red);
        QVERIFY2(
            area.adjusted(-1, -1, 1, 1).contains(QRectF(box)),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        // It takes the whole width or the whole height of the area.
        QVERIFY(box.width() > 0.95 * area.width() || box.height() > 0.95 * area.height());
        QVERIFY2(qAbs(double(box.width()) / box.height() / ratio - 1) < 0.05,
                 qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
    }

    // A template the preview cannot print from, because it is empty, no RTF or holds nothing to print,
    // gets the message of a missing one instead of a report of header and footer alone.
    void unprintableTemplateSaysSo_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("blank lines") << QByteArray("\r\n\r\n");
        QTest::newRow("no RTF") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR");
        QTest::newRow("RTF without content")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\par\\par}");
    }
    void unprintableTemplateSaysSo()
    {
        QFETCH(QByteArray, content);
        const QString file = masken() + QStringLiteral("Statik Korvane.rtf");
        QFile::remove(file);
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        currentReport() = QStringLiteral("Statik");

        PrintPreview form;
        form.openingSequence(QStringLiteral("Statik"));
        QCOMPARE(QDir::fromNativeSeparators(form.missingTemplate()), QDir::fromNativeSeparators(file));
        auto* message = form.findChild<QLabel*>(QStringLiteral("MissingTemplate"));
        QVERIFY(message && !message->isHidden());
        QVERIFY(message->text().startsWith(QStringLiteral("Vorlage nicht gefunden: ")));

        // The same file with something in it prints as usual.
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("{\\rtf1\\ansi Statik-Text\\par}");
        out.close();
        form.openingSequence(QStringLiteral("Statik"));
        QVERIFY2(form.missingTemplate().isEmpty(), qPrintable(form.missingTemplate()));
        QVERIFY(message->isHidden());
        const QString pdf = outFile(QStringLiteral("template-%1.pdf").arg(QTest::currentDataTag()));
        QVERIFY(form.exportPdf(pdf));
        QVERIFY(pdfText(pdf, 1).contains(QStringLiteral("Statik-Text")));
        QFile::remove(file);
    }
};

QTEST_MAIN(TestReportPages)
#include "TestReportPages.moc"
