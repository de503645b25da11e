// Start-up work of the reference data: certificate files, rights, the two lists; and how the data
// form behaves when its database is not there.
#include "TestPaths.h"
#include "TestSupport.h"
#include "app/Startup.h"
#include "refdata/RefData.h"
#include "refdata/RefDataSetup.h"
#include "shell/core/Folders.h"
#include "shell/core/Settings.h"
#include "shell/widgets/AppState.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

QByteArray readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A loopback port nobody listens on.
int closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

} // namespace

class TestRefDataSetup : public QObject
{
    Q_OBJECT

    QLabel m_warning;
    QTemporaryDir m_tmp;
    QString m_install;

    void shipCertificates()
    {
        // Stand-ins: the copy step compares and copies bytes, it does not read them as PEM.
        writeText(m_install + QStringLiteral("tessaro-cert.pem"), "-----BEGIN CERTIFICATE-----\ncert\n");
        writeText(m_install + QStringLiteral("tessaro-key.pem"), "-----BEGIN PRIVATE KEY-----\nkey\n");
        writeText(m_install + QStringLiteral("tessaro-ca.pem"), "-----BEGIN CERTIFICATE-----\nca\n");
    }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void certificatesCopiedWhenMissingOrDifferent();
    void certificateFailures();
    void rightsCompareExactly_data();
    void rightsCompareExactly();
    void startupOnEmbeddedDatabase();
    void startupWithServerUnreachable();
    void missingEmbeddedFileIsNotCreated();
};

void TestRefDataSetup::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    appState().warning = &m_warning;
    m_install = m_tmp.filePath(QStringLiteral("install")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(m_install));
    Folders::setInstallFolderForTesting(m_install);
    Folders::setAppDataFolderForTesting(m_tmp.filePath(QStringLiteral("appdata")));
    Folders::computePaths();
    QVERIFY(QDir().mkpath(Folders::databasesFolder()));
    QVERIFY(QDir().mkpath(Folders::dataFolder()));
    QVERIFY(QFile::copy(QStringLiteral(TESSARO_INSTALL_TREE "/Datenbanken/tessaro.sqlite"),
                        Folders::databasesFolder() + QStringLiteral("tessaro.sqlite")));
}

void TestRefDataSetup::init()
{
    m_warning.hide();
    appState().profileList.clear();
    appState().materialList.clear();
    appState().rightsLevel = QStringLiteral("stale");
    QVERIFY(Settings::setDatabase(Settings::Database()));
}

void TestRefDataSetup::cleanupTestCase()
{
    RefData::instance().close();
    Folders::setInstallFolderForTesting(QString());
    Folders::setAppDataFolderForTesting(QString());
}

void TestRefDataSetup::certificatesCopiedWhenMissingOrDifferent()
{
    shipCertificates();
    const QString base = m_tmp.filePath(QStringLiteral("certs/new/")); // does not exist yet
    QVERIFY(writeCertificateFiles(m_install, base));
    for (const CertificateFile& c : certificateFiles)
        QCOMPARE(readText(base + QString::fromLatin1(c.inBaseFolder)),
                 readText(m_install + QString::fromLatin1(c.installed)));
    QCOMPARE(QFile::permissions(base + QStringLiteral("SSLkey")) & 0x0077, QFileDevice::Permissions());

    // A changed or loosened file is put right at the next start.
    writeText(base + QStringLiteral("SSLca"), "stale");
    QFile::setPermissions(base + QStringLiteral("SSLkey"), QFileDevice::Permissions(0x6644));
    QVERIFY(writeCertificateFiles(m_install, base));
    QCOMPARE(readText(base + QStringLiteral("SSLca")),
             readText(m_install + QStringLiteral("tessaro-ca.pem")));
    QCOMPARE(QFile::permissions(base + QStringLiteral("SSLkey")) & 0x0077, QFileDevice::Permissions());

    // Files already in place need no shipped copy.
    const QTemporaryDir emptyInstall;
    QVERIFY(writeCertificateFiles(emptyInstall.path(), base));
}

