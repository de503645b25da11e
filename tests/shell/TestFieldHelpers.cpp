/*
 * Checks the page-field helpers on one sample page: which children count as fields, how edits and
 * combo boxes are validated, when required fields and field groups pass, how clearing treats texts
 * and colours, and how the profile and material lists are filled. initTestCase registers page info
 * for "FrameSample", points appState().warning at a label the test owns, and builds the page once.
 * Before each test, init sets every plain edit to "1", every editable combo to "x" and every
 * widget to visible, so each test starts from the same filled page. Most tests read the warning
 * label's visibility to tell whether a helper reported a problem.
 */
#include "TestSupport.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Colors.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/FieldChecks.h"
#include "shell/widgets/Login.h"
#include "shell/widgets/Page.h"
#include "shell/widgets/PageBuilder.h"
#include "shell/widgets/PageInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Tessaro;

namespace {

// A page with every kind of control the helpers meet, on the page and on a panel.
class SamplePage : public Page
{
public:
    SamplePage(QWidget* parent)
        : Page("FrameSample", parent)
    {
        // Controls go onto the page until setPanel is called. After that they go onto panel Tab11,
        // so the tests can hide the panel without hiding its fields, and can name it as a panel
        // filter.
        PageBuilder b(this);
        b.edit("eA", 10, 10);
        b.edit("eOptional", 10, 35)->setPlaceholderText("optional");
        b.result("eResult", 10, 60);
        b.combo("cProfil", "Profil", 10, 85);
        b.combo("cWerkstoff", "Werkstoff", 10, 110);
        // The tests expect fillProfileMaterialLists to leave this box empty, even though its text
        // differs from cProfil's only in case.
        b.combo("cLower", "profil", 10, 135);
        b.pickList("cMode", { "eins", "zwei" }, 10, 160);
        // The spin box is added without a builder call, so the page holds a control that isField
        // rejects even though it contains a line edit.
        auto* spin = own(new QDoubleSpinBox(this));
        spin->setObjectName("eSpin");
        b.check("cbFlag", "Flag", 10, 185);
        panel = b.panelFrame("Tab11", 300, 0, 300, 300);
        b.setPanel(panel);
        b.edit("gA1", 10, 10);
        b.edit("gA2", 10, 35)->setPlaceholderText("optional");
        // SW4min is listed in keepOnClear, so the clearing tests see it keep its colour on a panel
        // clear and its text on a whole-page clear.
        b.result("SW4min", 10, 60);
        b.result("pOut", 10, 85);
        b.edit("gB1", 10, 110);
        b.label("fixed", 10, 135, "Label9");
    }
    // The panel is kept so requiredFields can hide it while its fields stay unhidden.
    QFrame* panel;
};

} // namespace

class TestFieldHelpers : public QObject
{
    Q_OBJECT

    QWidget* m_window = nullptr;
    // Helpers report problems through appState().warning, which initTestCase sets to this label.
    QLabel* m_warning = nullptr;
    SamplePage* m_page = nullptr;

    // Looks up a named component through Page::get, turning the Latin-1 name into a QString.
    template<class T> T* w(const char* name) { return m_page->get<T>(QString::fromLatin1(name)); }
    bool warningShown() const { return !m_warning->isHidden(); }

private slots:
    void initTestCase()
    {
        // Its SW4 fields keep their colour and, on the whole page, their text.
        PageInfo info;
        info.objectName = "FrameSample";
        info.keepOnClear = { "SW4min" };
        registerPageInfo(info);
        m_window = new QWidget;
        m_window->resize(700, 400);
        m_warning = new QLabel(m_window);
        appState().warning = m_warning;
        m_page = new SamplePage(m_window);
        m_page->setGeometry(0, 20, 680, 380);
        // The focus test needs a window that can take focus.
        TestSupport::activate(m_window);
    }
    void cleanupTestCase() { delete m_window; }

    void init()
    {
        // init runs before every test function, so no test depends on texts, edits or hidden
        // states left behind by an earlier one.
        for (QObject* c : m_page->components()) {
            if (isPlainEdit(c))
                static_cast<QLineEdit*>(c)->setText("1");
            // The combo box pointer is scoped to this if statement. Only editable combos get the
            // placeholder text "x".
            if (auto* combo = qobject_cast<QComboBox*>(c); combo && combo->isEditable())
                combo->setEditText("x");
            if (auto* wd = qobject_cast<QWidget*>(c))
                wd->setVisible(true);
        }
        m_warning->hide();
    }

    void fieldKinds()
    {
        QVERIFY(isField(w<QLineEdit>("eA")));
        QVERIFY(isField(w<QComboBox>("cMode")));
        QVERIFY(!isField(w<QDoubleSpinBox>("eSpin")));
        // Neither the line edit inside a spin box nor the one inside a combo box is a field of the page.
        const QList<QWidget*> fields = pageFields(m_page, "");
        QVERIFY(!fields.contains(w<QDoubleSpinBox>("eSpin")->findChild<QLineEdit*>()));
        QVERIFY(!fields.contains(w<QComboBox>("cProfil")->lineEdit()));
        // The whole page is counted with an empty panel name, and the helper line edits inside the
        // spin box and the combos are not counted.
        QCOMPARE(fields.size(), 12);
        QVERIFY(isOptionalEdit(w<QLineEdit>("eOptional")));
    }

