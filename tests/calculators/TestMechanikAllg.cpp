// The Mechanik Allgemein page against the demonstration data of the embedded database. Expected
// values come from tests/data/mechanikallg/expected.py, which works them out from the formulas on
// its own, in the program's 80-bit arithmetic, so that equal sizes compare as the program sees them.
#include "ExpectedCases.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/layout/MechanikAllg.h"
#include "calculators/layout/MechanikAllgCalc.h"
#include "calculators/layout/MechanikCalc.h"
#include "refdata/RefData.h"
#include "reports/document/ReportVariables.h"
#include "shell/core/Zip.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/PrintHook.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

struct Expected
{
    QStringList inputs, values; // in the page's order
    QList<std::pair<QString, QString>> fields, vars;
    QHash<QString, int> colours;
};

QHash<QString, Expected> readExpected()
{
    QHash<QString, Expected> cases;
    for (const auto& [name, e] : TestSupport::readExpectedCasesOf("mechanikallg").asKeyValueRange()) {
        Expected& c = cases[name];
        for (const auto& [input, value] : e.inputs) {
            c.inputs.append(input);
            c.values.append(value);
        }
        c.fields = e.fields;
        c.vars = e.vars;
        for (const auto& [field, colour] : e.pairs("colour"))
            c.colours.insert(field, colour == "green" ? WinColor::VerdictGreen : WinColor::VerdictRed);
    }
    return cases;
}

const QString kFailure = QStringLiteral("Fehler! Bitte Eingaben überprüfen");

struct Tab
{
    const char* label; // the caption clicked to show it
    const char* panel;
    const char* report;
    QStringList inputs, results;
};

const QList<Tab>& allTabs()
{
    static const QList<Tab> t = {
        { "Tab10Label",
          "Tab11",
          "Mechanik Allgemein Boden",
          { "T1bAD", "T1bWS", "T1sID", "T1sH", "T1Werkstoff", "T1Druck", "T1Temp" },
          { "T1WS", "T1HS" } },
        { "Tab20Label",
          "Tab21",
          "Mechanik Allgemein Hebeösen",
          { "T2Breite", "T2Länge", "T2Stärke", "T2LDM", "T2Abstand", "T2Werkstoff", "T2Temp", "T2Anzahl",
            "T2Gewicht" },
          { "T2A", "T2Sigma", "T2Mmax" } },
        { "Tab30Label",
          "Tab31",
          "Mechanik Allgemein Klemmring",
          { "T3KFAD", "T3KFWS", "T3Werkstoff", "T3Druck", "T3Temp" },
          { "T3s1", "T3p1" } },
        { "Tab40Label",
          "Tab41",
          "Mechanik Allgemein Knicksicherheit",
          { "T4d", "T4l", "T4Werkstoff", "T4p", "T4lambda0" },
          { "T4imin", "T4dmin", "T4lambda", "T4fk", "T4s" } },
    };
    return t;
}

// The tab a case belongs to, by the digit its fields carry.
const Tab& tabOf(const QString& field)
{
    return allTabs()[field.mid(1, 1).toInt() - 1];
}

} // namespace

class TestMechanikAllg : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    TestSupport::ScriptedDialogs* m_dialogs = nullptr;
    QHash<QString, Expected> m_expected;

    int colour(const QString& name) { return fieldColor(f.widget(name)).value_or(-1); }
    QStringList messages()
    {
        QStringList texts;
        for (const auto& r : m_dialogs->log())
            texts.append(r.text);
        return texts;
    }
    // The report's table as name=value#colour, slot by slot.
    static QStringList table(const Tab& tab)
    {
        QStringList entries;
        for (const ReportSlot& v : reportTable(QString::fromUtf8(tab.report)))
            entries.append(v.name + u'=' + v.value + u'#' + QString::number(v.color));
        return entries;
    }
    QString var(const Tab& tab, const QString& name)
    {
        for (const ReportSlot& v : reportTable(QString::fromUtf8(tab.report)))
            if (v.name == name)
                return v.value;
        return QStringLiteral("<missing>");
    }
    const Tab& show(const QString& caseName)
    {
        const Expected& e = m_expected[caseName];
        const Tab& tab = tabOf(e.inputs.first());
        f.click(QString::fromLatin1(tab.label));
        f.fill(e.inputs, e.values);
        return tab;
    }

