// What only a real server shows: refused clients, a server that goes away, a server that never
// answers.
#include "RefDataTestConfig.h"
#include "refdata/RefData.h"
#include "refdata/RefDataRights.h"
#include "shell/widgets/AppState.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

// Generous: it only catches a hang, the connection timeouts are a few seconds.
constexpr qint64 hangLimitMs = 15000;

// Runs the script named by TESSARO_MARIADB_SCRIPT and forwards its output to the test's own.
// Returns true only for a normal exit with code 0 within 180 s.
bool runScript(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(qEnvironmentVariable("TESSARO_MARIADB_SCRIPT"), args);
    return p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestRefDataTls : public QObject
{
    Q_OBJECT

    QLabel m_warning;
    RefDataConfig m_good;
    QTemporaryDir m_tmp;

    // True only when the label is visible and its text matches exactly.
    bool warned(const char* text) const
    {
        return !m_warning.isHidden() && m_warning.text() == QLatin1String(text);
    }

    // Everything a refused client tries ends empty, with the messages of a failed connection.
    void expectRefused(const RefDataConfig& config)
    {
        // ok starts out true, so the check below proves that readRightsLevel set it to false.
        bool ok = true;
        QCOMPARE(readRightsLevel(config, QStringLiteral("tessaro-dev"), &ok), QString());
        QVERIFY(!ok);
        RefData::instance().configure(config);
        // Hidden before the query, so the warning checked next comes from this query alone.
        m_warning.hide();
        QVERIFY(
            RefData::instance().SQLgetList(QStringLiteral("profile"), QStringLiteral("Profil")).isEmpty());
        QVERIFY(warned("SQL Fehler"));
        QVERIFY(!RefData::instance().isOpen());
    }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void certificateClientAccepted();
    void clientWithoutCertificateRefused();
    void clientTrustingAnotherCaRefused();
    void serverStoppedMidRun();
    void silentServerDoesNotFreeze();
};

void TestRefDataTls::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    appState().warning = &m_warning;
    m_good = TestSupport::serverConfig(TestSupport::testServerDir());
    // Needs a server configuration with a real port, read from the state that the shared test
    // server left behind.
    QVERIFY2(m_good.isServer() && m_good.port > 0, "test server state missing");
}

void TestRefDataTls::init()
{
    m_warning.hide();
}

void TestRefDataTls::cleanupTestCase()
{
    // The stop also runs when serverStoppedMidRun never started a server, so a failed case cannot
    // leave one running.
    RefData::instance().close();
    // Never leave a server behind, whatever failed above.
    runScript({ QStringLiteral("stop"), m_tmp.filePath(QStringLiteral("own")) });
}

void TestRefDataTls::certificateClientAccepted()
{
    bool ok = false;
    QCOMPARE(readRightsLevel(m_good, QStringLiteral("tessaro-admin"), &ok), QStringLiteral("admin"));
    QVERIFY(ok);
}

void TestRefDataTls::clientWithoutCertificateRefused()
{
    RefDataConfig c = m_good;
    // Two refused clients: one with no certificate and key at all, and one whose certificate path
    // names a file that does not exist.
    c.certFile.clear();
    c.keyFile.clear();
    expectRefused(c);

    c = m_good;
    c.certFile = m_tmp.filePath(QStringLiteral("missing-cert.pem"));
    expectRefused(c);
}

void TestRefDataTls::clientTrustingAnotherCaRefused()
{
    RefDataConfig c = m_good;
    // Trusts a CA other than the one that signed the server's certificate.
    c.caFile = TestSupport::testServerDir() + QStringLiteral("/wrong-ca.pem");
    expectRefused(c);
}

void TestRefDataTls::serverStoppedMidRun()
{
    const QString own = m_tmp.filePath(QStringLiteral("own"));
    // Starts a separate server in the temporary folder own, loaded from TESSARO_REFDATA_DIR, so
    // that stopping it leaves the shared server running.
    QVERIFY(runScript({ QStringLiteral("start"), own, qEnvironmentVariable("TESSARO_REFDATA_DIR") }));
    RefData& db = RefData::instance();
    db.configure(TestSupport::serverConfig(own));
    const QString profile = QStringLiteral("profile");
    // A first query that succeeds, proving the connection was open before the stop.
    QCOMPARE(
        db.SQLgetString(profile, QStringLiteral("Breite"), QStringLiteral("Profil"), QStringLiteral("V 75")),
        QStringLiteral("0,75"));
    QVERIFY(db.isOpen());

    QVERIFY(runScript({ QStringLiteral("stop"), own }));

    // Measures the three failing queries together against the hang limit.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(
        db.SQLgetString(profile, QStringLiteral("Breite"), QStringLiteral("Profil"), QStringLiteral("V 75")),
        QString());
    QVERIFY(warned("SQL Fehler"));
    m_warning.hide();
    QVERIFY(db.SQLgetList(profile, QStringLiteral("Profil")).isEmpty());
    QVERIFY(warned("SQL Fehler"));
    // Returns a reference to a query, which after the failure is inactive and has no columns.
    QSqlQuery& q = db.SQLgetSattel(10, 30);
    QVERIFY(!q.isActive());
    QCOMPARE(q.record().count(), 0);
    QVERIFY2(timer.elapsed() < hangLimitMs, qPrintable(QString::number(timer.elapsed())));
}

void TestRefDataTls::silentServerDoesNotFreeze()
{
    // Accepts connections (the kernel does) but never says a word.
    QTcpServer silent;
    // The kernel completes the TCP handshake, but nothing ever answers on this connection. The 2 s
    // timeout must end every attempt well within hangLimitMs.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    RefDataConfig c = m_good;
    c.port = silent.serverPort();
    c.timeoutSeconds = 2;

    QElapsedTimer timer;
    timer.start();
    expectRefused(c);
    QVERIFY2(timer.elapsed() < hangLimitMs, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestRefDataTls)
#include "TestRefDataTls.moc"
