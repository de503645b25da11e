/*
 * Runs the installed tessaro-cli as a child process and checks its "vary" command against what it
 * prints. Each test calls cli(), which points XDG_DATA_HOME and XDG_RUNTIME_DIR at temporary
 * folders and makes a third one the working directory. Because these folders are members, any
 * state the program leaves in them carries over between calls and tests of one TestVary object.
 * lines() turns the sweep's standard output into one JSON object per point. The tests check three
 * things: each sweep point against a separate "run" of the same inputs, that a faulty script is
 * refused, and a pressure sweep written to CSV and PDF.
 */
#include "TestPaths.h"
#include "TestSupport.h"
#include "shell/core/Numbers.h"
#include "shell/core/WinColor.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

// Result of one process run; status stays -1 unless the process exited normally, so a crash never
// passes as status 0.
struct CliRun
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Inputs that fill the Volumenstrom page before the sweep; each entry reaches the program as one
// argument, and "1,29" is written with the decimal comma the program reads (see "0,5" in the
// pressure sweep).
const QStringList kVolumenstrom { "set:nVSmax=1000", "set:nVSmin=800",  "set:nDichte=1,29", "set:pDruckMax=5",
                                  "set:pDruckMin=3", "set:pTempMax=80", "set:pTempMin=20" };
// Inputs for the Harzfänger page; "PN 16" keeps its space because each list entry is a separate
// argument, not split by a shell.
const QStringList kHarzfaenger { "set:Druckstufe=PN 16", "set:Durchfluss=20", "set:Spaltweite=0.5" };

} // namespace

class TestVary : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Working directory of every child process, and the folder where the CSV and PDF of the
    // pressure sweep are written.
    QTemporaryDir m_work;
    // Given as XDG_RUNTIME_DIR, so the child does not use the real runtime folder of the user
    // running the tests.
    QTemporaryDir m_runtime;

    // Waits up to 120 s; on a timeout it only warns and still returns whatever output has arrived,
    // and the caller's status check decides.
    CliRun cli(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_work.path());
        p.start(QStringLiteral(TESSARO_INSTALL_TREE "/tessaro-cli"), args);
        if (!p.waitForFinished(120000))
            qWarning("tessaro-cli did not finish");
        return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                 p.readAllStandardError() };
    }

    // A line that is not valid JSON yields an empty object rather than being dropped, so the count
    // check still sees it; the empty piece after the final newline is skipped.
    static QList<QJsonObject> lines(const QByteArray& out)
    {
        QList<QJsonObject> objects;
        for (const QByteArray& line : out.split('\n'))
            if (!line.isEmpty())
                objects.append(QJsonDocument::fromJson(line).object());
        return objects;
    }

