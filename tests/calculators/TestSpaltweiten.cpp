/*
 * Drives the Spaltweiten page through its widgets the way a user would. fill() enters the two
 * profiles, the two diameters and the slot width, and results() reads back the eight result fields
 * of one case, chosen by the "p" or "m" prefix. The page is built once in initTestCase inside the
 * shared PageFixture, so each test inherits what the previous one left, except what init() resets:
 * it shows the first tab and empties the page. The tests cover a full calculation of both cases,
 * the failure warnings, tab switching with its pictures and caption, Fix() and clearing.
 */
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/conversion/Spaltweiten.h"
#include "refdata/RefData.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/DatabaseLists.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Tessaro;

class TestSpaltweiten : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    // Set by the factory lambda in initTestCase and parented to the widget the fixture passes in,
    // so every helper below needs initTestCase to have run first.
    TFrameSpaltweiten* m_page = nullptr;

    QLineEdit* edit(const QString& name) { return m_page->get<QLineEdit>(name); }
    // Needs at least five entries in the order given. The profiles are set as combo edit text, not
    // as a chosen item, so a name missing from the list such as "V 999" can still be entered.
    void fill(const QStringList& values) // OProfil, SProfil, Dklein, Dgroß, Spaltweite
    {
        m_page->get<QComboBox>("OProfil")->setEditText(values[0]);
        m_page->get<QComboBox>("SProfil")->setEditText(values[1]);
        edit("Dklein")->setText(values[2]);
        edit("Dgroß")->setText(values[3]);
        edit("Spaltweite")->setText(values[4]);
    }
    // Reads eight fields in a fixed order: FSW min, mid and max, then SW min, mid and max, then BR
    // min and max. For example, results("m") reads "mFSWmin" through "mBRmax".
    QStringList results(const QString& prefix)
    {
        QStringList out;
        for (const char* n : { "FSWmin", "FSWmid", "FSWmax", "SWmin", "SWmid", "SWmax", "BRmin", "BRmax" })
            out << edit(prefix + QLatin1String(n))->text();
        return out;
    }
    bool warningShown() const { return f.warningShown(); }
    // Converts the label's pixmap to an image so that two labels can be compared pixel for pixel
    // with QCOMPARE.
    QImage picture(const char* name) { return m_page->get<QLabel>(name)->pixmap().toImage(); }
    // The tabs are plain widgets that react to a mouse click; they are not QTabWidget pages.
    void clickTab(const char* name) { QTest::mouseClick(m_page->get<QWidget>(name), Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        // The reference data must point at the embedded database before the page is built and its
        // lists are filled.
        RefData::instance().useEmbedded(QStringLiteral(TESSARO_INSTALL_TREE "/Datenbanken/tessaro.sqlite"));
        // Four profiles; the count checks in bothCasesOnEveryCalculation and
        // leerenEmptiesTheWholePage rely on exactly this list.
        appState().profileList = { "V 150", "V 200", "R 300", "T 250" };
        f.setUp([this](QWidget* w) { return m_page = new TFrameSpaltweiten(w); });
        m_page->move(160, 130);
        fillProfileMaterialLists(m_page);
        TestSupport::activate(f.window());
    }
    void cleanupTestCase() { f.tearDown(); }

    void init()
    {
        // Several tests leave the second tab shown, so each test starts back on Tab10 with an
        // empty page.
        clickTab("Tab10");
        m_page->get<QPushButton>("BtnLeeren")->click();
    }

    void bothCasesOnEveryCalculation()
    {
        QCOMPARE(m_page->get<QComboBox>("OProfil")->count(), 4);
        fill({ "V 150", "R 300", "100", "110", "0,2" });
        QLineEdit* field = edit("Spaltweite");
        field->setFocus();
        // Return in the slot width field starts the calculation without the button being clicked.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!warningShown());
        // Slots outside open up: widest at the small end, narrowest at the large end.
        QCOMPARE(results("p"),
                 QStringList({ "0,056", "0,103", "0,150", "0,205", "0,200", "0,195", "47,000", "52,000" }));
        QCOMPARE(results("m"),
                 QStringList({ "0,244", "0,297", "0,350", "0,195", "0,200", "0,204", "53,000", "58,000" }));
        // Switching the tab shows the other case without calculating again.
        edit("Spaltweite")->setText("0,3");
        // The slot width was changed to 0,3, yet mSWmid still shows 0,200: switching tabs only
        // shows the other case and does not calculate again.
        clickTab("Tab20Image");
        QVERIFY(m_page->get<QWidget>("mSWmid")->isVisible());
        QCOMPARE(edit("mSWmid")->text(), QStringLiteral("0,200"));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("warning");
        // 50 and -50 sum to 0, which the page rejects with the generic error rather than the
        // missing-field warning.
        QTest::newRow("diameters sum to 0")
            << QStringList { "V 150", "R 300", "50", "-50", "0,2" } << "Fehler! Bitte Eingaben überprüfen";
        QTest::newRow("unknown profile")
            << QStringList { "V 999", "R 300", "100", "110", "0,2" } << "Fehler! Bitte Eingaben überprüfen";
        // One empty input selects the second warning text instead of the error text.
        QTest::newRow("empty field") << QStringList { "V 150", "", "100", "110", "0,2" }
                                     << "Bitte alle Felder ausfüllen!";
    }
    void failures()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QString, warning);
        fill(inputs);
        m_page->get<QPushButton>("BtnBerechnen")->click();
        QVERIFY(warningShown());
        QCOMPARE(f.warning(), warning);
        // After a failure, none of the 16 result fields of the two cases keeps a value.
        QCOMPARE(results("p") + results("m"), QStringList(16, QString()));
    }

    void tabsSwapPicturesAndDiameterCaption()
    {
        auto* label = m_page->get<QLabel>("Label1");
        QCOMPARE(label->text(), QStringLiteral("Außendurchmesser"));
        // The two tab images show copies of the stored pictures Image1 to Image4, and which pair
        // they show depends on the active tab.
        QCOMPARE(picture("Tab10Image"), picture("Image2"));
        QCOMPARE(picture("Tab20Image"), picture("Image3"));
        QVERIFY(picture("Image1") != picture("Image2"));

        clickTab("Tab20");
        QCOMPARE(label->text(), QStringLiteral("Innendurchmesser"));
        QCOMPARE(picture("Tab10Image"), picture("Image1"));
        QCOMPARE(picture("Tab20Image"), picture("Image4"));
        QVERIFY(m_page->get<QWidget>("Tab21")->isVisible());
        QVERIFY(!m_page->get<QWidget>("Tab11")->isVisible());

        // Clicking the image of the first tab switches back just as its caption tab does.
        clickTab("Tab10Image");
        QCOMPARE(label->text(), QStringLiteral("Außendurchmesser"));
        QCOMPARE(picture("Tab20Image"), picture("Image3"));
        QVERIFY(m_page->get<QWidget>("Tab11")->isVisible());
    }

    void fixHidesTheStoredPictures()
    {
        // A second, parentless page, so that its unchanged height can be checked before Fix() is
        // called on it.
        TFrameSpaltweiten page;
        auto* image = page.get<QWidget>("Image4");
        QVERIFY(page.height() > 500);
        // The stored pictures lie at y 500 or below, so cutting the height to 500 leaves them
        // outside the page.
        QVERIFY(image->y() >= 500);
        page.Fix();
        QCOMPARE(page.height(), 500);
        registerPage(m_page);
    }

    void leerenEmptiesTheWholePage()
    {
        fill({ "V 150", "R 300", "100", "110", "0,2" });
        m_page->get<QPushButton>("BtnBerechnen")->click();
        // Clearing from the second tab must empty the results of both cases, not only those of the
        // shown one.
        clickTab("Tab20");
        m_page->get<QPushButton>("BtnLeeren")->click();
        QCOMPARE(results("p") + results("m"), QStringList(16, QString()));
        QCOMPARE(m_page->get<QComboBox>("OProfil")->currentText(), QString());
        // Clearing empties the combo text but keeps its four items.
        QCOMPARE(m_page->get<QComboBox>("OProfil")->count(), 4);
    }
};

QTEST_MAIN(TestSpaltweiten)
#include "TestSpaltweiten.moc"
