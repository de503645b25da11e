// The Statik report printed as a user prints it: tessaro-cli drives the page and the real print
// preview into a PDF, which is read back with poppler's pdftotext and pdftoppm.
#include "PrintFixture.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both tabs computed: the screen first, then the struts of the given length.
QStringList steps(const QString& strutLength)
{
    // Each step is "kind:control=value" and is passed to the command line tool as one argument.
    // The screen is calculated before the struts tab is clicked and calculated.
    return { "set:nOProfil=V 150", "set:nSProfil=T 300", "set:nAD=1000",
             "set:nID=100",        "set:nAStaebe=25",    "set:nAStreben=300",
             "set:nGSieb=30",      "set:nGStütz=20",     "set:nWerkstoff=1.4301",
             "set:nDruck=0,5",     "set:nBeladung1=100", "click:BtnBerechnen",
             "click:Tab30Label",   "set:n2SSH=80",       "set:n2SSL=" + strutLength,
             "click:BtnBerechnen" };
}

// Returns the standard output, or an empty array when the program times out after 120 s, crashes
// or exits non-zero; in that case its error output is logged. With home given, the XDG data and
// runtime directories point into it.
QByteArray run(const QString& program, const QStringList& args, const QString& home = {})
{
    QProcess p;
    if (!home.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home);
        env.insert("XDG_RUNTIME_DIR", home);
        p.setProcessEnvironment(env);
    }
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
        return {};
    }
    return p.readAllStandardOutput();
}

// Counts the pixels within 2 of the colour in each channel, so (161, 207, 159) counts for (160,
// 208, 159).
int pixelsOf(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= 2 && qAbs(c.green() - colour.green()) <= 2
                && qAbs(c.blue() - colour.blue()) <= 2)
                ++n;
        }
    return n;
}

} // namespace

class TestStatikPrint : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void printed_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("strutLength");
        QTest::addColumn<bool>("fulfilled");
        for (const char* t : { "Korvane", "Talmor" }) {
            // A strut length of 1400 stays within the deflection limit and 7000 goes beyond it.
            QTest::addRow("%s within the limit", t) << QString(t) << QString("1400") << true;
            QTest::addRow("%s beyond the limit", t) << QString(t) << QString("7000") << false;
        }
    }
    void printed()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, strutLength);
        QFETCH(bool, fulfilled);
        QVERIFY(m_home.isValid());
        const QString pdf = m_home.filePath(QString("Statik %1 %2.pdf").arg(templateName, strutLength));
        // The tool prints the report variables as JSON on standard output and writes the PDF.
        const QByteArray out = run(TESSARO_INSTALL_TREE "/tessaro-cli",
                                   QStringList { "report", "FrameStatik" } + steps(strutLength)
                                       + QStringList { "--template", templateName, "--pdf", pdf },
                                   m_home.path());
        QVERIFY(!out.isEmpty());
        const QJsonArray vars
            = QJsonDocument::fromJson(out).object().value("reports").toObject().value("Statik").toArray();
        // 35 variables, with %bed% last.
        QCOMPARE(vars.size(), 35);
        QCOMPARE(vars.last().toObject().value("name").toString(), "%bed%");
        QCOMPARE(vars.last().toObject().value("color").toInt(), fulfilled ? 10473632 : 6711007);

        const QString text = Tessaro::TestSupport::pdfText(pdf);
        // Every variable's value must appear somewhere in the printed text.
        for (const QJsonValue& v : vars) {
            const QString value = v.toObject().value("value").toString();
            QVERIFY2(text.contains(value), qPrintable(v.toObject().value("name").toString() + ' ' + value));
        }
        QCOMPARE(text.contains("erfüllt / fullfilled"), fulfilled);
        QVERIFY(!text.contains("gültig / valid"));
        // Only the order data, which the preview's own form fills, are left as placeholders.
        const QStringList left = Tessaro::TestSupport::leftoverPlaceholders(text);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));

        // One page, and the verdict cell in the colour of the verdict.
        const QString prefix = m_home.filePath("page-" + templateName + strutLength);
        // Renders at 50 dpi into a single prefix.png; -singlefile drops the page number from the
        // name.
        run("pdftoppm", { "-r", "50", "-png", "-singlefile", pdf, prefix });
        const QImage page(prefix + ".png");
        QVERIFY(!page.isNull());
        // pdftotext ends each page with a form feed, so one form feed means one page.
        QCOMPARE(text.count(QChar(u'\f')), 1);
        const int green = pixelsOf(page, QColor(160, 208, 159));
        const int red = pixelsOf(page, QColor(223, 102, 102));
        QVERIFY2((fulfilled ? green : red) > 50, qPrintable(QString("%1 %2").arg(green).arg(red)));
        // The other verdict's colour must not appear at all.
        QCOMPARE(fulfilled ? red : green, 0);
    }
};

QTEST_MAIN(TestStatikPrint)
#include "TestStatikPrint.moc"