private slots:
    // Every point of a sweep is what a single run of the same inputs shows: the same texts, the same
    // colours, the same warning. Three kinds of page; a drop-down input; a point that fails.
    void pointEqualsSingleRun_data()
    {
        QTest::addColumn<QString>("page");
        // Script steps that fill the page before the varied field is set.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("values");
        // Comma list for --show; an empty string means the option is left out and the program
        // picks the fields.
        QTest::addColumn<QString>("shown");
        QTest::newRow("Mechanik pressure, red and green")
            << "FrameMechanik" << TestSupport::mechanikExampleSteps() << "nDruck"
            << QStringList { "1", "9,5", "30" } << "eV,pV,iÜ,äWSs";
        // The extra step sets the temperature after the example's steps, so it overrides any
        // temperature they set.
        QTest::newRow("Mechanik material drop-down, one without yield strength at -10 °C")
            << "FrameMechanik" << TestSupport::mechanikExampleSteps() + QStringList { "set:nTemp=-10" }
            << "nOWerkstoff" << QStringList { "1.4571", "1.4301" } << "eV,pV";
        // "x" is removed from the list in the test body before either command sees it, so only
        // "0,5" and "1,29" are swept.
        QTest::newRow("Volumenstrom density")
            << "FrameVolumenstrom" << kVolumenstrom << "nDichte" << QStringList { "0,5", "1,29", "x" } << "";
        QTest::newRow("Harzfänger pipe size drop-down, a pair without a row")
            << "FrameHarzfaenger" << kHarzfaenger << "Rohrgröße" << QStringList { "DN 100", "DN 50" } << "";
    }
    // One vary call for all values, then one run call per value. Each point's value, warning and
    // every field the point reports are compared with the run's output. Fields that only the run
    // reports are not checked.
    void pointEqualsSingleRun()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, steps);
        QFETCH(QString, field);
        QFETCH(QStringList, values);
        QFETCH(QString, shown);
        // A drop-down's value is picked from its list.
        const QString verb
            = QString::fromUtf8(QTest::currentDataTag()).contains("drop-down") ? "select:" : "set:";
        QStringList good = values;
        good.removeAll(QStringLiteral("x"));
        // Values are joined with ';' because ',' is the decimal comma. For the first row this
        // gives "nDruck=1;9,5;30" followed by "--show eV,pV,iÜ,äWSs".
        QStringList args
            = QStringList { "vary", page } + steps + QStringList { "--vary", field + u'=' + good.join(u';') };
        if (!shown.isEmpty())
            args += QStringList { "--show", shown };
        const CliRun vary = cli(args);
        QVERIFY2(vary.status == 0, vary.err.constData());
        const QList<QJsonObject> points = lines(vary.out);
        // Points must come in the order given; the index comparison below depends on it.
        QCOMPARE(points.size(), good.size());
        for (int i = 0; i < good.size(); ++i) {
            const QJsonObject& point = points[i];
            QCOMPARE(point["value"].toString(), good[i]);
            // Unlike vary, a single run needs the explicit click on BtnBerechnen to calculate.
            const CliRun single = cli(QStringList { "run", page } + steps
                                      + QStringList { verb + field + u'=' + good[i], "click:BtnBerechnen" });
            QVERIFY2(single.status == 0, single.err.constData());
            const QJsonObject json = QJsonDocument::fromJson(single.out).object();
            const QJsonObject warning = json["warning"].toObject();
            // A hidden warning counts as an empty string, so the point must then report an empty
            // warning.
            const QString expectedWarning
                = warning["visible"].toBool() ? warning["text"].toString() : QString();
            QCOMPARE(point["warning"].toString(), expectedWarning);
            const QJsonObject fields = point["fields"].toObject();
            // Without this, a point with no fields would pass the loop below unchecked.
            QVERIFY(!fields.isEmpty());
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                // A key the run does not report yields empty objects, so its text and colour
                // compare unequal unless the point's are missing too.
                const QJsonObject want = json["fields"].toObject()[it.key()].toObject();
                const QJsonObject got = it.value().toObject();
                QVERIFY2(got["text"] == want["text"] && got["color"] == want["color"],
                         qPrintable(QStringLiteral("%1 at %2: %3 %4, run shows %5 %6")
                                        .arg(it.key(), good[i], got["text"].toString())
                                        .arg(got["color"].toInt())
                                        .arg(want["text"].toString())
                                        .arg(want["color"].toInt())));
            }
        }
    }

    // What a script gets wrong ends the run with status 2 and one line, before any point.
    void refusals_data()
    {
        // Each row gives the full argument list and a piece of text the error output must contain.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown page")
            << QStringList { "vary", "FrameNirgends", "--vary", "nDruck=1..2:1" } << "unknown page";
        QTest::newRow("unknown field")
            << QStringList { "vary", "FrameMechanik", "--vary", "nDruckk=1..2:1" } << "unknown input field";
        // eV is a result field of the page; it is refused with the same text as a name that does
        // not exist.
        QTest::newRow("a result is no input")
            << QStringList { "vary", "FrameMechanik", "--vary", "eV=1..2:1" } << "unknown input field";
        QTest::newRow("unknown shown field")
            << QStringList { "vary", "FrameMechanik", "--vary", "nDruck=1..2:1", "--show", "eV,nix" }
            << "unknown field";
        // The lower bound lies above the upper bound.
        QTest::newRow("empty range") << QStringList { "vary", "FrameMechanik", "--vary", "nDruck=10..1:1" }
                                     << "range is empty";
        // From 0 to 10000 in steps of 1 gives 10001 values.
        QTest::newRow("10001 values")
            << QStringList { "vary", "FrameMechanik", "--vary", "nDruck=0..10000:1" } << "too many";
        QTest::newRow("no number") << QStringList { "vary", "FrameMechanik", "--vary", "nDruck=1;zwei" }
                                   << "no number";
        QTest::newRow("entry not in the list")
            << QStringList { "vary", "FrameMechanik", "--vary", "nOWerkstoff=1.4571;9.9999" }
            << "has no item";
        QTest::newRow("no --vary") << QStringList { "vary", "FrameMechanik" } << "vary needs";
    }
    // A refusal must give status 2, nothing on standard output, the expected text on standard
    // error, and exactly one newline there, so one line.
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const CliRun run = cli(args);
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(message), run.err.constData());
        QCOMPARE(run.err.count('\n'), 1);
    }

    // The README's example: pressure from 1 to 10 bar in half bar steps. The verdicts turn red on
    // the way; the CSV reads back as numbers; the PDF carries the table, the axis and the order.
    void mechanikPressureToCsvAndPdf()
    {
        const QString csv = m_work.filePath("druck.csv");
        const QString pdf = m_work.filePath("druck.pdf");
        // The example's steps without its "Berechnen": the sweep calculates.
        QStringList args { "vary", "FrameMechanik" };
        args += TestSupport::mechanikExampleSteps();
        // Assumes the click on "Berechnen" is the last entry of the example's steps.
        args.removeLast();
        // "Stadtwerke Nord" stays one argument, so the customer name keeps its space.
        const CliRun run = cli(args
                               + QStringList { "--vary", "nDruck=1..10:0,5", "--show", "eV,pV,äWSs", "--csv",
                                               csv, "--pdf", pdf, "--order", "customer=Stadtwerke Nord" });
        QVERIFY2(run.status == 0, run.err.constData());
        const QList<QJsonObject> points = lines(run.out);
        // From 1 to 10 in steps of 0,5: (10 − 1) / 0.5 + 1 = 19 points.
        QCOMPARE(points.size(), 19);
        QCOMPARE(points.first()["value"].toString(), QStringLiteral("1"));
        QCOMPARE(points.last()["value"].toString(), QStringLiteral("10"));
        // The page's verdicts come along: the elastic one red and the plastic one green throughout,
        // the wall thickness green up to 10 bar (it turns red above 24 bar).
        for (const QJsonObject& p : points) {
            const QJsonObject fields = p["fields"].toObject();
            QCOMPARE(fields["eV"].toObject()["color"].toInt(), WinColor::VerdictRed);
            QCOMPARE(fields["pV"].toObject()["color"].toInt(), WinColor::VerdictGreen);
            QCOMPARE(fields["äWSs"].toObject()["color"].toInt(), WinColor::VerdictGreen);
        }

        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file opens with the UTF-8 byte order mark; mid(3) skips its three bytes before
        // decoding.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Rows end in CRLF; skipping empty parts keeps a final CRLF from adding a row.
        const QStringList rows = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
        // One header row plus the 19 points.
        QCOMPARE(rows.size(), 20);
        // Column order: the varied input, the three --show fields in the order given, then the
        // warning.
        QCOMPARE(rows[0],
                 QStringLiteral("Druck [bar];elastische Verformung [bar];plastische Verformung [bar];"
                                "Wandstärke soll [mm];Warnung"));
        for (int r = 1; r < rows.size(); ++r) {
            const QStringList cells = rows[r].split(u';');
            QCOMPARE(cells.size(), 5);
            // Only the four number columns are parsed; the warning column may hold text or
            // nothing.
            for (int c = 0; c < 4; ++c) {
                Real v = 0;
                QVERIFY2(parseNumber(cells[c], v), qPrintable(rows[r]));
            }
            // The same text the page showed for the point.
            QCOMPARE(cells[2], points[r - 1]["fields"].toObject()["pV"].toObject()["text"].toString());
        }

        const QString text = TestSupport::pdfText(pdf);
        QVERIFY2(text.contains("Variantenrechnung Mechanik: Druck [bar]"), qPrintable(text));
        QVERIFY2(text.contains("Stadtwerke Nord"), qPrintable(text));
        // points[5] is the sixth point, value 1 + 5 × 0.5 = 3.5; its eV text must appear in the
        // PDF table.
        QVERIFY2(text.contains(points[5]["fields"].toObject()["eV"].toObject()["text"].toString()),
                 qPrintable(text));
        QVERIFY2(text.contains("plastische Verformung"), qPrintable(text));
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestVary)
#include "TestVary.moc"
