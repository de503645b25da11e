/*
 * Checks how value variants are expanded. Variants::valuesOf turns either a range "from..to:step"
 * or a semicolon list into value texts in the program's number format, and rangeValues does the
 * same from three separate field texts. Errors come back in a ValueError, whose kind names the
 * rule that failed and which carries German and English messages; on any error the returned list
 * is empty. writeCsv is checked for writing numbers a German spreadsheet reads as numbers, and for
 * leaving no file behind when it cannot write.
 */
#include "shell/core/Numbers.h"
#include "shell/core/VariantValues.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;
using Kind = Variants::ValueError::Kind;

// The metatype declaration is needed so that Kind can be a QTest data column.
Q_DECLARE_METATYPE(Kind)

class TestVariantValues : public QObject
{
    Q_OBJECT
private slots:
    // The values as the command line and the window's fields give them: ranges with both ends, lists.
    void valuesOf_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<Kind>("error");
        const QStringList none;
        QTest::newRow("half bar steps")
            << "1..3:0,5" << true << QStringList { "1", "1,5", "2", "2,5", "3" } << Kind::None;
        // 0,1 has no exact binary form, yet the range still ends at 0,5 and does not stop one step
        // short.
        QTest::newRow("tenths reach the end")
            << "0..0,5:0,1" << true << QStringList { "0", "0,1", "0,2", "0,3", "0,4", "0,5" } << Kind::None;
        // The end is included only when a step lands on it. 1 + 3×0,4 = 2,2 is past 2, so the last
        // value is 1,8.
        QTest::newRow("end not on a step")
            << "1..2:0,4" << true << QStringList { "1", "1,4", "1,8" } << Kind::None;
        QTest::newRow("downwards") << "10..1:-3" << true << QStringList { "10", "7", "4", "1" } << Kind::None;
        QTest::newRow("one value") << "4..4:1" << true << QStringList { "4" } << Kind::None;
        // Points are accepted as decimal separators here, unlike in parseNumber.
        QTest::newRow("points as commas")
            << "1.5..2.5:0.5" << true << QStringList { "1,5", "2", "2,5" } << Kind::None;
        QTest::newRow("list") << "1; 2,5; 4" << true << QStringList { "1", "2,5", "4" } << Kind::None;
        // Empty entries are dropped, and numbers are rewritten in the program's form: "1,50"
        // becomes "1,5" and "2.0" becomes "2".
        QTest::newRow("list written the program's way")
            << "1,50;2.0;;" << true << QStringList { "1,5", "2" } << Kind::None;
        QTest::newRow("entries of a drop-down")
            << "V 150; T 300" << false << QStringList { "V 150", "T 300" } << Kind::None;
        QTest::newRow("zero step") << "1..10:0" << true << none << Kind::ZeroStep;
        // A step pointing away from the end gives no values, which is reported as Empty.
        QTest::newRow("wrong direction") << "10..1:0,5" << true << none << Kind::Empty;
        QTest::newRow("empty list") << " ; ;" << true << none << Kind::Empty;
        QTest::newRow("word in a list") << "1; zwei" << true << none << Kind::BadNumber;
        QTest::newRow("word in a range") << "1..x:1" << true << none << Kind::BadNumber;
        QTest::newRow("thousands separators") << "1.000,5" << true << none << Kind::BadNumber;
        // The empty list marks this row for a check by count: exactly kMaxValues values are still
        // allowed.
        QTest::newRow("10000 values") << "1..10000:1" << true << QStringList() << Kind::None;
        QTest::newRow("10001 values") << "0..10000:1" << true << none << Kind::TooMany;
        // A step so small that the count becomes huge is reported as TooMany.
        QTest::newRow("a step too fine to count") << "0..1:1E-300" << true << none << Kind::TooMany;
    }
    void valuesOf()
    {
        QFETCH(QString, given);
        QFETCH(bool, numeric);
        QFETCH(QStringList, values);
        QFETCH(Kind, error);
        Variants::ValueError e;
        const QStringList got = Variants::valuesOf(given, numeric, e);
        QCOMPARE(e.kind, error);
        if (error != Kind::None) {
            QVERIFY(got.isEmpty());
            QVERIFY(!e.german().isEmpty() && !e.english().isEmpty());
        } else if (values.isEmpty()) {
            QCOMPARE(got.size(), Variants::kMaxValues);
            QCOMPARE(got.constLast(), QStringLiteral("10000"));
        } else {
            QCOMPARE(got, values);
        }
    }

    // The window's three fields take what the command line takes.
    void rangeFromFields()
    {
        Variants::ValueError e;
        const QStringList values
            = Variants::rangeValues(QStringLiteral(" 1 "), QStringLiteral("10"), QStringLiteral("0,5"), e);
        QVERIFY(!e);
        // From 1 to 10 in steps of 0,5 gives (10 − 1) / 0,5 + 1 = 19 values. The blanks around " 1
        // " are ignored.
        QCOMPARE(values.size(), 19);
        QCOMPARE(values.constLast(), QStringLiteral("10"));
        QVERIFY(Variants::rangeValues(QString(), QStringLiteral("10"), QStringLiteral("1"), e).isEmpty());
        // An empty start field counts as BadNumber.
        QCOMPARE(e.kind, Kind::BadNumber);
    }

    // Read back as a spreadsheet with German settings reads it: a byte-order mark, semicolons,
    // every number a number.
    void csvReadsBackAsNumbers()
    {
        const QStringList header { "Druck [bar]", "elastische Verformung [bar]", "Warnung" };
        const QList<QStringList> rows { { "1", "31,5594", "" },
                                        { "1,5", "1234567,1230", "" },
                                        { "2", "", "Fehler bei der Berechnung; bitte prüfen" } };
        QTemporaryDir dir;
        const QString path = dir.filePath("v.csv");
        QVERIFY(Variants::writeCsv(path, header, rows));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        // The file starts with the UTF-8 byte-order mark and uses CRLF line ends.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines
            = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0].split(u';'), header);
        for (int r = 0; r < 2; ++r) {
            const QStringList cells = lines[r + 1].split(u';');
            QCOMPARE(cells.size(), 3);
            for (int c = 0; c < 2; ++c) {
                Real v = 0;
                QVERIFY2(parseNumber(cells[c], v), qPrintable(cells[c]));
                // Number cells use a decimal comma and never a point.
                QVERIFY(!cells[c].contains(u'.'));
            }
        }
        // A semicolon inside a text keeps its cell together.
        QVERIFY(lines[3].endsWith(QStringLiteral(";\"Fehler bei der Berechnung; bitte prüfen\"")));
    }

    // A file that cannot be written leaves nothing behind.
    void unwritableCsv()
    {
        QTemporaryDir dir;
        // The subdirectory is never created, so the file cannot be opened.
        const QString path = dir.filePath("fehlt/v.csv");
        QVERIFY(!Variants::writeCsv(path, { "a" }, { { "1" } }));
        QVERIFY(!QFile::exists(path));
    }
};

// No widgets are needed, so QTEST_GUILESS_MAIN is used.
QTEST_GUILESS_MAIN(TestVariantValues)
#include "TestVariantValues.moc"
