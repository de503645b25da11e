/*
 * Tests the volume flow page, which turns normal flow and density into values at process pressure
 * and temperature: means of the ranges and a worst case. The fixture's helpers fill m_inputs in
 * order, press Enter or click buttons, and read the four results. A successful run also fills the
 * "Volumenstrom" report table; init empties both the page and that table, so a test can tell
 * whether a run reached it. Focus handling matters: leaving a field checks it and turns a point
 * into a comma before any button acts.
 */
#include "TestSupport.h"
#include "calculators/conversion/Volumenstrom.h"
#include "reports/document/ReportVariables.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Page.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Tessaro;

class TestVolumenstrom : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    // Order used by fill: highest and lowest normal flow, normal density, highest and lowest
    // pressure, highest and lowest temperature.
    const QStringList m_inputs { "nVSmax",    "nVSmin",   "nDichte", "pDruckMax",
                                 "pDruckMin", "pTempMax", "pTempMin" };

    QLineEdit* edit(const char* name) { return f.edit(QString::fromLatin1(name)); }
    void fill(const QStringList& values) { f.fill(m_inputs, values); }
    // Mean flow and density, then worst-case flow and density.
    QStringList results() { return f.texts({ "pVS", "pDichte", "pVSwc", "pDichtewc" }); }
    bool warningShown() const { return f.warningShown(); }