    void validateEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("ok");
        // Points become commas before the text is parsed, and the replaced text stays in the field
        // even when parsing fails.
        QTest::newRow("point becomes comma") << "1.5"
                                             << "1,5" << true;
        // "1.000,5" turns into "1,000,5", which has two commas and so is not a number.
        QTest::newRow("thousands point fails") << "1.000,5"
                                               << "1,000,5" << false;
        QTest::newRow("empty passes") << ""
                                      << "" << true;
        // The surrounding blanks are kept in the field and still pass.
        QTest::newRow("blanks around") << " 2,5 "
                                       << " 2,5 " << true;
        QTest::newRow("text fails") << "abc"
                                    << "abc" << false;
    }
    void validateEdit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(bool, ok);
        // The warning is shown with old text first, so a passing field must hide it and a failing
        // one must replace its text.
        m_warning->setText("old");
        m_warning->show();
        auto* e = w<QLineEdit>("eA");
        e->setText(typed);
        QCOMPARE(validateField(e), ok);
        QCOMPARE(e->text(), after);
        QCOMPARE(warningShown(), !ok);
        if (!ok)
            QCOMPARE(m_warning->text(), QStringLiteral("Feld muss eine Zahl sein!"));
    }

    // Leaving a field with bad text brings the focus back to it.
    void leavingBadFieldRefocuses()
    {
        auto* e = w<QLineEdit>("eA");
        auto* other = w<QLineEdit>("gB1");
        e->setFocus();
        QApplication::processEvents();
        // "1.2.3" becomes "1,2,3", which is not a number, so leaving the field must pull the focus
        // back.
        e->setText("1.2.3");
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // QTRY_COMPARE waits, because the focus comes back only after the focus-out event has been
        // handled.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e));
        QCOMPARE(e->text(), QStringLiteral("1,2,3"));
        QVERIFY(warningShown());
        // A valid text lets the focus move on, and the warning is hidden again.
        e->setText("1.2");
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(e->text(), QStringLiteral("1,2"));
        QVERIFY(!warningShown());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(other));
    }

    void validateCombo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("exact") << "1.4571" << true;
        // Items match their text regardless of ASCII letter case. "s235jr" finds "S235JR".
        QTest::newRow("ascii case ignored") << "s235jr" << true;
        // Letter case still counts for non-ASCII letters. "Ö" does not match "ö", while "HEBEösen"
        // matches "hebeösen" once the ASCII letters are folded.
        QTest::newRow("umlaut case matters") << "HEBEÖSEN" << false;
        QTest::newRow("umlaut exact") << "HEBEösen" << true;
        // An empty combo passes. Whether a required field is filled is checked separately, by
        // checkRequiredFields.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("unknown") << "S355" << false;
    }
    void validateCombo()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        auto* c = w<QComboBox>("cLower");
        c->clear();
        // The item "1.4571" contains a point and still matches exactly, because combo texts are
        // compared with the items and not parsed as numbers.
        c->addItems({ "S235JR", "1.4571", "hebeösen" });
        c->setEditText(text);
        QCOMPARE(validateField(c), ok);
        if (!ok)
            QCOMPARE(m_warning->text(), QStringLiteral("Nicht in Datenbank vorhanden!"));
    }

    void requiredFields()
    {
        const Page* page = m_page;
        // The first argument decides whether a failure shows the warning. With false,
        // requiredFields sees the check fail while the warning stays hidden.
        QVERIFY(checkRequiredFields(true, page, ""));
        QVERIFY(!warningShown());

        // Optional and read-only edits are never required.
        w<QLineEdit>("eOptional")->clear();
        w<QLineEdit>("eResult")->clear();
        QVERIFY(checkRequiredFields(true, page, ""));

        // A field hidden by its own flag is not required; one on a hidden panel is.
        w<QLineEdit>("gB1")->clear();
        w<QLineEdit>("gB1")->hide();
        QVERIFY(checkRequiredFields(true, page, ""));
        w<QLineEdit>("gB1")->show();
        m_page->panel->hide();
        // Hiding the panel does not exempt gB1: only the field's own hidden flag counts, not
        // whether it can be seen.
        QVERIFY(!checkRequiredFields(false, page, ""));
        QVERIFY(!warningShown());
        QVERIFY(!checkRequiredFields(true, page, "Tab11"));
        QCOMPARE(m_warning->text(), QStringLiteral("Bitte alle Felder ausfüllen!"));

        // Only the panel's own fields count when a panel is named.
        w<QLineEdit>("gB1")->setText("1");
        w<QLineEdit>("eA")->clear();
        // Naming Tab11 skips eA, which lies on the page and not on the panel, so the empty eA does
        // not matter.
        QVERIFY(checkRequiredFields(true, page, "Tab11"));
        QVERIFY(!checkRequiredFields(false, page, ""));

        // A combo box is always writable and so required.
        w<QLineEdit>("eA")->setText("1");
        w<QComboBox>("cProfil")->setEditText("");
        // An empty edit text in cProfil fails the whole-page check.
        QVERIFY(!checkRequiredFields(false, page, ""));
    }

    void fieldGroups()
    {
        const Page* page = m_page;
        // checkFieldGroup passes when every field on the panel whose name starts with the prefix
        // has text. Here gA1 and gA2 both hold "1".
        QVERIFY(checkFieldGroup(page, "Tab11", "gA"));
        // Optional edits are not exempt inside a group.
        w<QLineEdit>("gA2")->clear();
        QVERIFY(!checkFieldGroup(page, "Tab11", "gA"));
        QVERIFY(checkFieldGroup(page, "Tab11", "gB"));
        // Prefixes compare with letter case.
        QVERIFY(checkFieldGroup(page, "Tab11", "GA"));
        QVERIFY(!warningShown());
    }

    void clearOnPanelRestoresColours()
    {
        setFieldColor(w<QLineEdit>("pOut"), WinColor::VerdictRed);
        setFieldColor(w<QLineEdit>("SW4min"), WinColor::VerdictGreen);
        m_warning->show();
        // Only Tab11's fields are cleared, and gB1 is exempt. eA on the page and the label keep
        // their texts.
        clearFields(m_page, "Tab11", { "gB1" });
        QVERIFY(!warningShown());
        // On a panel clear, a result field's colour goes back to the result colour. SW4min is in
        // keepOnClear and keeps its colour, yet still loses its text.
        QCOMPARE(fieldColor(w<QLineEdit>("pOut")), std::optional<int>(WinColor::ResultField));
        QCOMPARE(fieldColor(w<QLineEdit>("SW4min")), std::optional<int>(WinColor::VerdictGreen));
        QVERIFY(w<QLineEdit>("SW4min")->text().isEmpty());
        QVERIFY(w<QLineEdit>("gA1")->text().isEmpty());
        QCOMPARE(w<QLineEdit>("gB1")->text(), QStringLiteral("1"));
        QCOMPARE(w<QLineEdit>("eA")->text(), QStringLiteral("1"));
        QCOMPARE(w<QLabel>("Label9")->text(), QStringLiteral("fixed"));
    }

    void clearWholePageKeepsColours()
    {
        setFieldColor(w<QLineEdit>("pOut"), WinColor::VerdictRed);
        w<QCheckBox>("cbFlag")->setChecked(true);
        w<QComboBox>("cMode")->setCurrentIndex(1);
        // A whole-page clear empties texts but leaves colours, check boxes and pick lists
        // unchanged. eResult is exempt, and SW4min keeps its text through keepOnClear.
        clearFields(m_page, "", { "eResult" });
        QCOMPARE(fieldColor(w<QLineEdit>("pOut")), std::optional<int>(WinColor::VerdictRed));
        QVERIFY(w<QLineEdit>("pOut")->text().isEmpty());
        QCOMPARE(w<QLineEdit>("eResult")->text(), QStringLiteral("1"));
        QCOMPARE(w<QLineEdit>("SW4min")->text(), QStringLiteral("1"));
        QVERIFY(w<QCheckBox>("cbFlag")->isChecked());
        QCOMPARE(w<QComboBox>("cMode")->currentText(), QStringLiteral("zwei"));
    }

    void profileAndMaterialLists()
    {
        appState().profileList = { "P1", "P2" };
        appState().materialList = { "1.4571", "S235JR" };
        // A box is filled only while it shows its label text. After filling, its current text is
        // empty.
        w<QComboBox>("cProfil")->setEditText("Profil");
        w<QComboBox>("cWerkstoff")->setEditText("Werkstoff");
        w<QComboBox>("cLower")->clear();
        w<QComboBox>("cLower")->setEditText("profil");
        fillProfileMaterialLists(m_page);
        auto items = [](QComboBox* c) {
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            return l;
        };
        QCOMPARE(items(w<QComboBox>("cProfil")), appState().profileList);
        QVERIFY(w<QComboBox>("cProfil")->currentText().isEmpty());
        QCOMPARE(items(w<QComboBox>("cWerkstoff")), appState().materialList);
        // cLower shows "profil" and still gets no items.
        QCOMPARE(w<QComboBox>("cLower")->count(), 0);
        // Once the user chose something, showing the page again leaves the box alone.
        w<QComboBox>("cProfil")->setEditText("P2");
        // Without the guard, the box would now hold "X".
        appState().profileList = { "X" };
        fillProfileMaterialLists(m_page);
        QCOMPARE(items(w<QComboBox>("cProfil")), QStringList({ "P1", "P2" }));
        QCOMPARE(w<QComboBox>("cProfil")->currentText(), QStringLiteral("P2"));
    }

    void loginNameIsKnown() { QVERIFY(!loginName().isEmpty()); }
};

// QTEST_MAIN creates a QApplication because the tests build widgets. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFieldHelpers)
#include "TestFieldHelpers.moc"
