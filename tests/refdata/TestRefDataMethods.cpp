// The reads of the data form against the demonstration data. Built twice: against the embedded
// database, and against the TLS test server when TESSARO_TEST_SERVER_DIR names one.
#include "RefDataTestConfig.h"
#include "refdata/RefData.h"
#include "refdata/RefDataRights.h"
#include "shell/core/FpGuard.h"
#include "shell/widgets/AppState.h"

#include <QLabel>
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

using namespace Tessaro;

class TestRefDataMethods : public QObject
{
    Q_OBJECT

    QLabel m_warning;
    RefData& db() { return RefData::instance(); }
    bool warned() const { return !m_warning.isHidden() && m_warning.text() == QLatin1String("SQL Fehler"); }

private slots:
    void initTestCase();
    void init();

    void singleValues_data();
    void singleValues();
    void keyValuesNeverChangeTheStatement_data();
    void keyValuesNeverChangeTheStatement();
    void typedReaders();
    void lists();
    void saddleRangeInclusive_data();
    void saddleRangeInclusive();
    void dataSetIsShared();
    void badNamesFailWithWarning_data();
    void badNamesFailWithWarning();
    void rights_data();
    void rights();
};

void TestRefDataMethods::initTestCase()
{
    appState().warning = &m_warning;
    db().configure(TestSupport::testRefDataConfig());
    QVERIFY2(!db().SQLgetList(QStringLiteral("profile"), QStringLiteral("Profil")).isEmpty(),
             "reference database not reachable");
    QVERIFY(db().isOpen());
}

void TestRefDataMethods::init()
{
    m_warning.hide();
}

void TestRefDataMethods::singleValues_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");

    auto p = [](const char* name, const char* col, const char* key, const char* expected) {
        QTest::newRow(name) << QStringLiteral("profile") << QString::fromUtf8(col)
                            << QStringList { QStringLiteral("Profil") }
                            << QStringList { QString::fromUtf8(key) } << QString::fromUtf8(expected);
    };
    // DECIMAL columns on the server come with trailing zeros; both sources must read alike.
    p("decimal comma", "Breite", "V 75", "0,75");
    p("trailing zeros dropped", "Fläche", "V 100", "1,4");
    p("umlaut column", "Höhe", "T 350", "6");
    p("text with comma untouched", "Bemerkung", "V 75", "Oberflächendraht (Keilprofil), Fußbreite 0,30 mm");
    p("key case ignored", "Breite", "v 150", "1,5");
    p("no row", "Breite", "X 999", "");

    auto w = [](const char* name, const char* col, const char* key, const char* expected) {
        QTest::newRow(name) << QStringLiteral("werkstoffe") << QString::fromUtf8(col)
                            << QStringList { QStringLiteral("Werkstoff") }
                            << QStringList { QString::fromUtf8(key) } << QString::fromUtf8(expected);
    };
    w("whole number", "Dichte", "1.4301", "7900");
    w("fraction", "Ausdehnung200", "1.4301", "16,5");
    w("material key is text", "Zugfestigkeit", "1.0570", "470");
    w("key as number does not match", "Zugfestigkeit", "1.057", "");

    QTest::newRow("integer key column") << QStringLiteral("sattel") << QStringLiteral("Teilung")
                                        << QStringList { QStringLiteral("Sattelnummer") }
                                        << QStringList { QStringLiteral("101") } << QStringLiteral("5,236");
    const QStringList trapKeys { QStringLiteral("Rohrgröße"), QStringLiteral("Druckstufe") };
    QTest::newRow("two keys") << QStringLiteral("harzfaenger") << QStringLiteral("Rohr_ID") << trapKeys
                              << QStringList { QStringLiteral("DN 50"), QStringLiteral("PN 40") }
                              << QStringLiteral("53,1");
    QTest::newRow("two keys, text") << QStringLiteral("harzfaenger") << QStringLiteral("Bohrungen_Gewinde")
                                    << trapKeys
                                    << QStringList { QStringLiteral("DN 100"), QStringLiteral("PN 25") }
                                    << QStringLiteral("M20");
    QTest::newRow("two keys, second misses")
        << QStringLiteral("harzfaenger") << QStringLiteral("Rohr_ID") << trapKeys
        << QStringList { QStringLiteral("DN 50"), QStringLiteral("PN 10") } << QString();
}

void TestRefDataMethods::singleValues()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);

    const QString got = keys.size() == 1 ? db().SQLgetString(table, column, keys[0], values[0])
                                         : db().SQLgetString(table, column, keys, values);
    QCOMPARE(got, expected);
    QVERIFY(!warned());
}

