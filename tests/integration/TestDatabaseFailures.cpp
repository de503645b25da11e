// A reference database that cannot be read is reported as such, in the program and to a script:
// never as an entry that is missing from it.
#include "RefDataTestConfig.h"
#include "TestSupport.h"
#include "shell/core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Tessaro;

namespace {

// Shared step list; run in full, it ends in a calculation.
const QStringList& kMechanikSteps = TestSupport::mechanikExampleSteps();

} // namespace

// Every test calls seed() first. seed() sets m_cli and the home folder that runCli() relies on, so
// runCli() must not run before it.
class TestDatabaseFailures : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    // Set only by seed(true), which deletes the previous private installation when it replaces it.
    std::unique_ptr<QTemporaryDir> m_install;
    // Path of the binary runCli() starts: the build's installation, or the link inside the private
    // copy.
    QString m_cli;
    QTemporaryDir m_runtime;

    // The user's folder, seeded from the build's installation or, with ownInstallation, from a
    // private copy of it that a test may damage (the program finds its installation beside itself).
    QString seed(bool ownInstallation = false)
    {
        // Sets the returned folder, and points m_cli at the program that finds its installation
        // beside itself. Returns an empty string if any step fails; callers check this with
        // QVERIFY.
        QString install = QStringLiteral(TESSARO_INSTALL_TREE);
        m_cli = install + QStringLiteral("/tessaro-cli");
        if (ownInstallation) {
            m_install = std::make_unique<QTemporaryDir>();
            if (!m_install->isValid())
                return {};
            for (const char* folder : { "data", "Masken", "Datenbanken" })
                if (!TestSupport::copyTree(install + u'/' + QLatin1String(folder),
                                           m_install->filePath(QLatin1String(folder))))
                    return {};
            const QString cli = m_install->filePath(QStringLiteral("tessaro-cli"));
            // A hard link keeps the binary's path inside the private copy, so the program finds
            // the copied folders; a plain copy is the fallback if linking fails.
            if (::link(QFile::encodeName(m_cli).constData(), QFile::encodeName(cli).constData()) != 0
                && !QFile::copy(m_cli, cli))
                return {};
            install = m_install->path();
            m_cli = cli;
        }
        // A fresh home for each seed; the old temporary folder is deleted when the pointer is
        // replaced.
        m_home = std::make_unique<QTemporaryDir>();
        if (!m_home->isValid() || !TestSupport::seedUserFolder(install, m_home->path()))
            return {};
        // Trailing slash: callers append relative names such as "data/data0" or "SSLca".
        return m_home->path() + QStringLiteral("/Tessaro/");
    }

    // Returns the parsed standard output. After a hang the process is killed and an empty object
    // comes back. A non-zero exit only warns, since failing runs still print the JSON the checks
    // need.
    QJsonObject runCli(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home->path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_home->path());
        p.start(m_cli, args);
        // Generous: it only catches a hang.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            qWarning("tessaro-cli did not finish");
            return {};
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            qWarning("tessaro-cli: %s", p.readAllStandardError().constData());
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

    // The warning line says "SQL Fehler", and the messages name the database's own words.
    static void expectDatabaseFailure(const QJsonObject& out)
    {
        QVERIFY2(!out.isEmpty(), "no result");
        const QJsonObject warning = out.value("warning").toObject();
        QVERIFY(warning.value("visible").toBool());
        QCOMPARE(warning.value("text").toString(), QStringLiteral("SQL Fehler"));
        bool named = false;
        for (const QJsonValue& m : out.value("messages").toArray()) {
            const QString text = m.toObject().value("text").toString();
            // "SQL Fehler: " is 12 characters long, so a size above 12 requires the database's own
            // words after the prefix.
            named = named || (text.startsWith(QStringLiteral("SQL Fehler: ")) && text.size() > 12);
        }
        QVERIFY2(named, QJsonDocument(out.value("messages").toArray()).toJson().constData());
    }

    // Writes the server's address and login into the Database section of data/data0 as one change,
    // then copies the certificate, key and CA files into the user folder. QFile::copy fails if a
    // target already exists, so this runs once per seeded folder.
    void useServer(const QString& base, const RefDataConfig& c)
    {
        IniFile data0(base + QStringLiteral("data/data0"));
        data0.beginChange();
        data0.writeString(QStringLiteral("Database"), QStringLiteral("Host"), c.host);
        data0.writeInteger(QStringLiteral("Database"), QStringLiteral("Port"), c.port);
        data0.writeString(QStringLiteral("Database"), QStringLiteral("User"), c.user);
        data0.writeString(QStringLiteral("Database"), QStringLiteral("Password"), c.password);
        QVERIFY(data0.commit());
        const std::pair<QString, QString> files[]
            = { { c.certFile, "SSLcert" }, { c.keyFile, "SSLkey" }, { c.caFile, "SSLca" } };
        for (const auto& [from, to] : files)
            QVERIFY(QFile::copy(from, base + to));
    }

