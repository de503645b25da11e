// The Fertigungseinheiten page driven through its widgets. Expected values come from
// tests/data/ftgeinheiten/expected.py, which works them out from the formulas on its own.
#include "ExpectedCases.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/workprep/FtgEinheiten.h"
#include "calculators/workprep/FtgEinheitenCalc.h"
#include "reports/document/ReportVariables.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/PrintHook.h"
#include "shell/widgets/WarningLine.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

using Pairs = QList<std::pair<QString, QString>>;

// One worked example on the Fertigungseinheiten page: the tab it runs on, the inputs to type, the
// expected field texts and report variables, and the expected warning.
struct Expected
{
    int tab = 0;
    Pairs inputs, fields, vars;
    QString lzColour; // "red", "grey" or empty where the case does not say
    QString warning;
};

// Reads expected.txt for ftgeinheiten through ExpectedCases. The tab number is taken from the name
// of the "tab" entry, and the warning from the rest of the "warning" entry.
QMap<QString, Expected> readExpected()
{
    QMap<QString, Expected> cases;
    for (const auto& [name, e] : TestSupport::readExpectedCasesOf("ftgeinheiten").asKeyValueRange()) {
        Expected& c = cases[name];
        c.tab = e.first("tab").name.toInt();
        c.inputs = e.inputs;
        c.fields = e.fields;
        c.vars = e.vars;
        c.lzColour = e.first("colour").value;
        c.warning = e.first("warning").rest;
    }
    return cases;
}

const QString kFailure = QStringLiteral("Fehler! Bitte Eingaben überprüfen");
// Report name for each tab, indexed by tab number minus one.
const char* const kReports[] = { "FE Hohlstahl Rohr", "FE Blech Ronde", "FE Stabstahl", "FE Blech Rohr" };

} // namespace

// The four tabs of one page: the production unit fields end in "FE", and each tab has its own
// report variable table. init() empties every tab and table, so each test starts at tab 1 with
// every unit at 15.
class TestFtgEinheiten : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    QMap<QString, Expected> m_expected;

    QString report(int k) const { return QString::fromUtf8(kReports[k - 1]); }
    VariableTable& table(int k) { return reportTable(report(k)); }
    QString text(const QString& name) const { return f.edit(name)->text(); }
    // fieldColor can give no colour. -1 then makes the comparison fail rather than match a real
    // colour.
    int colour(const QString& name) const { return fieldColor(f.edit(name)).value_or(-1); }
    // Returns "<missing>" for a slot that is not in the table, so it cannot be mistaken for an
    // empty value.
    QString var(int k, const QString& name)
    {
        for (const ReportSlot& v : table(k))
            if (v.name == name)
                return v.value;
        return QStringLiteral("<missing>");
    }
    // The whole table, in slot order, as name/value pairs to compare with the case's vars.
    Pairs stored(int k)
    {
        Pairs out;
        for (const ReportSlot& v : table(k))
            out.append({ v.name, v.value });
        return out;
    }
    // The caption label of tab k is named "Tab{10k}Label", so tab 3 gives "Tab30Label". Its panel
    // is "Tab{10k+1}".
    void showTab(int k) { f.click(QStringLiteral("Tab%1Label").arg(10 * k)); }
    // The tab shown and emptied, its production unit back at 15.
    void freshTab(int k)
    {
        showTab(k);
        f.click("BtnLeeren");
        // "BtnLeeren" keeps the production unit of a tab as it was, so it is set back to 15 here
        // explicitly.
        f.edit(QStringLiteral("T%1FE").arg(k))->setText("15");
    }
    void fill(const Expected& e)
    {
        for (const auto& [name, value] : e.inputs)
            f.edit(name)->setText(value);
    }
    void typeAndLeave(const QString& name, const QString& value, const QString& next)
    {
        TestSupport::typeInto(f.edit(name), value);
        TestSupport::leave(f.edit(name), f.widget(next));
    }
    void checkFields(const Expected& e)
    {
        for (const auto& [name, value] : e.fields)
            QCOMPARE(std::pair(name, text(name)), std::pair(name, value));
    }

