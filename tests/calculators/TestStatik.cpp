// The Statik page against the demonstration data of the embedded database. Expected values come
// from tests/data/statik/expected.py, which works them out from the formulas on its own.
#include "ExpectedCases.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/layout/Statik.h"
#include "refdata/RefData.h"
#include "reports/document/ReportVariables.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/PrintHook.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

// One input action read from the expected cases. A kind of "select" picks a combo item, "mode"
// chooses mass or pressure, and any other kind sets a field's text.
struct Step
{
    QString kind, name, value;
};

// Inputs are replayed in file order. Fields and vars are compared as text, while colours and
// verdicts are compared as WinColor values.
struct Case
{
    QList<Step> inputs;
    QList<std::pair<QString, QString>> fields, vars;
    QList<std::pair<QString, int>> colours, verdicts;
};

// Maps the colour words of the expected file to WinColor values. An unknown word gives -1, the
// same value colour() returns for a field without a colour.
int colourNamed(const QString& name)
{
    static const QHash<QString, int> colours = { { "grey", WinColor::ResultField },
                                                 { "red", WinColor::VerdictRed },
                                                 { "pure red", WinColor::PureRed },
                                                 { "green", WinColor::VerdictGreen },
                                                 { "white", WinColor::White } };
    return colours.value(name, -1);
}

// Groups the expected lines by case. The kind of each line decides which list it joins, and input
// lines keep their file order because apply() replays them in sequence.
QHash<QString, Case> readExpected()
{
    QHash<QString, Case> cases;
    for (const auto& [name, e] : TestSupport::readExpectedCasesOf("statik").asKeyValueRange()) {
        // The first line of a case creates its empty entry.
        Case& c = cases[name];
        for (const TestSupport::ExpectedLine& l : e.lines) {
            if (l.kind == "field")
                c.fields.append({ l.name, l.value });
            else if (l.kind == "var")
                c.vars.append({ l.name, l.value });
            else if (l.kind == "colour")
                c.colours.append({ l.name, colourNamed(l.value) });
            else if (l.kind == "verdict")
                c.verdicts.append({ l.name, colourNamed(l.value) });
            else if (l.kind == "mode")
                c.inputs.append({ l.kind, QString(), l.rest });
            else
                c.inputs.append({ l.kind, l.name, l.value });
        }
    }
    return cases;
}

// Warning texts as the page shows them; they are compared verbatim.
const QString kFailure = QStringLiteral("Fehler! Bitte Eingaben überprüfen");
const QString kMissing = QStringLiteral("Bitte alle Felder ausfüllen!");
const QString kTooFar = QStringLiteral("Durchbiegung > zulässige Durchbiegung");

// The 35 variable names in the order the report table holds them. sieb() appends one empty name
// for the 36th slot.
const QStringList kReport
    = { "%ad%",   "%id%",   "%b%",    "%l%",    "%a%",     "%pod%",   "%pss%",      "%pitch%", "%mat%",
        "%msi%",  "%hbar%", "%lbar%", "%pbar%", "%mst%",   "%e%",     "%p%",        "%m%",     "%bo%",
        "%so%",   "%io%",   "%bs%",   "%hs%",   "%is%",    "%fd%",    "%fl%",       "%fw%",    "%fs%",
        "%bsod%", "%bsss%", "%dbod%", "%dbss%", "%bsbar%", "%dbbar%", "%dbbarmax%", "%bed%" };

} // namespace

