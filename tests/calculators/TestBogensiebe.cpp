// The Bogensiebe page against the demonstration data of the embedded database. Expected values
// come from tests/data/bogensiebe/expected.py, which works them out from the formulas on its own.
#include "ExpectedCases.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/spezifikation/Bogensiebe.h"
#include "refdata/RefData.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/DatabaseLists.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

// The warning-line text of a failed calculation. failures() expects it in every row except the
// empty-field row.
const QString kFailure = QStringLiteral("Fehler! Bitte Eingaben überprüfen");
// A dialog text logged by ScriptedDialogs. The lowDrop row shows that the calculation still writes
// all results after this message.
const QString kLowDrop = QStringLiteral("Fallhöhe muss größer als 0,5 m sein!");
// Order in which enterCase fills the inputs. Together with kResults it is also the set of texts
// compared across save and open.
const QStringList kInputs { "O_Profil", "Spaltweite", "Fallhoehe", "Durchsatz", "optional_Breite" };
// The order matters: failures() indexes by position and treats the first `written` entries as
// those the failing run overwrote. The first five are the area and separation sizes, and the
// lengths follow.
const QStringList kResults { "Filterflaeche", "Trenn_30",    "Trenn_45",    "Trenn_60",
                             "Trenn_75",      "Laenge_500",  "Laenge_750",  "Laenge_1000",
                             "Laenge_1500",   "Laenge_2000", "Laenge_2500", "optional_Laenge" };

} // namespace

