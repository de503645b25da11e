// The Konische Körbe page against the demonstration data of the embedded database. Expected values
// come from tests/data/konkorb/expected.py, which works them out from the formulas on its own.
#include "ExpectedCases.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/spezifikation/KonKorb.h"
#include "refdata/RefData.h"
#include "reports/document/ReportVariables.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/PrintHook.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

// Warning text expected after any failed run except an empty field; compared verbatim with
// f.warning().
const QString kFailure = QStringLiteral("Fehler! Bitte Eingaben überprüfen");
// Report name under which the page keeps its variables and which the print hook receives, so
// table() and printNamesReport rely on the same string.
const QString kReport = QStringLiteral("Konischer Korb");
// Fields filled by enterCase and passed as set: arguments in printedReport, in this order; the
// mode combo and the bottom radio are set separately because choosing them empties the page.
const QStringList kInputs { "Profil",       "input_sw", "input_ad_max",
                            "input_ad_min", "input_id", "input_variable1" };
// Result fields compared before and after a failing run in failureKeepsEverything.
const QStringList kResults { "output_qs",  "output_fsf",       "output_fsf_p", "output_of",  "output_fb",
                             "output_mf",  "output_variable1", "output_seg",   "output_stu", "output_sh",
                             "output_dm1", "output_dm2",       "output_dm3" };

} // namespace

// Drives TFrameKonKorb through PageFixture; init returns the page to mode 0, no bottom, empty
// fields and empty report before every test function and data row.
class TestKonKorb : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    // Cases from the konkorb expected data, keyed by case name; each holds inputs, result fields
    // and report variables.
    TestSupport::ExpectedCases m_expected;
    // Created in initTestCase and deleted in cleanupTestCase; it answers file dialogs with queued
    // names and logs shown messages.
    TestSupport::ScriptedDialogs* m_dialogs = nullptr;
    // Holds the saved .tsr files and the PDF; removed with the test object.
    QTemporaryDir m_dir;

    // The cast is valid only because initTestCase creates the page as a TFrameKonKorb.
    TFrameKonKorb* page() const { return static_cast<TFrameKonKorb*>(f.page()); }
    QComboBox* chooser() const { return f.combo(QStringLiteral("ComboBox1")); }
    QRadioButton* radio(const char* name) const
    {
        return page()->get<QRadioButton>(QString::fromLatin1(name));
    }
    QString labelText(const char* name) const
    {
        return page()->get<QLabel>(QString::fromLatin1(name))->text();
    }
    bool unitShown(const char* name) const
    {
        return !page()->get<QLabel>(QString::fromLatin1(name))->isHidden();
    }
    // Returned by reference, so init's clear() empties the very table the page writes into.
    VariableTable& table() const { return reportTable(kReport); }
    // One "name=value#colour" entry per slot in table order, so a change of order, value or colour
    // makes two snapshots differ.
    QStringList snapshot() const
    {
        QStringList entries;
        for (const ReportSlot& v : table())
            entries.append(v.name + u'=' + v.value + u'#' + QString::number(v.color));
        return entries;
    }
    // Texts of all components that isField accepts, in components() order; two calls compare equal
    // only if the same fields hold the same texts, and the mode combo's text is among them.
    QStringList everyField() const
    {
        QStringList names;
        for (QObject* c : page()->components())
            if (isField(c))
                names.append(c->objectName());
        return f.texts(names);
    }

    // The mode and the bottom first: choosing either empties the page.
    void enterCase(const QString& name)
    {
        const TestSupport::ExpectedCase e = m_expected.value(name);
        // Selects the mode by its text; findText gives -1 for an unknown text, which leaves the
        // combo with no selection.
        chooser()->setCurrentIndex(chooser()->findText(e.input(QStringLiteral("ComboBox1"))));
        // An input of "1" under mSiebboden means the basket has a bottom; any other value chooses
        // oSiebboden.
        f.click(e.input(QStringLiteral("mSiebboden")) == QLatin1String("1") ? QStringLiteral("mSiebboden")
                                                                            : QStringLiteral("oSiebboden"));
        QStringList values;
        for (const QString& n : kInputs)
            values.append(e.input(n));
        f.fill(kInputs, values);
    }
    void checkResults(const QString& name)
    {
        // Each field is compared as a pair with its name, so a failure report says which field
        // differs.
        for (const auto& [field, value] : m_expected.value(name).fields)
            QCOMPARE(std::pair(field, f.edit(field)->text()), std::pair(field, value));
    }

    // Returns the child's standard output only if it ends normally with exit code 0 within 60
    // seconds; otherwise it logs standard error and returns an empty array, which callers test
    // with isEmpty.
    static QByteArray run(const QString& program, const QStringList& args,
                          const QProcessEnvironment& env = {})
    {
        QProcess p;
        // An empty environment leaves the child with the inherited one.
        if (!env.isEmpty())
            p.setProcessEnvironment(env);
        p.start(program, args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
            return {};
        }
        return p.readAllStandardOutput();
    }