class TestStatik : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    QHash<QString, Case> m_expected;
    // Created in initTestCase and deleted in cleanupTestCase; saveAndOpen queues the file names
    // that the file dialogs will answer with.
    TestSupport::ScriptedDialogs* m_dialogs = nullptr;
    // Holds the saved file for saveAndOpen and is removed with the test object.
    QTemporaryDir m_dir;

    // The cast holds because the fixture's factory always builds a TFrameStatik.
    TFrameStatik* page() { return static_cast<TFrameStatik*>(f.page()); }
    QString text(const QString& name) { return fieldText(page(), name); }
    // -1 when the field has no colour of its own.
    int colour(const QString& name) { return fieldColor(f.widget(name)).value_or(-1); }
    bool visible(const QString& name) { return ownVisible(f.widget(name)); }
    // The report table the page writes its variables into; init() clears it before each test.
    VariableTable& table() { return reportTable(QStringLiteral("Statik")); }
    // Linear search by name. The returned pointer points into the table and is nullptr when the
    // name is absent.
    const ReportSlot* slot(const QString& name)
    {
        for (const ReportSlot& v : table())
            if (v.name == name)
                return &v;
        return nullptr;
    }
    // An absent variable yields "<missing>" instead of a null dereference, so the failed
    // comparison names it.
    QString var(const QString& name) { return slot(name) ? slot(name)->value : QStringLiteral("<missing>"); }

    void tab(int number) { f.click(QStringLiteral("Tab%1Label").arg(number)); }
    // An item that parses as a number is used as an index, so "0" to "4" choose entries of
    // "auswahl" by position. Any other item is looked up by its text.
    void select(const QString& name, const QString& item)
    {
        QComboBox* c = f.combo(name);
        bool byIndex = false;
        int i = item.toInt(&byIndex);
        if (!byIndex)
            i = c->findText(item);
        QVERIFY2(i >= 0, qPrintable(item));
        c->setFocus(Qt::MouseFocusReason);
        c->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, which only user interaction sends, so the
        // signal the page reacts to is emitted by hand.
        emit c->activated(i);
    }
    void set(const QString& name, const QString& value) { f.fill({ name }, { value }); }
    void calculate() { f.click(QStringLiteral("BtnBerechnen")); }
    void apply(const QString& caseName)
    {
        QVERIFY2(m_expected.contains(caseName), qPrintable(caseName));
        // The panel is checked once, before the steps run. On the struts panel Tab31 the mode
        // buttons are RadioButton1 and 2; elsewhere they are 3 and 4.
        const bool streben = page()->shownPanel() == "Tab31";
        for (const Step& s : m_expected.value(caseName).inputs) {
            if (s.kind == "select")
                select(s.name, s.value);
            else if (s.kind == "mode")
                f.click(s.value == "mass" ? (streben ? "RadioButton1" : "RadioButton3")
                                          : (streben ? "RadioButton2" : "RadioButton4"));
            else
                set(s.name, s.value);
        }
    }
    void checkFields(const Case& c)
    {
        // Each comparison pairs the value with its name, so a failure shows which field differed.
        for (const auto& [name, value] : c.fields)
            QCOMPARE(std::pair(name, text(name)), std::pair(name, value));
        for (const auto& [name, value] : c.colours)
            QCOMPARE(std::pair(name, colour(name)), std::pair(name, value));
    }
    void checkReport(const Case& c)
    {
        // A verdict name must exist in the table, because slot() is dereferenced without a check.
        for (const auto& [name, value] : c.vars)
            QCOMPARE(std::pair(name, var(name)), std::pair(name, value));
        for (const auto& [name, value] : c.verdicts)
            QCOMPARE(std::pair(name, slot(name)->color), std::pair(name, value));
    }
    // What the main window finds when it first shows the page.
    void checkStartState()
    {
        for (const char* combo :
             { "nOProfil", "nSProfil", "nWerkstoff", "n2Werkstoff", "Profil", "Werkstoff" }) {
            QComboBox* c = f.combo(QString::fromUtf8(combo));
            QVERIFY2(c->count() > 0 && c->currentText().isEmpty(), combo);
        }
        // At the start only the screen panel Tab21 is shown.
        QVERIFY(!visible("Tab11") && visible("Tab21") && !visible("Tab31"));
        QCOMPARE(f.widget("Tab20Label")->palette().color(QPalette::WindowText),
                 toQColor(WinColor::ActiveTabCaption));
        QCOMPARE(f.combo("ComboBox1")->currentText(), "Durchmesser");
        // No entry of the old checks is chosen at the start.
        QCOMPARE(f.combo("auswahl")->currentIndex(), -1);
        // Mass mode is checked on both tabs' button groups.
        QVERIFY(page()->get<QRadioButton>("RadioButton3")->isChecked());
        QVERIFY(page()->get<QRadioButton>("RadioButton1")->isChecked());
        // In mass mode the mass is an input and the pressure is a read-only grey result.
        QVERIFY(!f.edit("nBeladung1")->isReadOnly());
        QVERIFY(f.edit("n2Beladung2")->isReadOnly());
        QCOMPARE(colour("nBeladung2"), WinColor::ResultField);
        // The old checks show their first layout, the rows of the others hidden.
        for (const char* hidden :
             { "Label18", "Label19", "Label22", "Ausgabe3", "Label1", "Werkstoff", "Eingabe2" })
            QVERIFY2(!visible(QString::fromLatin1(hidden)), hidden);
        QCOMPARE(text("Label2"), "Spaltweite");
        QCOMPARE(text("Label12"), "Äquivalente Wandstärke");
        // The helpers find controls by name: every name is the page's only one.
        QSet<QString> names;
        // Controls with empty names are skipped, because helpers never look them up.
        for (QObject* c : page()->components()) {
            QVERIFY2(c->objectName().isEmpty() || !names.contains(c->objectName()),
                     qPrintable(c->objectName()));
            names.insert(c->objectName());
        }
    }
    void clearAll()
    {
        // Clears every tab. The order ends on tab 20, so each test starts on the screen tab.
        for (int t : { 10, 30, 20 }) {
            tab(t);
            f.click("BtnLeeren");
        }
    }

