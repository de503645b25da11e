// The Harzfänger page against the demonstration data of the embedded database, driven through its
// widgets. Expected values come from tests/data/harzfaenger/expected.py, which works them out from
// the formulas on its own.
#include "ExpectedCases.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "calculators/spezifikation/Harzfaenger.h"
#include "calculators/spezifikation/HarzfaengerCalc.h"
#include "refdata/RefData.h"
#include "reports/document/ReportVariables.h"
#include "shell/core/Zip.h"
#include "shell/widgets/PrintHook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

using Pairs = QList<std::pair<QString, QString>>;

// One case from the expected file. Its inputs start with the two drop-down pairs and go on with
// the typed fields, its fields are the page texts after calculating, and its report holds the 48
// report slots in order.
struct Expected
{
    Pairs inputs, fields, report;
};

// Cases are keyed by row name, e.g. "DN 100 PN 16", and each case's "slot" pairs become its
// report.
QHash<QString, Expected> readExpected()
{
    QHash<QString, Expected> cases;
    for (const auto& [name, e] : TestSupport::readExpectedCasesOf("harzfaenger").asKeyValueRange())
        cases.insert(name, { e.inputs, e.fields, e.pairs("slot") });
    return cases;
}

// Warning and message texts, compared word for word with what the page shows.
const QString kNotFound = QStringLiteral("Harzfänger nicht gefunden");
const QString kNotProcessed = QStringLiteral("Konstruktion konnte nicht verarbeitet werden.");
const QString kFailure = QStringLiteral("Fehler! Bitte Eingaben überprüfen");

// Report slots 12–16 and 41–48: what only a calculation computes.
bool computedSlot(int index)
{
    // Indices are zero-based: 11–15 run from %pod% to %bs%, and 40–47 from %ep% to %pfbar%.
    return (index >= 11 && index <= 15) || (index >= 40 && index <= 47);
}

// The 48 slot names in report order; the table holds one more entry, whose name is empty.
const QStringList kSlotNames
    = { "%dn%",    "%pn%",   "%q%",     "%sw%",   "%p%",   "%s%",      "%ea%",   "%k%",    "%vs%",   "%d%",
        "%const%", "%pod%",  "%pss%",   "%ass%",  "%bo%",  "%bs%",     "%adf%",  "%idf%",  "%ar%",   "%adkf%",
        "%hkf%",   "%adsr%", "%hsr%",   "%adrk%", "%hrk%", "%adgr%",   "%idgr%", "%wgr%",  "%adgf%", "%idgf%",
        "%hgf%",   "%lkd%",  "%n%",     "%g%",    "%hsl%", "%lf%",     "%lfg%",  "%lgr%",  "%lg%",   "%lh%",
        "%ep%",    "%ps%",   "%psbar%", "%aq%",   "%vr%",  "%lambda%", "%pf%",   "%pfbar%" };

// Fields that only "Berechnen" fills; after choosing alone they must be empty.
const QStringList kComputed
    = { "LFilter", "BLgesamt", "LRohr", "BLGehäuse", "EBLHarzfänger", "Druckverlust" };

} // namespace

class TestHarzfaenger : public QObject
{
    Q_OBJECT

    TestSupport::PageFixture f;
    // Created after the page and deleted in cleanupTestCase; it logs message boxes and answers
    // file dialogs with queued names.
    TestSupport::ScriptedDialogs* m_dialogs = nullptr;
    // Holds the writable database copy and the saved project file for the whole run.
    QTemporaryDir m_dir;
    QHash<QString, Expected> m_expected;

