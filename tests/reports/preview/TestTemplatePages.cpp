// The yardstick for every change to how reports are laid out: each built-in template, printed by
// tessaro-cli with a reference case of its page, must keep its page count, the text on each page
// and the pages its pictures are on, as tests/data/templatepages records them. With
// TESSARO_RECORD_PAGES=1 the test writes those files anew instead of comparing.
#include "ExpectedCases.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "shell/core/IniFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;
using TestSupport::PdfPage;

namespace {

// Folder of the recordings and of the LongTable fixture; it ends in a slash, so file names are
// appended to it directly.
const QString kData = QStringLiteral(TESSARO_TEST_DATA "/templatepages/");

// Steps that type a reference case into its page: its tab first, then its inputs, then the
// calculation.
QStringList caseSteps(const QString& file, const QString& name, int tab)
{
    const auto cases = TestSupport::readExpectedCases(QStringLiteral(TESSARO_TEST_DATA "/") + file);
    QStringList steps;
    // A tab of 0 or less adds no click; tab 1 clicks "Tab10Label", tab 2 "Tab20Label", and so on.
    if (tab > 0)
        steps << QStringLiteral("click:Tab%1Label").arg(10 * tab);
    // Each stored input becomes one "set:field=value" step, before the single calculation click at
    // the end.
    for (const auto& [field, value] : cases.value(name).inputs)
        steps << QStringLiteral("set:%1=%2").arg(field, value);
    steps << QStringLiteral("click:BtnBerechnen");
    return steps;
}

// Shared by all four Hydraulik rows, which differ only in the template they print with.
const QStringList kHydraulik { "set:O_Profil=V 150",   "set:S_Profil=T 300", "set:Anzahl=24",
                               "set:Volumenstrom=850", "set:Dichte=998,2",   "set:ADklein=219,1",
                               "set:ADgroß=219,1",     "set:Laenge=1000",    "set:Spaltweite=0,5",
                               "set:IDRohr=150.0",     "click:BtnBerechnen" };
// Two calculations: the first runs on the first tab's inputs, then Tab30Label's two fields are set
// and the second click computes with them, so the order of these steps matters.
const QStringList kStatik { "set:nOProfil=V 150", "set:nSProfil=T 300", "set:nAD=1000",
                            "set:nID=100",        "set:nAStaebe=25",    "set:nAStreben=300",
                            "set:nGSieb=30",      "set:nGStütz=20",     "set:nWerkstoff=1.4301",
                            "set:nDruck=0.5",     "click:RadioButton4", "set:nBeladung2=2000",
                            "click:BtnBerechnen", "click:Tab30Label",   "set:n2SSH=40",
                            "set:n2SSL=3900",     "click:BtnBerechnen" };

// Today's date as headers and footers print it, so that a recording stays true on other days.
QString withoutToday(QString text)
{
    const QDate today = QDate::currentDate();
    // The four-digit-year form is replaced before "dd.MM.yy", because the two-digit form is a
    // prefix of it and would leave the last two year digits behind.
    for (const char* format : { "dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy" })
        text.replace(today.toString(QLatin1String(format)), QStringLiteral("<heute>"));
    return text;
}

} // namespace