private slots:
    void initTestCase()
    {
        m_expected = readExpected();
        // Everything below depends on the expected cases, so a missing "sieb" case stops the run
        // early.
        QVERIFY2(m_expected.contains(QStringLiteral("sieb")), "expected.txt not found");
        RefData& db = RefData::instance();
        db.useEmbedded(QStringLiteral(TESSARO_INSTALL_TREE "/Datenbanken/tessaro.sqlite"));
        appState().profileList = db.SQLgetList(QStringLiteral("profile"), QStringLiteral("Profil"));
        // The combo lists come from the database tables, and an empty material list would leave no
        // item to select.
        appState().materialList = db.SQLgetList(QStringLiteral("werkstoffe"), QStringLiteral("Werkstoff"));
        QVERIFY(!appState().materialList.isEmpty());
        f.setUp([](QWidget* window) {
            auto* p = new TFrameStatik(window);
            p->move(160, 130);
            return p;
        });
        m_dialogs = new TestSupport::ScriptedDialogs;
        fillProfileMaterialLists(page());
        // Runs before any test changes the page, so it sees the state the page is built with.
        checkStartState();
    }
    void cleanupTestCase()
    {
        delete m_dialogs;
        f.tearDown();
    }
    void init()
    {
        clearAll();
        table().clear();
        m_dialogs->clearLog();
    }

    void sieb_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::newRow("annulus, bed load as mass") << "sieb";
        QTest::newRow("sides, bed load as pressure") << "siebSeiten";
        QTest::newRow("2000 N/m² on 1 m²") << "bedPressure";
    }
    void sieb()
    {
        QFETCH(QString, caseName);
        const Case c = m_expected.value(caseName);
        apply(caseName);
        // Enter in the pressure field starts the calculation.
        f.enter("nDruck");
        QVERIFY2(!f.warningShown(), qPrintable(f.warning()));
        checkFields(c);
        checkReport(c);
        // The variables in their slots, the last of the 36 left free.
        QStringList names;
        // Every slot is uncoloured except %bed%, whose colour carries the verdict.
        for (const ReportSlot& v : table()) {
            names.append(v.name);
            if (v.name != "%bed%")
                QCOMPARE(std::pair(v.name, v.color), std::pair(v.name, 0));
        }
        QCOMPARE(names, kReport + QStringList { QString() });
        // The bed load the program worked out is on the other tab as well.
        QCOMPARE(text("n2Beladung1"), text("nBeladung1"));
        QCOMPARE(text("n2Beladung2"), text("nBeladung2"));
    }

    void streben_data()
    {
        QTest::addColumn<QString>("caseName");
        QTest::newRow("within the limit") << "streben";
        QTest::newRow("beyond the limit") << "strebenRed";
        QTest::newRow("equal after rounding") << "strebenLimit";
    }
    void streben()
    {
        QFETCH(QString, caseName);
        const Case c = m_expected.value(caseName);
        // The screen results of an earlier run stay in the report as the fields show them.
        apply("sieb");
        calculate();
        // The wire stress as shown on screen, compared later with the report variable %bsod%.
        const QString wireStress = text("nOBS");
        QVERIFY(!wireStress.isEmpty());
        tab(30);
        apply(caseName);
        calculate();
        checkFields(c);
        // Needs at least one colour in the case; a red first colour means a deflection beyond the
        // limit and the warning kTooFar.
        const bool red = c.colours.first().second == WinColor::VerdictRed;
        QCOMPARE(f.warning(), red ? kTooFar : QString());
        // What only the screen tab has is as its fields show it; the rest as worked out.
        const QStringList fromSieb
            = { "%pod%", "%pss%", "%pitch%", "%pbar%", "%bsod%", "%bsss%", "%dbod%", "%dbss%" };
        for (const auto& [name, value] : c.vars)
            if (!fromSieb.contains(name))
                QCOMPARE(std::pair(name, var(name)), std::pair(name, value));
        QCOMPARE(var("%bsod%"), wireStress);
        QCOMPARE(var("%dbss%"), text("nSDB"));
        // Values taken over from the earlier screen run.
        QCOMPARE(var("%pod%"), "V 150");
        QCOMPARE(var("%pbar%"), "300");
        QCOMPARE(slot("%bed%")->color, c.verdicts.first().second);
    }

    void sharedFieldsFollowTheShownTab()
    {
        tab(20);
        // On the screen tab, typing into a field copies it to its twin on the struts tab.
        TestSupport::typeInto(f.edit("nDruck"), "2,5");
        QCOMPARE(text("n2Druck"), "2,5");
        set("nWerkstoff", "1.4404");
        QCOMPARE(text("n2Werkstoff"), "1.4404");

        tab(30);
        // Fields of the screen tab that must not change when a field only the struts tab has is
        // set.
        const QStringList sieb = { "nAD", "nID", "nGSieb", "nGStütz", "nWerkstoff", "nDruck", "nBeladung1" };
        const QStringList before = f.texts(sieb);
        set("n2SSH", "80");
        QCOMPARE(f.texts(sieb), before);
        TestSupport::typeInto(f.edit("n2GSieb"), "12");
        QCOMPARE(text("nGSieb"), "12");
        set("n2Beladung1", "40");
        QCOMPARE(text("nBeladung1"), "40");

        // On "alt" neither tab follows the other, whoever changes the field.
        tab(10);
        set("nDruck", "7");
        set("n2ID", "33");
        // The pressure keeps the value typed on tab 20, and nID stays empty after n2ID was set.
        QCOMPARE(text("n2Druck"), "2,5");
        QCOMPARE(text("nID"), "");
    }

    void shapeAndModeOnBothTabs()
    {
        tab(30);
        // ComboBox2 on the struts tab drives ComboBox1: Seitenlängen is index 1 and Durchmesser is
        // index 0.
        select("ComboBox2", "Seitenlängen");
        QCOMPARE(f.combo("ComboBox1")->currentIndex(), 1);
        QCOMPARE(f.texts({ "varLabel1", "varLabel2", "varLabel3", "varLabel4" }),
                 QStringList({ "Länge", "Breite", "Länge", "Breite" }));
        QVERIFY(visible("Label48") && visible("Label86"));
        QCOMPARE(text("Label48"), "(in Spaltrichtung)");
        select("ComboBox2", "Durchmesser");
        QCOMPARE(f.combo("ComboBox1")->currentIndex(), 0);
        QCOMPARE(f.texts({ "varLabel1", "varLabel2", "varLabel3", "varLabel4" }),
                 QStringList({ "Außen", "Innen", "Außen", "Innen" }));
        QVERIFY(!visible("Label48") && !visible("Label86"));

        // Pressure mode on one tab checks it on the other. The mass fields turn into read-only
        // grey results, and the pressure fields into white inputs.
        f.click("RadioButton2");
        QVERIFY(f.page()->get<QRadioButton>("RadioButton4")->isChecked());
        for (const char* name : { "nBeladung1", "n2Beladung1" }) {
            QVERIFY(f.edit(name)->isReadOnly());
            QCOMPARE(colour(name), WinColor::ResultField);
        }
        for (const char* name : { "nBeladung2", "n2Beladung2" }) {
            QVERIFY(!f.edit(name)->isReadOnly());
            QCOMPARE(colour(name), WinColor::White);
        }
        tab(20);
        // Choosing mass back on tab 20 checks mass on the struts tab as well.
        f.click("RadioButton3");
        QVERIFY(f.page()->get<QRadioButton>("RadioButton1")->isChecked());
        QVERIFY(!f.edit("n2Beladung1")->isReadOnly());
        QVERIFY(f.edit("n2Beladung2")->isReadOnly());
    }

    // An annulus without width: the area is 0 and the calculation fails; the report is written.
    void noAreaFails_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("mass");
        QTest::newRow("bed load as mass") << "RadioButton3"
                                          << "100";
        // The mass comes out as 0 before the failure.
        QTest::newRow("bed load as pressure") << "RadioButton4"
                                              << "0,00";
    }
    void noAreaFails()
    {
        QFETCH(QString, mode);
        QFETCH(QString, mass);
        apply("sieb");
        set("nBeladung2", "2000");
        f.click(mode);
        set("nID", "1000");
        set("nAD", "1000");
        calculate();
        QCOMPARE(f.warning(), kFailure);
        QCOMPARE(text("nBeladung1"), mass);
        QCOMPARE(text("nOBS"), "");
        // The report is still written with the zero area and fills all 36 slots.
        QCOMPARE(var("%a%"), "0,00");
        QCOMPARE(var("%fl%"), "0,0000");
        QCOMPARE(var("%bo%"), "1,5");
        QCOMPARE(var("%e%"), "200000,0");
        QCOMPARE(table().size(), 36);
    }

    void clearingLeavesShapeUnchosen()
    {
        apply("sieb");
        set("n2SSH", "80");
        calculate();
        f.click("BtnLeeren");
        // Clearing from the screen tab leaves the shape combo of the screen unchosen but keeps
        // ComboBox2 at index 0.
        QCOMPARE(f.combo("ComboBox1")->currentIndex(), -1);
        QCOMPARE(f.combo("ComboBox2")->currentIndex(), 0);
        QCOMPARE(text("nOBS"), "");
        // An emptied input stays white, so it never reads as a result.
        QCOMPARE(colour("nAD"), WinColor::White);
        // The twins are emptied with them, what only the other tab has stays.
        QCOMPARE(f.texts({ "n2AD", "n2Druck", "n2Werkstoff", "n2SSH" }), QStringList({ "", "", "", "80" }));

        apply("sieb");
        // With no shape chosen the calculation stops at the missing-field check, yet the report
        // gets empty diameters and the other inputs.
        f.combo("ComboBox1")->setCurrentIndex(-1);
        calculate();
        QCOMPARE(f.warning(), kMissing);
        QCOMPARE(text("nOBS"), "");
        QCOMPARE(var("%ad%"), "");
        QCOMPARE(var("%id%"), "");
        QCOMPARE(var("%b%"), "1000");
        QCOMPARE(var("%l%"), "100");
        QCOMPARE(var("%bo%"), "0");
    }

    void clearingStrebenResetsVerdict()
    {
        tab(30);
        apply("strebenRed");
        calculate();
        QCOMPARE(colour("n2SDB1"), WinColor::VerdictRed);
        f.click("BtnLeeren");
        // Clearing from the struts tab leaves ComboBox2 unchosen as well.
        QCOMPARE(f.combo("ComboBox2")->currentIndex(), -1);
        QCOMPARE(colour("n2SDB1"), WinColor::ResultField);
        QCOMPARE(colour("n2SDB2"), WinColor::ResultField);
        QCOMPARE(f.texts({ "n2SDB1", "nDruck", "nGStütz" }), QStringList({ "", "", "" }));
        // Clearing also removes the red verdict's warning.
        QVERIFY(!f.warningShown());
    }

    // Each entry shows its rows whole (caption, field and unit together, every caption worded),
    // whatever entry was shown before it: no row of an earlier entry is left standing.
    void altLayouts_data()
    {
        QTest::addColumn<int>("entry");
        // The five entries 0 to 4 of the "auswahl" combo.
        for (int entry = 0; entry < 5; ++entry)
            QTest::addRow("entry %d", entry) << entry;
    }
    void altLayouts()
    {
        QFETCH(int, entry);
        tab(10);
        // Collects the texts of the visible single labels and then checks each row. A row is
        // broken when its caption, field and unit are not all shown or all hidden, or when a shown
        // caption is empty. For i = 0 the row is Label2, Eingabe1 and Label7.
        auto shownRows = [&] {
            QStringList seen;
            for (const char* single : { "Label16", "Label1", "Label17", "Label22" })
                if (visible(single))
                    seen << text(single);
            auto row = [&](const QString& caption, const QString& field, const QString& unit) {
                if (visible(caption) != visible(field) || visible(unit) != visible(field)
                    || (visible(field) && text(caption).isEmpty()))
                    seen << "broken row " + field;
                else if (visible(field))
                    seen << field + "=" + text(caption) + " " + text(unit);
            };
            for (int i = 0; i < 5; ++i)
                row(QString("Label%1").arg(2 + i), QString("Eingabe%1").arg(1 + i),
                    QString("Label%1").arg(7 + i));
            row("Label12", "Ausgabe1", "Label14");
            row("Label13", "Ausgabe2", "Label15");
            row("Label18", "Ausgabe3", "Label19");
            row("Label20", "Ausgabe4", "Label21");
            return seen;
        };
        QStringList first;
        // Shows each entry in turn before the tested one. Every result must equal the one after
        // entry 0, so the layout must not depend on what was shown before.
        for (int before = 0; before < 5; ++before) {
            select("auswahl", QString::number(before));
            select("auswahl", QString::number(entry));
            const QStringList seen = shownRows();
            QVERIFY2(!seen.join(u'|').contains("broken row"), qPrintable(seen.join(u'|')));
            // More than one item, so some row was shown.
            QVERIFY(seen.size() > 1);
            if (before == 0)
                first = seen;
            QCOMPARE(seen, first);
        }
    }

    void alt_data()
    {
        QTest::addColumn<QString>("caseName");
        // The burst case names keep the decimal comma of the expected file.
        for (const char* name : { "alt0", "alt1", "alt2", "alt3", "burst 62,5", "burst 62,6", "burst -20",
                                  "burst 125", "burst 125,1", "burst 425", "burst 600" })
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void alt()
    {
        QFETCH(QString, caseName);
        const Case c = m_expected.value(caseName);
        tab(10);
        apply(caseName);
        // Enter in the first input starts the calculation.
        f.enter("Eingabe1");
        QVERIFY2(!f.warningShown(), qPrintable(f.warning()));
        checkFields(c);
        checkReport(c);
        QCOMPARE(table().size(), 36);
    }

    void burstWallAsShown()
    {
        tab(10);
        apply("alt1");
        // The first expected field of alt1 is the wall that the calculation reports.
        const QString required = m_expected.value("alt1").fields.first().second;
        set("Eingabe4", required);
        calculate();
        QCOMPARE(colour("Ausgabe1"), WinColor::ResultField);
        set("Eingabe4", "1,4");
        calculate();
        QCOMPARE(text("Ausgabe1"), required);
        QCOMPARE(colour("Ausgabe1"), WinColor::PureRed);
        // Another entry empties the results and keeps their colours.
        select("auswahl", "0");
        QCOMPARE(text("Ausgabe1"), "");
        QCOMPARE(colour("Ausgabe1"), WinColor::PureRed);
        // The page's button empties them as well, leaving the layout.
        select("auswahl", "1");
        calculate();
        QVERIFY(!text("Ausgabe1").isEmpty());
        // Fix() empties the results but keeps the captions of the chosen entry.
        page()->Fix();
        QCOMPARE(text("Ausgabe1"), "");
        QCOMPARE(text("Label2"), "Temperatur");
        f.click("BtnLeeren");
        // Clearing resets the colour and unchooses the entry, yet the caption of the last layout
        // stays.
        QCOMPARE(colour("Ausgabe1"), WinColor::ResultField);
        QCOMPARE(f.combo("auswahl")->currentIndex(), -1);
        QCOMPARE(text("Label2"), "Temperatur");
        QCOMPARE(text("Eingabe1"), "");
    }

    void altFailures()
    {
        tab(10);
        calculate();
        QCOMPARE(f.warning(), kMissing);
        // The struts only check their fields.
        select("auswahl", "4");
        // Entry 4 is the struts; with nothing entered it gives the missing-field warning too.
        calculate();
        QCOMPARE(f.warning(), kMissing);
        f.fill({ "Profil", "Werkstoff", "Eingabe1", "Eingabe2", "Eingabe3" },
               { "V 150", "1.4301", "1", "2", "3" });
        // Enter checks the field, which takes the warning away, and calculates.
        f.enter("Eingabe3");
        QCOMPARE(f.warning(), QString());
        // These outputs stay empty for the struts entry after a calculation with all inputs
        // filled.
        QCOMPARE(f.texts({ "Ausgabe1", "Ausgabe3", "Ausgabe4" }), QStringList({ "", "", "" }));
        // A slot closing the wire leaves no wall to work out, a negative one no real root.
        select("auswahl", "0");
        for (const char* slot : { "-1,5", "-3" }) {
            set("Eingabe1", QString::fromLatin1(slot));
            calculate();
            QCOMPARE(f.warning(), kFailure);
            QCOMPARE(text("Ausgabe1"), "");
        }
        set("Profil", "V 999");
        set("Eingabe1", "0,5");
        calculate();
        QCOMPARE(f.warning(), kFailure);
    }

    void saveAndOpen()
    {
        const QString file = m_dir.filePath("statik.tsr");
        apply("siebSeiten");
        set("n2SSH", "80");
        calculate();
        // n2SSH is saved too, although it exists only on the struts tab.
        const QStringList names
            = { "nOProfil", "nAD", "nID", "nBeladung1", "nBeladung2", "n2SSH", "n2Beladung2", "nOBS" };
        const QStringList saved = f.texts(names);
        m_dialogs->queueFileName(file);
        f.click("BtnSave");
        QVERIFY(QFile::exists(file));

        clearAll();
        // The shape and mode are set to the opposite values before opening, so the checks below
        // prove the file restores them.
        select("ComboBox1", "Durchmesser");
        f.click("RadioButton3");
        m_dialogs->queueFileName(file);
        f.click("BtnOpen");
        QCOMPARE(f.warning(), QString());
        QCOMPARE(text("varLabel3"), "Länge");
        QCOMPARE(f.texts(names), saved);
        QCOMPARE(f.combo("ComboBox1")->currentText(), "Seitenlängen");
        QCOMPARE(f.combo("ComboBox2")->currentText(), "Seitenlängen");
        QCOMPARE(text("varLabel4"), "Breite");
        QVERIFY(visible("Label48"));
        QVERIFY(f.page()->get<QRadioButton>("RadioButton4")->isChecked());
        QVERIFY(f.edit("nBeladung1")->isReadOnly());
        set("nOBS", "");
        calculate();
        checkFields(m_expected.value("siebSeiten"));
    }

    void printNamesReport()
    {
        QString shown;
        // The preview shower is swapped for a capture and reset afterwards, so that no later click
        // opens a real preview.
        setPrintPreviewShower([&shown](const QString& report) { shown = report; });
        f.click("BtnPrint");
        setPrintPreviewShower({});
        QCOMPARE(shown, "Statik");
    }
};

QTEST_MAIN(TestStatik)
#include "TestStatik.moc"