// Every test starts from init(): an emptied page, the m³/h unit and an empty dialog log. The
// expected cases and the reference database are loaded once, in initTestCase.
class TestBogensiebe : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    TestSupport::ExpectedCases m_expected;
    // Owned by the test. It is created after the page is set up and deleted before tearDown.
    // messages() and queueFileName depend on it.
    TestSupport::ScriptedDialogs* m_dialogs = nullptr;
    QTemporaryDir m_dir;

    // Looks the radio button up by object name. The unit radios are "ls" and "mh".
    QRadioButton* radio(const char* name) const
    {
        return f.page()->get<QRadioButton>(QString::fromLatin1(name));
    }
    QLineEdit* flow() const { return f.edit(QStringLiteral("Durchsatz")); }
    // The texts of all dialogs recorded since the last clearLog, in the order they appeared.
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& r : m_dialogs->log())
            texts.append(r.text);
        return texts;
    }

    // The unit first, so the throughput is typed in it.
    void enterCase(const QString& name)
    {
        // The case's "unit" input holds the object name of the radio button to click.
        const TestSupport::ExpectedCase e = m_expected.value(name);
        // Clicking the unit converts whatever throughput is already in the field. Filling
        // afterwards replaces that converted value with the case's own value.
        f.click(e.input(QStringLiteral("unit")));
        QStringList values;
        for (const QString& n : kInputs)
            values.append(e.input(n));
        f.fill(kInputs, values);
    }
    void checkResults(const QString& name)
    {
        // Each value is compared as a pair with its field name, so a failure names the field.
        for (const auto& [field, value] : m_expected.value(name).fields)
            QCOMPARE(std::pair(field, f.edit(field)->text()), std::pair(field, value));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Reads the cases that expected.py wrote out. The check on "perHour" fails early if the
        // file is not there.
        m_expected = TestSupport::readExpectedCasesOf("bogensiebe");
        QVERIFY2(m_expected.contains(QStringLiteral("perHour")), "expected.txt not found");
        RefData& db = RefData::instance();
        // The page reads the embedded database from the install tree. The profile list is put into
        // appState before the page is created and fillProfileMaterialLists runs, and the test
        // stops if that list is empty.
        db.useEmbedded(QStringLiteral(TESSARO_INSTALL_TREE "/Datenbanken/tessaro.sqlite"));
        appState().profileList = db.SQLgetList(QStringLiteral("profile"), QStringLiteral("Profil"));
        QVERIFY(!appState().profileList.isEmpty());
        f.setUp([](QWidget* window) { return new TFrameBogensiebe(window); });
        fillProfileMaterialLists(f.page());
        // Created after the page is set up, so its dialogs replace those of the whole run from
        // here on.
        m_dialogs = new TestSupport::ScriptedDialogs;
    }
    void cleanupTestCase()
    {
        delete m_dialogs;
        f.tearDown();
    }
    void init()
    {
        // "BtnLeeren" empties the fields, then "mh" brings the unit back to m³/h. Since the field
        // is empty, switching converts nothing.
        f.click(QStringLiteral("BtnLeeren"));
        f.click(QStringLiteral("mh"));
        // The log is cleared last, so dialogs raised while resetting do not count in the test.
        m_dialogs->clearLog();
    }

    // lowDrop says whether the low-drop message is expected. The rows at 0,4 m and 0,5 m lie on
    // both sides of the limit, and 0,5 m itself gives no message.
    void calculation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("lowDrop");
        QTest::newRow("m³/h") << "perHour" << false;
        QTest::newRow("l/s with optional width") << "perSecond" << false;
        QTest::newRow("0,4 m: a message, and all results") << "lowDrop" << true;
        QTest::newRow("0,5 m: no message") << "dropAtLimit" << false;
        QTest::newRow("optional 1000 mm") << "optional1000" << false;
    }
    void calculation()
    {
        QFETCH(QString, name);
        QFETCH(bool, lowDrop);
        enterCase(name);
        // Enter in Fallhoehe first checks that field, then calculates. The check must leave no
        // warning.
        f.enter(QStringLiteral("Fallhoehe"));
        QVERIFY2(!f.warningShown(), qPrintable(f.warning()));
        checkResults(name);
        QCOMPARE(messages(), lowDrop ? QStringList { kLowDrop } : QStringList());
        // A width of 1000 mm has to give the same length as the fixed 1000 mm column.
        if (name == QLatin1String("optional1000"))
            QCOMPARE(f.edit(QStringLiteral("optional_Laenge"))->text(),
                     f.edit(QStringLiteral("Laenge_1000"))->text());
    }

    // Without a width the optional length is not touched: it keeps what the last run wrote.
    void emptyOptionalWidthKeepsLength()
    {
        // perSecond has an optional width, so this run writes 182,774 into optional_Laenge.
        // perHour has none, so its run must leave that value alone.
        enterCase(QStringLiteral("perSecond"));
        f.click(QStringLiteral("BtnBerechnen"));
        QCOMPARE(f.edit(QStringLiteral("optional_Laenge"))->text(), QStringLiteral("182,774"));
        enterCase(QStringLiteral("perHour"));
        f.click(QStringLiteral("BtnBerechnen"));
        checkResults(QStringLiteral("perHour"));
        QCOMPARE(f.edit(QStringLiteral("optional_Laenge"))->text(), QStringLiteral("182,774"));
    }

    // One l/s is 3,6 m³/h: 36 becomes 10,000 and 1,8 becomes 0,500. The result is written with a
    // decimal comma and three decimals, and a decimal point in the typed text is accepted.
    void unitSwitch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("perSecond"); // after switching to l/s
        QTest::addColumn<QString>("perHour"); // after switching back
        QTest::addColumn<QString>("warning");
        QTest::newRow("36 m³/h") << "36"
                                 << "10,000"
                                 << "36,000" << QString();
        QTest::newRow("empty") << ""
                               << ""
                               << "" << QString();
        QTest::newRow("point") << "1.8"
                               << "0,500"
                               << "1,800" << QString();
        // A text that is no number keeps its unit: value and unit never disagree.
        QTest::newRow("no number") << "abc"
                                   << "abc"
                                   << "abc" << QStringLiteral("Feld muss eine Zahl sein!");
    }
    void unitSwitch()
    {
        QFETCH(QString, typed);
        QFETCH(QString, perSecond);
        QFETCH(QString, perHour);
        QFETCH(QString, warning);
        // The text is typed while m³/h is chosen, so clicking "ls" converts it.
        TestSupport::typeInto(flow(), typed);
        f.click(QStringLiteral("ls"));
        QCOMPARE(flow()->text(), perSecond);
        QCOMPARE(f.warning(), warning);
        // When the text is refused, "ls" stays unchecked and the unit does not change.
        QCOMPARE(radio("ls")->isChecked(), warning.isEmpty());
        f.click(QStringLiteral("mh"));
        QCOMPARE(flow()->text(), perHour);
        QVERIFY(radio("mh")->isChecked());
        // The chosen unit once more changes nothing.
        f.click(QStringLiteral("mh"));
        QCOMPARE(flow()->text(), perHour);
    }

    // written is how many leading kResults entries the failing run overwrote. Every entry from
    // there on must equal what the run before it wrote.
    void failures_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("written"); // results of the failing run, in field order
        QTest::addColumn<QStringList>("messages");
        // Open area and separation sizes come out as 0; the lengths divide by it.
        QTest::newRow("slot width 0") << "Spaltweite"
                                      << "0" << kFailure << 5 << QStringList();
        // -1 is below 0,5 m, so the low-drop message still appears, and five results are written
        // before the failure.
        QTest::newRow("negative drop height") << "Fallhoehe"
                                              << "-1" << kFailure << 5 << QStringList { kLowDrop };
        // An unknown profile and a throughput that is no number fail before any result is written.
        QTest::newRow("unknown profile") << "O_Profil"
                                         << "V 999" << kFailure << 0 << QStringList();
        QTest::newRow("not a number") << "Durchsatz"
                                      << "3x" << kFailure << 0 << QStringList();
        QTest::newRow("optional width no number") << "optional_Breite"
                                                  << "x" << kFailure << 5 << QStringList();
        // An empty field gives its own warning and writes nothing.
        QTest::newRow("empty field") << "Fallhoehe"
                                     << "" << QStringLiteral("Bitte alle Felder ausfüllen!") << 0
                                     << QStringList();
    }
    void failures()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, warning);
        QFETCH(int, written);
        QFETCH(QStringList, messages);
        // optional1000 first runs successfully, so every result, the optional length included, has
        // a value before the failing run.
        enterCase(QStringLiteral("optional1000"));
        f.click(QStringLiteral("BtnBerechnen"));
        const QStringList before = f.texts(kResults);
        // The log is cleared after the good run, so messages() holds only what the failing run
        // showed.
        m_dialogs->clearLog();
        f.fill({ field }, { value });
        f.click(QStringLiteral("BtnBerechnen"));
        QCOMPARE(f.warning(), warning);
        QCOMPARE(this->messages(), messages);
        const QStringList after = f.texts(kResults);
        // What the failing run did not reach stays as the run before wrote it.
        for (int i = written; i < kResults.size(); ++i)
            QCOMPARE(std::pair(kResults[i], after[i]), std::pair(kResults[i], before[i]));
        // A slot width of 0 writes 0,000 into each of the five sizes before the lengths fail.
        if (field == QLatin1String("Spaltweite"))
            QCOMPARE(after.mid(0, 5), QStringList({ "0,000", "0,000", "0,000", "0,000", "0,000" }));
    }

    // Leaving the profile or the throughput runs no check; the other fields check as usual.
    void exitChecks_data()
    {
        // A slot width of 1.5 is rewritten to 1,5 when left, but the profile and the throughput
        // keep their text as typed. An optional width of "1x" raises the warning and keeps its
        // text.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left"); // the text after leaving
        QTest::addColumn<QString>("warning");
        QTest::newRow("profile") << "O_Profil"
                                 << "nix"
                                 << "nix" << QString();
        QTest::newRow("throughput") << "Durchsatz"
                                    << "1.5"
                                    << "1.5" << QString();
        QTest::newRow("slot width") << "Spaltweite"
                                    << "1.5"
                                    << "1,5" << QString();
        QTest::newRow("optional width") << "optional_Breite"
                                        << "1x"
                                        << "1x" << QStringLiteral("Feld muss eine Zahl sein!");
    }
    void exitChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(QString, warning);
        QWidget* w = f.widget(field);
        // O_Profil is a combo box: it gets focus first so that leaving it makes a real focus
        // change, then its edit text is set.
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setFocus(Qt::TabFocusReason);
            combo->setEditText(typed);
        } else {
            TestSupport::typeInto(f.edit(field), typed);
        }
        // Focus moves from the field to Fallhoehe, which runs the field's exit check, if it has
        // one.
        TestSupport::leave(w, f.widget(QStringLiteral("Fallhoehe")));
        QCOMPARE(f.texts({ field }).value(0), left);
        QCOMPARE(f.warning(), warning);
    }

    // Enter still checks the throughput, then calculates.
    void enterInThroughput()
    {
        enterCase(QStringLiteral("perHour"));
        // Enter rewrites 36.0 to 36,0 before calculating. The results are compared with perHour's
        // values, so 36,0 must be that case's throughput.
        flow()->setText(QStringLiteral("36.0"));
        f.enter(QStringLiteral("Durchsatz"));
        QCOMPARE(flow()->text(), QStringLiteral("36,0"));
        checkResults(QStringLiteral("perHour"));
    }

    // A file brings the unit back with the value: nothing is converted on loading.
    void saveAndOpen()
    {
        enterCase(QStringLiteral("perSecond"));
        f.click(QStringLiteral("BtnBerechnen"));
        const QStringList saved = f.texts(kInputs + kResults);
        const QString file = m_dir.filePath(QStringLiteral("bogen.tsr"));
        m_dialogs->queueFileName(file);
        // Saved in l/s, with all inputs and results of a finished run.
        f.click(QStringLiteral("BtnSave"));
        QVERIFY(!f.warningShown());

        // Switching to m³/h converts the field: 45,000 is the saved l/s value times 3,6.
        f.click(QStringLiteral("mh"));
        QCOMPARE(flow()->text(), QStringLiteral("45,000"));
        m_dialogs->queueFileName(file);
        // Opening the file puts back the saved text and checks "ls" again, without converting the
        // value that is now shown in m³/h.
        f.click(QStringLiteral("BtnOpen"));
        QVERIFY(!f.warningShown());
        QCOMPARE(f.texts(kInputs + kResults), saved);
        QVERIFY(radio("ls")->isChecked());
        // Calculating again from the loaded values has to give perSecond's results, so value and
        // unit came back together.
        f.click(QStringLiteral("BtnBerechnen"));
        checkResults(QStringLiteral("perSecond"));
    }

    // This page has no print button at all, not just a hidden one.
    void noPrintButton() { QVERIFY(!f.page()->findChild<QWidget*>(QStringLiteral("BtnPrint"))); }
};

// QTEST_MAIN creates the application object that the pages and the focus handling need.
QTEST_MAIN(TestBogensiebe)
#include "TestBogensiebe.moc"
