// The Mechanik page against the demonstration data of the embedded database. Expected values come
// from tests/data/mechanik/expected.py, which works them out from the formulas on its own.
#include "ExpectedCases.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/layout/Mechanik.h"
#include "calculators/layout/MechanikCalc.h"
#include "refdata/RefData.h"
#include "reports/document/ReportVariables.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Clickable.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/PrintHook.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Tessaro;

namespace {

// One case of the mechanik data; colours maps a verdict field to the WinColor it must show.
struct Expected
{
    QList<std::pair<QString, QString>> inputs, fields, vars;
    QHash<QString, int> colours;
};

// Converts the shared case format; a colour of "green" becomes VerdictGreen and any other word
// VerdictRed.
QHash<QString, Expected> readExpected()
{
    QHash<QString, Expected> cases;
    for (const auto& [name, e] : TestSupport::readExpectedCasesOf("mechanik").asKeyValueRange()) {
        Expected& c = cases[name];
        c.inputs = e.inputs;
        c.fields = e.fields;
        c.vars = e.vars;
        for (const auto& [field, colour] : e.pairs(QStringLiteral("colour")))
            c.colours.insert(
                field, colour == QLatin1String("green") ? WinColor::VerdictGreen : WinColor::VerdictRed);
    }
    return cases;
}

// Warning shown when a run fails on its inputs; some failures also log a message dialog.
const QString kFailure = QStringLiteral("Fehler! Bitte Eingaben überprüfen");

} // namespace

// Drives TFrameMechanik with its two tabs; init empties both tabs and loads the "base" inputs
// before every test function and data row.
class TestMechanik : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    // Set by the factory lambda in initTestCase, so page members can be called without a cast.
    TFrameMechanik* m_page = nullptr;
    QHash<QString, Expected> m_expected;
    TestSupport::ScriptedDialogs* m_dialogs = nullptr;

    QWidget* widget(const QString& name) { return m_page->get<QWidget>(name); }
    QLineEdit* edit(const QString& name) { return m_page->get<QLineEdit>(name); }
    QString text(const QString& name) { return fieldText(m_page, name); }
    // -1 stands for a field with no colour set.
    int colour(const QString& name) { return fieldColor(edit(name)).value_or(-1); }
    VariableTable& table() { return reportTable(QStringLiteral("Mechanik")); }
    // First slot with that name; "<missing>" makes an absent variable visible in a failed
    // comparison.
    QString var(const QString& name)
    {
        for (const ReportSlot& v : table())
            if (v.name == name)
                return v.value;
        return QStringLiteral("<missing>");
    }
    // True only when a warning is shown and its text matches exactly.
    bool warning(const QString& text) { return f.warningShown() && f.warning() == text; }
    QStringList snapshot()
    {
        QStringList entries;
        for (const ReportSlot& v : table())
            entries.append(v.name + QLatin1Char('=') + v.value + QLatin1Char('#') + QString::number(v.color));
        return entries;
    }
    // Texts of the message dialogs logged since init's clearLog, in order.
    QStringList messages()
    {
        QStringList texts;
        for (const auto& r : m_dialogs->log())
            texts.append(r.text);
        return texts;
    }

    // A combo gets edit text, so values outside its list such as "V 999" can be entered; if get
    // finds no combo of that name, the field is taken as a line edit.
    void set(const QString& name, const QString& value)
    {
        if (auto* combo = m_page->get<QComboBox>(name))
            combo->setEditText(value);
        else
            edit(name)->setText(value);
    }
    void fill(const QString& caseName)
    {
        for (const auto& [name, value] : m_expected.value(caseName).inputs)
            set(name, value);
    }
    void calculate() { m_page->get<QPushButton>(QStringLiteral("BtnBerechnen"))->click(); }
    // Focus is set first so the Return key reaches the field that reacts to it.
    void pressEnter(const QString& name)
    {
        widget(name)->setFocus();
        QTest::keyClick(widget(name), Qt::Key_Return);
    }
    // Emits clicked directly, the same signal a mouse click on the caption sends.
    void clickTab(const char* name) { emit m_page->get<ClickLabel>(QString::fromLatin1(name))->clicked(); }
    // Texts first, then verdict colours; each compared as a pair so a failure names the field.
    void checkFields(const Expected& e)
    {
        for (const auto& [name, value] : e.fields)
            QCOMPARE(std::pair(name, text(name)), std::pair(name, value));
        for (auto it = e.colours.begin(); it != e.colours.end(); ++it)
            QCOMPARE(std::pair(it.key(), colour(it.key())), std::pair(it.key(), it.value()));
    }

