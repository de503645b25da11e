// The four reference-table windows: rights, titles, the copy of a selection, a failed read.
// Built twice: against the embedded database, and against the TLS test server when one is named.
#include "RefDataTestConfig.h"
#include "refdata/RefData.h"
#include "refviews/RefTableWindow.h"
#include "shell/widgets/AppState.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Tessaro;

// Fixture for the reference-table windows. m_warning is installed as the application's warning
// label, so the tests can read what a window reports. Each test builds its own window on the stack
// or through makeWindow.
class TestRefTableWindows : public QObject
{
    Q_OBJECT

    QLabel m_warning;

    // Finds the grid by object name. Every caller dereferences the result, so every window under
    // test must name its grid this way.
    static QTableView* grid(QWidget* w) { return w->findChild<QTableView*>(QStringLiteral("JvDBGrid1")); }
    static QPushButton* copyButton(QWidget* w)
    {
        return w->findChild<QPushButton*>(QStringLiteral("ButtonCopy"));
    }
    // Reads the captions the user sees, in view column order. These can differ from the stored
    // field names that the copy writes, as the harzfaenger data row shows.
    static QStringList titles(QWidget* w)
    {
        QStringList t;
        const QAbstractItemModel* m = grid(w)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            t.append(m->headerData(c, Qt::Horizontal).toString());
        return t;
    }
    // Clicks the centre of the row's first cell in viewport coordinates, so the modifiers go
    // through the view's own selection handling as a user's click would. The row has to lie inside
    // the viewport for the click to land on it.
    static void clickRow(QTableView* view, int row, Qt::KeyboardModifiers modifiers)
    {
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, r.center());
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowsShowTheirTables_data();
    void windowsShowTheirTables();
    void rights_data();
    void rights();
    void showingReadsAgain();
    void copyKeepsSelectionOrder();
    void copyWithNothingSelected();
    void failedReadShowsWarningAndEmptyGrid();
    void closeHides();
    void resinTrapsInTheWindowsOrder();
};

// Runs once for the whole fixture. Tests that switch RefData to another database switch it back to
// this configuration themselves.
void TestRefTableWindows::initTestCase()
{
    appState().warning = &m_warning;
    RefData::instance().configure(TestSupport::testRefDataConfig());
}

// Every test starts with the warning hidden and no rights, so a warning or rights left by an
// earlier test cannot make a later one pass or fail.
void TestRefTableWindows::init()
{
    m_warning.hide();
    appState().rightsLevel.clear();
}

void TestRefTableWindows::cleanup()
{
    appState().rightsLevel.clear();
}

void TestRefTableWindows::windowsShowTheirTables_data()
{
    // which picks the window, caption is its title, title is a column caption as shown, and field
    // is the stored name expected at the same position in the copy's header line. Example: a shown
    // "Flansch Höhe DIN" must be copied as "Flansch_Höhe_DIN".
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("field");
    QTest::newRow("profile") << "profile"
                             << "Profile"
                             << "Profil"
                             << "Profil";
    QTest::newRow("materials, E-Modul") << "werkstoffe"
                                        << "Werkstoffe"
                                        << "E-Modul"
                                        << "EModul";
    QTest::newRow("saddles keep the long ID title") << "sattel"
                                                    << "Sattelliste"
                                                    << "Innendurchmesser"
                                                    << "Innendurchmesser";
    QTest::newRow("resin traps, blanks for underscores") << "harzfaenger"
                                                         << "Harzfänger"
                                                         << "Flansch Höhe DIN"
                                                         << "Flansch_Höhe_DIN";
}

// Any name other than the first three falls through to the resin-trap window.
static std::unique_ptr<RefTableWindow> makeWindow(const QString& which)
{
    if (which == QLatin1String("profile"))
        return std::make_unique<TFormProfile>();
    if (which == QLatin1String("werkstoffe"))
        return std::make_unique<TFormWerkstoffe>();
    if (which == QLatin1String("sattel"))
        return std::make_unique<TFormSattellisteDB>();
    return std::make_unique<TFormHarzfaengerDB>();
}