class TestTemplatePages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QTemporaryDir m_out;
    // Gives the cli processes their own XDG_RUNTIME_DIR.
    QTemporaryDir m_runtime;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid() && m_out.isValid());
        // The copy and data1 below work inside the seeded user folder, so seeding comes first.
        QVERIFY(TestSupport::seedUserFolder(QStringLiteral(TESSARO_INSTALL_TREE), m_home.path()));
        // The long table of tests/cli as a user template of Mechanik.
        QVERIFY(QFile::copy(kData + QStringLiteral("LongTable.rtf"),
                            m_home.filePath(QStringLiteral("Tessaro/Masken/Lange Tabelle.rtf"))));
        IniFile data1(m_home.filePath(QStringLiteral("Tessaro/data/data1")));
        // Finds the first free mask slot: with Mask1Name to Mask5Name present, n ends at 6, so the
        // new entry is added without overwriting a built-in one.
        int n = 1;
        while (data1.valueExists(QStringLiteral("Masks"), QStringLiteral("Mask%1Name").arg(n)))
            ++n;
        // The writes are batched between beginChange and commit, and only the checked commit makes
        // them count.
        data1.beginChange();
        // "Lang" is the name the LongTable row passes as --template, and the group puts it under
        // FrameMechanik.
        data1.writeString(QStringLiteral("Masks"), QStringLiteral("Mask%1Name").arg(n),
                          QStringLiteral("Lang"));
        data1.writeString(QStringLiteral("Masks"), QStringLiteral("Mask%1Group").arg(n),
                          QStringLiteral("Mechanik"));
        data1.writeString(QStringLiteral("Masks"), QStringLiteral("Mask%1Location").arg(n),
                          QStringLiteral("Lange Tabelle.rtf"));
        QVERIFY(data1.commit());
    }

    void pagesAsRecorded_data()
    {
        // Each row gives the page frame to open, the template to print it with and the steps typed
        // before printing.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QStringList>("steps");
        // Korvane and Talmor print the same case, so only the template differs between the two
        // rows.
        const QStringList mechanik = TestSupport::mechanikExampleSteps();
        QTest::newRow("Mechanik Korvane") << "FrameMechanik"
                                          << "Korvane" << mechanik;
        QTest::newRow("Mechanik Talmor") << "FrameMechanik"
                                         << "Talmor" << mechanik;
        // These steps end by entering in Spaltweite instead of clicking BtnBerechnen.
        const QStringList mengen { "set:O_Werkstoff=1.4571", "set:O_Profil=V 150",     "set:Spaltweite=0,5",
                                   "set:S_Werkstoff=1.4301", "set:S_Profil=T 300",     "set:Anzahl=24",
                                   "set:Innen=200.5",        "set:Schnittlaenge=1500", "set:Filter_pro_S=3",
                                   "set:Anzahl_S=4",         "set:Zuschlag=10",        "enter:Spaltweite" };
        QTest::newRow("Mengenermittlung Korvane") << "FrameMengen"
                                                  << "Korvane" << mengen;
        // Each pair is a row tag and its case name in ftgeinheiten/expected.txt; row tab-1 goes
        // with tab, so the first pair clicks Tab10Label.
        const char* ftg[][2] = { { "FE Hohlstahl Rohr Korvane", "hohlstahl200" },
                                 { "FE Blech Ronde Korvane", "ronde10" },
                                 { "FE Stabstahl Korvane", "stabstahl" },
                                 { "FE Blech Rohr Korvane", "blechRohr" } };
        for (int tab = 1; tab <= 4; ++tab)
            QTest::newRow(ftg[tab - 1][0])
                << "FrameFtgEinheiten"
                << "Korvane" << caseSteps("ftgeinheiten/expected.txt", ftg[tab - 1][1], tab);
        const char* allg[][2] = { { "Mechanik Allgemein Boden Korvane", "boden" },
                                  { "Mechanik Allgemein Hebeösen Korvane", "hebeoesen" },
                                  { "Mechanik Allgemein Klemmring Korvane", "klemmring" },
                                  { "Mechanik Allgemein Knicksicherheit Korvane", "knick" } };
        for (int tab = 1; tab <= 4; ++tab)
            QTest::newRow(allg[tab - 1][0])
                << "FrameMechanikAllg"
                << "Korvane" << caseSteps("mechanikallg/expected.txt", allg[tab - 1][1], tab);
        // The tag is "Hydraulik " plus the template, for example "Hydraulik FITO Korvane", and
        // names the PDF and the recording.
        for (const char* t : { "FITO Korvane", "FOTI Korvane", "FITO Talmor", "FOTI Talmor" })
            QTest::newRow(qPrintable(QStringLiteral("Hydraulik ") + QLatin1String(t)))
                << "FrameHydraulik" << t << kHydraulik;
        QTest::newRow("Statik Korvane") << "FrameStatik"
                                        << "Korvane" << kStatik;
        QTest::newRow("Statik Talmor") << "FrameStatik"
                                       << "Talmor" << kStatik;
        // "leave:input_sw" comes right after its value, before the diameters are set.
        QTest::newRow("Konischer Korb Korvane")
            << "FrameKonKorb"
            << "Korvane"
            << QStringList { "click:mSiebboden", "set:Profil=V 150",        "set:input_sw=0.5",
                             "leave:input_sw",   "set:input_ad_max=600",    "set:input_ad_min=400",
                             "set:input_id=500", "set:input_variable1=2,5", "click:BtnBerechnen" };
        QTest::newRow("Harzfänger Korvane")
            << "FrameHarzfaenger"
            << "Korvane"
            << QStringList { "set:Rohrgröße=DN 100", "set:Druckstufe=PN 16", "set:Durchfluss=20",
                             "set:Spaltweite=0.5", "click:BtnBerechnen" };
        QTest::newRow("Volumenstrom Korvane")
            << "FrameVolumenstrom"
            << "Korvane"
            << QStringList { "set:nVSmax=1000", "set:nVSmin=800",  "set:nDichte=1,29", "set:pDruckMax=5",
                             "set:pDruckMin=3", "set:pTempMax=80", "set:pTempMin=20",  "click:BtnBerechnen" };
        // Paragraph, 60 kept two-line rows over three pages, "Anhang", a two-row table, a closing
        // paragraph: nothing after the long table may go missing, and row 49 goes to page 3 whole
        // (the spacer-row pagination split it).
        QTest::newRow("LongTable") << "FrameMechanik"
                                   << "Lang" << QStringList();
    }

    void pagesAsRecorded()
    {
        QFETCH(QString, page);
        QFETCH(QString, templateName);
        QFETCH(QStringList, steps);
        // The data tag names both the PDF and the recording file, so renaming a row needs its .txt
        // renamed too.
        const QString name = QString::fromUtf8(QTest::currentDataTag());
        const QString pdf = m_out.filePath(name + QStringLiteral(".pdf"));

        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the cli at the seeded home, where it finds the added "Lang" mask and the copied
        // template.
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        cli.setProcessEnvironment(env);
        // Arguments go as "report", the page, its steps, then --template and --pdf.
        cli.start(
            QStringLiteral(TESSARO_INSTALL_TREE "/tessaro-cli"),
            QStringList { QStringLiteral("report"), page } + steps
                + QStringList { QStringLiteral("--template"), templateName, QStringLiteral("--pdf"), pdf });
        QVERIFY(cli.waitForFinished(120000));
        // A failing run shows the cli's error output.
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());

        QList<PdfPage> pages = TestSupport::pdfPages(pdf);
        QVERIFY(!pages.isEmpty());
        // Today's date is masked before recording as well as before comparing, so both sides hold
        // "<heute>".
        for (PdfPage& p : pages)
            p.text = withoutToday(p.text);

        QFile recorded(kData + name + QStringLiteral(".txt"));
        // Record mode writes the file anew and returns without comparing, so the row passes.
        if (qEnvironmentVariableIntValue("TESSARO_RECORD_PAGES") == 1) {
            QVERIFY(recorded.open(QIODevice::WriteOnly | QIODevice::Truncate));
            recorded.write(TestSupport::pdfPagesText(pages).toUtf8());
            return;
        }
        // A missing recording fails with its file name.
        QVERIFY2(recorded.open(QIODevice::ReadOnly), qPrintable(recorded.fileName()));
        const QList<PdfPage> expected = TestSupport::parsePdfPages(QString::fromUtf8(recorded.readAll()));
        // Page counts are compared first, which keeps expected[i] in range below.
        QCOMPARE(pages.size(), expected.size());
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // On a text mismatch, the message shows the page number from 1 with the new and the
            // recorded text.
            QVERIFY2(pages[i].text == expected[i].text,
                     qPrintable(QStringLiteral("page %1\nnow:  %2\nwas:  %3")
                                    .arg(i + 1)
                                    .arg(pages[i].text, expected[i].text)));
            // The pictures of each page must match the recording as well as its text.
            QCOMPARE(pages[i].pictures, expected[i].pictures);
        }
    }
};

// No GUI is needed here, since all layout and printing happen in the cli process.
QTEST_GUILESS_MAIN(TestTemplatePages)
#include "TestTemplatePages.moc"