private slots:
    void brokenEmbeddedDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        // Five ways to break the file: zero bytes, same size but overwritten, first half only, a
        // directory, and a named pipe.
        for (const char* kind : { "empty", "damaged", "cut", "directory", "fifo" })
            QTest::newRow(kind) << kind;
    }
    void brokenEmbeddedDatabase()
    {
        QFETCH(QString, kind);
        // The installation check copies a usable database back; with the installation's own copy
        // broken as well nothing can mend it, and the failure must stay in sight.
        const QString base = seed(true);
        QVERIFY(!base.isEmpty());
        // Both the user's copy and the private installation's copy are broken the same way.
        for (const QString& file : { base + QStringLiteral("Datenbanken/tessaro.sqlite"),
                                     m_install->filePath(QStringLiteral("Datenbanken/tessaro.sqlite")) }) {
            QFile whole(file);
            // The original bytes give "damaged" its size and "cut" its first half.
            QVERIFY(whole.open(QIODevice::ReadOnly));
            const QByteArray bytes = whole.readAll();
            whole.close();
            // The file is removed first so that mkpath and mkfifo can create the path anew.
            QVERIFY(QFile::remove(file));
            QFile out(file);
            if (kind == QLatin1String("directory")) {
                QVERIFY(QDir().mkpath(file));
            } else if (kind == QLatin1String("fifo")) {
                QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
            } else {
                QVERIFY(out.open(QIODevice::WriteOnly));
                // "empty" writes nothing: the file is opened and closed with zero bytes.
                if (kind == QLatin1String("damaged"))
                    out.write(QByteArray(bytes.size(), 'x'));
                else if (kind == QLatin1String("cut"))
                    out.write(bytes.left(bytes.size() / 2));
                out.close();
            }
        }
        // Left without a further step: a drop-down is left, a calculation runs.
        expectDatabaseFailure(runCli({ "run", "FrameMechanik", "set:nOProfil=V 150", "leave:nOProfil" }));
        expectDatabaseFailure(runCli(QStringList { "run", "FrameMechanik" } + kMechanikSteps));
    }

    void unreachableServer()
    {
        const QString server = TestSupport::testServerDir();
        if (server.isEmpty())
            QSKIP("no test server");
        const QString base = seed();
        QVERIFY(!base.isEmpty());
        RefDataConfig c = TestSupport::serverConfig(server);
        // A port where nothing listens: the server's host, but no server.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        c.port = probe.serverPort();
        probe.close();
        useServer(base, c);
        expectDatabaseFailure(runCli({ "run", "FrameMechanik", "set:nOProfil=V 150", "leave:nOProfil" }));
        expectDatabaseFailure(runCli(QStringList { "run", "FrameMechanik" } + kMechanikSteps));
    }

    // The same run against the server that answers: computed, and nothing about the database.
    void reachableServer()
    {
        const QString server = TestSupport::testServerDir();
        if (server.isEmpty())
            QSKIP("no test server");
        const QString base = seed();
        QVERIFY(!base.isEmpty());
        useServer(base, TestSupport::serverConfig(server));
        const QJsonObject out = runCli(QStringList { "run", "FrameMechanik" } + kMechanikSteps);
        // Success means no warning, no messages and a profile text filled in from the database.
        QVERIFY(!out.value("warning").toObject().value("visible").toBool());
        QVERIFY(out.value("messages").toArray().isEmpty());
        QVERIFY(
            !out.value("fields").toObject().value("nOProfil").toObject().value("text").toString().isEmpty());
    }
};

// Unlike the CLI tests, this one creates a full application object.
QTEST_MAIN(TestDatabaseFailures)
#include "TestDatabaseFailures.moc"