private slots:
    void initTestCase()
    {
        f.setUp([](QWidget* window) { return new TFrameVolumenstrom(window); });
    }
    void cleanupTestCase() { f.tearDown(); }

    void init()
    {
        f.click("BtnLeeren");
        reportTable(QStringLiteral("Volumenstrom")).clear();
    }

    void calculate_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("fails");
        // Normal conditions as process conditions give the inputs back.
        QTest::newRow("normal conditions")
            << QStringList { "100", "100", "1,2", "1,0133", "1,0133", "0", "0" }
            << QStringList { "100,000", "1,200", "100,000", "1,200" } << false;
        // Mean: 900 × 1,0133 / 4 × 323,15 / 273,15 = 269,726; worst case uses the highest flow at
        // the lowest pressure and highest temperature: 1000 × 1,0133 / 3 × 353,15 / 273,15 =
        // 436,692.
        QTest::newRow("ranges") << QStringList { "1000", "800", "1,29", "5", "3", "80", "20" }
                                << QStringList { "269,726", "4,304", "436,692", "2,954" } << false;
        // Without a lowest pressure the worst case cannot be computed; the mean results stay.
        QTest::newRow("pmin 0") << QStringList { "1000", "800", "1,29", "5", "0", "80", "20" }
                                << QStringList { "431,562", "2,690", "", "" } << true;
        // An absolute zero mean temperature leaves the mean flow at 0 and stops at the density.
        QTest::newRow("mean temperature -T0")
            << QStringList { "100", "100", "1,2", "2", "2", "-273,15", "-273,15" }
            << QStringList { "0,000", "", "", "" } << true;
        QTest::newRow("negative values compute")
            << QStringList { "-100", "-100", "1", "1,0133", "1,0133", "0", "0" }
            << QStringList { "-100,000", "1,000", "-100,000", "1,000" } << false;
    }
    // Enter in "nDichte" runs the calculation; the report table is filled exactly when no warning
    // appears.
    void calculate()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, expected);
        QFETCH(bool, fails);
        fill(inputs);
        // Enter in a field validates it and calculates.
        f.enter("nDichte");
        QCOMPARE(results(), expected);
        QCOMPARE(warningShown(), fails);
        if (fails)
            QCOMPARE(f.warning(), QStringLiteral("Fehler! Bitte Eingaben überprüfen"));
        // A failed run leaves the report variables as they were (here: never filled).
        QCOMPARE(reportTable(QStringLiteral("Volumenstrom")).isEmpty(), fails);
    }

    // A run writes fifteen report variables: inputs as typed, then the normal conditions, then the
    // four results with three decimals, all with colour 0.
    void reportVariablesInOrder()
    {
        fill({ "1000", "800", "1,29", "5", "3", "80", "20" });
        f.click("BtnBerechnen");
        const VariableTable& t = reportTable(QStringLiteral("Volumenstrom"));
        QCOMPARE(t.size(), 15);
        const QStringList names { "%vnmax%", "%vnmin%", "%pn%",    "%tn1%",   "%tn2%",
                                  "%pn1%",   "%pn2%",   "%ppmax%", "%ppmin%", "%tpmax%",
                                  "%tpmin%", "%vp%",    "%pp%",    "%vpwc%",  "%ppwc%" };
        const QStringList values { "1000", "800", "1,29", "0",       "273,15", "1",       "1,0133", "5",
                                   "3",    "80",  "20",   "269,726", "4,304",  "436,692", "2,954" };
        for (int i = 0; i < 15; ++i) {
            QCOMPARE(t[i].name, names[i]);
            QCOMPARE(t[i].value, values[i]);
            QCOMPARE(t[i].color, 0);
        }
    }

    // Key_Enter, the keypad key, also checks the field, so text that is not a number warns and no
    // result is written.
    void enterWithInvalidTextDoesNotCalculate()
    {
        fill({ "1000", "800", "1,29", "5", "3", "80", "20" });
        QLineEdit* field = edit("pTempMin");
        field->setText(QStringLiteral("2x"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Enter);
        QCOMPARE(f.warning(), QStringLiteral("Feld muss eine Zahl sein!"));
        QVERIFY(warningShown());
        QCOMPARE(results(), QStringList({ "", "", "", "" }));
    }

    // A mouse click on a button takes the focus, so the field being left is checked before the button
    // acts: a point becomes a comma, a text that is no number stops the calculation.
    void clickLeavesTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QString>("warning"); // empty: hidden
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("point") << "1.5"
                               << "1,5"
                               << "" << QStringList { "100,000", "1,500", "100,000", "1,500" };
        QTest::newRow("no number") << "abc"
                                   << "abc"
                                   << "Feld muss eine Zahl sein!" << QStringList { "", "", "", "" };
    }
    // "nDichte" starts empty and is then typed into, so the value checked on leaving is the only
    // density.
    void clickLeavesTheField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, fieldAfter);
        QFETCH(QString, warning);
        QFETCH(QStringList, expected);
        fill({ "100", "100", "", "1,0133", "1,0133", "0", "0" });
        QLineEdit* field = edit("nDichte");
        TestSupport::typeInto(field, typed);
        auto* button = f.page()->get<QPushButton>(QStringLiteral("BtnBerechnen"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(field->text(), fieldAfter);
        QCOMPARE(warningShown(), !warning.isEmpty());
        if (!warning.isEmpty())
            QCOMPARE(f.warning(), warning);
        QCOMPARE(results(), expected);
        // A field that failed its check gets the focus back.
        QTRY_COMPARE(QApplication::focusWidget(), warning.isEmpty() ? static_cast<QWidget*>(button) : field);
    }

    void buttonsTakeTheFocus_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* name : { "BtnSave", "BtnOpen", "BtnLeeren", "BtnBerechnen", "BtnPrint" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Each button takes the focus on click and, except "BtnLeeren", which empties the field,
    // leaves the typed point turned into a comma.
    void buttonsTakeTheFocus()
    {
        QFETCH(QString, button);
        TestSupport::ScriptedDialogs dialogs; // the file dialogs are cancelled
        QLineEdit* field = edit("nVSmax");
        TestSupport::typeInto(field, QStringLiteral("1.5"));
        auto* b = f.page()->get<QPushButton>(button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), b);
        if (button != QLatin1String("BtnLeeren"))
            QCOMPARE(field->text(), QStringLiteral("1,5"));
    }

    // Return in a result field also recalculates, but "1.0133" set with setText has not yet been
    // converted, so the first run fails.
    void enterInResultFieldRecalculates()
    {
        fill({ "100", "100", "1,2", "1.0133", "1,0133", "0", "0" });
        QLineEdit* result = edit("pVS");
        result->setFocus();
        QTest::keyClick(result, Qt::Key_Return);
        // The point typed earlier is not turned into a comma until that field is left.
        QCOMPARE(warningShown(), true);
        edit("pDruckMax")->setText(QStringLiteral("1,0133"));
        QTest::keyClick(result, Qt::Key_Return);
        QCOMPARE(result->text(), QStringLiteral("100,000"));
        QVERIFY(!warningShown());
    }

    void emptyFieldAsksForAllFields()
    {
        fill({ "100", "100", "1,2", "1,0133", "", "0", "0" });
        f.click("BtnBerechnen");
        QCOMPARE(f.warning(), QStringLiteral("Bitte alle Felder ausfüllen!"));
        QCOMPARE(results(), QStringList({ "", "", "", "" }));
    }

    // "BtnLeeren" empties every line edit on the page but leaves the report table alone; index 11
    // holds %vp%, the mean flow.
    void leerenEmptiesEverythingButKeepsReport()
    {
        fill({ "100", "100", "1,2", "1,0133", "1,0133", "0", "0" });
        f.click("BtnBerechnen");
        f.click("BtnLeeren");
        for (QObject* c : f.page()->components())
            if (auto* e = qobject_cast<QLineEdit*>(c))
                QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QCOMPARE(reportTable(QStringLiteral("Volumenstrom")).value(11).value, QStringLiteral("100,000"));
    }
};

QTEST_MAIN(TestVolumenstrom)
#include "TestVolumenstrom.moc"
