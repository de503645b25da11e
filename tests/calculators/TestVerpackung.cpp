/*
 * Checks the packaging crate calculator: the part's size, part count and layout give the inner and
 * outer crate sizes, area, volume, board weights and costs. A page fixture holds one page; init
 * resets the density, the two prices and both options, because "BtnLeeren" clears the density but
 * keeps the prices and the feet box. Calculation runs on Return in a field, on "BtnBerechnen", or
 * when an option changes while every input is filled. Results are compared as texts with a decimal
 * comma, in the order of allResults.
 */
#include "TestSupport.h"
#include "calculators/conversion/Verpackung.h"
#include "shell/widgets/AppState.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Tessaro;

// Slots share one page, so each relies on init to undo what the previous one changed.
class TestVerpackung : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    TFrameVerpackung* m_page = nullptr;

    QLineEdit* edit(const QString& name) { return m_page->get<QLineEdit>(name); }
    QAbstractButton* button(const QString& name) { return m_page->get<QAbstractButton>(name); }
    // Fills the six part inputs in the order of names; values.value(i) gives an empty string past
    // the end, so a short list blanks the remaining fields.
    void fillPart(const QStringList& values)
    {
        const QStringList names {
            "BTLänge", "BTBreite", "BTHöhe", "gesamt", "nebeneinander", "hintereinander"
        };
        for (int i = 0; i < names.size(); ++i)
            edit(names[i])->setText(values.value(i));
    }
    QStringList texts(const QStringList& names)
    {
        QStringList out;
        for (const QString& n : names)
            out << edit(n)->text();
        return out;
    }
    bool warningShown() const { return f.warningShown(); }
    // Order matches the expected lists of crate_data: layer count, inner crate, outer crate,
    // weights, then costs.
    const QStringList allResults { "übereinander", "KiLänge",   "KiBreite",  "KiHöhe",    "KiFläche",
                                   "KiVolumen",    "KaLänge",   "KaBreite",  "KaHöhe",    "KaFläche",
                                   "KaVolumen",    "GewichtDB", "GewichtFR", "GewichtRL", "Gewicht",
                                   "KostenH",      "KostenV",   "KostenA",   "KostenGN",  "KostenGB",
                                   "KostenK" };