private slots:
    void initTestCase()
    {
        m_expected = readExpected();
        QVERIFY2(m_expected.contains(QStringLiteral("boden")), "expected.txt not found");
        RefData& db = RefData::instance();
        db.useEmbedded(QStringLiteral(TESSARO_INSTALL_TREE "/Datenbanken/tessaro.sqlite"));
        appState().materialList = db.SQLgetList(QStringLiteral("werkstoffe"), QStringLiteral("Werkstoff"));
        QVERIFY(!appState().materialList.isEmpty());
        f.setUp([](QWidget* window) {
            auto* page = new TFrameMechanikAllg(window);
            page->move(160, 130);
            fillProfileMaterialLists(page);
            return page;
        });
        m_dialogs = new TestSupport::ScriptedDialogs;
    }
    void cleanupTestCase()
    {
        delete m_dialogs;
        f.tearDown();
    }
    void init()
    {
        for (const Tab& tab : allTabs()) {
            f.click(QString::fromLatin1(tab.label));
            f.click("BtnLeeren");
            reportTable(QString::fromUtf8(tab.report)).clear();
        }
        f.click("Tab10Label");
        m_dialogs->clearLog();
    }

    // Both Mechanik pages read the yield strength from the same column for a temperature.
    void yieldColumnBands_data()
    {
        QTest::addColumn<double>("temperature");
        QTest::addColumn<QString>("column");
        QTest::newRow("-0,6") << -0.6 << "";
        QTest::newRow("-0,4") << -0.4 << "Dehngrenze50";
        QTest::newRow("62,4") << 62.4 << "Dehngrenze50";
        QTest::newRow("62,5") << 62.5 << "Dehngrenze100";
        QTest::newRow("425") << 425.0 << "Dehngrenze400";
        QTest::newRow("550,4") << 550.4 << "Dehngrenze500";
        QTest::newRow("550,5") << 550.5 << "";
        QTest::newRow("1e300") << 1e300 << "";
        QTest::newRow("NaN") << std::nan("") << "";
    }
    void yieldColumnBands()
    {
        QFETCH(double, temperature);
        QFETCH(QString, column);
        QCOMPARE(MechanikAllgCalc::yieldColumn(temperature), column);
        QCOMPARE(MechanikCalc::yieldColumn(MechanikCalc::roundedTemperature(temperature)), column);
    }

    void checks_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::newRow("Boden") << "boden";
        // A chosen thickness and ring height equal to the required ones are red, one step above
        // green, though the shown minimum reads the same.
        QTest::newRow("Boden equal") << "bodenEqual";
        QTest::newRow("Boden just above") << "bodenAbove";
        QTest::newRow("Hebeösen") << "hebeoesen";
        QTest::newRow("Hebeösen at 550,4 °C") << "hebeoesenHot";
        QTest::newRow("Klemmring too thin") << "klemmring";
        // Wall equal to s_1 and design pressure equal to p_1: both green.
        QTest::newRow("Klemmring equal") << "klemmringEqual";
        QTest::newRow("Klemmring wall of the allowance") << "klemmringNoWall";
        QTest::newRow("Knicksicherheit") << "knick";
        QTest::newRow("Knicksicherheit steel") << "knickSteel";
    }
    // Enter in the last field computes the shown tab, colours its verdicts and fills its report in
    // slot order, every entry without colour.
    void checks()
    {
        QFETCH(QString, caseName);
        const Expected& e = m_expected[caseName];
        const Tab& tab = show(caseName);
        f.enter(e.inputs.last());
        QVERIFY2(!f.warningShown(), qPrintable(f.warning()));
        for (const auto& [name, value] : e.fields)
            QCOMPARE(std::pair(name, f.texts({ name }).first()), std::pair(name, value));
        for (const QString& name : tab.results)
            QCOMPARE(std::pair(name, colour(name)),
                     std::pair(name, e.colours.value(name, WinColor::ResultField)));
        QStringList expected;
        for (const auto& [name, value] : e.vars)
            expected.append(name + u'=' + value + "#0");
        QCOMPARE(table(tab), expected);
        QCOMPARE(expected.size(), reportCapacity(QString::fromUtf8(tab.report)));
        QVERIFY(messages().isEmpty());
        // Only the shown tab's report was written.
        for (const Tab& other : allTabs())
            if (qstrcmp(other.panel, tab.panel) != 0)
                QVERIFY(reportTable(QString::fromUtf8(other.report)).isEmpty());
    }

    // The yield strength of 1.4301 by column: 190, 157, 127, 110, 98, 92. Without one, the run
    // ends at once with its message: no result, no report.
    void temperature_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("k"); // empty: no yield strength

        auto row = [](const char* name, const char* caseName, const char* material, const char* temperature,
                      const char* k) {
            QTest::newRow(name) << QString::fromUtf8(caseName) << QString::fromUtf8(material)
                                << QString::fromUtf8(temperature) << QString::fromUtf8(k);
        };
        row("Boden 62,4", "boden", "1.4301", "62,4", "190");
        row("Boden 62,5", "boden", "1.4301", "62,5", "157");
        row("Boden -0,4", "boden", "1.4301", "-0,4", "190");
        row("Boden 550,4", "boden", "1.4301", "550,4", "92");
        row("Boden 550,5", "boden", "1.4301", "550,5", "");
        row("Boden -1", "boden", "1.4301", "-1", "");
        row("Boden -0,5", "boden", "1.4301", "-0,5", "");
        row("Hebeösen 550,5", "hebeoesen", "1.4301", "550,5", "");
        // A stored 0: the duplex steel has no value from 300 °C on, S235 none above 62 °C.
        row("Hebeösen duplex 300", "hebeoesen", "1.4462", "300", "");
        row("Klemmring S235 at 63", "klemmring", "1.0038", "63", "");
        row("Klemmring S235 at 62", "klemmring", "1.0038", "62", "235");
    }
    void temperature()
    {
        QFETCH(QString, caseName);
        QFETCH(QString, material);
        QFETCH(QString, temperature);
        QFETCH(QString, k);
        const Tab& tab = show(caseName);
        const QString prefix = tab.inputs.first().left(2);
        f.fill({ prefix + "Werkstoff", prefix + "Temp" }, { material, temperature });
        f.click("BtnBerechnen");

        if (k.isEmpty()) {
            QCOMPARE(f.warning(), QStringLiteral("Fehler!"));
            QCOMPARE(messages(),
                     QStringList { "Für den Werkstoff " + material + " ist keine Dehngrenze bei "
                                   + temperature + "°C vorhanden.\n\rBitte Datenbank erweitern!" });
            for (const QString& name : tab.results)
                QVERIFY2(f.texts({ name }).first().isEmpty(), qPrintable(name));
            QVERIFY(reportTable(QString::fromUtf8(tab.report)).isEmpty());
        } else {
            QVERIFY(!f.warningShown());
            QVERIFY(messages().isEmpty());
            QCOMPARE(var(tab, "%k%"), k);
        }
    }

    void failureKeepsEarlierResults_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("written"); // results the failing run still wrote
        QTest::addColumn<QStringList>("reported"); // report entries that show the failed run

        auto row = [](const char* name, const char* caseName, const char* field, const char* value,
                      const QStringList& written, const QStringList& reported) {
            QTest::newRow(name) << QString::fromUtf8(caseName) << QString::fromUtf8(field)
                                << QString::fromUtf8(value) << written << reported;
        };
        // Δp = 0: no force, a minimum diameter of 0 and a slenderness that divides by it. All five
        // results come after the last formula, so none changes; the report holds F and I as far as
        // the run got.
        row("no pressure difference", "knick", "T4p", "0", {}, { "%p%=0", "%i%=0,00", "%f%=0,00" });
        row("no length", "knick", "T4l", "0", {}, { "%i%=0,00", "%f%=1963,50" });
        row("unknown material", "knick", "T4Werkstoff", "1.9999", {},
            { "%mat%=1.9999", "%e%=0", "%i%=0,00", "%f%=0,00" });
        // The section is written before the stress divides by the number of lugs.
        row("no lugs", "hebeoesen", "T2Anzahl", "0", { "T2A" }, { "%n%=0", "%k%=190" });
        row("hole to the edge", "hebeoesen", "T2Abstand", "15", { "T2A" }, { "%a%=0,00" });
        row("no ring diameter", "klemmring", "T3KFAD", "0", {}, { "%ad%=0", "%k%=137" });
        // The square root of a negative pressure.
        row("negative pressure", "boden", "T1Druck", "-10", {}, { "%p%=-10", "%k%=185" });
        row("not a number", "boden", "T1sID", "4x0", {}, { "%id%=4x0" });
    }
    void failureKeepsEarlierResults()
    {
        QFETCH(QString, caseName);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, written);
        QFETCH(QStringList, reported);
        const Tab& tab = show(caseName);
        f.click("BtnBerechnen");
        QVERIFY(!f.warningShown());
        const QStringList before = f.texts(tab.results);
        QList<int> colours;
        for (const QString& name : tab.results)
            colours.append(colour(name));

        f.fill({ field }, { value });
        f.click("BtnBerechnen");
        QCOMPARE(f.warning(), kFailure);
        QVERIFY(messages().isEmpty());
        for (qsizetype i = 0; i < tab.results.size(); ++i) {
            const QString& name = tab.results[i];
            if (!written.contains(name))
                QCOMPARE(std::pair(name, f.texts({ name }).first()), std::pair(name, before[i]));
            QCOMPARE(std::pair(name, colour(name)), std::pair(name, colours[i]));
        }
        // The report is written all the same, from the fields as they stand.
        QCOMPARE(reportTable(QString::fromUtf8(tab.report)).size(),
                 reportCapacity(QString::fromUtf8(tab.report)));
        for (const QString& entry : reported) {
            const QString name = entry.section(u'=', 0, 0);
            QCOMPARE(name + u'=' + var(tab, name), entry);
        }
        for (const QString& name : tab.results)
            QVERIFY(!f.texts({ name }).first().contains("inf", Qt::CaseInsensitive));
    }

    // An empty field of the shown tab stops its check; the report still shows the fields, with 0
    // for the yield strength the check never looked up. Empty fields on other tabs do not matter.
    void emptyFieldAsksForAllFields()
    {
        const Tab& tab = show("klemmring");
        f.fill({ "T3Druck" }, { "" });
        f.click("BtnBerechnen");
        QCOMPARE(f.warning(), QStringLiteral("Bitte alle Felder ausfüllen!"));
        QCOMPARE(f.texts(tab.results), QStringList({ "", "" }));
        QCOMPARE(table(tab),
                 QStringList({ "%ad%=300#0", "%th%=3#0", "%mat%=1.4404#0", "%k%=0#0", "%t%=200#0", "%p%=#0",
                               "%s%=2#0", "%c1%=0#0", "%c2%=0,35#0", "%thmin%=#0", "%pmax%=#0" }));

        f.fill({ "T3Druck" }, { "16" });
        f.enter("T3Druck");
        QVERIFY(!f.warningShown());
        QCOMPARE(f.texts(tab.results), QStringList({ "3,85", "12,10" }));
    }

    // "Leeren" empties the shown tab, inputs and results, and takes the verdict colours off; the
    // other tabs keep everything.
    void clearingTheShownTab()
    {
        show("boden");
        f.click("BtnBerechnen");
        show("klemmring");
        f.click("BtnBerechnen");
        QCOMPARE(colour("T3s1"), WinColor::VerdictRed);
        const QStringList materials = appState().materialList;

        f.click("BtnLeeren");
        for (const QString& name : allTabs()[2].inputs + allTabs()[2].results)
            QVERIFY2(f.texts({ name }).first().isEmpty(), qPrintable(name));
        QCOMPARE(colour("T3s1"), WinColor::ResultField);
        QCOMPARE(colour("T3p1"), WinColor::ResultField);
        QCOMPARE(f.combo("T3Werkstoff")->count(), materials.size());
        QCOMPARE(f.texts({ "T1WS", "T1HS", "T1Druck" }), QStringList({ "16,21", "48,62", "10" }));
        QCOMPARE(colour("T1WS"), WinColor::VerdictGreen);

        f.click("Tab10Label");
        f.click("BtnLeeren");
        QCOMPARE(f.texts({ "T1WS", "T1HS", "T1Druck", "T1Werkstoff" }), QStringList({ "", "", "", "" }));
        QCOMPARE(colour("T1WS"), WinColor::ResultField);
        QCOMPARE(colour("T1HS"), WinColor::ResultField);
        // The reports stay as the runs left them.
        QCOMPARE(var(allTabs()[0], "%thmin%"), QStringLiteral("16,21"));
    }

    void switchingTabs_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("shown");
        for (int i = 0; i < 4; ++i) {
            const int number = (i + 1) * 10;
            QTest::addRow("Tab%dLabel", number) << QStringLiteral("Tab%1Label").arg(number) << i;
            // The button's edge beside its caption works as well.
            QTest::addRow("Tab%d", number) << QStringLiteral("Tab%1").arg(number) << i;
        }
    }
    void switchingTabs()
    {
        QFETCH(QString, clicked);
        QFETCH(int, shown);
        QWidget* w = f.widget(clicked);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        for (int i = 0; i < 4; ++i) {
            const QString panel = QString::fromLatin1(allTabs()[i].panel);
            QCOMPARE(std::pair(panel, ownVisible(f.widget(panel))), std::pair(panel, i == shown));
            auto* caption = f.page()->get<QLabel>(QString::fromLatin1(allTabs()[i].label));
            const QColor expected = i == shown ? toQColor(WinColor::ActiveTabCaption) : QColor(Qt::black);
            QCOMPARE(caption->palette().color(QPalette::WindowText), expected);
        }
        QCOMPARE(f.page()->shownPanel(), QString::fromLatin1(allTabs()[shown].panel));
        // Clicking the shown tab again changes nothing.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(f.page()->shownPanel(), QString::fromLatin1(allTabs()[shown].panel));
    }

    // The print button names the report of the tab shown at that moment.
    void printNamesShownTabReport()
    {
        QStringList named;
        setPrintPreviewShower([&named](const QString& report) { named.append(report); });
        QStringList expected;
        for (const Tab& tab : allTabs()) {
            f.click(QString::fromLatin1(tab.label));
            f.click("BtnPrint");
            expected.append(QString::fromUtf8(tab.report));
        }
        setPrintPreviewShower({});
        QCOMPARE(named, expected);
    }

    // All four tabs go into one calculation file as one entry named after the file alone, and come
    // back from it; a second save asks before replacing it.
    void saveAndOpen()
    {
        QStringList saved;
        QStringList names;
        for (const char* c : { "boden", "hebeoesen", "klemmringEqual", "knick" }) {
            show(QString::fromLatin1(c));
            f.click("BtnBerechnen");
            names += m_expected[QString::fromLatin1(c)].inputs + tabOf(m_expected[c].inputs.first()).results;
        }
        saved = f.texts(names);
        QTemporaryDir dir;
        const QString file = dir.filePath("Projekt Ösen.tsr");
        m_dialogs->queueFileName(file);
        f.click("BtnSave");
        QCOMPARE(Zip::readEntry(file, "Projekt Ösen", 1 << 20).status, Zip::ReadStatus::Ok);

        m_dialogs->queueAnswer(Dialogs::Answer::Ok);
        m_dialogs->queueFileName(file);
        f.click("BtnSave");
        QCOMPARE(messages(), QStringList { "Datensatz für Menüpunkt \"\" bereits vorhanden! Ersetzen?" });

        for (const Tab& tab : allTabs()) {
            f.click(QString::fromLatin1(tab.label));
            f.click("BtnLeeren");
        }
        f.click("Tab20Label");
        QVERIFY(f.texts(names).join(QString()).isEmpty());
        m_dialogs->queueFileName(file);
        f.click("BtnOpen");
        QCOMPARE(f.texts(names), saved);
        // Opening restores texts only: the tab shown stays, the verdicts wait for a calculation.
        QCOMPARE(f.page()->shownPanel(), QStringLiteral("Tab21"));
        QCOMPARE(colour("T3s1"), WinColor::ResultField);
    }
};

QTEST_MAIN(TestMechanikAllg)
#include "TestMechanikAllg.moc"