void TestRefDataSetup::certificateFailures()
{
    const QTemporaryDir emptyInstall;
    QVERIFY(!writeCertificateFiles(emptyInstall.path(), m_tmp.filePath(QStringLiteral("certs/none/"))));

    shipCertificates();
    const QString blocker = m_tmp.filePath(QStringLiteral("certs/blocker"));
    QVERIFY(QDir().mkpath(m_tmp.filePath(QStringLiteral("certs"))));
    writeText(blocker, "a file where the base folder should be");
    QVERIFY(!writeCertificateFiles(m_install, blocker + QLatin1Char('/')));
}

void TestRefDataSetup::rightsCompareExactly_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("rights");
    QTest::newRow("dev") << QStringLiteral("dev") << int(Rights::Dev);
    QTest::newRow("admin") << QStringLiteral("admin") << int(Rights::Admin);
    QTest::newRow("DEV") << QStringLiteral("DEV") << int(Rights::None);
    QTest::newRow("padded") << QStringLiteral("dev ") << int(Rights::None);
    QTest::newRow("none") << QString() << int(Rights::None);
}

void TestRefDataSetup::rightsCompareExactly()
{
    QFETCH(QString, level);
    QFETCH(int, rights);
    QCOMPARE(int(rightsOf(level)), rights);
}

void TestRefDataSetup::startupOnEmbeddedDatabase()
{
    TestSupport::ScriptedDialogs dialogs;
    Startup::prepareCertificatesAndRights();
    Startup::loadReferenceLists();

    QVERIFY(dialogs.log().isEmpty());
    QVERIFY(m_warning.isHidden());
    QCOMPARE(appState().profileList.size(), 22);
    QCOMPARE(appState().materialList.size(), 11);
    // The local account is not one of the demo logins: read-only reference windows.
    QCOMPARE(appState().rightsLevel, QString());
    QVERIFY(RefData::instance().isOpen());
}

void TestRefDataSetup::startupWithServerUnreachable()
{
    Settings::Database server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = closedPort();
    QVERIFY(Settings::setDatabase(server));

    {
        // No certificate files shipped: the message box, no rights lookup.
        const QTemporaryDir emptyInstall;
        Folders::setInstallFolderForTesting(emptyInstall.path());
        TestSupport::ScriptedDialogs dialogs;
        Startup::prepareCertificatesAndRights();
        Folders::setInstallFolderForTesting(m_install);
        QCOMPARE(dialogs.log().size(), 1);
        QCOMPARE(dialogs.log().first().text, QStringLiteral("Certificate error"));
        QVERIFY(m_warning.isHidden());
        QCOMPARE(appState().rightsLevel, QString());
    }

    shipCertificates();
    TestSupport::ScriptedDialogs dialogs;
    Startup::prepareCertificatesAndRights();
    QVERIFY(dialogs.log().isEmpty());
    QCOMPARE(m_warning.text(), QStringLiteral("Verbindungsfehler"));
    QVERIFY(!m_warning.isHidden());

    Startup::loadReferenceLists();
    QCOMPARE(m_warning.text(), QStringLiteral("SQL Fehler"));
    QVERIFY(appState().profileList.isEmpty());
    QVERIFY(appState().materialList.isEmpty());
}

void TestRefDataSetup::missingEmbeddedFileIsNotCreated()
{
    const QString missing = m_tmp.filePath(QStringLiteral("nowhere/tessaro.sqlite"));
    RefData::instance().useEmbedded(missing);
    QCOMPARE(RefData::instance().SQLgetString(QStringLiteral("profile"), QStringLiteral("Breite"),
                                              QStringLiteral("Profil"), QStringLiteral("V 75")),
             QString());
    QCOMPARE(m_warning.text(), QStringLiteral("SQL Fehler"));
    // The reason names the file, for the messages of a script.
    QVERIFY2(appState().databaseError.contains(missing), qPrintable(appState().databaseError));
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!RefData::instance().isOpen());
}

QTEST_MAIN(TestRefDataSetup)
#include "TestRefDataSetup.moc"
