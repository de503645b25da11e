// The saddle-list page against the demonstration data, driven through its drop-down list. Built
// twice: against the embedded database, and against the TLS test server when one is named.
#include "RefDataTestConfig.h"
#include "refdata/RefData.h"
#include "refviews/Sattelliste.h"
#include "shell/widgets/AppState.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

// A fresh page is created in init and deleted in cleanup for every test function and data row, so
// the combo choice and grid contents never carry over. m_warning receives the application's
// warnings.
class TestSattelliste : public QObject
{
    Q_OBJECT

    QLabel m_warning;
    TFrameSattelliste* m_page = nullptr;

    QComboBox* auswahl() const { return m_page->findChild<QComboBox*>(QStringLiteral("auswahl")); }
    QTableView* grid() const { return m_page->findChild<QTableView*>(QStringLiteral("Liste1")); }
    // findText needs an exact match on the item text, such as "10 - 30". setCurrentIndex emits
    // currentIndexChanged but not activated, and these tests rely on the page filling its grid
    // after that change.
    void choose(const QString& range)
    {
        const int index = auswahl()->findText(range);
        QVERIFY2(index >= 0, qPrintable(range));
        auswahl()->setFocus();
        auswahl()->setCurrentIndex(index);
    }
    // An index outside the model is invalid, and its data converts to an empty string, so an
    // out-of-range cell reads as "".
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }
    // Column 2 is the "ID" column in the title list checked below.
    QStringList idsShown() const
    {
        QStringList ids;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            ids.append(cell(r, 2));
        return ids;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void parseRange_data();
    void parseRange();
    void startsWithNothingChosen();
    void everyRangeListsItsSaddles_data();
    void everyRangeListsItsSaddles();
    void boundarySaddleInBothNeighbours();
    void columnsShowTitlesAndValuesWhole();
    void gridIsReadOnly_data();
    void gridIsReadOnly();
    void failedQueryShowsWarningAndEmptyGrid();
};

// Once for the whole fixture: warnings are routed to m_warning and RefData gets the test
// configuration.
void TestSattelliste::initTestCase()
{
    appState().warning = &m_warning;
    RefData::instance().configure(TestSupport::testRefDataConfig());
}

void TestSattelliste::init()
{
    m_warning.hide();
    m_page = new TFrameSattelliste;
    m_page->show();
}

void TestSattelliste::cleanup()
{
    // cleanup does not clear rightsLevel here. Tests that set rights clear them themselves.
    delete m_page;
    m_page = nullptr;
}

void TestSattelliste::parseRange_data()
{
    // The text has the form "from - to". Text with no hyphen, empty text and non-numeric bounds
    // all fail. On failure the bounds are not checked.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("two digits") << "10 - 30" << true << 10 << 30;
    QTest::newRow("three digits") << "100 - 120" << true << 100 << 120;
    QTest::newRow("widest") << "600 - 850" << true << 600 << 850;
    QTest::newRow("no hyphen") << "600" << false << 0 << 0;
    QTest::newRow("empty") << "" << false << 0 << 0;
    QTest::newRow("words") << "a - b" << false << 0 << 0;
}

void TestSattelliste::parseRange()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, from);
    QFETCH(int, to);
    int lower = 0;
    int upper = 0;
    QCOMPARE(TFrameSattelliste::parseRange(text, &lower, &upper), ok);
    if (ok) {
        QCOMPARE(lower, from);
        QCOMPARE(upper, to);
    }
}

void TestSattelliste::startsWithNothingChosen()
{
    // -1 means no range is chosen yet. The 14 entries match the 14 ranges in
    // everyRangeListsItsSaddles_data.
    QCOMPARE(auswahl()->currentIndex(), -1);
    QCOMPARE(auswahl()->count(), 14);
    // A non-editable combo admits only its listed ranges.
    QVERIFY(!auswahl()->isEditable());
    QCOMPARE(grid()->model()->rowCount(), 0);
}

void TestSattelliste::everyRangeListsItsSaddles_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("rows");
    // Row counts of the demonstration data, both bounds included.
    const struct
    {
        int from, to, rows;
    } cases[] = { { 10, 30, 8 },   { 30, 50, 7 },   { 50, 65, 5 },   { 65, 80, 4 },   { 80, 100, 6 },
                  { 100, 120, 6 }, { 120, 150, 5 }, { 150, 160, 5 }, { 160, 200, 5 }, { 200, 250, 5 },
                  { 250, 300, 4 }, { 300, 400, 5 }, { 400, 600, 5 }, { 600, 850, 6 } };
    for (const auto& c : cases) {
        // The same text serves as the data tag and as the combo item to look up.
        const QString range = QStringLiteral("%1 - %2").arg(c.from).arg(c.to);
        QTest::newRow(qPrintable(range)) << range << c.from << c.to << c.rows;
    }
}