void TestRefDataMethods::keyValuesNeverChangeTheStatement_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("double-quote or") << QStringLiteral("\" OR \"1\"=\"1");
    QTest::newRow("single-quote or") << QStringLiteral("V 75' OR '1'='1");
    QTest::newRow("backslash") << QStringLiteral("V 75\\");
    QTest::newRow("lone quote") << QStringLiteral("'");
    QTest::newRow("stacked statement") << QStringLiteral("V 75\"; DELETE FROM tessaro.profile; --");
    QTest::newRow("semicolon") << QStringLiteral(";");
    QTest::newRow("umlauts") << QStringLiteral("Höhe Fläche ß");
    QTest::newRow("comment") << QStringLiteral("V 75\" -- ");
}

void TestRefDataMethods::keyValuesNeverChangeTheStatement()
{
    QFETCH(QString, value);
    const QString profile = QStringLiteral("profile");
    QCOMPARE(db().SQLgetString(profile, QStringLiteral("Breite"), QStringLiteral("Profil"), value),
             QString());
    QVERIFY(db().SQLgetList(profile, QStringLiteral("Profil"), QStringLiteral("Profil"), value).isEmpty());
    QCOMPARE(db().SQLgetString(QStringLiteral("harzfaenger"), QStringLiteral("Rohr_ID"),
                               QStringList { QStringLiteral("Rohrgröße"), QStringLiteral("Druckstufe") },
                               QStringList { value, value }),
             QString());
    QVERIFY(!warned());
    QCOMPARE(db().SQLgetList(profile, QStringLiteral("Profil")).size(), 22);
}

void TestRefDataMethods::typedReaders()
{
    const QString p = QStringLiteral("profile");
    QCOMPARE(db().SQLgetFloat(p, QStringLiteral("Breite"), QStringLiteral("Profil"), QStringLiteral("V 150")),
             Real(1.5L));
    QCOMPARE(db().SQLgetFloat(QStringLiteral("harzfaenger"), QStringLiteral("Filter_AD"),
                              QStringList { QStringLiteral("Rohrgröße"), QStringLiteral("Druckstufe") },
                              QStringList { QStringLiteral("DN 200"), QStringLiteral("PN 16") }),
             Real(174.48L));
    // A missing row is no database failure; the caller's guarded block reports it.
    QVERIFY_THROWS_EXCEPTION(
        CalcFailure,
        db().SQLgetFloat(p, QStringLiteral("Breite"), QStringLiteral("Profil"), QStringLiteral("X 1")));
    QVERIFY(!warned());
    // A failed statement: "SQL Fehler" first, then the conversion failure.
    QVERIFY_THROWS_EXCEPTION(
        CalcFailure,
        db().SQLgetFloat(p, QStringLiteral("Gewicht"), QStringLiteral("Profil"), QStringLiteral("V 150")));
    QVERIFY(warned());
}

void TestRefDataMethods::lists()
{
    const QStringList profiles = db().SQLgetList(QStringLiteral("profile"), QStringLiteral("Profil"));
    QCOMPARE(profiles.size(), 22);
    QCOMPARE(profiles.first(), QStringLiteral("V 75"));
    QVERIFY(profiles.contains(QStringLiteral("I 500")));
    const QStringList materials = db().SQLgetList(QStringLiteral("werkstoffe"), QStringLiteral("Werkstoff"));
    QCOMPARE(materials.size(), 11);
    QVERIFY(materials.contains(QStringLiteral("1.0570")));

    QCOMPARE(db().SQLgetList(QStringLiteral("sattel"), QStringLiteral("Maschine")),
             (QStringList { QStringLiteral("WM1"), QStringLiteral("WM2"), QStringLiteral("WM3"),
                            QStringLiteral("WM4") }));
    QCOMPARE(db().SQLgetList(QStringLiteral("harzfaenger"), QStringLiteral("Druckstufe"),
                             QStringLiteral("Rohrgröße"), QStringLiteral("DN 100")),
             (QStringList { QStringLiteral("PN 10"), QStringLiteral("PN 16"), QStringLiteral("PN 25"),
                            QStringLiteral("PN 40") }));
    QCOMPARE(db().SQLgetList(QStringLiteral("sattel"), QStringLiteral("Teilung"),
                             QStringList { QStringLiteral("Maschine"), QStringLiteral("Innendurchmesser") },
                             QStringList { QStringLiteral("WM1"), QStringLiteral("12") }),
             QStringList { QStringLiteral("6,2832") });
    QVERIFY(!warned());
}

void TestRefDataMethods::saddleRangeInclusive_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("rows");
    QTest::newRow("10 - 30") << 10 << 30 << 8;
    QTest::newRow("80 - 100, two machines at 100") << 80 << 100 << 6;
    QTest::newRow("600 - 850") << 600 << 850 << 6;
    QTest::newRow("single diameter") << 850 << 850 << 1;
    QTest::newRow("empty range") << 31 << 31 << 0;
}