void TestRefTableWindows::windowsShowTheirTables()
{
    QFETCH(QString, which);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, field);
    auto w = makeWindow(which);
    w->show();
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(m_warning.isHidden());
    QVERIFY(grid(w.get())->model()->rowCount() > 0);
    // The copy's header line keeps the stored name of the titled column.
    const int column = int(titles(w.get()).indexOf(title));
    // indexOf gives -1 when no caption matches. The message then names the missing title.
    QVERIFY2(column >= 0, qPrintable(title));
    w->findChild<QTableView*>()->selectRow(0);
    w->ButtonCopyClick();
    // The whole clipboard is split on tabs, and the header line comes first, so index column lands
    // in the header line. value() yields an empty string when the index is out of range, so a
    // short header fails the comparison instead of crashing.
    QCOMPARE(QApplication::clipboard()->text().split(QLatin1Char('\t')).value(column), field);
    // Joining all captions checks that no visible title keeps an underscore.
    QVERIFY(!titles(w.get()).join(QString()).contains(QLatin1Char('_')));
    QCOMPARE(grid(w.get())->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(grid(w.get())->verticalHeader()->isVisible());
    QCOMPARE(w->findChild<QPushButton*>(QStringLiteral("Button6"))->text(), QStringLiteral("Schließen"));
}

void TestRefTableWindows::rights_data()
{
    // Rights are compared case-sensitively: "DEV" gets neither editing nor copy. admin may edit
    // but does not see the copy button. Only dev gets both.
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("copy");
    QTest::newRow("admin") << "admin" << true << false;
    QTest::newRow("dev") << "dev" << true << true;
    QTest::newRow("DEV is no dev") << "DEV" << false << false;
    QTest::newRow("none") << "" << false << false;
}

void TestRefTableWindows::rights()
{
    QFETCH(QString, rights);
    QFETCH(bool, editable);
    QFETCH(bool, copy);
    appState().rightsLevel = rights;
    TFormProfile w;
    w.show();
    QTableView* view = grid(&w);
    // Column 7 is "Bemerkung", going by the header line checked in copyKeepsSelectionOrder.
    const QModelIndex index = view->model()->index(0, 7);
    const QString before = index.data().toString();
    view->setFocus();
    view->setCurrentIndex(index);
    // F2 opens an editor only where the view's edit triggers and the item's flags allow it. The
    // editor then appears as a QLineEdit inside the viewport.
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    QCOMPARE(editor != nullptr, editable);
    if (editor) {
        // End moves the caret past the text the editor opens with, so the X is appended and the
        // expected value is before plus "X".
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, "X");
        // Moving on to another row takes the edit into the copy.
        view->setCurrentIndex(view->model()->index(1, 7));
    }
    QCOMPARE(index.data().toString(), editable ? before + QLatin1Char('X') : before);
    // isVisible is only true on a shown window, which is why the window is shown before these
    // checks.
    QCOMPARE(copyButton(&w)->isVisible(), copy);
    QCOMPARE(copyButton(&w)->text(), QStringLiteral("Auswahl in Zwischenablage kopieren"));
}

void TestRefTableWindows::showingReadsAgain()
{
    // Edits stay on screen: the next showing reads the table as stored.
    appState().rightsLevel = QStringLiteral("admin");
    TFormProfile w;
    w.show();
    const QString stored = grid(&w)->model()->index(0, 7).data().toString();
    // setData goes straight to the model, with no editor and no row change involved.
    grid(&w)->model()->setData(grid(&w)->model()->index(0, 7), QStringLiteral("geändert"));
    w.hide();
    w.show();
    // After hiding and showing again, the cell must hold the value read before the change.
    QCOMPARE(grid(&w)->model()->index(0, 7).data().toString(), stored);
}

void TestRefTableWindows::copyKeepsSelectionOrder()
{
    appState().rightsLevel = QStringLiteral("dev");
    TFormProfile w;
    w.show();
    // Waiting until the window is exposed gives the view real geometry, so visualRect and the
    // simulated clicks hit the intended rows.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableView* view = grid(&w);
    // A plain click on row 4 followed by Ctrl-clicks on rows 2 and 0 selects the rows in the order
    // 4, 2, 0. The copy must keep that order rather than sort the rows.
    clickRow(view, 4, Qt::NoModifier);
    clickRow(view, 2, Qt::ControlModifier);
    clickRow(view, 0, Qt::ControlModifier);
    QTest::mouseClick(copyButton(&w), Qt::LeftButton);

    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // Every line ends in CRLF, so the header, three rows and the empty piece after the last CRLF
    // make 5.
    QCOMPARE(lines.size(), 5);
    // Every field, the last one included, is followed by a tab.
    QCOMPARE(lines.first(), QStringLiteral("Profil\tBreite\tHöhe\tFläche\tSchwerpunkt\tlx\tly\tBemerkung\t"));
    QCOMPARE(lines.last(), QString());
    const int rows[] = { 4, 2, 0 };
    for (int i = 0; i < 3; ++i) {
        QStringList cells;
        for (int c = 0; c < 8; ++c)
            cells.append(view->model()->index(rows[i], c).data().toString() + QLatin1Char('\t'));
        QCOMPARE(lines.at(i + 1), cells.join(QString()));
    }
    // Copying leaves the current row on the last row clicked.
    QCOMPARE(view->currentIndex().row(), 0);
}

