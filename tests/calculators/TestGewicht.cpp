/*
 * Drives the weight page through its widgets: inputs go into line edits or drop-downs, then
 * "Berechnen" is clicked or Enter pressed, and the result fields are compared as texts with a
 * decimal comma and three places. initTestCase points the reference data at the installed database
 * and seeds the profile and material lists before the page fills its drop-downs. Before every
 * test, init empties tab 20 and then tab 10, so each test starts on tab 10. factors calls the
 * GewichtCalc functions directly, and the other tests check sections, warnings, tabs and "Leeren"
 * on the live page.
 */
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/conversion/Gewicht.h"
#include "calculators/conversion/GewichtCalc.h"
#include "refdata/RefData.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Tessaro;

using Inputs = QList<std::pair<QString, QString>>;

class TestGewicht : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    TFrameGewicht* m_page = nullptr;

    QLineEdit* edit(const QString& name) { return m_page->get<QLineEdit>(name); }
    // A name that resolves to a drop-down gets its edit text, and anything else is taken as a line
    // edit; pairs are applied in list order, so a later pair for the same name wins.
    void fill(const Inputs& values)
    {
        for (const auto& [name, value] : values) {
            if (auto* c = m_page->get<QComboBox>(name))
                c->setEditText(value);
            else
                edit(name)->setText(value);
        }
    }
    QStringList texts(const QStringList& names)
    {
        QStringList out;
        for (const QString& n : names)
            out << edit(n)->text();
        return out;
    }
    void showTab(int n)
    {
        QTest::mouseClick(m_page->get<QWidget>(QStringLiteral("Tab%1").arg(n)), Qt::LeftButton);
    }
    void calculate() { m_page->get<QPushButton>("BtnBerechnen")->click(); }
    bool warningShown() const { return f.warningShown(); }

    // The ring's volume is π/4 · (200² − 100²) · 50 mm³ ≈ 1,178 dm³, so the expected 9,307
    // corresponds to about 7,9 kg per dm³ for 1.4301.
    const Inputs ring {
        { "RRWerkstoff", "1.4301" }, { "RRAD", "200" }, { "RRID", "100" }, { "RRHöhe", "50" }
    };
    const Inputs disc { { "SROProfil", "V 150" },   { "SRSProfil", "R 300" }, { "SRWerkstoff", "1.4301" },
                        { "SRDurchmesser", "500" }, { "SRSW", "0,5" },        { "SRSSA", "20" } };
    // The round tab's four results in display order; for the disc, SRSGewicht is the sum of the
    // other two: 2,036 + 0,548 = 2,584.
    const QStringList roundResults { "RRGewicht", "SRGewicht", "SRGewichtSS", "SRSGewicht" };