private slots:
    void initTestCase()
    {
        m_expected = readExpected();
        QVERIFY2(m_expected.contains(QStringLiteral("base")), "expected.txt not found");
        RefData& db = RefData::instance();
        db.useEmbedded(QStringLiteral(TESSARO_INSTALL_TREE "/Datenbanken/tessaro.sqlite"));
        appState().profileList = db.SQLgetList(QStringLiteral("profile"), QStringLiteral("Profil"));
        appState().materialList = db.SQLgetList(QStringLiteral("werkstoffe"), QStringLiteral("Werkstoff"));
        QVERIFY(!appState().profileList.isEmpty());
        // The lambda keeps the page pointer in m_page while the fixture owns the page.
        f.setUp([this](QWidget* w) { return m_page = new TFrameMechanik(w); });
        m_page->move(160, 130);
        fillProfileMaterialLists(m_page);
        m_dialogs = new TestSupport::ScriptedDialogs;
        // The window is activated so focus changes work, which pressEnter and
        // leavingTemperatureChecksLimit depend on.
        TestSupport::activate(f.window());
    }
    void cleanupTestCase()
    {
        delete m_dialogs;
        f.tearDown();
    }
    // "Leeren" clears only the visible tab, so both tabs are cleared in turn before returning to
    // the first.
    void init()
    {
        clickTab("Tab10Label");
        m_page->BtnLeerenClick();
        clickTab("Tab20Label");
        m_page->BtnLeerenClick();
        clickTab("Tab10Label");
        m_dialogs->clearLog();
        table().clear();
        fill(QStringLiteral("base"));
    }

    void fullCalculation_data()
    {
        QTest::addColumn<QString>("caseName");
        // Mixed materials, the rod's yield strength governs; the plastic limit is the lower one.
        QTest::newRow("base") << QStringLiteral("base");
        // One material for wire and rod, diameters with three decimals, the elastic limit lower.
        QTest::newRow("second") << QStringLiteral("second");
        // Both limits show the same value, the plastic one higher before rounding: still green.
        QTest::newRow("equalShown") << QStringLiteral("equalShown");
    }
    void fullCalculation()
    {
        QFETCH(QString, caseName);
        const Expected e = m_expected.value(caseName);
        fill(caseName);
        // Return in the pressure field runs the calculation.
        pressEnter(QStringLiteral("nDruck"));
        QVERIFY(!f.warningShown());
        checkFields(e);
        for (const auto& [name, value] : e.vars)
            QCOMPARE(std::pair(name, var(name)), std::pair(name, value));

        // All 49 report variables in the order the page stores them.
        const QStringList names
            = { "%ad1%", "%id1%", "%ad2%", "%id2%", "%adm%",   "%idm%", "%l%",      "%nsr%", "%bsr%", "%lu%",
                "%tol%", "%pod%", "%pss%", "%nss%", "%pitch%", "%sw%",  "%mat%",    "%e%",   "%k%",   "%t%",
                "%p%",   "%q%",   "%s1%",  "%s2%",  "%s3%",    "%v%",   "%c1%",     "%c2%",  "%bo%",  "%ho%",
                "%bs%",  "%hs%",  "%lo%",  "%ls%",  "%hoe%",   "%hsw%", "%hsw50%",  "%he1%", "%ade%", "%ide%",
                "%z%",   "%n1%",  "%n2%",  "%pe%",  "%u%",     "%pp%",  "%adeide%", "%pi%",  "%he2%" };
        QStringList stored;
        for (const ReportSlot& v : table())
            stored.append(v.name);
        QCOMPARE(stored, names);
        // Values taken from fields, and the verdict colours carried with them.
        const std::pair<const char*, const char*> fromFields[]
            = { { "%ad1%", "nADk" }, { "%idm%", "nIDm" }, { "%pitch%", "Abstand" },
                { "%ide%", "äID" },  { "%t%", "nTemp" },  { "%pe%", "eV" },
                { "%pp%", "pV" },    { "%pi%", "iÜ" },    { "%he2%", "äWSs" } };
        for (const auto& [variable, field] : fromFields) {
            const QString name = QString::fromUtf8(field);
            QCOMPARE(var(QString::fromLatin1(variable)), text(name));
        }
        for (const ReportSlot& v : table()) {
            // Only the four verdict variables carry their field's colour; every other slot must be
            // 0.
            const int expectedColour = v.name == QLatin1String("%pe%") ? colour(QStringLiteral("eV"))
                : v.name == QLatin1String("%pp%")                      ? colour(QStringLiteral("pV"))
                : v.name == QLatin1String("%pi%")                      ? colour(QStringLiteral("iÜ"))
                : v.name == QLatin1String("%he2%")                     ? colour(QStringLiteral("äWSs"))
                                                                       : 0;
            QCOMPARE(std::pair(v.name, v.color), std::pair(v.name, expectedColour));
        }
    }

    // A second run leaves nothing of the first in the report: the table equals one filled by the
    // second run alone.
    void secondCalculationOverwritesReport()
    {
        // The "second" run on its own gives the reference table of 49 entries.
        fill(QStringLiteral("second"));
        calculate();
        const QStringList alone = snapshot();
        QCOMPARE(alone.size(), 49);
        table().clear();
        fill(QStringLiteral("base"));
        calculate();
        const QStringList first = snapshot();
        fill(QStringLiteral("second"));
        calculate();
        const QStringList second = snapshot();
        QCOMPARE(second, alone);
        // The "base" run differs, so the equality above shows that every entry was overwritten.
        QVERIFY(first != alone);
    }

    // The yield strength of 1.4301 by column: 190, 157, 127, 110, 98, 92.
    void temperature_data()
    {
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("k"); // "" refused before calculating, "none" no yield strength

        // 62,4 and 62,5 fall in different columns, as do 225 and 225,5.
        QTest::newRow("62,4 button") << QStringLiteral("62,4") << false << QStringLiteral("190");
        QTest::newRow("62,5 button") << QStringLiteral("62,5") << false << QStringLiteral("157");
        QTest::newRow("62,5 enter") << QStringLiteral("62,5") << true << QStringLiteral("157");
        QTest::newRow("225 button") << QStringLiteral("225") << false << QStringLiteral("127");
        QTest::newRow("225,5 button") << QStringLiteral("225,5") << false << QStringLiteral("110");
        // By Return, 550 is accepted; 550,3 is refused before calculating, while the button
        // accepts it and reads the last column.
        QTest::newRow("550 enter") << QStringLiteral("550") << true << QStringLiteral("92");
        QTest::newRow("550,3 button") << QStringLiteral("550,3") << false << QStringLiteral("92");
        QTest::newRow("550,3 enter") << QStringLiteral("550,3") << true << QStringLiteral("");
        // Outside the table, at -1 or 551, the button run fails with a message naming material and
        // temperature.
        QTest::newRow("-1 button") << QStringLiteral("-1") << false << QStringLiteral("none");
        QTest::newRow("551 button") << QStringLiteral("551") << false << QStringLiteral("none");
        // Half a degree below zero rounds away from zero, to -1: no column.
        QTest::newRow("-0,5 button") << QStringLiteral("-0,5") << false << QStringLiteral("none");
        QTest::newRow("-0,4 button") << QStringLiteral("-0,4") << false << QStringLiteral("190");
    }
    void temperature()
    {
        QFETCH(QString, temperature);
        QFETCH(bool, byEnter);
        QFETCH(QString, k);
        set(QStringLiteral("nOWerkstoff"), QStringLiteral("1.4301"));
        set(QStringLiteral("nSWerkstoff"), QStringLiteral("1.4301"));
        set(QStringLiteral("nTemp"), temperature);
        if (byEnter)
            pressEnter(QStringLiteral("nTemp"));
        else
            calculate();

        // Three outcomes: refused by the limit with nothing calculated, failed for want of a yield
        // strength, or calculated with the column's value in %k%.
        if (k.isEmpty()) {
            QVERIFY(warning(QStringLiteral("Maximaler Wert für Temperatur ist 550°C")));
            QVERIFY(table().isEmpty());
            QVERIFY(text(QStringLiteral("nADk")).isEmpty());
        } else if (k == QLatin1String("none")) {
            QVERIFY(warning(QStringLiteral("Fehler!")));
            // The message repeats the temperature as typed and ends with "\n\r" before the
            // request.
            QCOMPARE(messages(),
                     QStringList { QStringLiteral("Für den Werkstoff 1.4301 ist keine Dehngrenze bei ")
                                   + temperature
                                   + QStringLiteral("°C vorhanden.\n\rBitte Datenbank erweitern!") });
            QVERIFY(text(QStringLiteral("nADk")).isEmpty());
            QVERIFY(table().isEmpty());
        } else {
            QVERIFY(!f.warningShown());
            QCOMPARE(var(QStringLiteral("%k%")), k);
            QVERIFY(messages().isEmpty());
        }
    }

    void leavingTemperatureChecksLimit()
    {
        auto* temp = edit(QStringLiteral("nTemp"));
        // Typing 551 and leaving the field shows the limit warning and puts focus back on the
        // temperature.
        TestSupport::typeInto(temp, QStringLiteral("551"));
        TestSupport::leave(temp, widget(QStringLiteral("nDruck")));
        QVERIFY(warning(QStringLiteral("Maximaler Wert für Temperatur ist 550°C")));
        // QTRY waits because focus returns after the leave is handled, not at once.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(temp));
        QVERIFY(warning(QStringLiteral("Maximaler Wert für Temperatur ist 550°C")));
        TestSupport::typeInto(temp, QStringLiteral("550"));
        TestSupport::leave(temp, widget(QStringLiteral("nDruck")));
        QVERIFY(!f.warningShown());
        // Leaving with a valid value only checks the limit; it does not calculate.
        QVERIFY(table().isEmpty());
    }

    // The rod material is the only one without a yield strength at 300 °C.
    void rodWithoutYieldStrength()
    {
        set(QStringLiteral("nSWerkstoff"), QStringLiteral("1.4462"));
        set(QStringLiteral("nTemp"), QStringLiteral("300"));
        // With the wire material unchanged from "base", only the rod lacks a value at 300 °C.
        calculate();
        QVERIFY(warning(QStringLiteral("Fehler!")));
        QCOMPARE(messages(),
                 QStringList { QStringLiteral("Für den Werkstoff 1.4462 ist keine Dehngrenze bei 300°C "
                                              "vorhanden.\n\rBitte Datenbank erweitern!") });
    }

    // Too many rings: the dimensions are updated, strengths and report keep the previous run.
    void auxiliaryValueAboveWaveCount()
    {
        // A good "base" run sets the strengths and report the failing run must keep.
        calculate();
        const QStringList before = snapshot();
        const QString eV = text(QStringLiteral("eV"));
        set(QStringLiteral("nLaenge"), QStringLiteral("100"));
        set(QStringLiteral("nASR"), QStringLiteral("9"));
        set(QStringLiteral("nBSR"), QStringLiteral("5"));
        calculate();
        QVERIFY(warning(kFailure));
        QCOMPARE(messages(),
                 QStringList { QStringLiteral("Fehler: Hilfswert (Z) > Anzahl Einbeulwellen (n)") });
        // The usable length is written before the check fails; eV and the report keep the first
        // run.
        QCOMPARE(text(QStringLiteral("nLaengeU")), QStringLiteral("5,50"));
        QCOMPARE(text(QStringLiteral("eV")), eV);
        QCOMPARE(snapshot(), before);
    }

    void failureKeepsEarlierResults_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Fields up to lastNew show the failing run's values; firstOld onwards keep the previous
        // run's.
        QTest::addColumn<QString>("lastNew"); // last field written by the failing run, or ""
        QTest::addColumn<QString>("firstOld"); // first field left as the previous run wrote it

        // An empty lastNew means the failing run wrote no field at all.
        QTest::newRow("unknown profile") << QStringLiteral("nOProfil") << QStringLiteral("V 999")
                                         << QStringLiteral("") << QStringLiteral("nADk");
        QTest::newRow("no rods") << QStringLiteral("nASS") << QStringLiteral("0")
                                 << QStringLiteral("nLaengeU") << QStringLiteral("Abstand");
        QTest::newRow("slot closes the wire") << QStringLiteral("nSW") << QStringLiteral("-1,5")
                                              << QStringLiteral("Abstand") << QStringLiteral("äAD");
        QTest::newRow("no length left") << QStringLiteral("nLaenge") << QStringLiteral("30")
                                        << QStringLiteral("äWSi") << QStringLiteral("eV");
        QTest::newRow("not a number") << QStringLiteral("nDruck") << QStringLiteral("x")
                                      << QStringLiteral("iÜ") << QStringLiteral("äWSs");
        // Rounding it to two decimals overflows.
        QTest::newRow("diameter at the range end") << QStringLiteral("nAD1") << QStringLiteral("1e4931")
                                                   << QStringLiteral("") << QStringLiteral("nADk");
    }
    // Diameters of 300 set the first run; 219,1 in the second run tells which fields it rewrote.
    void failureKeepsEarlierResults()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, lastNew);
        QFETCH(QString, firstOld);
        set(QStringLiteral("nAD1"), QStringLiteral("300"));
        set(QStringLiteral("nAD2"), QStringLiteral("300"));
        calculate();
        const QStringList before = snapshot();
        const QString old = text(firstOld);
        set(QStringLiteral("nAD1"), QStringLiteral("219,1"));
        set(QStringLiteral("nAD2"), QStringLiteral("219,1"));
        set(field, value);
        calculate();
        QVERIFY(warning(kFailure));
        QVERIFY(messages().isEmpty());
        // nADk shows 219,10 only when the failing run wrote at least up to it.
        QCOMPARE(text(QStringLiteral("nADk")),
                 lastNew.isEmpty() ? QStringLiteral("300,00") : QStringLiteral("219,10"));
        QCOMPARE(text(firstOld), old);
        // No failing row changes the report table.
        QCOMPARE(snapshot(), before);
    }

    void tabsAndClearing()
    {
        calculate();
        const QString dk = text(QStringLiteral("nADk"));
        auto* caption10 = m_page->get<QLabel>(QStringLiteral("Tab10Label"));
        auto* caption20 = m_page->get<QLabel>(QStringLiteral("Tab20Label"));
        // The active tab's caption gets this colour, the other one black.
        const QColor active = toQColor(WinColor::ActiveTabCaption);
        QCOMPARE(caption10->palette().color(QPalette::WindowText), active);

        clickTab("Tab20Label");
        QVERIFY(widget(QStringLiteral("Tab11"))->isHidden());
        QVERIFY(!widget(QStringLiteral("Tab21"))->isHidden());
        QCOMPARE(caption20->palette().color(QPalette::WindowText), active);
        QCOMPARE(caption10->palette().color(QPalette::WindowText), QColor(Qt::black));
        // "Leeren" clears the visible tab only, verdict colours included.
        m_page->get<QPushButton>(QStringLiteral("BtnLeeren"))->click();
        // Result fields of the second tab lose text and verdict colour.
        for (const char* name : { "eV", "pV", "iÜ", "ZSt", "BK" }) {
            QVERIFY2(text(QString::fromUtf8(name)).isEmpty(), name);
            QCOMPARE(colour(QString::fromUtf8(name)), WinColor::ResultField);
        }
        // The wall verdict sits on the other tab: its text stays, its colour goes.
        QCOMPARE(colour(QStringLiteral("äWSs")), WinColor::ResultField);
        QVERIFY(!text(QStringLiteral("äWSs")).isEmpty());
        QCOMPARE(text(QStringLiteral("nADk")), dk);
        QCOMPARE(text(QStringLiteral("nDruck")), QStringLiteral("6"));

        // The tab button itself switches as well; the active one does nothing.
        emit m_page->get<ClickFrame>(QStringLiteral("Tab10"))->clicked();
        // A click on the frame switches back to the first tab.
        QVERIFY(!widget(QStringLiteral("Tab11"))->isHidden());
        clickTab("Tab10Label");
        QVERIFY(!widget(QStringLiteral("Tab11"))->isHidden());
        // "Leeren" on the first tab empties nADk and resets the wall colour; the pressure input of
        // 6 stays.
        m_page->get<QPushButton>(QStringLiteral("BtnLeeren"))->click();
        QVERIFY(text(QStringLiteral("nADk")).isEmpty());
        QCOMPARE(colour(QStringLiteral("äWSs")), WinColor::ResultField);
        QCOMPARE(text(QStringLiteral("nDruck")), QStringLiteral("6"));
    }

    void printNamesReport()
    {
        QString shown;
        setPrintPreviewShower([&shown](const QString& report) { shown = report; });
        m_page->get<QPushButton>(QStringLiteral("BtnPrint"))->click();
        setPrintPreviewShower({});
        QCOMPARE(shown, QStringLiteral("Mechanik"));
    }

    // Rules that the demonstration data cannot reach through the page.
    void internalPressureValidity_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("dam");
        QTest::addColumn<bool>("green");
        // Rows of ratio, mean diameter and expected verdict; at ratio 1,5 the verdict flips
        // between 199,9 and 200.
        QTest::newRow("1,2 small tube") << 1.2 << 50.0 << true;
        QTest::newRow("1,5 at 200") << 1.5 << 200.0 << true;
        QTest::newRow("1,5 at 199,9") << 1.5 << 199.9 << false;
        QTest::newRow("1,7 at 200") << 1.7 << 200.0 << true;
        QTest::newRow("1,8 large tube") << 1.8 << 5000.0 << false;
    }
    void internalPressureValidity()
    {
        QFETCH(double, ratio);
        QFETCH(double, dam);
        QFETCH(bool, green);
        // From text, as the program's constants are: 1,2 must compare equal to 1,2.
        Real r = 0, d = 0;
        // The number is written with a decimal comma and parsed like the program's text constants,
        // so equal values compare equal as Real.
        QVERIFY(parseNumber(QString::number(ratio).replace(QLatin1Char('.'), QLatin1Char(',')), r));
        QVERIFY(parseNumber(QString::number(dam).replace(QLatin1Char('.'), QLatin1Char(',')), d));
        QCOMPARE(MechanikCalc::internalPressureValid(r, d), green);
    }

    void boundaryRules()
    {
        using namespace MechanikCalc;
        // Equal values: the plastic limit and the wall still count as green.
        QVERIFY(plasticGoverns(12.5L, 12.5L));
        // Any amount above the yield limit turns the plastic verdict off.
        QVERIFY(!plasticGoverns(12.5001L, 12.5L));
        QVERIFY(wallSufficient(2.75L, 2.75L));
        // n_1 below 1, and at whole numbers, gives at least two waves.
        QCOMPARE(bucklingWaves(0.3L), 2);
        QCOMPARE(bucklingWaves(2.0L), 2);
        QCOMPARE(bucklingWaves(2.01L), 3);
        QVERIFY(bucklingWavesRaw(10, 100, 1) < 1);
        // The rods carry the lower of tensile and yield strength; the breaking force always R_m.
        QCOMPARE(double(rodTensileCapacity(1, 9806.65L, 300, 300)), 225.0);
        QCOMPARE(double(rodTensileCapacity(1, 9806.65L, 520, 300)), 225.0);
        QCOMPARE(double(rodTensileCapacity(1, 9806.65L, 250, 300)), 187.5);
        // The breaking force uses 520 regardless of the lower yield value.
        QCOMPARE(double(breakingForce(1, 9806.5L, 520)), 520.0);
        // Small diameters have no tolerance and so no out-of-roundness.
        QCOMPARE(double(tolerance(3, 3)), 0.0);
        QCOMPARE(double(tolerance(3, 3.01L)), 0.1);
        QCOMPARE(double(tolerance(-3, -2)), 2.0);
        QCOMPARE(double(tolerance(2000, 2000.01L)), 2.0);
        QCOMPARE(double(outOfRoundness(3, 0)), 0.0);
    }
};

QTEST_MAIN(TestMechanik)
#include "TestMechanik.moc"