private slots:
    void initTestCase()
    {
        f.setUp([this](QWidget* w) { return m_page = new TFrameVerpackung(w); });
        TestSupport::activate(f.window());
    }
    void cleanupTestCase() { f.tearDown(); }

    void init()
    {
        // Cleared first, because "BtnLeeren" also empties "Dichte", which is then set back.
        button("BtnLeeren")->click();
        edit("Dichte")->setText("485");
        edit("unbehandelt")->setText("255");
        edit("behandelt")->setText("280");
        static_cast<QRadioButton*>(button("RBunbehandelt"))->setChecked(true);
        // "BtnLeeren" keeps the feet box as it was, so it is unchecked here explicitly.
        static_cast<QCheckBox*>(button("Füße"))->setChecked(false);
    }

    // Builds a second, parentless page to see the values the constructor sets before any test
    // touches them.
    void defaults()
    {
        // A fresh page, as the window creates it.
        TFrameVerpackung page;
        QCOMPARE(page.get<QLineEdit>("Dichte")->text(), QStringLiteral("485"));
        QCOMPARE(page.get<QLineEdit>("unbehandelt")->text(), QStringLiteral("255"));
        QCOMPARE(page.get<QLineEdit>("behandelt")->text(), QStringLiteral("280"));
        QVERIFY(page.get<QRadioButton>("RBunbehandelt")->isChecked());
        QVERIFY(!page.get<QCheckBox>("Füße")->isChecked());
        QVERIFY(page.get<QLineEdit>("übereinander")->isReadOnly());
        page.get<QPushButton>("BtnLeeren")->setText("Leeren");
        // After Fix() the "BtnLeeren" caption set just above is gone again.
        page.Fix();
        QVERIFY(page.get<QPushButton>("BtnLeeren")->text().isEmpty());
        // Registering the fixture's page again, because constructing the temporary page
        // re-registered its name.
        registerPage(m_page); // the temporary page took the name over
    }

    // The unit label right of each crate row.
    void crateUnits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("unit");
        QTest::newRow("Länge") << "KaLänge"
                               << "m";
        QTest::newRow("Breite") << "KaBreite"
                                << "m";
        QTest::newRow("Höhe") << "KaHöhe"
                              << "m";
        QTest::newRow("Grundfläche") << "KaFläche"
                                     << "m²";
        QTest::newRow("Volumen") << "KaVolumen"
                                 << "m³";
    }
    // Picks the label nearest to the right of the field that overlaps its row vertically and
    // shares its parent, and checks that it shows the unit.
    void crateUnits()
    {
        QFETCH(QString, field);
        QFETCH(QString, unit);
        const QRect row = edit(field)->geometry();
        QLabel* nearest = nullptr;
        for (QLabel* l : m_page->findChildren<QLabel*>()) {
            const QRect g = l->geometry();
            if (l->parentWidget() == edit(field)->parentWidget() && g.left() > row.right()
                && g.top() < row.bottom() && g.bottom() > row.top()
                && (!nearest || g.left() < nearest->geometry().left()))
                nearest = l;
        }
        QVERIFY(nearest);
        QCOMPARE(nearest->text(), unit);
    }

    void crate_data()
    {
        QTest::addColumn<QStringList>("part");
        QTest::addColumn<bool>("treated");
        QTest::addColumn<bool>("feet");
        QTest::addColumn<QStringList>("expected");
        // Length, width, height, part total, side by side, behind each other; 10 parts at 2 × 1
        // per layer give 5 layers.
        const QStringList part { "1000", "500", "300", "10", "2", "1" };
        QTest::newRow("untreated, no feet")
            << part << false << false
            << QStringList { "5",       "1,01",  "1,02",   "1,55",   "1,0302", "1,5968", "1,06",
                             "1,07",    "1,60",  "1,1299", "1,8057", "17,098", "25,583", "25,825",
                             "137,014", "72,04", "14,41",  "68,61",  "155,06", "224,84", "55,23" };
        // Feet add height, 7.5 % weight and wood; consumables and the box stay without that surcharge.
        QTest::newRow("treated, feet")
            << part << true << true
            << QStringList { "5",       "1,01",  "1,02",   "1,55",   "1,0302", "1,5968", "1,06",
                             "1,07",    "1,70",  "1,1299", "1,9186", "17,098", "25,583", "25,825",
                             "147,290", "85,03", "15,82",  "72,91",  "173,76", "251,96", "55,23" };
        // 11 parts at 2 per layer give 5,5, rounded up to 6 layers.
        QTest::newRow("layers round up")
            << QStringList { "1000", "500", "300", "11", "2", "1" } << false << false
            << QStringList { "6",       "1,01",  "1,02",   "1,86",   "1,0302", "1,9162", "1,06",
                             "1,07",    "1,91",  "1,1299", "2,1559", "17,098", "30,546", "30,835",
                             "156,960", "82,53", "16,51",  "81,93",  "180,96", "262,39", "63,27" };
    }
    // Return in "gesamt" must run the whole calculation with the chosen options and no warning.
    void crate()
    {
        QFETCH(QStringList, part);
        QFETCH(bool, treated);
        QFETCH(bool, feet);
        QFETCH(QStringList, expected);
        fillPart(part);
        static_cast<QRadioButton*>(button(treated ? "RBbehandelt" : "RBunbehandelt"))->setChecked(true);
        static_cast<QCheckBox*>(button("Füße"))->setChecked(feet);
        QLineEdit* field = edit("gesamt");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(texts(allResults), expected);
        QVERIFY(!warningShown());
    }

    // Each option click recalculates at once once every field is filled, as the cost changes after
    // every single click show.
    void optionsRecalculateWhenComplete()
    {
        fillPart({ "1000", "500", "300", "10", "2", "1" });
        button("BtnBerechnen")->click();
        QCOMPARE(edit("KostenH")->text(), QStringLiteral("72,04"));
        QTest::mouseClick(button("RBbehandelt"), Qt::LeftButton);
        QCOMPARE(edit("KostenH")->text(), QStringLiteral("79,10"));
        QTest::mouseClick(button("Füße"), Qt::LeftButton);
        QCOMPARE(edit("KostenH")->text(), QStringLiteral("85,03"));
        // Feet raise the outer crate from 1,60 to 1,70.
        QCOMPARE(edit("KaHöhe")->text(), QStringLiteral("1,70"));
        QTest::mouseClick(button("RBunbehandelt"), Qt::LeftButton);
        QCOMPARE(edit("KostenH")->text(), QStringLiteral("77,44"));
    }

    // The last input is left empty, so toggling the options neither calculates nor warns.
    void optionsSilentWhenIncomplete()
    {
        fillPart({ "1000", "500", "300", "10", "2", "" });
        QTest::mouseClick(button("Füße"), Qt::LeftButton);
        QTest::mouseClick(button("RBbehandelt"), Qt::LeftButton);
        QVERIFY(!warningShown());
        QCOMPARE(edit("KaHöhe")->text(), QString());
        // "Berechnen" itself does ask for the missing field.
        button("BtnBerechnen")->click();
        QCOMPARE(f.warning(), QStringLiteral("Bitte alle Felder ausfüllen!"));
    }

    // After a run, "BtnLeeren" empties the density and all results but leaves both prices and the
    // checked feet box.
    void leerenKeepsPrices()
    {
        fillPart({ "1000", "500", "300", "10", "2", "1" });
        button("BtnBerechnen")->click();
        static_cast<QCheckBox*>(button("Füße"))->setChecked(true);
        button("BtnLeeren")->click();
        QCOMPARE(edit("unbehandelt")->text(), QStringLiteral("255"));
        QCOMPARE(edit("behandelt")->text(), QStringLiteral("280"));
        QCOMPARE(edit("Dichte")->text(), QString());
        QCOMPARE(texts(allResults), QStringList(allResults.size(), QString()));
        QVERIFY(static_cast<QCheckBox*>(button("Füße"))->isChecked());
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("part");
        QTest::addColumn<QString>("density");
        // Five fields chosen to show how far each failing run got.
        QTest::addColumn<QStringList>("expected"); // übereinander, KiLänge, KaFläche, GewichtRL, KaHöhe
        // No parts side by side: nothing can be written at all.
        QTest::newRow("nb 0") << QStringList { "1000", "500", "300", "10", "0", "1" } << "485"
                              << QStringList { "", "", "", "", "" };
        // Zero density: the board weights are 0, the wood cost divides by it.
        QTest::newRow("density 0") << QStringList { "1000", "500", "300", "10", "2", "1" } << "0"
                                   << QStringList { "5", "1,01", "1,1299", "0,000", "" };
        // An input that does not parse stops the block at the step that first reads it.
        QTest::newRow("width not a number") << QStringList { "1000", "5x0", "300", "10", "2", "1" } << "485"
                                            << QStringList { "5", "", "", "", "" };
        QTest::newRow("density not a number") << QStringList { "1000", "500", "300", "10", "2", "1" } << "4x5"
                                              << QStringList { "5", "1,01", "1,1299", "", "" };
    }
    // Every row warns with the same general message; the expected texts show which steps were
    // written before the failure.
    void failures()
    {
        QFETCH(QStringList, part);
        QFETCH(QString, density);
        QFETCH(QStringList, expected);
        fillPart(part);
        edit("Dichte")->setText(density);
        button("BtnBerechnen")->click();
        QVERIFY(warningShown());
        QCOMPARE(f.warning(), QStringLiteral("Fehler! Bitte Eingaben überprüfen"));
        QCOMPARE(texts({ "übereinander", "KiLänge", "KaFläche", "GewichtRL", "KaHöhe" }), expected);
    }
};

QTEST_MAIN(TestVerpackung)
#include "TestVerpackung.moc"