    // The fixture's page is the TFrameHarzfaenger made in initTestCase.
    TFrameHarzfaenger* page() const { return static_cast<TFrameHarzfaenger*>(f.page()); }
    QString text(const QString& name) const { return f.texts({ name }).value(0); }
    VariableTable& table() { return reportTable(QStringLiteral("Harzfänger")); }
    // Returns "<missing>" when no slot has the name, so a check for an empty value cannot pass on
    // an absent slot.
    QString slot(const QString& name)
    {
        for (const ReportSlot& v : table())
            if (v.name == name)
                return v.value;
        return QStringLiteral("<missing>");
    }
    // Writes each slot as name=value#colour, so comparing two snapshots also catches a changed
    // colour.
    QStringList snapshot()
    {
        QStringList entries;
        for (const ReportSlot& v : table())
            entries.append(v.name + u'=' + v.value + u'#' + QString::number(v.color));
        return entries;
    }
    // Every field of the page, by name.
    QStringList fields() const
    {
        QStringList out;
        // Lists the components in the page's own order. pairNotInTheLists replaces entry 0 as
        // Rohrgröße, so that order matters. Widgets of other types are left out.
        for (QObject* c : page()->components()) {
            if (auto* e = qobject_cast<QLineEdit*>(c))
                out << c->objectName() + u'=' + e->text();
            else if (auto* b = qobject_cast<QComboBox*>(c))
                out << c->objectName() + u'=' + b->currentText();
        }
        return out;
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& r : m_dialogs->log())
            texts.append(r.text);
        return texts;
    }

    // Types into a drop-down as a user does: the inline completion may extend what is typed.
    void type(const QString& combo, const QString& value)
    {
        QComboBox* c = f.combo(combo);
        c->setFocus(Qt::TabFocusReason);
        // Selecting all and pressing Delete empties the field first, so the typed keys replace the
        // old text.
        c->lineEdit()->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, value);
        // Fails when the completion left a different text; as in any helper, QCOMPARE then returns
        // only from here, and the test goes on marked as failed.
        QCOMPARE(c->currentText(), value);
    }
    // Picks an entry with the mouse from the open list.
    void pick(const QString& combo, const QString& value)
    {
        QComboBox* c = f.combo(combo);
        c->setFocus(Qt::MouseFocusReason);
        c->showPopup();
        // findText matches the whole text with its case, so the value must be written exactly as
        // in the list.
        const int row = c->findText(value);
        QVERIFY(row >= 0);
        QAbstractItemView* view = c->view();
        // Clicks the middle of the row's rectangle inside the list's viewport.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(c->model()->index(row, 0)).center());
        // QTRY_VERIFY polls until the list is hidden and fails after its timeout.
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(c->currentText(), value);
        // The offscreen platform leaves no window active once a popup has closed.
        TestSupport::activate(f.window());
    }
    // Puts a whole text in at once, as pasting does.
    void paste(const QString& combo, const QString& value)
    {
        // No key events are sent, so the completer never sees the text and the drop-down's edit
        // text is set in one step.
        f.combo(combo)->setFocus(Qt::TabFocusReason);
        f.combo(combo)->setEditText(value);
    }
    void typeInto(const QString& edit, const QString& value) { TestSupport::typeInto(f.edit(edit), value); }
    // The first two inputs name the drop-downs; fillInputs types the rest.
    void choose(const Expected& e)
    {
        type(e.inputs[0].first, e.inputs[0].second);
        type(e.inputs[1].first, e.inputs[1].second);
    }
    void fillInputs(const Expected& e)
    {
        for (qsizetype i = 2; i < e.inputs.size(); ++i)
            typeInto(e.inputs[i].first, e.inputs[i].second);
    }
    // LFilter is checked against the sixth entry from the end of the expected fields, so the
    // expected file must keep that order.
    void calculateCase(const QString& name)
    {
        const Expected e = m_expected.value(name);
        choose(e);
        fillInputs(e);
        f.click("BtnBerechnen");
        QCOMPARE(text("LFilter"), e.fields.value(e.fields.size() - 6).second);
    }
    // The construction text of the DN 50 / PN 16 row, changed in the test's copy of the database.
    void setConstruction(const QString& construction)
    {
        // The page's open statement would keep SQLite from writing.
        RefData::instance().close();
        // Uses the "edit" connection opened in initTestCase on the same copy that the page reads.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("edit"));
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("UPDATE harzfaenger SET Filter_Konstruktion = ? "
                                         "WHERE Rohrgröße = 'DN 50' AND Druckstufe = 'PN 16'")));
        q.addBindValue(construction);
        QVERIFY(q.exec());
        // Exactly one row may match, so the other pairs keep their constructions.
        QCOMPARE(q.numRowsAffected(), 1);
    }

