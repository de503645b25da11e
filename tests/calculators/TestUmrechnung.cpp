/*
 * Drives the weight conversion page through its widgets, looking each one up by object name, to
 * check the weight per metre (or per square metre for sheet) and its inverse for each section. A
 * page fixture builds the page once inside a window; initTestCase loads the embedded reference
 * database and the material list before the page is created. Each test types into fields, triggers
 * the calculation by Return or by the "BtnBerechnen" button, and reads the result fields as text
 * with a decimal comma. init empties both tabs, so every test starts blank on the round tab.
 */
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/conversion/Umrechnung.h"
#include "refdata/RefData.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

using namespace Tessaro;

using Inputs = QList<std::pair<QString, QString>>;

// Test slots run in declaration order against the one page held in m_page, so state left by one
// slot is removed only by init.
class TestUmrechnung : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    // Set inside the factory lambda given to f.setUp; the helpers below dereference it and need
    // initTestCase to have run.
    TFrameUmrechnung* m_page = nullptr;

    QLineEdit* edit(const QString& name) { return m_page->get<QLineEdit>(name); }
    QComboBox* combo(const QString& name) { return m_page->get<QComboBox>(name); }
    // Sets each named input in list order; order matters because sections() presses Return in the
    // last one.
    void fill(const Inputs& values)
    {
        for (const auto& [name, value] : values) {
            // Material inputs are combo boxes, so they get edit text; a name that is not a combo
            // box gives nullptr from get and falls back to the line edit.
            if (auto* c = combo(name))
                c->setEditText(value);
            else
                edit(name)->setText(value);
        }
    }
    void showTab(int n)
    {
        // Tabs are switched by clicking their caption label; 10 is the round tab and 20 the
        // angular tab.
        QTest::mouseClick(m_page->get<QWidget>(QStringLiteral("Tab%1Label").arg(n)), Qt::LeftButton);
    }
    void calculate() { m_page->get<QPushButton>("BtnBerechnen")->click(); }
    bool warningShown() const { return f.warningShown(); }
    QColor captionColor(const char* name)
    {
        return m_page->get<QWidget>(name)->palette().color(QPalette::WindowText);
    }