void TestSattelliste::everyRangeListsItsSaddles()
{
    QFETCH(QString, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, rows);
    choose(range);
    QVERIFY(m_warning.isHidden());
    QAbstractItemModel* model = grid()->model();
    QCOMPARE(model->rowCount(), rows);
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles.append(model->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(titles,
             (QStringList { "Maschine", "Sattelnummer", "ID", "Profil", "Stützstäbe", "Teilung", "Bemerkung",
                            "Spaltweite" }));
    // The counts include the saddles on either bound where the data have one.
    for (const QString& text : idsShown()) {
        const int id = text.toInt();
        // Both bounds are inclusive. An ID of 30 therefore counts in both "10 - 30" and "30 - 50".
        QVERIFY2(id >= from && id <= to, qPrintable(text));
    }
}

// Equal shares cut "Sattelnummer" and wrapped "größter Sattel"; the columns still fill the grid,
// also after it changes its size.
void TestSattelliste::columnsShowTitlesAndValuesWhole()
{
    choose(QStringLiteral("600 - 850"));
    QHeaderView* header = grid()->horizontalHeader();
    // Each column must be at least as wide as the larger of its header hint and its content hint,
    // and the widths must add up exactly to the viewport width, leaving no gap or overflow.
    auto fitted = [&] {
        int total = 0;
        for (int c = 0; c < header->count(); ++c) {
            const int need = std::max(header->sectionSizeHint(c),
                                      static_cast<QAbstractItemView*>(grid())->sizeHintForColumn(c));
            if (header->sectionSize(c) < need)
                return false;
            total += header->sectionSize(c);
        }
        return total == grid()->viewport()->width();
    };
    // QTRY_VERIFY polls, because header sizes may settle only after pending layout events.
    QTRY_VERIFY(fitted());
    // After widening the grid, the sections must again fill the new viewport width exactly.
    grid()->resize(grid()->width() + 97, grid()->height());
    QTRY_VERIFY(fitted());
}

void TestSattelliste::boundarySaddleInBothNeighbours()
{
    // The saddle with ID 30 lies on the shared bound, so it must appear in both neighbouring
    // ranges with the same values.
    for (const char* range : { "10 - 30", "30 - 50" }) {
        choose(QString::fromLatin1(range));
        const qsizetype row = idsShown().indexOf(QStringLiteral("30"));
        QVERIFY2(row >= 0, range);
        // Column 1 is Sattelnummer and column 5 is Teilung.
        QCOMPARE(cell(int(row), 1), QStringLiteral("108"));
        // Rounded by the query and shown with the decimal comma.
        QCOMPARE(cell(int(row), 5), QStringLiteral("9,42"));
    }
}

void TestSattelliste::gridIsReadOnly_data()
{
    QTest::addColumn<QString>("rights");
    QTest::newRow("dev") << "dev";
    QTest::newRow("admin") << "admin";
    QTest::newRow("none") << "";
}

void TestSattelliste::gridIsReadOnly()
{
    QFETCH(QString, rights);
    appState().rightsLevel = rights;
    choose(QStringLiteral("600 - 850"));
    const QModelIndex index = grid()->model()->index(0, 0);
    const QString before = index.data().toString();
    QVERIFY(!before.isEmpty());
    grid()->setCurrentIndex(index);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_F2);
    QTest::keyClicks(grid(), "X");
    // Key presses go to the grid itself. Without an editor opening, the typed X has nowhere to go.
    QTest::keyClick(grid(), Qt::Key_Return);
    QCOMPARE(index.data().toString(), before);
    // The item must not be editable for any rights level, including dev and admin.
    QVERIFY(!(index.flags() & Qt::ItemIsEditable));
    QCOMPARE(grid()->selectionMode(), QAbstractItemView::ExtendedSelection);
    appState().rightsLevel.clear();
}

void TestSattelliste::failedQueryShowsWarningAndEmptyGrid()
{
    choose(QStringLiteral("10 - 30"));
    QVERIFY(grid()->model()->rowCount() > 0);
    // A database without the saddle table: the statement fails.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RefData::instance().useEmbedded(dir.filePath(QStringLiteral("empty.sqlite")));
    // Choosing another range runs a new query against the empty database.
    choose(QStringLiteral("30 - 50"));
    // Restored before the checks, so a failing check cannot leave later tests on the empty
    // database.
    RefData::instance().configure(TestSupport::testRefDataConfig());
    QVERIFY(!m_warning.isHidden());
    QCOMPARE(m_warning.text(), QStringLiteral("SQL Fehler"));
    QCOMPARE(grid()->model()->rowCount(), 0);
    QCOMPARE(grid()->model()->columnCount(), 0);
}

QTEST_MAIN(TestSattelliste)
#include "TestSattelliste.moc"