private slots:
    void initTestCase()
    {
        RefData::instance().useEmbedded(QStringLiteral(TESSARO_INSTALL_TREE "/Datenbanken/tessaro.sqlite"));
        // Seeded before setUp so that fillProfileMaterialLists finds entries for the drop-downs.
        appState().profileList = { "V 150", "R 300" };
        appState().materialList = { "1.4301", "1.0038" };
        f.setUp([this](QWidget* w) { return m_page = new TFrameGewicht(w); });
        m_page->move(160, 130);
        fillProfileMaterialLists(m_page);
        // Makes the window active before the tests set focus and send keys.
        TestSupport::activate(f.window());
    }
    void cleanupTestCase() { f.tearDown(); }

    void init()
    {
        // "Leeren" empties only the shown tab, so both tabs are cleared; tab 10 goes last, so
        // every test starts on it.
        for (int tab : { 20, 10 }) {
            showTab(tab);
            m_page->get<QPushButton>("BtnLeeren")->click();
        }
    }

    // All three reduce to π/4 ≈ 0,785398; the two disc functions give it to seven decimals and
    // ring gives it at long double precision.
    void factors()
    {
        using namespace GewichtCalc;
        // Inputs chosen so that everything but the factor cancels out exactly.
        QCOMPARE(discWires(1000, 999, 1, 1000, 1000), 0.7853982L);
        QCOMPARE(discRods(1000, 1000, 1000, 1000), 0.7853982L);
        QCOMPARE(GewichtCalc::ring(1, 1000, 0, 1000), 0.78539816339744830963L);
    }

    void sections_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<QStringList>("resultNames");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("ring") << 10 << ring << QStringList { "RRGewicht" } << QStringList { "9,307" };
        // Equal outer and inner diameters leave no wall, so the weight is 0,000 and no warning
        // appears.
        QTest::newRow("ring without wall")
            << 10
            << Inputs { { "RRWerkstoff", "1.4301" }, { "RRAD", "80" }, { "RRID", "80" }, { "RRHöhe", "50" } }
            << QStringList { "RRGewicht" } << QStringList { "0,000" };
        QTest::newRow("screen disc") << 10 << disc << QStringList { "SRGewicht", "SRGewichtSS", "SRSGewicht" }
                                     << QStringList { "2,036", "0,548", "2,584" };
        // A thousandth of a cubic metre weighs the density divided by 1000.
        QTest::newRow("plate") << 20
                               << Inputs { { "FMWerkstoff", "1.0038" },
                                           { "FMLänge", "1000" },
                                           { "FMBreite", "100" },
                                           { "FMHöhe", "10" } }
                               << QStringList { "FMGewicht" } << QStringList { "7,850" };
        // Both screen rows scale with area: (π/4 · 500²) / (1000 · 500) ≈ 0,3927, and 2,036 /
        // 5,184 ≈ 0,3927 as well.
        QTest::newRow("screen plate")
            << 20 << Inputs { { "SPOProfil", "V 150" }, { "SPSProfil", "R 300" }, { "SPWerkstoff", "1.4301" },
                              { "SPLänge", "1000" },    { "SPBreite", "500" },    { "SPSW", "0,5" },
                              { "SPSSA", "20" } }
            << QStringList { "SPGewicht", "SPGewichtSS", "SPSGewicht" }
            << QStringList { "5,184", "1,396", "6,580" };
    }
    void sections()
    {
        QFETCH(int, tab);
        QFETCH(Inputs, inputs);
        QFETCH(QStringList, resultNames);
        QFETCH(QStringList, expected);
        showTab(tab);
        fill(inputs);
        calculate();
        QVERIFY(!warningShown());
        QCOMPARE(texts(resultNames), expected);
    }

    void enterCalculatesWithoutValidating()
    {
        fill(ring);
        // A point in place of the decimal comma.
        edit("RRHöhe")->setText("5.0");
        QLineEdit* field = edit("RRHöhe");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        // No "Feld muss eine Zahl sein!" first: the calculation itself fails on the point.
        QCOMPARE(f.warning(), QStringLiteral("Fehler! Bitte Eingaben überprüfen"));
        QCOMPARE(field->text(), QStringLiteral("5.0"));
        QCOMPARE(edit("RRGewicht")->text(), QString());
        // Emptied instead, the section is left out and the disc is computed.
        field->clear();
        fill(disc);
        // Enter in a result field also calculates; the emptied height drops the ring, so only
        // RRGewicht stays empty.
        QTest::keyClick(edit("SRGewicht"), Qt::Key_Return);
        QCOMPARE(texts(roundResults), QStringList({ "", "2,036", "0,548", "2,584" }));
    }

    void failureStopsLaterSections_data()
    {
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<QStringList>("expected");
        // The ring comes first and is written, then the unknown wire profile stops the disc.
        // disc.mid(1) leaves out the disc's own profile pair, so it cannot overwrite the bad one.
        QTest::newRow("unknown profile") << ring + Inputs { { "SROProfil", "V 999" } } + disc.mid(1)
                                         << QStringList { "9,307", "", "", "" };
        // A bad material in the first section stops everything, so the valid disc gets no results
        // either.
        QTest::newRow("unknown material")
            << Inputs { { "RRWerkstoff", "0.0000" } } + ring.mid(1) + disc << QStringList { "", "", "", "" };
        // The disc weight is written; its rods divide by a zero spacing.
        QTest::newRow("rod spacing 0")
            << disc.mid(0, 5) + Inputs { { "SRSSA", "0" } } << QStringList { "", "2,036", "", "" };
    }
    void failureStopsLaterSections()
    {
        QFETCH(Inputs, inputs);
        QFETCH(QStringList, expected);
        fill(inputs);
        calculate();
        QVERIFY(warningShown());
        QCOMPARE(f.warning(), QStringLiteral("Fehler! Bitte Eingaben überprüfen"));
        QCOMPARE(texts(roundResults), expected);
    }

    void resultFieldsAreCheckedOnLeaving()
    {
        QLineEdit* result = edit("RRGewicht");
        // A result field is checked on leaving too, so "abc" there gives the number warning.
        result->setText("abc");
        result->setFocus();
        TestSupport::leave(result, edit("RRAD"));
        QCOMPARE(f.warning(), QStringLiteral("Feld muss eine Zahl sein!"));
        QVERIFY(warningShown());
    }

    void tabsAndLeeren()
    {
        showTab(20);
        fill({ { "FMWerkstoff", "1.0038" },
               { "FMLänge", "1000" },
               { "FMBreite", "100" },
               { "FMHöhe", "10" } });
        calculate();
        showTab(10);
        fill(ring);
        calculate();
        QCOMPARE(edit("RRGewicht")->text(), QStringLiteral("9,307"));
        // The active tab's caption takes the active colour and the other caption is black.
        QCOMPARE(m_page->get<QWidget>("tab10LAbel")->palette().color(QPalette::WindowText),
                 toQColor(WinColor::ActiveTabCaption));
        QCOMPARE(m_page->get<QWidget>("Tab20Label")->palette().color(QPalette::WindowText),
                 QColor(Qt::black));
        // Leeren on tab 10 leaves the plate weight on tab 20 in place.
        m_page->get<QPushButton>("BtnLeeren")->click();
        QCOMPARE(edit("RRGewicht")->text(), QString());
        QCOMPARE(edit("FMGewicht")->text(), QStringLiteral("7,850"));
        // The caption label switches like its panel.
        QTest::mouseClick(m_page->get<QWidget>("Tab20Label"), Qt::LeftButton);
        QVERIFY(m_page->get<QWidget>("Tab21")->isVisible());
        QCOMPARE(m_page->get<QWidget>("Tab20Label")->palette().color(QPalette::WindowText),
                 toQColor(WinColor::ActiveTabCaption));
    }
};

QTEST_MAIN(TestGewicht)
#include "TestGewicht.moc"