void TestRefDataMethods::saddleRangeInclusive()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, rows);
    QSqlQuery& q = db().SQLgetSattel(from, to);
    QVERIFY(q.isActive());
    const QSqlRecord rec = q.record();
    QCOMPARE(rec.count(), 8);
    QCOMPARE(rec.fieldName(5), QStringLiteral("Teilung"));
    int n = 0;
    bool sawFrom = false, sawTo = false;
    while (q.next()) {
        ++n;
        const int id = q.value(2).toInt();
        QVERIFY(id >= from && id <= to);
        sawFrom = sawFrom || id == from;
        sawTo = sawTo || id == to;
        // The server rounds the pitch to two decimals.
        const QString pitch = RefData::valueText(q, 5);
        const qsizetype comma = pitch.indexOf(QLatin1Char(','));
        QVERIFY2(comma < 0 || pitch.size() - comma - 1 <= 2, qPrintable(pitch));
        if (q.value(1).toInt() == 101)
            QCOMPARE(pitch, QStringLiteral("5,24"));
    }
    QCOMPARE(n, rows);
    QCOMPARE(sawFrom && sawTo, rows > 0);
}

void TestRefDataMethods::dataSetIsShared()
{
    QSqlQuery& materials = db().SQLgetDataSet(QStringLiteral("werkstoffe"));
    QVERIFY(materials.next());
    QCOMPARE(materials.record().indexOf(QStringLiteral("Werkstoff")), 0);
    QCOMPARE(materials.record().count(), 15);

    // Not copied before the next call: the same object now holds the profiles.
    QSqlQuery& profiles = db().SQLgetDataSet(QStringLiteral("profile"));
    QCOMPARE(&profiles, &materials);
    QVERIFY(materials.next());
    QCOMPARE(materials.record().fieldName(0), QStringLiteral("Profil"));
    QCOMPARE(materials.value(0).toString(), QStringLiteral("V 75"));
}

void TestRefDataMethods::badNamesFailWithWarning_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("unknown table") << QStringLiteral("kunden") << QStringLiteral("Profil")
                                   << QStringList { QStringLiteral("Profil") };
    QTest::newRow("table with statement")
        << QStringLiteral("profile; DROP TABLE profile") << QStringLiteral("Profil")
        << QStringList { QStringLiteral("Profil") };
    QTest::newRow("unknown column") << QStringLiteral("profile") << QStringLiteral("Gewicht")
                                    << QStringList { QStringLiteral("Profil") };
    QTest::newRow("column of another table")
        << QStringLiteral("profile") << QStringLiteral("Dichte") << QStringList { QStringLiteral("Profil") };
    QTest::newRow("key column with statement") << QStringLiteral("profile") << QStringLiteral("Breite")
                                               << QStringList { QStringLiteral("Profil = Profil OR 1") };
    QTest::newRow("keys and values do not pair")
        << QStringLiteral("harzfaenger") << QStringLiteral("Rohr_ID")
        << QStringList { QStringLiteral("Rohrgröße"), QStringLiteral("Druckstufe") };
}

void TestRefDataMethods::badNamesFailWithWarning()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QStringList, keys);
    const QStringList one { QStringLiteral("V 75") };

    QCOMPARE(db().SQLgetString(table, column, keys, one), QString());
    QVERIFY(warned());
    m_warning.hide();
    QVERIFY(db().SQLgetList(table, column, keys, one).isEmpty());
    QVERIFY(warned());
    m_warning.hide();
    QSqlQuery& q = db().SQLgetDataSet(column);
    QVERIFY(!q.isActive());
    QCOMPARE(q.record().count(), 0);
    QVERIFY(warned());

    // The next good statement works again.
    QCOMPARE(db().SQLgetString(QStringLiteral("profile"), QStringLiteral("Breite"), QStringLiteral("Profil"),
                               QStringLiteral("V 75")),
             QStringLiteral("0,75"));
}

void TestRefDataMethods::rights_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("rights");
    QTest::newRow("dev") << QStringLiteral("tessaro-dev") << QStringLiteral("dev");
    QTest::newRow("admin") << QStringLiteral("tessaro-admin") << QStringLiteral("admin");
    QTest::newRow("login case ignored") << QStringLiteral("TESSARO-DEV") << QStringLiteral("dev");
    QTest::newRow("plain user") << QStringLiteral("tessaro-user") << QString();
    QTest::newRow("unknown login") << QStringLiteral("nobody") << QString();
    QTest::newRow("login trying statement") << QStringLiteral("x' OR '1'='1") << QString();
}

void TestRefDataMethods::rights()
{
    QFETCH(QString, login);
    QFETCH(QString, rights);
    bool ok = false;
    QCOMPARE(readRightsLevel(db().config(), login, &ok), rights);
    QVERIFY(ok);
}

QTEST_MAIN(TestRefDataMethods)
#include "TestRefDataMethods.moc"
