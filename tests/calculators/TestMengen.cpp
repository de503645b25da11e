// The Mengenermittlung page against the demonstration data of the embedded database. Expected values
// come from tests/data/mengen/expected.py, which works them out from the formulas on its own.
#include "ExpectedCases.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/workprep/Mengen.h"
#include "refdata/RefData.h"
#include "reports/document/ReportVariables.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/PrintHook.h"
#include "shell/widgets/WarningLine.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

struct Expected
{
    QList<std::pair<QString, QString>> inputs, fields, labels, vars;
    int colour = 0;
};

QMap<QString, Expected> readExpected()
{
    QMap<QString, Expected> cases;
    for (const auto& [name, e] : TestSupport::readExpectedCasesOf("mengen").asKeyValueRange())
        cases.insert(name, { e.inputs, e.fields, e.pairs("label"), e.vars, e.first("colour").value.toInt() });
    return cases;
}

const QString kFailure = QStringLiteral("Fehler! Bitte Eingaben überprüfen");
const QStringList kBands
    = { "SWnominal", "SW1min", "SW1max", "SW2min", "SW2max", "SW3min", "SW3max", "SW4min", "SW4max" };

} // namespace

class TestMengen : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    TestSupport::ScriptedDialogs* m_dialogs = nullptr;
    QMap<QString, Expected> m_expected;

    Page* page() const { return f.page(); }
    QString text(const QString& name) const { return fieldText(page(), name); }
    int colour(const QString& name) const { return fieldColor(f.widget(name)).value_or(-1); }
    QComboBox* area() const { return f.combo(QStringLiteral("ComboBox1")); }
    QAbstractButton* button(const QString& name) const { return page()->get<QAbstractButton>(name); }
    VariableTable& table() const { return reportTable(QStringLiteral("Mengenermittlung")); }
    QString var(const QString& name) const
    {
        for (const ReportSlot& v : table())
            if (v.name == name)
                return v.value;
        return QStringLiteral("<missing>");
    }
    QStringList snapshot() const
    {
        QStringList entries;
        for (const ReportSlot& v : table())
            entries.append(v.name + u'=' + v.value + u'#' + QString::number(v.color));
        return entries;
    }
    // Every edit and caption label of the page, by name.
    QStringList pageTexts() const
    {
        QStringList out;
        for (QObject* c : page()->components())
            if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c)
                || c->objectName().startsWith(QLatin1String("varLabel")))
                out.append(c->objectName() + u'=' + text(c->objectName()));
        return out;
    }
    QImage picture(const QString& name) const { return page()->get<QLabel>(name)->pixmap().toImage(); }

    // A user's choice of the application area, which runs the page's change handler.
    void chooseArea(int index)
    {
        area()->setCurrentIndex(index);
        emit area()->activated(index);
    }
    // The inputs of a case; the radio button, the check box and the area set without their handlers.
    void fill(const QString& caseName)
    {
        for (const auto& [name, value] : m_expected.value(caseName).inputs) {
            if (name == QLatin1String("Radio"))
                page()->get<QRadioButton>(QStringLiteral("RadioButton") + value)->setChecked(true);
            else if (name == QLatin1String("Area"))
                area()->setCurrentIndex(value.toInt());
            else if (name == QLatin1String("Umgekehrt"))
                page()->get<QCheckBox>(name)->setChecked(value == QLatin1String("1"));
            else
                f.fill({ name }, { value });
        }
    }
    QString expectedField(const QString& caseName, const QString& field) const
    {
        for (const auto& [name, value] : m_expected.value(caseName).fields)
            if (name == field)
                return value;
        return QStringLiteral("<none>");
    }
    void checkCase(const QString& caseName)
    {
        const Expected e = m_expected.value(caseName);
        QVERIFY(!e.fields.isEmpty());
        for (const auto& [name, value] : e.fields + e.labels)
            QCOMPARE(std::pair(name, text(name)), std::pair(name, value));
        QCOMPARE(colour(QStringLiteral("Fahrlaenge")), e.colour);
        QCOMPARE(table().size(), 50);
        for (int i = 0; i < 50; ++i) {
            const ReportSlot& v = table()[i];
            QCOMPARE(std::pair(v.name, v.value), e.vars.value(i));
            QCOMPARE(std::pair(v.name, v.color),
                     std::pair(v.name, v.name == QLatin1String("%lf%") ? e.colour : 0));
        }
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
        f.setUp([](QWidget* window) {
            auto* page = new TFrameMengen(window);
            page->move(160, 130);
            page->Fix();
            fillProfileMaterialLists(page);
            return page;
        });
        m_dialogs = new TestSupport::ScriptedDialogs;
    }
    void cleanupTestCase()
    {
        delete m_dialogs;
        f.tearDown();
    }
    void init()
    {
        // Emptied first, so the field a test left the focus in passes its exit check.
        for (QObject* c : page()->components())
            if (auto* e = qobject_cast<QLineEdit*>(c); e && !e->isReadOnly())
                e->clear();
        f.click(QStringLiteral("Tab10"));
        f.click(QStringLiteral("BtnLeeren"));
        page()->get<QRadioButton>(QStringLiteral("RadioButton1"))->setChecked(true);
        page()->get<QCheckBox>(QStringLiteral("Umgekehrt"))->setChecked(false);
        chooseArea(0);
        m_dialogs->clearLog();
        table().clear();
    }

    void fullCalculation_data()
    {
        QTest::addColumn<QString>("caseName");
        for (const QString& name : m_expected.keys())
            QTest::newRow(qPrintable(name)) << name;
    }
    // Every result, caption and report variable of a case, the slots in their order.
    void fullCalculation()
    {
        QFETCH(QString, caseName);
        fill(caseName);
        f.enter(QStringLiteral("Spaltweite"));
        QVERIFY2(!f.warningShown(), qPrintable(f.warning()));
        checkCase(caseName);
    }

    // A second run leaves nothing of the first in the report, and a red travel length turns grey again.
    void secondCalculationOverwrites()
    {
        fill(QStringLiteral("base"));
        f.click(QStringLiteral("BtnBerechnen"));
        const QStringList alone = snapshot();
        init();
        fill(QStringLiteral("travelAbove"));
        f.click(QStringLiteral("BtnBerechnen"));
        QCOMPARE(colour(QStringLiteral("Fahrlaenge")), WinColor::VerdictRed);
        fill(QStringLiteral("base"));
        f.click(QStringLiteral("BtnBerechnen"));
        QCOMPARE(snapshot(), alone);
        QCOMPARE(colour(QStringLiteral("Fahrlaenge")), WinColor::ResultField);
    }

    // Enter is swallowed everywhere; only in the slot width it checks the field and calculates.
    void enterCalculatesOnlyInSlotWidth_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("slotWidth");
        QTest::addColumn<QString>("warning"); // "" none; "-" the field's own check
        QTest::newRow("Spaltweite") << "Spaltweite"
                                    << "0,5"
                                    << "";
        QTest::newRow("Spaltweite with a point") << "Spaltweite"
                                                 << "0.5"
                                                 << "";
        QTest::newRow("Spaltweite no number") << "Spaltweite"
                                              << "0,5x"
                                              << "Feld muss eine Zahl sein!";
        for (const char* other : { "Innen", "O_Profil", "S_Werkstoff", "Zuschlag", "Umgekehrt", "ComboBox1",
                                   "Aussendurchmesser", "MS1" })
            QTest::newRow(other) << other << "0,5"
                                 << "-";
    }
    void enterCalculatesOnlyInSlotWidth()
    {
        QFETCH(QString, field);
        QFETCH(QString, slotWidth);
        QFETCH(QString, warning);
        fill(QStringLiteral("base"));
        const bool inSlot = field == QLatin1String("Spaltweite");
        // A point is turned into a comma by the field's own check, so its text shows whether that ran.
        f.fill({ "Spaltweite", "Innen" }, { slotWidth, inSlot ? "200,5" : "200.5" });
        const bool calculates = warning.isEmpty();
        f.enter(field);
        QCOMPARE(text("Aussendurchmesser").isEmpty(), !calculates);
        QCOMPARE(table().isEmpty(), !calculates);
        if (calculates) {
            QVERIFY(!f.warningShown());
            QCOMPARE(text("Spaltweite"), QStringLiteral("0,5"));
            checkCase(QStringLiteral("base"));
        } else if (warning == QLatin1String("-")) {
            QVERIFY(!f.warningShown());
            QCOMPARE(text("Innen"), QStringLiteral("200.5"));
        } else {
            QCOMPARE(f.warning(), warning);
        }
    }

    // A construction height chosen before any calculation waits; after one it recalculates at once.
    void radioButtons()
    {
        fill(QStringLiteral("base"));
        f.click(QStringLiteral("RadioButton3"));
        QVERIFY(page()->get<QRadioButton>(QStringLiteral("RadioButton3"))->isChecked());
        QCOMPARE(text("Konstruktionshoehe"), QString());
        QVERIFY(table().isEmpty());

        f.click(QStringLiteral("RadioButton1"));
        QCOMPARE(text("Konstruktionshoehe"), QString());
        f.enter(QStringLiteral("Spaltweite"));
        checkCase(QStringLiteral("base"));

        // The minimum height of the d150 case, on the inner diameter of the base case.
        f.click(QStringLiteral("RadioButton2"));
        QCOMPARE(text("Konstruktionshoehe"),
                 expectedField(QStringLiteral("d150"), QStringLiteral("Konstruktionshoehe")));
        QCOMPARE(var(QStringLiteral("%ad%")), QStringLiteral("213,00"));
        // The three other outside diameters do not depend on the choice.
        QCOMPARE(text("AD_Max"), expectedField(QStringLiteral("base"), QStringLiteral("AD_Max")));

        // After "Leeren" the page is back to before a calculation.
        f.click(QStringLiteral("BtnLeeren"));
        fill(QStringLiteral("base"));
        f.click(QStringLiteral("RadioButton1"));
        QCOMPARE(text("Konstruktionshoehe"), QString());
        // The reversed height is not offered.
        auto* reversed = page()->get<QRadioButton>(QStringLiteral("RadioButton4"));
        QVERIFY(reversed->isHidden() && !reversed->isEnabled());
        QVERIFY(f.widget(QStringLiteral("AD_Um"))->isHidden());
    }

    void failureKeepsEarlierResults_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("lastNew"); // last field the failing run wrote; "" none
        QTest::addColumn<QString>("firstOld"); // first field it left as the previous run wrote it

        QTest::newRow("empty field") << "Anzahl_S"
                                     << ""
                                     << "Bitte alle Felder ausfüllen!"
                                     << ""
                                     << "Aussendurchmesser";
        QTest::newRow("unknown profile") << "S_Profil"
                                         << "X 300" << kFailure << ""
                                         << "Aussendurchmesser";
        QTest::newRow("unknown material") << "O_Werkstoff"
                                          << "1.9999" << kFailure << ""
                                          << "Aussendurchmesser";
        // The slot width takes up the wire's width: no wire turns can be counted.
        QTest::newRow("slot closes the wire") << "Spaltweite"
                                              << "-1,5" << kFailure << "Filter_gesamt"
                                              << "MS1";
        QTest::newRow("surcharge no number") << "Zuschlag"
                                             << "zehn" << kFailure << "MGS"
                                             << "MS1Z";
        QTest::newRow("no rods") << "Anzahl"
                                 << "0" << kFailure << "Personen"
                                 << "Fahren";
        // From 1000 mm on there is no winding rate left.
        QTest::newRow("diameter 1000") << "Innen"
                                       << "986,5" << kFailure << "Personen"
                                       << "Fahren";
        QTest::newRow("diameter above 1000") << "Innen"
                                             << "1200" << kFailure << "Personen"
                                             << "Fahren";
    }
    void failureKeepsEarlierResults()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, warning);
        QFETCH(QString, lastNew);
        QFETCH(QString, firstOld);
        fill(QStringLiteral("base"));
        f.click(QStringLiteral("BtnBerechnen"));
        const QStringList before = snapshot();
        const QString old = text(firstOld);
        const QString oldBand = text(QStringLiteral("SW1min"));
        // A changed surcharge changes every mass with surcharge, so old and new are told apart.
        f.fill({ "Zuschlag", "Schnittlaenge" }, { "20", "1400" });
        f.fill({ field }, { value });
        f.click(QStringLiteral("BtnBerechnen"));
        QCOMPARE(f.warning(), warning);
        QVERIFY(m_dialogs->log().isEmpty());
        QCOMPARE(snapshot(), before);
        QCOMPARE(text(firstOld), old);
        QCOMPARE(text(QStringLiteral("SW1min")), oldBand);
        if (!lastNew.isEmpty())
            QVERIFY2(!text(lastNew).isEmpty()
                         && text(QStringLiteral("Fahrlaenge")) == QStringLiteral("4274,00"),
                     qPrintable(text(QStringLiteral("Fahrlaenge"))));
        else
            QCOMPARE(text(QStringLiteral("Fahrlaenge")), QStringLiteral("4574,00"));
    }

    // The bands on their own: from the panel's button and from a change of the area.
    void tolerancePanel()
    {
        f.click(QStringLiteral("Tab40"));
        auto captions = [this] { return f.texts({ "SW1", "SW2", "SW3" }); };
        auto bands = [this] { return f.texts(kBands); };
        const QStringList empty(9, QString());

        // Without a slot width the area only changes the captions, and empties the bands quietly.
        f.fill({ "SW1min", "SW4max" }, { "1", "2" });
        chooseArea(1);
        QCOMPARE(captions(), QStringList({ "80%", "20%", "" }));
        QCOMPARE(bands(), empty);
        QVERIFY(!f.warningShown());
        chooseArea(0);
        QCOMPARE(captions(), QStringList({ "90%", "9%", "1%" }));

        f.click(QStringLiteral("BtnSWBerechnen"));
        QCOMPARE(f.warning(), QStringLiteral("Bitte Spaltweite ausfüllen!"));
        QTRY_COMPARE(QApplication::focusWidget(), f.widget(QStringLiteral("Spaltweite")));

        // With one, the area computes its bands at once; the other fields need not be filled.
        f.fill({ "Spaltweite" }, { "0,5" });
        chooseArea(2);
        QCOMPARE(captions(), QStringList({ "80%", "20%", "" }));
        QCOMPARE(bands(),
                 QStringList({ "0,480", "0,400", "0,560", "0,360", "0,600", "", "", "0,350", "0,610" }));
        f.fill({ "Spaltweite" }, { "0,12" });
        f.click(QStringLiteral("BtnSWBerechnen"));
        QCOMPARE(bands(),
                 QStringList({ "0,100", "0,096", "0,134", "0,086", "0,144", "", "", "0,084", "0,146" }));
        QVERIFY(text("Aussendurchmesser").isEmpty());
        QVERIFY(table().isEmpty());

        // A slot width that is no number is reported and changes no band, by either way in.
        const QStringList before = bands();
        f.fill({ "Spaltweite" }, { "0,1x" });
        chooseArea(1);
        QCOMPARE(f.warning(), kFailure);
        QCOMPARE(bands(), before);
        QCOMPARE(captions(), QStringList({ "80%", "20%", "" }));
        showWarning(false);
        f.click(QStringLiteral("BtnSWBerechnen"));
        QCOMPARE(f.warning(), kFailure);
        QCOMPARE(bands(), before);

        // NETZSCH at exactly 0,1 takes the row for fine slots, just above it the other.
        f.fill({ "Spaltweite" }, { "0,1" });
        f.click(QStringLiteral("BtnSWBerechnen"));
        QCOMPARE(bands(),
                 QStringList({ "0,070", "0,052", "0,082", "0,040", "0,100", "", "", "0,038", "0,102" }));
        f.fill({ "Spaltweite" }, { "0,1001" });
        f.click(QStringLiteral("BtnSWBerechnen"));
        QCOMPARE(bands(),
                 QStringList({ "0,050", "0,068", "0,092", "0,060", "0,100", "", "", "0,058", "0,102" }));
        // The out-of-tolerance row keeps its colour throughout.
        QCOMPARE(colour(QStringLiteral("SW4min")), WinColor::VerdictRed);
        QCOMPARE(colour(QStringLiteral("SW4max")), WinColor::VerdictRed);
    }

    // "Leeren" empties the whole page from any tab; choices and the report stay.
    void leerenEmptiesThePage()
    {
        fill(QStringLiteral("travelAbove"));
        page()->get<QCheckBox>(QStringLiteral("Umgekehrt"))->setChecked(true);
        f.click(QStringLiteral("RadioButton3"));
        f.click(QStringLiteral("BtnBerechnen"));
        QCOMPARE(colour(QStringLiteral("Fahrlaenge")), WinColor::VerdictRed);
        QVERIFY(!text("SW4max").isEmpty());
        const QStringList report = snapshot();
        f.click(QStringLiteral("Tab30"));
        f.click(QStringLiteral("BtnLeeren"));

        for (const QString& entry : pageTexts())
            QVERIFY2(entry.endsWith(u'=') || entry.startsWith(QLatin1String("ComboBox1=")),
                     qPrintable(entry));
        QCOMPARE(colour(QStringLiteral("Fahrlaenge")), WinColor::ResultField);
        QCOMPARE(colour(QStringLiteral("SW4min")), WinColor::VerdictRed);
        QCOMPARE(f.combo(QStringLiteral("O_Profil"))->count(), appState().profileList.size());
        QCOMPARE(area()->currentIndex(), 1);
        QVERIFY(page()->get<QCheckBox>(QStringLiteral("Umgekehrt"))->isChecked());
        QVERIFY(page()->get<QRadioButton>(QStringLiteral("RadioButton3"))->isChecked());
        QVERIFY(f.widget(QStringLiteral("Tab31"))->isVisible());
        QCOMPARE(snapshot(), report);
    }

    // A calculation saved and opened again comes back whole, the choices included.
    void saveAndOpen()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Projekt.tsr"));
        fill(QStringLiteral("reductions"));
        f.click(QStringLiteral("BtnBerechnen"));
        const QStringList saved = pageTexts();
        m_dialogs->queueFileName(file);
        f.click(QStringLiteral("BtnSave"));
        QVERIFY(!f.warningShown());

        f.click(QStringLiteral("BtnLeeren"));
        page()->get<QRadioButton>(QStringLiteral("RadioButton1"))->setChecked(true);
        page()->get<QCheckBox>(QStringLiteral("Umgekehrt"))->setChecked(false);
        table().clear();
        m_dialogs->queueFileName(file);
        f.click(QStringLiteral("BtnOpen"));
        QVERIFY2(!f.warningShown(), qPrintable(f.warning()));
        QCOMPARE(pageTexts(), saved);
        QVERIFY(page()->get<QRadioButton>(QStringLiteral("RadioButton3"))->isChecked());
        QVERIFY(page()->get<QCheckBox>(QStringLiteral("Umgekehrt"))->isChecked());
        // Choosing the saved height is a click: the page recalculates with the opened inputs.
        checkCase(QStringLiteral("reductions"));
    }

    // A travel length too long for the machine is red again when opened, without a calculation.
    void openedTravelLengthKeepsItsColour()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Lang.tsr"));
        fill(QStringLiteral("travelAbove"));
        f.click(QStringLiteral("BtnBerechnen"));
        m_dialogs->queueFileName(file);
        f.click(QStringLiteral("BtnSave"));
        f.click(QStringLiteral("BtnLeeren"));
        QCOMPARE(colour(QStringLiteral("Fahrlaenge")), WinColor::ResultField);
        table().clear();
        m_dialogs->queueFileName(file);
        f.click(QStringLiteral("BtnOpen"));
        QCOMPARE(text("Fahrlaenge"), QStringLiteral("6100,02"));
        QCOMPARE(colour(QStringLiteral("Fahrlaenge")), WinColor::VerdictRed);
        QVERIFY(table().isEmpty());
    }

    void tabsShowTheirPictures()
    {
        QCOMPARE(picture("Tab10Image"), picture("Image2"));
        QCOMPARE(picture("Tab20Image"), picture("Image3"));
        QCOMPARE(picture("Tab30Image"), picture("Image5"));
        QCOMPARE(picture("Tab40Image"), picture("Image7"));
        for (int i = 1; i <= 8; ++i)
            for (int j = i + 1; j <= 8; ++j)
                QVERIFY(picture(QStringLiteral("Image%1").arg(i))
                        != picture(QStringLiteral("Image%1").arg(j)));

        const QStringList panels { "Tab11", "Tab21", "Tab31", "Tab41" };
        for (int tab = 1; tab <= 4; ++tab) {
            f.click(QStringLiteral("Tab%1Image").arg(tab * 10));
            for (int other = 1; other <= 4; ++other) {
                QCOMPARE(f.widget(panels[other - 1])->isVisible(), other == tab);
                QCOMPARE(picture(QStringLiteral("Tab%1Image").arg(other * 10)),
                         picture(QStringLiteral("Image%1").arg(2 * other - (other == tab ? 0 : 1))));
            }
        }
        QCOMPARE(f.widget(QStringLiteral("Tab10"))->toolTip(), QStringLiteral("Maße"));
        QCOMPARE(f.widget(QStringLiteral("Tab40"))->toolTip(), QStringLiteral("Toleranzen"));
    }

    void fixAndPrint()
    {
        TFrameMengen fresh;
        QVERIFY(fresh.height() > 500);
        QVERIFY(fresh.get<QWidget>(QStringLiteral("Image8"))->y() >= 500);
        fresh.Fix();
        QCOMPARE(fresh.height(), 500);
        registerPage(page());

        QString shown;
        setPrintPreviewShower([&shown](const QString& report) { shown = report; });
        f.click(QStringLiteral("BtnPrint"));
        setPrintPreviewShower({});
        QCOMPARE(shown, QStringLiteral("Mengenermittlung"));
    }
};

QTEST_MAIN(TestMengen)
#include "TestMengen.moc"