private slots:
    void initTestCase()
    {
        m_expected = readExpected();
        QVERIFY2(m_expected.contains("hohlstahl200"), "expected.txt not found");
        f.setUp([](QWidget* window) { return new TFrameFtgEinheiten(window); });

        // At start: Hohlstahl shown, every production unit at 15, every other field empty.
        QVERIFY(!f.widget("Tab11")->isHidden());
        for (const char* panel : { "Tab21", "Tab31", "Tab41" })
            QVERIFY(f.widget(panel)->isHidden());
        for (QObject* c : f.page()->components())
            if (auto* e = qobject_cast<QLineEdit*>(c))
                QCOMPARE(
                    std::pair(c->objectName(), e->text()),
                    std::pair(c->objectName(), c->objectName().endsWith("FE") ? QString("15") : QString()));
    }
    void cleanupTestCase() { f.tearDown(); }
    void init()
    {
        // Tabs are reset from 4 down to 1, so tab 1 is the one shown when each test begins.
        for (int k = 4; k >= 1; --k) {
            freshTab(k);
            table(k).clear();
        }
    }

    // Cases come in the sorted key order of the QMap. byEnter alternates, so about half of them
    // calculate through Enter in T{k}nS and half through the button.
    void workedExamples_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<bool>("byEnter");
        bool enter = false;
        for (const QString& name : readExpected().keys()) {
            QTest::newRow(qPrintable(name)) << name << enter;
            enter = !enter;
        }
    }
    void workedExamples()
    {
        QFETCH(QString, caseName);
        QFETCH(bool, byEnter);
        const Expected e = m_expected.value(caseName);
        const int k = e.tab;
        showTab(k);
        fill(e);
        if (byEnter)
            f.enter(QStringLiteral("T%1nS").arg(k));
        else
            f.click("BtnBerechnen");

        checkFields(e);
        // The colour of T1Lz is checked only where the case names one: "red" is PureRed, and
        // anything else is the result-field colour.
        if (!e.lzColour.isEmpty())
            QCOMPARE(colour("T1Lz"), e.lzColour == "red" ? WinColor::PureRed : WinColor::ResultField);
        QCOMPARE(f.warning(), e.warning);
        // Every variable in its slot, the table at the report's capacity, no colours.
        QCOMPARE(table(k).size(), reportCapacity(QString::fromUtf8(kReports[k - 1])));
        QCOMPARE(stored(k), e.vars);
        for (const ReportSlot& v : table(k))
            QCOMPARE(v.color, 0);
    }

    // Leaving the ring's diameters fills the empty grooves; the ring then computes as ungrooved.
    void ungroovedRingThroughExitRules()
    {
        // The groove fields are left out of the inputs, so only the exit rules of the diameter
        // fields fill them.
        const Expected e = m_expected.value("ungrooved");
        for (const auto& [name, value] : e.inputs)
            if (!name.contains("Ei") && !name.contains("Ea"))
                f.edit(name)->setText(value);
        // Both diameters are emptied first, so typing and leaving them is what triggers the
        // defaults.
        f.edit("T1ADr")->clear();
        f.edit("T1IDr")->clear();
        // Leaving T1ADr at 90 fills both outer grooves with 90 and height 0. Leaving T1IDr at 70
        // fills the inner grooves the same way.
        typeAndLeave("T1ADr", "90", "T1IDr");
        typeAndLeave("T1IDr", "70", "T1Lr");
        QCOMPARE(
            f.texts({ "T1EiID1", "T1EiH1", "T1EiID2", "T1EiH2", "T1EaAD1", "T1EaH1", "T1EaAD2", "T1EaH2" }),
            QStringList({ "70", "0", "70", "0", "90", "0", "90", "0" }));
        f.click("BtnBerechnen");
        checkFields(e);
        QCOMPARE(stored(1), e.vars);
        // With no real groove, the pass counts %n3% to %n6% are all 0.
        for (const char* n : { "%n3%", "%n4%", "%n5%", "%n6%" })
            QCOMPARE(var(1, n), QStringLiteral("0"));
    }

    // An inner groove smaller than the bore gives negative passes that lower the turning time.
    void grooveOnTheWrongSide()
    {
        fill(m_expected.value("ungrooved"));
        f.click("BtnBerechnen");
        // The turning time of the ring without grooves, as the baseline for the wrong-side case.
        const int plain = var(1, "%t4%").toInt();
        fill(m_expected.value("wrongSide"));
        f.click("BtnBerechnen");
        // The inner groove smaller than the bore gives -2 passes for %n3%.
        QCOMPARE(var(1, "%n3%"), QStringLiteral("-2"));
        QVERIFY2(var(1, "%t4%").toInt() < plain, qPrintable(var(1, "%t4%")));
        QVERIFY(!f.warningShown());
    }

    void grooveDefaults()
    {
        // Tab 2 has the same groove exit rules as tab 1.
        showTab(2);
        // An empty ring diameter fills nothing.
        typeAndLeave("T2ADr", "", "T2IDr");
        QCOMPARE(f.texts({ "T2EaAD1", "T2EaH1" }), QStringList({ "", "" }));
        // A groove the user entered stays; only the empty one is filled.
        f.edit("T2EaAD1")->setText("190");
        typeAndLeave("T2ADr", "200", "T2IDr");
        QCOMPARE(f.texts({ "T2EaAD1", "T2EaH1", "T2EaAD2", "T2EaH2" }),
                 QStringList({ "190", "", "200", "0" }));
        QCOMPARE(f.texts({ "T2EiID1", "T2EiH1" }), QStringList({ "", "" }));
        // A text that is no number is refused and not copied.
        typeAndLeave("T2IDr", "16o", "T2Hr");
        QCOMPARE(f.warning(), QStringLiteral("Feld muss eine Zahl sein!"));
        QCOMPARE(f.texts({ "T2EiID1", "T2EiH1" }), QStringList({ "", "" }));
        // The refused field takes focus back. QTRY waits until the focus has moved.
        QTRY_COMPARE(QApplication::focusWidget(), f.widget("T2IDr"));
        // 160.5 is accepted, rewritten as 160,5 and copied into both inner grooves, with height 0.
        typeAndLeave("T2IDr", "160.5", "T2Hr");
        QCOMPARE(f.texts({ "T2IDr", "T2EiID1", "T2EiH1", "T2EiID2", "T2EiH2" }),
                 QStringList({ "160,5", "160,5", "0", "160,5", "0" }));
    }

    // preset entries are only set, while typed entries are typed and then left one after another.
    // The expected value is the default the target shows after the last one is left.
    void stockDefaults_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("preset"); // name=value, put in without leaving
        QTest::addColumn<QStringList>("typed"); // name=value, typed and left in this order
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bar height") << 3 << QStringList {} << QStringList { "T3ADr=500", "T3IDr=400" }
                                    << "T3sv"
                                    << "55,00";
        QTest::newRow("bar height, inner left last")
            << 3 << QStringList { "T3IDr=400" } << QStringList { "T3ADr=500" } << "T3sv"
            << "55,00";
        QTest::newRow("bar width") << 3 << QStringList {} << QStringList { "T3Hr=40", "T3nZ=3" } << "T3Bv"
                                   << "140,00";
        QTest::newRow("sheet thickness")
            << 4 << QStringList {} << QStringList { "T4ADr=500", "T4IDr=460" } << "T4sv"
            << "25,00";
        // The user's own value gives way whenever a source is left again.
        QTest::newRow("own value replaced")
            << 3 << QStringList {} << QStringList { "T3Hr=40", "T3nZ=3", "T3Bv=150", "T3nZ=2" } << "T3Bv"
            << "95,00";
        QTest::newRow("one source only") << 4 << QStringList {} << QStringList { "T4ADr=500" } << "T4sv"
                                         << "";
        // The other source holds no number: the default waits for it.
        QTest::newRow("source no number")
            << 3 << QStringList { "T3IDr=4x0" } << QStringList { "T3ADr=500" } << "T3sv"
            << "";
    }
    // Each typed field is left toward T{tab}nS, so its exit rule runs. Preset values take part
    // only as the other source.
    void stockDefaults()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, preset);
        QFETCH(QStringList, typed);
        QFETCH(QString, target);
        QFETCH(QString, expected);
        showTab(tab);
        for (const QString& step : preset)
            f.edit(step.section(u'=', 0, 0))->setText(step.section(u'=', 1));
        for (const QString& step : typed)
            typeAndLeave(step.section(u'=', 0, 0), step.section(u'=', 1), QStringLiteral("T%1nS").arg(tab));
        QCOMPARE(text(target), expected);
        QVERIFY(!f.warningShown());
    }

    // T1ADv is capped at 250: 250,01 and 251 are refused, and 250 and an empty field pass.
    void tubeLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("251") << "251" << true;
        QTest::newRow("250,01") << "250,01" << true;
        QTest::newRow("250") << "250" << false;
        QTest::newRow("empty") << "" << false;
    }
    void tubeLimit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        typeAndLeave("T1ADv", typed, "T1IDv");
        QCOMPARE(f.warning(), refused ? QStringLiteral("max 250mm") : QString());
        // After a refusal focus stays on T1ADv, otherwise it moves on to T1IDv.
        QTRY_COMPARE(QApplication::focusWidget(), f.widget(refused ? "T1ADv" : "T1IDv"));
        // The calculation itself does not test it.
        if (refused) {
            // Enter in T1ADv with the refused value still calculates and fills the results without
            // a warning.
            fill(m_expected.value("hohlstahl200"));
            f.edit("T1ADv")->setText(typed);
            f.enter("T1ADv");
            QVERIFY(!text("T1FE0").isEmpty());
            QVERIFY(!f.warningShown());
        }
    }

    // Enter calculates without checking the field; a text that is no number fails the calculation,
    // and the report is filled from the fields as they stand.
    void enterWithoutFieldCheck()
    {
        fill(m_expected.value("hohlstahl200"));
        // "10x" is set without leaving, so no field check runs before the calculation.
        f.edit("T1nS")->setText("10x");
        f.enter("T1nS");
        QCOMPARE(f.warning(), kFailure);
        QCOMPARE(text("T1nS"), QStringLiteral("10x"));
        QCOMPARE(text("T1n"), QString());
        QCOMPARE(table(1).size(), 54);
        // The report takes the field text as it stands, "10x" included, while the results that
        // depend on it are left empty.
        QCOMPARE(var(1, "%nsg%"), QStringLiteral("10x"));
        QCOMPARE(var(1, "%adr%"), QStringLiteral("90"));
        for (const char* n : { "%n1%", "%n12%", "%t1%", "%t1fe%", "%fe0%", "%fe0fe%" })
            QCOMPARE(var(1, n), QString());
        // Enter in a result field calculates as well.
        f.edit("T1nS")->setText("10");
        // Enter in a result field calculates too: with 10 pieces, T1FE3 comes out as 4,63.
        f.enter("T1FE3");
        QCOMPARE(text("T1FE3"), QStringLiteral("4,63"));
        QVERIFY(!f.warningShown());
    }

    // written lists results the failing run still filled in. empty lists fields, and report
    // variables written as %name%, that it left empty.
    void failures_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("written"); // results the failing run still wrote
        QTest::addColumn<QStringList>("empty"); // results and report values left empty
        QTest::newRow("Hohlstahl no pieces per blank")
            << "hohlstahl200"
            << "T1nZ"
            << "0" << QStringList {} << QStringList { "T1n", "T1FE0", "%n1%", "%t1%", "%t3fe%", "%fe0%" };
        QTest::newRow("Hohlstahl no production unit")
            << "hohlstahl200"
            << "T1FE"
            << "0" << QStringList { "T1n", "T1Lz", "T1MB" }
            << QStringList { "T1FE0", "T1FE5", "%t1fe%", "%fe0%", "%fe0fe%" };
        QTest::newRow("Blech (Rohr) no pieces per blank")
            << "blechRohr"
            << "T4nZ"
            << "0" << QStringList { "T4Bv", "T4Lv" } << QStringList { "T4Fz", "T4n", "%n1%", "%t6%" };
        QTest::newRow("Stabstahl no pieces") << "stabstahl"
                                             << "T3nS"
                                             << "0" << QStringList {} << QStringList { "T3n", "%t5%" };
        QTest::newRow("Blech (Ronde) no production unit")
            << "ronde10"
            << "T2FE"
            << "0" << QStringList { "T2s", "T2MB" } << QStringList { "T2FE0", "%t4fe%" };
    }
    // Names that start with '%' are looked up in the report table, and all other names as fields.
    // Even after the failure the table is at full capacity and %nsg% holds the text of T{k}nS.
    void failures()
    {
        QFETCH(QString, caseName);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, written);
        QFETCH(QStringList, empty);
        const Expected e = m_expected.value(caseName);
        const int k = e.tab;
        showTab(k);
        fill(e);
        f.edit(field)->setText(value);
        f.click("BtnBerechnen");
        QCOMPARE(f.warning(), kFailure);
        for (const QString& name : written)
            QVERIFY2(!text(name).isEmpty(), qPrintable(name));
        for (const QString& name : empty)
            QCOMPARE(std::pair(name, name.startsWith(u'%') ? var(k, name) : text(name)),
                     std::pair(name, QString()));
        QCOMPARE(table(k).size(), reportCapacity(QString::fromUtf8(kReports[k - 1])));
        QCOMPARE(var(k, "%nsg%"), text(QStringLiteral("T%1nS").arg(k)));
    }

    // One empty field stops the calculation with its own warning before any result is written.
    // Unlike a failing calculation, it leaves the report table empty.
    void missingField()
    {
        fill(m_expected.value("stabstahl"));
        showTab(3);
        fill(m_expected.value("stabstahl"));
        f.edit("T3EaH2")->clear();
        f.click("BtnBerechnen");
        QCOMPARE(f.warning(), QStringLiteral("Bitte alle Felder ausfüllen!"));
        QVERIFY(text("T3FE0").isEmpty());
        QVERIFY(table(3).isEmpty());
    }

    // "Leeren" empties the shown tab but its production unit, and restores the grey of T1Lz.
    void leerenKeepsUnitAndOtherTabs()
    {
        // Tab 3 is filled first and must come through the "Leeren" on tab 1 untouched.
        // hohlstahl335 turns T1Lz red and leaves its production unit at 20.
        showTab(3);
        fill(m_expected.value("stabstahl"));
        showTab(1);
        fill(m_expected.value("hohlstahl335"));
        f.click("BtnBerechnen");
        QCOMPARE(colour("T1Lz"), WinColor::PureRed);
        f.click("BtnLeeren");
        QVERIFY(!f.warningShown());
        // Only the line edits on the panel of tab 1 are checked: all are empty except T1FE.
        for (QObject* c : f.page()->components())
            if (auto* e = qobject_cast<QLineEdit*>(c); e && e->parentWidget() == f.widget("Tab11"))
                QCOMPARE(std::pair(c->objectName(), e->text()),
                         std::pair(c->objectName(), c->objectName() == "T1FE" ? QString("20") : QString()));
        QCOMPARE(colour("T1Lz"), WinColor::ResultField);
        // Inputs keep their white, so they still read as inputs.
        QCOMPARE(colour("T1ADr"), WinColor::White);
        for (const auto& [name, value] : m_expected.value("stabstahl").inputs)
            QCOMPARE(text(name), value);
    }

    // The tabs are visited in a mixed order. Each time only the panel of the chosen tab is
    // visible, and only its caption has the active colour, while the others are black.
    void tabs()
    {
        const QColor active = toQColor(WinColor::ActiveTabCaption);
        auto caption = [this](int k) {
            return f.page()
                ->get<QLabel>(QStringLiteral("Tab%1Label").arg(10 * k))
                ->palette()
                .color(QPalette::WindowText);
        };
        for (int k : { 3, 2, 4, 1 }) {
            // A click on the tab panel itself switches as well as one on its caption.
            f.click(QStringLiteral("Tab%1").arg(10 * k));
            for (int other = 1; other <= 4; ++other) {
                QCOMPARE(f.widget(QStringLiteral("Tab%1").arg(10 * other + 1))->isHidden(), other != k);
                QCOMPARE(caption(other), other == k ? active : QColor(Qt::black));
            }
        }
        // Even the tab already shown hides the warning.
        showWarning(true, "x");
        showTab(1);
        QVERIFY(!f.warningShown());
    }

    // The print button names the report of the tab shown, whichever tab calculated last.
    void printNamesShownTabReport_data()
    {
        QTest::addColumn<int>("tab");
        for (int k = 1; k <= 4; ++k)
            QTest::newRow(kReports[k - 1]) << k;
    }
    // Tab 1 calculates, then another tab is shown. The print hook records the report name instead
    // of opening a preview, and it is reset so later tests do not use it.
    void printNamesShownTabReport()
    {
        QFETCH(int, tab);
        fill(m_expected.value("hohlstahl200"));
        f.click("BtnBerechnen");
        showTab(tab);
        QString shown;
        setPrintPreviewShower([&shown](const QString& r) { shown = r; });
        f.click("BtnPrint");
        setPrintPreviewShower({});
        QCOMPARE(shown, report(tab));
    }

    // All four tabs calculate and are saved into one file. Then every tab is emptied, and opening
    // the file has to restore every line edit on the page.
    void saveAndOpen()
    {
        TestSupport::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString file = dir.filePath("Ringe.tsr");
        for (const char* name : { "hohlstahl335", "ronde10", "stabstahl", "blechRohr" }) {
            const Expected e = m_expected.value(name);
            showTab(e.tab);
            fill(e);
            f.click("BtnBerechnen");
        }
        auto snapshot = [this] {
            QStringList out;
            for (QObject* c : f.page()->components())
                if (auto* e = qobject_cast<QLineEdit*>(c))
                    out << c->objectName() + u'=' + e->text();
            return out;
        };
        const QStringList before = snapshot();
        dialogs.queueFileName(file);
        f.click("BtnSave");
        for (int k = 1; k <= 4; ++k) {
            showTab(k);
            f.click("BtnLeeren");
        }
        // Emptying has to change the snapshot, or the comparison after opening would prove
        // nothing.
        QVERIFY(snapshot() != before);
        dialogs.queueFileName(file);
        f.click("BtnOpen");
        QCOMPARE(snapshot(), before);
        QVERIFY(dialogs.log().isEmpty());
        QVERIFY(!f.warningShown());
    }

    // ceilWhole rounds up to a whole number without the binary error of the product moving it up.
    // 206 · 0,3 = 61,8 gives 62, 30,000001 gives 31, and -8 · 0,25 gives -2.
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("x"); // as typed, so the value carries its decimal error
        QTest::addColumn<QString>("factor");
        QTest::addColumn<int>("whole");
        // 100 · 0,3 is a hair above 30 in binary; it is 30 minutes.
        QTest::newRow("100 x 0,3") << "100"
                                   << "0,3" << 30;
        QTest::newRow("206 x 0,3") << "206"
                                   << "0,3" << 62;
        QTest::newRow("just above") << "30,000001"
                                    << "1" << 31;
        QTest::newRow("whole") << "12"
                               << "1" << 12;
        QTest::newRow("negative half") << "-0,5"
                                       << "1" << 0;
        QTest::newRow("negative") << "-8"
                                  << "0,25" << -2;
    }
    void wholeNumbers()
    {
        QFETCH(QString, x);
        QFETCH(QString, factor);
        QFETCH(int, whole);
        Real a = 0, b = 0;
        QVERIFY(parseNumber(x, a) && parseNumber(factor, b));
        // The product is computed the same way the page computes it, from parsed text, so it
        // carries the same error.
        const Real c = FtgEinheitenCalc::ceilWhole(a * b);
        QCOMPARE(double(c), double(whole));
        // -0,5 rounds up to zero, and that zero must not be negative zero.
        QVERIFY(!std::signbit(c) || whole < 0);
    }
};

QTEST_MAIN(TestFtgEinheiten)
#include "TestFtgEinheiten.moc"
