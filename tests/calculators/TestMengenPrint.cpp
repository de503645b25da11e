// The Mengenermittlung report printed through the real preview from the built-in template, and read
// back from the PDF (poppler's pdftotext and pdftoppm).
#include "PrintFixture.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/workprep/Mengen.h"
#include "refdata/RefData.h"
#include "reports/document/ReportVariables.h"
#include "reports/preview/PrintPreview.h"
#include "shell/core/Folders.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/PrintHook.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

// Runs an external program and returns its standard output. It returns an empty array if the
// program does not finish within 60 seconds, ends abnormally or exits with a non-zero code. That
// failure is only logged, so callers see empty output rather than a test failure.
QByteArray runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished also returns false when the program could not be started at all, so a
    // missing poppler tool ends here as well.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
        return {};
    }
    return p.readAllStandardOutput();
}

// The printed lines with their runs of blanks made single.
QStringList pdfLines(const QString& pdf)
{
    QStringList lines;
    const QRegularExpression blanks(QStringLiteral("\\s+"));
    // "-layout" keeps each printed row of the page on one text line, and "-" sends the text to
    // standard output. Collapsing the blanks afterwards lets a row like "Fahrlänge   LF   6100,02
    // mm" match "Fahrlänge LF 6100,02 mm".
    for (QString line : QString::fromUtf8(runTool("pdftotext", { "-layout", pdf, "-" })).split(u'\n'))
        lines.append(line.replace(blanks, QStringLiteral(" ")).trimmed());
    return lines;
}

// Pixels of the red that marks a failed check, within a small tolerance for the rasteriser.
int redPixels(const QString& pdf, const QString& prefix)
{
    // Only the first page is rendered, at 50 dpi, into PNG files whose names start with prefix.
    // pdftoppm adds a page number to the name, so the file is looked up by a wildcard below.
    runTool("pdftoppm", { "-r", "50", "-f", "1", "-l", "1", "-png", pdf, prefix });
    const QFileInfoList pages
        = QFileInfo(prefix).dir().entryInfoList({ QFileInfo(prefix).fileName() + "*.png" });
    // Returns -1 when no file or more than one file matches, which includes a failed render. A -1
    // fails both the red and the non-red check in printed().
    if (pages.size() != 1)
        return -1;
    const QImage page(pages.first().filePath());
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // A pixel counts when each of its three channels is within 2 of the target colour.
            if (qAbs(c.red() - 223) <= 2 && qAbs(c.green() - 102) <= 2 && qAbs(c.blue() - 102) <= 2)
                ++n;
        }
    return n;
}

} // namespace

class TestMengenPrint : public QObject
{
    Q_OBJECT

    TestSupport::PrintFixture p;
    // Bound while the object is constructed; p is declared before it, so p already exists when
    // this reference is taken.
    TestSupport::PageFixture& f = p.page();
    PrintPreview* m_form = nullptr;

private slots:
    void initTestCase()
    {
        // The test case stops here if the fixture cannot be set up, and m_form is only read after
        // a successful setup.
        QVERIFY(p.setUp([](QWidget* window) {
            return TestSupport::PrintFixture::withReferenceLists(new TFrameMengen(window));
        }));
        m_form = p.preview();
    }
    void cleanupTestCase() { p.tearDown(); }

    void printed_data()
    {
        QTest::addColumn<QString>("cutLength");
        QTest::addColumn<QString>("rodProfile");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("red");
        // Too long for the machine: the travel length's cell is red. A flat bar: 750 mm allowance.
        QTest::newRow("travel too long")
            << "3017,01"
            << "I 300"
            << QStringList { "Fahrlänge LF 6100,02 mm",           "Zugabe zur Stablänge a 750 mm",
                             "Stablänge LS 6800,02 mm",           "Ausführung: Normal Verschweißt",
                             "Filter entgraten tG 4,69 5,00 min", "Filter schneiden tS 9,38 9,38 min" }
            << true;
        // A small tube: fixed cutting times beside the computed ones, the short bar allowance.
        QTest::newRow("small tube")
            << "1500"
            << "T 300"
            << QStringList { "Fahrlänge LF 4574,00 mm", "Zugabe zur Stablänge a 350 mm",
                             "Rechendurchmesser (Di + 2 · H, gewählte Höhe) D 149,50 mm",
                             "Filter schneiden tS 6,26 5,00 min", "Filter entgraten tG 3,13 3,00 min" }
            << false;
    }
    void printed()
    {
        QFETCH(QString, cutLength);
        QFETCH(QString, rodProfile);
        QFETCH(QStringList, lines);
        QFETCH(bool, red);
        // The red flag also picks the inputs: the non-red row uses inner diameter 136 and 3
        // filters per rod, the red row uses 200,5 and 2.
        const bool small = !red;
        f.fill({ "O_Werkstoff", "O_Profil", "Spaltweite", "S_Werkstoff", "S_Profil", "Anzahl", "Innen",
                 "Schnittlaenge", "Filter_pro_S", "Anzahl_S", "Zuschlag" },
               { "1.4571", "V 150", "0,5", "1.4301", rodProfile, "24", small ? "136" : "200,5", cutLength,
                 small ? "3" : "2", "4", "10" });
        f.click(QStringLiteral("BtnBerechnen"));
        QVERIFY2(!f.warningShown(), qPrintable(f.warning()));
        m_form->close();
        f.click(QStringLiteral("BtnPrint"));
        QCOMPARE(currentReport(), QStringLiteral("Mengenermittlung"));
        QCOMPARE(m_form->findChild<QComboBox*>(QStringLiteral("CBMask"))->currentText(),
                 QStringLiteral("Korvane"));
        QVERIFY2(m_form->missingTemplate().isEmpty(), qPrintable(m_form->missingTemplate()));

        // The file is named after the data tag, so each row writes its own PDF. The same tag is
        // the prefix for that row's page images.
        const QString pdf = p.outPath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        QVERIFY(m_form->exportPdf(pdf));
        const QStringList printed = pdfLines(pdf);
        for (const QString& line : lines)
            QVERIFY2(printed.contains(line), qPrintable(line));
        // Every placeholder and marker is filled or removed; the order data are the preview's own.
        const QString all = printed.join(u'\n');
        // Matches any placeholder of the form %name% still in the printed text, such as "%lf%".
        const QRegularExpression token(QStringLiteral("%[A-Za-z0-9_]+%"));
        QStringList left;
        for (auto it = token.globalMatch(all); it.hasNext();)
            left.append(it.next().captured());
        // The order placeholders are expected to remain, so they are dropped from the leftovers
        // before the check.
        for (const char* order : { "%customer%", "%ordernumber%", "%workingnumber%", "%manufacturer%",
                                   "%object%", "%drawingnumber%", "%rev%" })
            left.removeAll(QLatin1String(order));
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
        // Each report variable's value must appear somewhere in the joined text; it is a substring
        // check, not a check of its position.
        for (const ReportSlot& v : reportTable(QStringLiteral("Mengenermittlung")))
            QVERIFY2(all.contains(v.value), qPrintable(v.name));

        const int reds = redPixels(pdf, p.outPath(QTest::currentDataTag()));
        // The red row needs more than 50 matching pixels, while the other row needs exactly none.
        QVERIFY2(red ? reds > 50 : reds == 0, qPrintable(QString::number(reds)));
    }
};

QTEST_MAIN(TestMengenPrint)
#include "TestMengenPrint.moc"