void TestRefTableWindows::copyWithNothingSelected()
{
    appState().rightsLevel = QStringLiteral("dev");
    TFormWerkstoffe w;
    w.show();
    w.ButtonCopyClick();
    const QString text = QApplication::clipboard()->text();
    QVERIFY(text.startsWith(QStringLiteral("Werkstoff\tDichte\tEModul\t")));
    QVERIFY(text.endsWith(QStringLiteral("\tAusdehnung500\t\r\n")));
    // With nothing selected, only the header line is written, so there is exactly one CRLF.
    QCOMPARE(text.count(QStringLiteral("\r\n")), 1);
}

void TestRefTableWindows::failedReadShowsWarningAndEmptyGrid()
{
    TFormSattellisteDB w;
    w.show();
    QVERIFY(grid(&w)->model()->rowCount() > 0);
    w.hide();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Points RefData at an embedded database in a fresh file inside the temporary directory. The
    // next showing reads from it.
    RefData::instance().useEmbedded(dir.filePath(QStringLiteral("empty.sqlite")));
    w.show();
    // The test configuration is restored before the checks, because a failing QCOMPARE returns at
    // once and would otherwise leave later tests on the empty database.
    RefData::instance().configure(TestSupport::testRefDataConfig());
    QCOMPARE(m_warning.text(), QStringLiteral("SQL Fehler"));
    QVERIFY(!m_warning.isHidden());
    // Zero columns as well as zero rows: nothing from the first, successful showing remains.
    QCOMPARE(grid(&w)->model()->rowCount(), 0);
    QCOMPARE(grid(&w)->model()->columnCount(), 0);
}

void TestRefTableWindows::closeHides()
{
    TFormHarzfaengerDB w;
    w.show();
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("LabelBuild")));
    // Button6 is the "Schließen" button. The test expects clicking it to hide the window.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Button6")), Qt::LeftButton);
    QVERIFY(w.isHidden());
}

// Whatever order the table keeps its columns in, the window shows its own, and the copy follows it.
void TestRefTableWindows::resinTrapsInTheWindowsOrder()
{
    TFormHarzfaengerDB w;
    appState().rightsLevel = QStringLiteral("dev");
    w.show();
    const QStringList shown = titles(&w);
    QCOMPARE(shown.mid(0, 7),
             QStringList({ "Rohrgröße", "Druckstufe", "Flansch AD", "Flansch Höhe", "Flansch Höhe DIN",
                           "Lochkreisdurchmesser", "Bohrungen Anzahl" }));
    // The window shows 25 columns, with "Rohrkappe Höhe" last.
    QCOMPARE(shown.size(), 25);
    QCOMPARE(shown.last(), QStringLiteral("Rohrkappe Höhe"));
    grid(&w)->selectRow(0);
    w.ButtonCopyClick();
    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // The copy's header uses the stored names with underscores, in the order the window shows
    // them.
    QCOMPARE(lines.value(0).split(u'\t').mid(0, 3), QStringList({ "Rohrgröße", "Druckstufe", "Flansch_AD" }));
    // The values moved with their titles.
    const QStringList row = lines.value(1).split(u'\t');
    // Reads Flansch_AD straight from the table, keyed by Rohrgröße and Druckstufe taken from the
    // copied row. The third copied value must equal it.
    const QString flange = RefData::instance().SQLgetString(
        "harzfaenger", "Flansch_AD", QStringList { "Rohrgröße", "Druckstufe" }, row.mid(0, 2));
    // A non-empty lookup keeps the comparison from passing on two empty strings.
    QVERIFY(!flange.isEmpty());
    QCOMPARE(row.value(2), flange);
    // The build line names the program's version, as the settings page's about box does.
    const auto* build = w.findChild<QLabel*>(QStringLiteral("LabelBuild"));
    QVERIFY(build);
    // Passes only if something follows the "Build: " prefix. On failure the message shows the
    // actual text.
    QVERIFY2(build->text().size() > QStringLiteral("Build: ").size(), qPrintable(build->text()));
}

QTEST_MAIN(TestRefTableWindows)
#include "TestRefTableWindows.moc"