private slots:
    void initTestCase()
    {
        m_expected = readExpected();
        // Five cases, as chooseAndCalculate lists them.
        QVERIFY2(m_expected.size() == 5, "expected.txt not found");
        QVERIFY(m_dir.isValid());
        const QString copy = m_dir.filePath(QStringLiteral("tessaro.sqlite"));
        QVERIFY(QFile::copy(QStringLiteral(TESSARO_INSTALL_TREE "/Datenbanken/tessaro.sqlite"), copy));
        // The installed file may be read-only, and the copy must be writable for setConstruction.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QSqlDatabase edit = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
        edit.setDatabaseName(copy);
        QVERIFY(edit.open());
        // The page reads the copy, so its rows can be changed under the page.
        RefData::instance().useEmbedded(copy);
        f.setUp([](QWidget* window) { return new TFrameHarzfaenger(window); });
        m_dialogs = new TestSupport::ScriptedDialogs;
        // The density shows before anything is chosen.
        QCOMPARE(text("Dichte"), QStringLiteral("999,97"));
        // One visit fills the drop-down lists that choosing relies on.
        page()->Fix();
    }
    void cleanupTestCase()
    {
        delete m_dialogs;
        f.tearDown();
        QSqlDatabase::database(QStringLiteral("edit")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("edit"));
    }
    void init()
    {
        // Leeren keeps the density, so it is set back explicitly; then the first tab is shown, and
        // the report and the message log start empty.
        f.click("BtnLeeren");
        f.edit("Dichte")->setText(QStringLiteral("999,97"));
        f.click("Tab10Label");
        table().clear();
        m_dialogs->clearLog();
    }

    // Every visit runs Fix; the lists hold each value once, whatever stands in the fields.
    void dropDownsOnceAfterVisits()
    {
        // DN 8 is no list entry and must survive the refills.
        f.combo("Rohrgröße")->setEditText(QStringLiteral("DN 8"));
        for (int visit = 0; visit < 3; ++visit)
            page()->Fix();
        auto items = [this](const QString& name) {
            QStringList list;
            for (int i = 0; i < f.combo(name)->count(); ++i)
                list.append(f.combo(name)->itemText(i));
            return list;
        };
        // Seven sizes and four classes, each once, after repeated runs of Fix.
        QCOMPARE(items("Rohrgröße"),
                 QStringList({ "DN 50", "DN 80", "DN 100", "DN 150", "DN 200", "DN 250", "DN 300" }));
        QCOMPARE(items("Druckstufe"), QStringList({ "PN 10", "PN 16", "PN 25", "PN 40" }));
        QCOMPARE(text("Rohrgröße"), QStringLiteral("DN 8"));
        // Filling the lists chooses nothing.
        QVERIFY(table().isEmpty());
        QVERIFY(!f.warningShown());
    }

    // Choosing fills both tabs and the selection stage of the report; the calculation adds the
    // lengths, the pressure loss and the slots only it computes.
    void chooseAndCalculate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<bool>("byEnter");
        // The rows cross the two ways of choosing, typing or mouse, with the two ways of
        // calculating, Enter in Dichte or the button.
        QTest::newRow("DN 100 PN 16") << "DN 100 PN 16" << false << true;
        QTest::newRow("DN 250 PN 25") << "DN 250 PN 25" << true << false;
        QTest::newRow("DN 50 PN 40") << "DN 50 PN 40" << true << true;
        QTest::newRow("fraction rounded up") << "fraction rounded up" << false << false;
        QTest::newRow("no flow") << "no flow" << false << true;
    }
    void chooseAndCalculate()
    {
        QFETCH(QString, name);
        QFETCH(bool, byMouse);
        QFETCH(bool, byEnter);
        const Expected e = m_expected.value(name);
        if (byMouse) {
            pick(e.inputs[0].first, e.inputs[0].second);
            pick(e.inputs[1].first, e.inputs[1].second);
        } else {
            choose(e);
        }
        fillInputs(e);
        QVERIFY(!f.warningShown());
        for (const auto& [field, value] : e.fields) {
            // Before calculating, the six calculated fields are empty and every other field
            // already shows its final value.
            const QString expected = kComputed.contains(field) ? QString() : value;
            QCOMPARE(std::pair(field, text(field)), std::pair(field, expected));
        }
        // The 48 named slots plus a trailing entry with an empty name.
        QCOMPARE(table().size(), 49);
        for (int i = 0; i < 48; ++i) {
            const auto& [slotName, value] = e.report[i];
            QCOMPARE(table()[i].name, kSlotNames[i]);
            QCOMPARE(table()[i].name, slotName);
            // The density typed later is not in the report yet; the pressure loss is still empty.
            const bool computed = computedSlot(i) || i == 4 || (i >= 35 && i <= 39);
            const bool typedLater = i == 2 || i == 3;
            const QString expected = computed ? QString() : typedLater ? QString() : value;
            QCOMPARE(std::pair(slotName, table()[i].value), std::pair(slotName, expected));
        }
        QVERIFY(table()[48].name.isEmpty());

        // Enter in the density field and the button both calculate.
        if (byEnter)
            f.enter("Dichte");
        else
            f.click("BtnBerechnen");
        QVERIFY(!f.warningShown());
        QVERIFY(messages().isEmpty());
        for (const auto& [field, value] : e.fields)
            QCOMPARE(std::pair(field, text(field)), std::pair(field, value));
        for (int i = 0; i < 48; ++i) {
            QCOMPARE(table()[i].name, e.report[i].first);
            QCOMPARE(std::pair(e.report[i].first, table()[i].value), e.report[i]);
            // Every slot has colour 0 once calculated.
            QCOMPARE(table()[i].color, 0);
        }
        QVERIFY(table()[48].name.isEmpty());
    }

    // A different pressure class keeps flow, slot width and density and clears what belonged to
    // the last pair, the construction included, before showing the new pair.
    void changingOnlyThePressureClass()
    {
        // The case shows DN 100 with flow 20 and slot width 0,5; the density then becomes 1000
        // before the class changes.
        calculateCase(QStringLiteral("DN 100 PN 16"));
        typeInto(QStringLiteral("Dichte"), QStringLiteral("1000"));
        type(QStringLiteral("Druckstufe"), QStringLiteral("PN 25"));
        QCOMPARE(f.texts({ "Rohrgröße", "Druckstufe", "Durchfluss", "Spaltweite", "Dichte" }),
                 QStringList({ "DN 100", "PN 25", "20", "0,5", "1000" }));
        for (const QString& name : kComputed)
            QVERIFY2(text(name).isEmpty(), qPrintable(name));
        // The new pair's row values replace the old ones at once.
        QCOMPARE(
            f.texts({ "Konstruktion", "ADFlansch", "IDRohr", "LKD", "BGewinde", "HFlansch", "IDFlansch" }),
            QStringList({ "V150/T250x20", "235", "106,3", "190", "M20", "42", "106" }));
        // Only the new pair name reaches the report, and the values of the last pair are removed.
        QCOMPARE(slot("%pn%"), QStringLiteral("PN 25"));
        QCOMPARE(slot("%p%"), QString());
        QCOMPARE(slot("%lf%"), QString());
        QCOMPARE(slot("%pod%"), QString());
        QCOMPARE(slot("%pfbar%"), QString());
        QVERIFY(!f.warningShown());
    }

    // Not a list entry: nothing changes on choosing; "Berechnen" fills the report from the fields
    // as they stand, without what only a calculation gives.
    void pairNotInTheLists()
    {
        calculateCase(QStringLiteral("DN 100 PN 16"));
        // Fields and report are kept to show that an unlisted size changes nothing but its own
        // text.
        const QStringList before = fields();
        const QStringList report = snapshot();
        paste(QStringLiteral("Rohrgröße"), QStringLiteral("DN 65"));
        QCOMPARE(f.warning(), kNotFound);
        QVERIFY(f.warningShown());
        QStringList expectedFields = before;
        // Rohrgröße is the first component, so entry 0 is the only one that differs.
        expectedFields.replace(0, QStringLiteral("Rohrgröße=DN 65"));
        QCOMPARE(fields(), expectedFields);
        QCOMPARE(snapshot(), report);

        f.edit("Durchfluss")->setFocus();
        page()->BtnBerechnenClick();
        QCOMPARE(f.warning(), kNotFound);
        QVERIFY(messages().isEmpty());
        QCOMPARE(fields(), expectedFields);
        // The report takes DN 65 and the values the fields still show from the last calculation,
        // 67 for %lf% and 0,0104 for %p%, while the calculated slots stay empty.
        QCOMPARE(slot("%dn%"), QStringLiteral("DN 65"));
        QCOMPARE(slot("%lf%"), QStringLiteral("67"));
        QCOMPARE(slot("%p%"), QStringLiteral("0,0104"));
        for (int i = 0; i < 48; ++i)
            if (computedSlot(i))
                QVERIFY2(table()[i].value.isEmpty(), qPrintable(table()[i].name));
    }

    // Both texts are list entries, but the table has no such pair: chosen, the last pair's results
    // go and the report stays; calculated, the report takes the fields as they stand.
    void listedPairWithoutRow()
    {
        // DN 50 PN 40 is calculated, then PN 16 is chosen, a pair that has a row, and its report
        // becomes the reference.
        calculateCase(QStringLiteral("DN 50 PN 40"));
        type(QStringLiteral("Druckstufe"), QStringLiteral("PN 16"));
        const QStringList report = snapshot();
        // PN 10 is a list entry, but no row pairs it with DN 50.
        type(QStringLiteral("Druckstufe"), QStringLiteral("PN 10"));
        QCOMPARE(f.warning(), kNotFound);
        QVERIFY(f.warningShown());
        // Every read-only field, that is every result of the last pair, is emptied.
        for (QObject* c : page()->components())
            if (auto* e = qobject_cast<QLineEdit*>(c); e && e->isReadOnly())
                QVERIFY2(e->text().isEmpty(), qPrintable(c->objectName()));
        QCOMPARE(f.texts({ "Durchfluss", "Spaltweite", "Dichte" }), QStringList({ "4,5", "0,1", "1050" }));
        QCOMPARE(snapshot(), report);

        f.click("BtnBerechnen");
        QCOMPARE(f.warning(), kNotFound);
        QVERIFY(messages().isEmpty());
        QCOMPARE(slot("%dn%"), QStringLiteral("DN 50"));
        QCOMPARE(slot("%pn%"), QStringLiteral("PN 10"));
        QCOMPARE(slot("%q%"), QStringLiteral("4,5"));
        // Apart from %q% and %sw% at 2–3, only indices 0–1 and 5–9 may hold values; here %s% is
        // 1,5 and %d% is 3.
        for (int i = 0; i < 48; ++i)
            if (i >= 4 && !(i >= 5 && i <= 9) && i != 2 && i != 3)
                QVERIFY2(table()[i].value.isEmpty(), qPrintable(table()[i].name));
        QCOMPARE(slot("%s%"), QStringLiteral("1,5"));
        QCOMPARE(slot("%d%"), QStringLiteral("3"));
        QCOMPARE(text("LFilter"), QString());
    }

    // A construction the page cannot split, or whose profiles are unknown, is a message and changes
    // nothing; one whose rods cover the whole circumference leaves no length to show.
    void constructionCannotBeProcessed_data()
    {
        QTest::addColumn<QString>("construction");
        QTest::addColumn<bool>("message");
        // Each row breaks the text in one way, and every row but the last raises the message.
        QTest::newRow("no slash") << "V100R300x12" << true;
        QTest::newRow("no x") << "V100/R300" << true;
        QTest::newRow("no count") << "V100/R300x" << true;
        QTest::newRow("count with decimals") << "V100/R300x1,5" << true;
        QTest::newRow("no rods") << "V100/R300x0" << true;
        QTest::newRow("count and text") << "V100/R300x12 " << true;
        QTest::newRow("no wire") << "/R300x12" << true;
        QTest::newRow("no rod") << "V100/x12" << true;
        QTest::newRow("x before the slash") << "V100x12/R300" << true;
        QTest::newRow("unknown rod") << "V100/Q300x12" << true;
        QTest::newRow("one letter") << "V/R300x12" << true;
        // This text parses, but 100 rods of R300 leave no length, so the failure warning shows and
        // no message appears.
        QTest::newRow("rods cover the circumference") << "V100/R300x100" << false;
    }
    void constructionCannotBeProcessed()
    {
        QFETCH(QString, construction);
        QFETCH(bool, message);
        // The row is changed before choosing, so the page picks up the construction with the pair.
        setConstruction(construction);
        type(QStringLiteral("Rohrgröße"), QStringLiteral("DN 50"));
        type(QStringLiteral("Druckstufe"), QStringLiteral("PN 16"));
        QCOMPARE(text("Konstruktion"), construction);
        typeInto(QStringLiteral("Durchfluss"), QStringLiteral("4,5"));
        typeInto(QStringLiteral("Spaltweite"), QStringLiteral("0,1"));
        const QStringList before = fields();
        const QStringList report = snapshot();
        f.click("BtnBerechnen");
        // The demo construction goes back before the checks, so later tests see the usual row.
        setConstruction(QStringLiteral("V100/R300x12"));
        QCOMPARE(fields(), before);
        QCOMPARE(snapshot(), report);
        if (message) {
            QCOMPARE(messages(), QStringList { kNotProcessed });
            QVERIFY(!f.warningShown());
        } else {
            QVERIFY(messages().isEmpty());
            QCOMPARE(f.warning(), kFailure);
        }
    }

    void constructionText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parts"); // wire|rod|rods, empty when the text is refused
        QTest::newRow("demo") << QStringLiteral("V150/T250x20") << QStringLiteral("V 150|T 250|20");
        QTest::newRow("short names") << QStringLiteral("A1/B2x3") << QStringLiteral("A 1|B 2|3");
        // The count is read as a number, so 020 becomes 20.
        QTest::newRow("leading zero") << QStringLiteral("V150/T250x020") << QStringLiteral("V 150|T 250|20");
        // Only the first slash splits the text; the rest, including its slash, belongs to the rod.
        QTest::newRow("slash in the rod part")
            << QStringLiteral("V150/T2/50x20") << QStringLiteral("V 150|T 2/50|20");
        // A letter and a space are put before the rest of each name, so a blank after V becomes
        // two.
        QTest::newRow("blank in the name")
            << QStringLiteral("V 150/T250x20") << QStringLiteral("V  150|T 250|20");
        // Everything after the first x must be a whole number, and "2x0" is not.
        QTest::newRow("only the first x counts") << QStringLiteral("V150/T250x2x0") << QString();
        // A count too large for an int is refused rather than wrapped.
        QTest::newRow("count beyond an int") << QStringLiteral("V150/T250x9999999999") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void constructionText()
    {
        QFETCH(QString, text);
        QFETCH(QString, parts);
        const auto c = HarzfaengerCalc::parseConstruction(text);
        // A refused text gives an empty optional, and parts is empty in exactly that case.
        QCOMPARE(c.has_value(), !parts.isEmpty());
        if (c)
            QCOMPARE(QStringList({ c->wire, c->rod, QString::number(c->rods) }).join(u'|'), parts);
    }

    // Inputs that leave the arithmetic without a result: the failure warning, nothing written.
    void calculationFailures_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("warning");
        const QString allFields = QStringLiteral("Bitte alle Felder ausfüllen!");
        QTest::newRow("flow no number")
            << QStringLiteral("Durchfluss") << QStringLiteral("zwanzig") << kFailure;
        QTest::newRow("no slot") << QStringLiteral("Spaltweite") << QStringLiteral("0") << kFailure;
        QTest::newRow("negative flow") << QStringLiteral("Durchfluss") << QStringLiteral("-20") << kFailure;
        QTest::newRow("density missing") << QStringLiteral("Dichte") << QString() << allFields;
        QTest::newRow("pressure class missing") << QStringLiteral("Druckstufe") << QString() << allFields;
    }
    void calculationFailures()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, warning);
        // DN 250 PN 25 is calculated, then PN 16 is chosen, and the report as it stands then is
        // the reference.
        calculateCase(QStringLiteral("DN 250 PN 25"));
        type(QStringLiteral("Druckstufe"), QStringLiteral("PN 16"));
        const QStringList report = snapshot();
        // The field is a drop-down or a line edit, and either gets the bad value without key
        // events.
        if (auto* c = page()->get<QComboBox>(field))
            c->setEditText(value);
        else
            f.edit(field)->setText(value);
        // Focus rests in a result field when the handler runs.
        f.edit("BLgesamt")->setFocus();
        page()->BtnBerechnenClick();
        QCOMPARE(f.warning(), warning);
        QVERIFY(messages().isEmpty());
        for (const QString& name : kComputed)
            QVERIFY2(text(name).isEmpty(), qPrintable(name));
        // A failed calculation leaves the report as choosing left it.
        QCOMPARE(snapshot(), report);
    }

    // Enter in the construction, a text, calculates without the number check.
    void enterInTextResultCalculates()
    {
        const Expected e = m_expected.value(QStringLiteral("DN 100 PN 16"));
        choose(e);
        fillInputs(e);
        f.enter("Konstruktion");
        QVERIFY(!f.warningShown());
        QCOMPARE(text("LFilter"), QStringLiteral("67"));
        f.edit("Durchfluss")->setText(QStringLiteral("4"));
        // Enter in BGewinde, another text result, calculates too: the lower flow of 4 shortens
        // LFilter from 67 to 14.
        f.enter("BGewinde");
        QVERIFY(!f.warningShown());
        QCOMPARE(text("LFilter"), QStringLiteral("14"));
    }

    // Texts typed in another letter case name the same entries, and take the list's spelling when
    // the drop-down is left.
    void letterCaseOfTheLists()
    {
        // Pasted in lower case, the pair still finds its row and fills the construction.
        paste(QStringLiteral("Rohrgröße"), QStringLiteral("dn 100"));
        paste(QStringLiteral("Druckstufe"), QStringLiteral("pn 16"));
        QVERIFY(!f.warningShown());
        QCOMPARE(text("Konstruktion"), QStringLiteral("V150/T250x20"));
        // %pn% keeps the text as pasted until the drop-down is left.
        QCOMPARE(slot("%pn%"), QStringLiteral("pn 16"));
        // Typing into Durchfluss leaves Druckstufe, which then takes the list's spelling, and %pn%
        // follows.
        typeInto(QStringLiteral("Durchfluss"), QStringLiteral("20"));
        QCOMPARE(f.texts({ "Rohrgröße", "Druckstufe" }), QStringList({ "DN 100", "PN 16" }));
        QCOMPARE(slot("%pn%"), QStringLiteral("PN 16"));
        typeInto(QStringLiteral("Spaltweite"), QStringLiteral("0,5"));
        f.click("BtnBerechnen");
        QVERIFY(!f.warningShown());
        QCOMPARE(text("Druckverlust"), QStringLiteral("0,0104"));
        // Calculating writes the list spelling for the size as well.
        QCOMPARE(slot("%dn%"), QStringLiteral("DN 100"));
    }

    void leerenKeepsDensity()
    {
        // The DN 50 PN 40 case sets the density to 1050.
        calculateCase(QStringLiteral("DN 50 PN 40"));
        const QStringList report = snapshot();
        f.click("Tab20Label");
        // Leeren on the second tab empties every field of both tabs except Dichte, while the lists
        // keep their entries and the report stays.
        f.click("BtnLeeren");
        for (const QString& field : fields())
            QCOMPARE(field,
                     field.startsWith(QLatin1String("Dichte=")) ? QStringLiteral("Dichte=1050")
                                                                : field.section(u'=', 0, 0) + u'=');
        QCOMPARE(f.combo("Rohrgröße")->count(), 7);
        QCOMPARE(f.combo("Druckstufe")->count(), 4);
        QCOMPARE(snapshot(), report);
    }

    // Saved and opened through the calculation file, the page comes back as it was; opening
    // chooses nothing, so the report stays as it is.
    void saveOpenRoundTrip()
    {
        calculateCase(QStringLiteral("DN 250 PN 25"));
        f.click("Tab20Label");
        const QStringList saved = fields();
        const QString file = m_dir.filePath(QStringLiteral("Harzfänger Projekt.tsr"));
        // The file dialog is answered with this name.
        m_dialogs->queueFileName(file);
        f.click("BtnSave");
        QVERIFY(!f.warningShown());
        // The .tsr file must be an archive that holds the .harzf entry under the project's name.
        const Zip::ReadResult entry
            = Zip::readEntry(file, QStringLiteral("Harzfänger Projekt.harzf"), 1 << 20);
        QCOMPARE(entry.status, Zip::ReadStatus::Ok);

        // Another case in between makes opening restore the saved fields, not merely keep them.
        calculateCase(QStringLiteral("DN 100 PN 16"));
        const QStringList report = snapshot();
        m_dialogs->queueFileName(file);
        f.click("BtnOpen");
        QCOMPARE(fields(), saved);
        // The report still holds DN 100 PN 16.
        QCOMPARE(snapshot(), report);
        QVERIFY(messages().isEmpty());
        QVERIFY(!f.warningShown());
        // Calculated again, the opened inputs give the saved results.
        f.click("BtnBerechnen");
        QCOMPARE(fields(), saved);
    }

    void printNamesReport()
    {
        QString shown;
        // The shower is replaced so that no preview appears and only the report name is kept; the
        // hook is reset afterwards.
        setPrintPreviewShower([&shown](const QString& report) { shown = report; });
        f.click("BtnPrint");
        setPrintPreviewShower({});
        QCOMPARE(shown, QStringLiteral("Harzfänger"));
    }

    void tabs()
    {
        QVERIFY(!f.widget("Tab11")->isHidden());
        QVERIFY(f.widget("Tab21")->isHidden());
        // Clicking the caption label switches panels, and clicking the tab widget itself does too.
        f.click("Tab20Label");
        QVERIFY(f.widget("Tab11")->isHidden());
        QVERIFY(!f.widget("Tab21")->isHidden());
        f.click("Tab20");
        QVERIFY(!f.widget("Tab21")->isHidden());
        f.click("Tab10");
        QVERIFY(!f.widget("Tab11")->isHidden());
        QVERIFY(f.widget("Tab21")->isHidden());
    }
};

QTEST_MAIN(TestHarzfaenger)
#include "TestHarzfaenger.moc"
