/*
 * Tests the per-report variable tables. `init` empties every report's table and the current report
 * before each test. The tests then check three things: every registered report, and every report a
 * page descriptor names, has a table as long as its capacity; names that are no report get none;
 * and `setReportVariable` places, overwrites or refuses names. A new name takes the first free
 * slot, a known name updates its highest matching slot, and calling `prepareReportTable` again
 * keeps what an earlier run wrote.
 */
#include "app/catalogue/PageCatalog.h"
#include "reports/document/ReportInfo.h"
#include "reports/document/ReportVariables.h"

#include <QTest>

using namespace Tessaro;

class TestReportVariables : public QObject
{
    Q_OBJECT

private slots:
    // The tables outlive a single test, as `laterCalculationKeepsNamesItDoesNotWrite` shows, so
    // without this reset one test's names would fill slots in the next.
    void init()
    {
        for (const ReportInfo& r : reportInfos())
            reportTable(r.name).clear();
        currentReport().clear();
    }

    // Every report has room for its slots: one left out of registration would have none, and its
    // calculation would fill nothing. A name that is no report has no table.
    void everyReportHasItsTable()
    {
        QVERIFY(!reportInfos().isEmpty());
        for (const ReportInfo& r : reportInfos()) {
            QVERIFY2(r.capacity > 0, qPrintable(r.name));
            QCOMPARE(reportCapacity(r.name), r.capacity);
            QCOMPARE(prepareReportTable(r.name).size(), r.capacity);
        }
        // Every report a print button names.
        for (const PageDescriptor& d : pageDescriptors()) {
            // Gathers the page's own report and each panel's report. Empty names are skipped
            // below, so a page that names no report passes.
            QStringList named = { d.report };
            for (const auto& [panel, report] : d.panelReports)
                named.append(report);
            for (const QString& report : named)
                if (!report.isEmpty())
                    QVERIFY2(reportCapacity(report) > 0, qPrintable(report));
        }
    }
    void namesThatAreNoReport_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("page name is no report") << QStringLiteral("Konische Körbe");
        QTest::newRow("letter case counts") << QStringLiteral("mechanik");
    }
    void namesThatAreNoReport()
    {
        QFETCH(QString, name);
        QCOMPARE(reportCapacity(name), 0);
        QCOMPARE(prepareReportTable(name).size(), 0);
    }

    void sameNameTwiceKeepsOneSlotWithTheLastValues()
    {
        VariableTable& t = prepareReportTable(QStringLiteral("Volumenstrom"));
        QVERIFY(setReportVariable(t, QStringLiteral("%vp%"), QStringLiteral("1"), 0));
        QVERIFY(setReportVariable(t, QStringLiteral("%pp%"), QStringLiteral("2"), 0));
        // The repeated name updates slot 0 in place, value and colour alike, rather than taking
        // free slot 2.
        QVERIFY(setReportVariable(t, QStringLiteral("%vp%"), QStringLiteral("3"), 10473632));
        QCOMPARE(t[0].name, QStringLiteral("%vp%"));
        QCOMPARE(t[0].value, QStringLiteral("3"));
        QCOMPARE(t[0].color, 10473632);
        QCOMPARE(t[1].value, QStringLiteral("2"));
        QVERIFY(t[2].name.isEmpty());
        // Names are compared letter for letter: another spelling takes a slot of its own.
        QVERIFY(setReportVariable(t, QStringLiteral("%VP%"), QStringLiteral("4"), 0));
        QCOMPARE(t[2].name, QStringLiteral("%VP%"));
    }

    void highestMatchingSlotWins()
    {
        // Slots 0 and 2 both hold "%a%", so the update must pick one: index 2, the higher, gets
        // "new" and 255 while slot 0 keeps "old".
        VariableTable t(4);
        t[0] = { QStringLiteral("%a%"), QStringLiteral("old"), 0 };
        t[2] = { QStringLiteral("%a%"), QStringLiteral("old"), 0 };
        QVERIFY(setReportVariable(t, QStringLiteral("%a%"), QStringLiteral("new"), 255));
        QCOMPARE(t[0].value, QStringLiteral("old"));
        QCOMPARE(t[2].value, QStringLiteral("new"));
        QCOMPARE(t[2].color, 255);
        // The free slot between them is the first free one.
        QVERIFY(setReportVariable(t, QStringLiteral("%b%"), QString(), 0));
        QCOMPARE(t[1].name, QStringLiteral("%b%"));
        QVERIFY(t[1].value.isEmpty());
    }

    void fullTableRefusesNewNamesButUpdatesKnownOnes()
    {
        // This report holds 14 slots. The fifteenth distinct name is refused and the table does
        // not grow, yet a name already present, "%v3%" in slot 2, can still be updated.
        VariableTable& t = prepareReportTable(QStringLiteral("Konischer Korb"));
        for (int i = 1; i <= 14; ++i)
            QVERIFY(setReportVariable(t, QStringLiteral("%v%1%").arg(i), QString::number(i), 0));
        QVERIFY(!setReportVariable(t, QStringLiteral("%v15%"), QStringLiteral("15"), 0));
        QCOMPARE(t.size(), 14);
        QCOMPARE(t.last().name, QStringLiteral("%v14%"));
        QVERIFY(setReportVariable(t, QStringLiteral("%v3%"), QStringLiteral("x"), 0));
        QCOMPARE(t[2].value, QStringLiteral("x"));
        // A table with no slots refuses every name.
        VariableTable none;
        QVERIFY(!setReportVariable(none, QStringLiteral("%a%"), QStringLiteral("1"), 0));
    }

    void laterCalculationKeepsNamesItDoesNotWrite()
    {
        VariableTable& t = prepareReportTable(QStringLiteral("Volumenstrom"));
        setReportVariable(t, QStringLiteral("%vnmax%"), QStringLiteral("100"), 0);
        setReportVariable(t, QStringLiteral("%vp%"), QStringLiteral("50"), 0);
        // Second run: the same resize keeps the entries and writes fewer names.
        VariableTable& again = prepareReportTable(QStringLiteral("Volumenstrom"));
        setReportVariable(again, QStringLiteral("%vnmax%"), QStringLiteral("200"), 0);
        QCOMPARE(again.size(), 15);
        QCOMPARE(again[0].value, QStringLiteral("200"));
        QCOMPARE(again[1].name, QStringLiteral("%vp%"));
        QCOMPARE(again[1].value, QStringLiteral("50"));
    }
};

QTEST_GUILESS_MAIN(TestReportVariables)
#include "TestReportVariables.moc"