private slots:
    void initTestCase()
    {
        // The material table comes from the installed SQLite database, so the densities behind the
        // expected numbers depend on that file.
        RefData::instance().useEmbedded(QStringLiteral(TESSARO_INSTALL_TREE "/Datenbanken/tessaro.sqlite"));
        // Three materials, which everyMaterialBoxGetsTheList expects as the count of every
        // material box.
        appState().materialList = { "1.4301", "1.0038", "1.4571" };
        f.setUp([this](QWidget* w) { return m_page = new TFrameUmrechnung(w); });
        m_page->move(160, 130);
        // Needs appState().materialList set first, since it fills the page's material boxes from
        // it.
        fillProfileMaterialLists(m_page);
        TestSupport::activate(f.window());
    }
    void cleanupTestCase() { f.tearDown(); }

    void init()
    {
        // "BtnLeeren" empties the visible tab only, so both tabs are cleared in turn; ending on 10
        // leaves the round tab showing for tests that never call showTab.
        for (int tab : { 20, 10 }) {
            showTab(tab);
            m_page->get<QPushButton>("BtnLeeren")->click();
        }
    }

    void everyMaterialBoxGetsTheList()
    {
        for (const char* name :
             { "SRWerkstoff", "HSWerkstoff", "SFWerkstoff", "BRWerkstoff", "WSWerkstoff" }) {
            QCOMPARE(combo(name)->count(), 3);
            // Empty because init's "BtnLeeren" clears the chosen material.
            QCOMPARE(combo(name)->currentText(), QString());
        }
    }

    void sections_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<QStringList>("resultNames");
        QTest::addColumn<QStringList>("expected");
        // 7850 × 0,01² × π/4 and its inverse.
        QTest::newRow("round bar") << 10 << Inputs { { "SRWerkstoff", "1.0038" }, { "SRDurchmesser", "10" } }
                                   << QStringList { "SRUR1", "SRUR2" }
                                   << QStringList { "0,61654", "1,62196" };
        // Tube weight comes from outer and inner diameter with the density of 1.4301 from the
        // database.
        QTest::newRow("tube") << 10
                              << Inputs { { "HSWerkstoff", "1.4301" },
                                          { "HSAD", "60,3" },
                                          { "HSID", "54,5" } }
                              << QStringList { "HSUR1", "HSUR2" } << QStringList { "4,13130", "0,24205" };
        // Flat bar: 7850 × 0,04 × 0,008 = 2,512 and 1 / 2,512 = 0,39809.
        QTest::newRow("flat bar") << 20
                                  << Inputs { { "SFWerkstoff", "1.0038" },
                                              { "SFBreite", "40" },
                                              { "SFHöhe", "8" } }
                                  << QStringList { "SFUR1", "SFUR2" } << QStringList { "2,51200", "0,39809" };
        // Enter is pressed in the last input named, here the material box.
        QTest::newRow("sheet") << 20 << Inputs { { "BRHöhe", "3" }, { "BRWerkstoff", "1.4571" } }
                               << QStringList { "BRUR1", "BRUR2" } << QStringList { "24,00000", "0,04167" };
        // The corner square is counted once: 7850 × (0,05 · 0,004 + 0,046 · 0,004), not 3,14.
        QTest::newRow("angle") << 20
                               << Inputs { { "WSWerkstoff", "1.0038" },
                                           { "WSBreite1", "50" },
                                           { "WSBreite2", "50" },
                                           { "WSWandstärke", "4" } }
                               << QStringList { "WSUR1", "WSUR2" } << QStringList { "3,01440", "0,33174" };
    }
    // Each row shows its tab, fills the inputs and presses Return in the last field named, so
    // Return alone must run the calculation without a warning.
    void sections()
    {
        QFETCH(int, tab);
        QFETCH(Inputs, inputs);
        QFETCH(QStringList, resultNames);
        QFETCH(QStringList, expected);
        showTab(tab);
        fill(inputs);
        // Looked up as a QWidget so that the same code handles a line edit and a material combo
        // box.
        auto* field = m_page->get<QWidget>(inputs.last().first);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!warningShown());
        QCOMPARE(QStringList({ edit(resultNames[0])->text(), edit(resultNames[1])->text() }), expected);
    }

    // Checks that the inverse is taken from the unrounded weight, not from the five-decimal text
    // shown.
    void inverseComesFromTheInputs()
    {
        fill({ { "SRWerkstoff", "1.0038" }, { "SRDurchmesser", "10" } });
        calculate();
        Real a = 0, b = 0;
        QVERIFY(parseNumber(edit("SRUR1")->text(), a));
        QVERIFY(parseNumber(edit("SRUR2")->text(), b));
        // The product of weight and inverse is 1 only to within the rounding of the two texts.
        QVERIFY(std::fabs(a * b - 1) < 1e-4L);
        // From the rounded text the inverse would be 1010,10101.
        fill({ { "SRDurchmesser", "0,4" } });
        calculate();
        // 7850 × 0,0004² × π/4 ≈ 0,000986, shown as 0,00099; its inverse 1013,72575 comes from
        // that unrounded value.
        QCOMPARE(edit("SRUR1")->text(), QStringLiteral("0,00099"));
        QCOMPARE(edit("SRUR2")->text(), QStringLiteral("1013,72575"));
    }

    // A tube with only its outer diameter is left out without a warning, while the complete round
    // bar before it is still computed.
    void incompleteSectionsAreSkipped()
    {
        fill({ { "SRWerkstoff", "1.0038" },
               { "SRDurchmesser", "10" },
               { "HSWerkstoff", "1.0038" },
               { "HSAD", "20" } });
        calculate();
        QVERIFY(!warningShown());
        QCOMPARE(edit("SRUR1")->text(), QStringLiteral("0,61654"));
        QCOMPARE(edit("HSUR1")->text(), QString());
        // A section whose material is missing is skipped as well.
        fill({ { "HSID", "10" }, { "HSWerkstoff", "" } });
        calculate();
        QCOMPARE(edit("HSUR1")->text(), QString());
    }

    // "BtnBerechnen" on the round tab computes only the round sections; the sheet filled on tab 20
    // keeps an empty result.
    void roundTabLeavesAngularSectionsAlone()
    {
        showTab(20);
        fill({ { "BRWerkstoff", "1.0038" }, { "BRHöhe", "1" } });
        showTab(10);
        fill({ { "SRWerkstoff", "1.0038" }, { "SRDurchmesser", "10" } });
        calculate();
        QCOMPARE(edit("BRUR1")->text(), QString());
        // "Leeren" empties the visible tab only.
        m_page->get<QPushButton>("BtnLeeren")->click();
        QCOMPARE(edit("SRDurchmesser")->text(), QString());
        QCOMPARE(edit("SRUR1")->text(), QString());
        QCOMPARE(edit("BRHöhe")->text(), QStringLiteral("1"));
        QCOMPARE(combo("BRWerkstoff")->currentText(), QStringLiteral("1.0038"));
    }

    void failures_data()
    {
        QTest::addColumn<Inputs>("inputs");
        // Each expected list holds four texts, one per result field in this order.
        QTest::addColumn<QStringList>("expected"); // SRUR1, SRUR2, HSUR1, HSUR2
        // The weight is 0 and written; its inverse divides by zero.
        QTest::newRow("tube without wall") << Inputs { { "SRWerkstoff", "1.0038" },
                                                       { "SRDurchmesser", "10" },
                                                       { "HSWerkstoff", "1.0038" },
                                                       { "HSAD", "20" },
                                                       { "HSID", "20" } }
                                           << QStringList { "0,61654", "1,62196", "0,00000", "" };
        // A material the table does not hold ends the block before later sections.
        QTest::newRow("unknown material") << Inputs { { "SRWerkstoff", "9.9999" },
                                                      { "SRDurchmesser", "10" },
                                                      { "HSWerkstoff", "1.0038" },
                                                      { "HSAD", "20" },
                                                      { "HSID", "10" } }
                                          << QStringList { "", "", "", "" };
        QTest::newRow("not a number") << Inputs { { "SRWerkstoff", "1.0038" },
                                                  { "SRDurchmesser", "1x" },
                                                  { "HSWerkstoff", "1.0038" },
                                                  { "HSAD", "20" },
                                                  { "HSID", "10" } }
                                      << QStringList { "", "", "", "" };
    }
    // Every row fails with the same general warning; the expected texts show which results were
    // written before the run stopped.
    void failures()
    {
        QFETCH(Inputs, inputs);
        QFETCH(QStringList, expected);
        fill(inputs);
        calculate();
        QVERIFY(warningShown());
        QCOMPARE(f.warning(), QStringLiteral("Fehler! Bitte Eingaben überprüfen"));
        QCOMPARE(QStringList({ edit("SRUR1")->text(), edit("SRUR2")->text(), edit("HSUR1")->text(),
                               edit("HSUR2")->text() }),
                 expected);
    }

    // Leaving the material box with a value not in the table warns at once, before any
    // calculation.
    void unknownMaterialOnLeaving()
    {
        QComboBox* box = combo("SRWerkstoff");
        box->setFocus();
        box->setEditText("9.9999");
        TestSupport::leave(box, edit("SRDurchmesser"));
        QCOMPARE(f.warning(), QStringLiteral("Nicht in Datenbank vorhanden!"));
        QVERIFY(warningShown());
        // QTRY_VERIFY waits, as the focus is not handed back within the same event.
        QTRY_VERIFY(box->hasFocus());
    }

    void tabSwitching()
    {
        auto* round = m_page->get<QWidget>("Tab11");
        auto* angular = m_page->get<QWidget>("Tab21");
        const QColor active = toQColor(WinColor::ActiveTabCaption);
        QVERIFY(round->isVisible() && !angular->isVisible());
        QCOMPARE(captionColor("Tab10Label"), active);
        // The tab panel itself is as good as its caption.
        QTest::mouseClick(m_page->get<QWidget>("Tab20"), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!round->isVisible() && angular->isVisible());
        QCOMPARE(captionColor("Tab20Label"), active);
        // The inactive caption is black, the active one uses the active caption colour.
        QCOMPARE(captionColor("Tab10Label"), QColor(Qt::black));
        showTab(20);
        QVERIFY(angular->isVisible());
        showTab(10);
        QVERIFY(round->isVisible() && !angular->isVisible());
        QCOMPARE(captionColor("Tab10Label"), active);
        QCOMPARE(captionColor("Tab20Label"), QColor(Qt::black));
    }
};

QTEST_MAIN(TestUmrechnung)
#include "TestUmrechnung.moc"