private slots:
    void initTestCase()
    {
        // saveAndOpen and printedReport write into this directory, so it must exist before any
        // test runs.
        QVERIFY(m_dir.isValid());
        m_expected = TestSupport::readExpectedCasesOf("konkorb");
        // The "factor" case is checked as proof that the expected data was read at all.
        QVERIFY2(m_expected.contains(QStringLiteral("factor")), "expected.txt not found");
        RefData& db = RefData::instance();
        // All profile lookups come from the demonstration database in the install tree.
        db.useEmbedded(QStringLiteral(TESSARO_INSTALL_TREE "/Datenbanken/tessaro.sqlite"));
        // The profile list is loaded before the page is created and before
        // fillProfileMaterialLists runs on it.
        appState().profileList = db.SQLgetList(QStringLiteral("profile"), QStringLiteral("Profil"));
        QVERIFY(!appState().profileList.isEmpty());
        // The fixture calls this factory with its window as parent and keeps the page it returns.
        f.setUp([](QWidget* window) { return new TFrameKonKorb(window); });
        fillProfileMaterialLists(page());
        m_dialogs = new TestSupport::ScriptedDialogs;
    }
    void cleanupTestCase()
    {
        // The dialogs go before the fixture tears down the page.
        delete m_dialogs;
        f.tearDown();
    }
    void init()
    {
        // Index 0 is the factor mode (saveAndOpen treats index 0 as byFactor); with oSiebboden and
        // "Leeren" the fields are emptied, and the report and dialog log are reset by hand.
        chooser()->setCurrentIndex(0);
        f.click(QStringLiteral("oSiebboden"));
        f.click(QStringLiteral("BtnLeeren"));
        table().clear();
        m_dialogs->clearLog();
    }

    void calculation_data()
    {
        // One row per expected case, named as the case.
        QTest::addColumn<QString>("name");
        for (const char* name : { "factor", "factorBottom", "height", "threeSteps", "fourSteps", "cylinder",
                                  "height650", "u12", "u12plus" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void calculation()
    {
        QFETCH(QString, name);
        enterCase(name);
        // Return in the last input starts the calculation, not the button.
        f.enter(QStringLiteral("input_variable1"));
        QVERIFY2(!f.warningShown(), qPrintable(f.warning()));
        checkResults(name);

        const TestSupport::ExpectedCase& e = m_expected[name];
        // A run fills 14 report variables; each must match the expected name and value at the same
        // position and carry no colour.
        QCOMPARE(table().size(), 14);
        for (int i = 0; i < 14; ++i) {
            QCOMPARE(std::pair(table()[i].name, table()[i].value), e.vars.value(i));
            QCOMPARE(table()[i].color, 0);
        }
        // The result's label and units follow the mode.
        const bool byFactor
            = e.input(QStringLiteral("ComboBox1")) == QStringLiteral("Faktor freie Siebfläche");
        QCOMPARE(labelText("varLabel1"),
                 byFactor ? QStringLiteral("Höhe") : QStringLiteral("Faktor freie Siebfläche"));
        QCOMPARE(unitShown("unit_output_variable1"), byFactor);
        QCOMPARE(unitShown("unit_input_variable1"), !byFactor);
    }

    // A run with fewer steps leaves no diameter of the earlier one standing.
    void vanishedStepsEmptyTheirDiameters()
    {
        // threeSteps fills two diameters; a height of 650 then gives one step, and the second run
        // must empty dm1 to dm3.
        enterCase(QStringLiteral("threeSteps"));
        f.click(QStringLiteral("BtnBerechnen"));
        QCOMPARE(f.texts({ "output_dm1", "output_dm2" }), QStringList({ "600,17", "700,33" }));
        f.edit(QStringLiteral("input_variable1"))->setText(QStringLiteral("650"));
        f.click(QStringLiteral("BtnBerechnen"));
        QCOMPARE(f.texts({ "output_stu", "output_sh", "output_dm1", "output_dm2", "output_dm3" }),
                 QStringList({ "1", "650,00", "", "", "" }));
    }

    void failureKeepsEverything_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("warning");
        // Each row starts from a good case, spoils one field and names the warning the failing run
        // must show.
        QTest::newRow("not a number") << "factor"
                                      << "input_sw"
                                      << "0,5x" << kFailure;
        QTest::newRow("unknown profile") << "factor"
                                         << "Profil"
                                         << "V 999" << kFailure;
        // The slant length comes out shorter than the radial step: the root of a negative number.
        QTest::newRow("factor too small") << "factor"
                                          << "input_variable1"
                                          << "0,1" << kFailure;
        QTest::newRow("no pipe bore") << "height"
                                      << "input_id"
                                      << "0" << kFailure;
        QTest::newRow("no slot") << "factor"
                                 << "input_sw"
                                 << "0" << kFailure;
        // An empty field gets its own warning rather than kFailure.
        QTest::newRow("empty field") << "height"
                                     << "input_ad_min"
                                     << "" << QStringLiteral("Bitte alle Felder ausfüllen!");
    }
    void failureKeepsEverything()
    {
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, warning);
        enterCase(name);
        // The first successful run sets the results and report that the failing run must leave
        // untouched.
        f.click(QStringLiteral("BtnBerechnen"));
        const QStringList results = f.texts(kResults);
        const QStringList report = snapshot();
        f.fill({ field }, { value });
        f.click(QStringLiteral("BtnBerechnen"));
        QCOMPARE(f.warning(), warning);
        QCOMPARE(f.texts(kResults), results);
        QCOMPARE(snapshot(), report);
    }

    void modeChangeClearsEverything()
    {
        // The failed second run leaves a warning shown, so the mode change is checked to remove it
        // too.
        enterCase(QStringLiteral("factorBottom"));
        f.click(QStringLiteral("BtnBerechnen"));
        f.fill({ "input_id" }, { "x" });
        f.click(QStringLiteral("BtnBerechnen"));
        QVERIFY(f.warningShown());

        // Index 1 is the "Korbhöhe" mode.
        chooser()->setCurrentIndex(1);
        // The mode combo is one of the fields, so its own text is the only non-empty value
        // allowed.
        for (const QString& text : everyField())
            QVERIFY2(text.isEmpty() || text == QStringLiteral("Korbhöhe"), qPrintable(text));
        QVERIFY(!f.warningShown());
        QCOMPARE(chooser()->currentText(), QStringLiteral("Korbhöhe"));
        // The bottom chosen by factorBottom survives the mode change.
        QVERIFY(radio("mSiebboden")->isChecked());
        QCOMPARE(labelText("varLabel1"), QStringLiteral("Faktor freie Siebfläche"));
        QVERIFY(unitShown("unit_input_variable1"));
        QVERIFY(!unitShown("unit_output_variable1"));
        // The profile list survives the emptied text.
        QCOMPARE(f.combo(QStringLiteral("Profil"))->count(), appState().profileList.size());

        // A value typed in mode 1 is emptied again by switching back to index 0.
        f.fill({ "input_sw" }, { "1" });
        chooser()->setCurrentIndex(0);
        QVERIFY(f.edit(QStringLiteral("input_sw"))->text().isEmpty());
        QCOMPARE(labelText("varLabel1"), QStringLiteral("Höhe"));
        QVERIFY(!unitShown("unit_input_variable1"));
        QVERIFY(unitShown("unit_output_variable1"));
    }

    // Choosing the other bottom empties the page; the chosen one again, or "Leeren", keeps the
    // mode and the bottom.
    void bottomChoiceClears()
    {
        // enterCase then selects the same mode, so only the values it fills are on the page.
        chooser()->setCurrentIndex(1);
        enterCase(QStringLiteral("height"));
        f.click(QStringLiteral("BtnBerechnen"));
        const QStringList filled = everyField();
        // height has a bottom, so this click repeats the current choice and must change no field.
        f.click(QStringLiteral("mSiebboden"));
        QCOMPARE(everyField(), filled);

        f.click(QStringLiteral("oSiebboden"));
        QVERIFY(radio("oSiebboden")->isChecked());
        for (const QString& text : everyField())
            QVERIFY2(text.isEmpty() || text == QStringLiteral("Korbhöhe"), qPrintable(text));

        enterCase(QStringLiteral("height"));
        f.click(QStringLiteral("BtnBerechnen"));
        // "Leeren" empties the fields but keeps mode, bottom and the 14 report variables.
        f.click(QStringLiteral("BtnLeeren"));
        for (const QString& text : everyField())
            QVERIFY2(text.isEmpty() || text == QStringLiteral("Korbhöhe"), qPrintable(text));
        QCOMPARE(chooser()->currentText(), QStringLiteral("Korbhöhe"));
        QVERIFY(radio("mSiebboden")->isChecked());
        QCOMPARE(table().size(), 14);
    }

    // A file brings its mode and bottom back with its values, whatever the page showed before;
    // neither choice empties what was just loaded.
    void saveAndOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("height with bottom") << "height";
        QTest::newRow("factor without bottom") << "factor";
    }
    void saveAndOpen()
    {
        QFETCH(QString, name);
        enterCase(name);
        f.click(QStringLiteral("BtnBerechnen"));
        const QStringList saved = everyField();
        const QString mode = chooser()->currentText();
        const bool bottom = radio("mSiebboden")->isChecked();
        // queueFileName answers the next file dialog, here the save dialog, with this path.
        const QString file = m_dir.filePath(name + QStringLiteral(".tsr"));
        m_dialogs->queueFileName(file);
        f.click(QStringLiteral("BtnSave"));
        QVERIFY(!f.warningShown());

        // Mode, bottom and two inputs are all changed before opening, so each must come back from
        // the file.
        chooser()->setCurrentIndex(1 - chooser()->currentIndex());
        f.click(bottom ? QStringLiteral("oSiebboden") : QStringLiteral("mSiebboden"));
        f.fill({ "input_sw", "input_id" }, { "7", "8" });
        m_dialogs->queueFileName(file);
        f.click(QStringLiteral("BtnOpen"));
        QVERIFY(!f.warningShown());
        QCOMPARE(everyField(), saved);
        QCOMPARE(chooser()->currentText(), mode);
        QCOMPARE(radio("mSiebboden")->isChecked(), bottom);
        const bool byFactor = chooser()->currentIndex() == 0;
        QCOMPARE(labelText("varLabel1"),
                 byFactor ? QStringLiteral("Höhe") : QStringLiteral("Faktor freie Siebfläche"));
        QCOMPARE(unitShown("unit_input_variable1"), !byFactor);

        // Recalculating the loaded values must give the case's expected results again.
        f.click(QStringLiteral("BtnBerechnen"));
        checkResults(name);
    }

    void printNamesReport()
    {
        QString shown;
        // The hook records the report name instead of showing a preview; it is reset afterwards so
        // other tests are unaffected.
        setPrintPreviewShower([&shown](const QString& report) { shown = report; });
        f.click(QStringLiteral("BtnPrint"));
        setPrintPreviewShower({});
        QCOMPARE(shown, kReport);
    }

    // Through tessaro-cli and the real print preview into a PDF: every value in place, only the
    // order data left for the user.
    void printedReport()
    {
        const TestSupport::ExpectedCase& e = m_expected[QStringLiteral("height")];
        // Script for the command-line tool: open the page, choose bottom and mode, set each input,
        // calculate, then write the preview to a PDF.
        QStringList args { "report", "FrameKonKorb", "click:mSiebboden", "select:ComboBox1=Korbhöhe" };
        for (const QString& n : kInputs)
            args.append(QStringLiteral("set:") + n + u'=' + e.input(n));
        const QString pdf = m_dir.filePath(QStringLiteral("Konischer Korb.pdf"));
        args << "click:BtnBerechnen"
             << "--pdf" << pdf;
        // Fresh XDG data and runtime directories keep the child process away from the user's own.
        QTemporaryDir home, runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QVERIFY(!run(QStringLiteral(TESSARO_INSTALL_TREE "/tessaro-cli"), args, env).isEmpty());

        // pdftotext writes the layout text to standard output because of the "-" target.
        const QString text = QString::fromUtf8(run(QStringLiteral("pdftotext"), { "-layout", pdf, "-" }));
        QVERIFY(text.contains(QStringLiteral("Konischer Korb")));
        for (const auto& [variable, value] : e.vars)
            QVERIFY2(text.contains(value), qPrintable(variable + u' ' + value));
        QSet<QString> left;
        // Any %name% token still in the text is a variable the preview did not replace; the
        // expression is static so it is built once.
        static const QRegularExpression token(QStringLiteral("%[A-Za-z0-9_]+%"));
        for (auto it = token.globalMatch(text); it.hasNext();)
            left.insert(it.next().captured());
        // The order data included: the panel's values stand in their place.
        QCOMPARE(left, QSet<QString>());
    }
};

QTEST_MAIN(TestKonKorb)
#include "TestKonKorb.moc"
