/*
 * Runs the repair window over Installation::fileList(), or over a single list entry, and checks
 * which files it fetched, where it wrote them, what it said and whether it started the program.
 * initTestCase copies the installation once and replaces program start with a recorder that fills
 * m_launches. init gives each case a fresh home, a server folder named by a UUID holding only the
 * Statik template, and a repair server setting pointing at that folder. Cases open a gap with
 * Hidden and by deleting user files. runRepair then shows the form, answers its one dialog from a
 * script and waits for the window to close. requests() reads the server's log to show what was
 * actually fetched.
 */
#include "HttpsTestServer.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "maintenance/Installation.h"
#include "maintenance/Repair.h"
#include "maintenance/net/Download.h"
#include "shell/core/Folders.h"
#include "shell/core/Settings.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>

using namespace Tessaro;

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray readRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeRaw(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Truncates an existing file, so a rewrite never keeps bytes from longer older content.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The one question asked after every file was fetched. Yes starts the program and No starts
// nothing.
const QString kDone = QStringLiteral("Alle Dateien heruntergeladen, Tessaro starten?");
// The same relative path is used below the installation, the user folder and the server. Its space
// appears as %20 in the server log.
const QString kStatik = QStringLiteral("Masken/Statik Talmor.rtf");
const QByteArray kServerStatik = "{\\rtf1 Statik Talmor vom Server}";
// HTML that unfitDownloadIsRefused serves in place of real files.
const QByteArray kLoginPage = "<!DOCTYPE html>\n<html><head><title>Anmeldung</title></head>"
                              "<body><form>Benutzer</form></body></html>\n";

// The head of a 64-bit position-independent ELF program, which is all the repair looks at.
QByteArray elfProgram()
{
    QByteArray head(64, '\0');
    head.replace(0, 7,
                 QByteArray("\x7f"
                            "ELF\x02\x01\x01",
                            7));
    head[16] = 3;
    head[18] = 0x3e;
    return head + "rest of the program";
}

} // namespace

// The repair window against a real HTTPS server on loopback: a scratch copy of the build tree's
// installation, a fresh user folder per case, and a folder of its own on the server per case.
class TestRepair : public QObject
{
    Q_OBJECT

    HttpsTestServer m_server;
    // Holds the scratch installation for the whole run.
    QTemporaryDir m_dir;
    QString m_install;
    // init replaces this for every case, which deletes the previous case's home folder.
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_folder; // this case's folder on the server
    struct Launch
    {
        QString program;
        QStringList arguments;
    };
    // Each program the repair started, recorded by the starter set in initTestCase.
    QList<Launch> m_launches;

    QString installed(const QString& relative) const { return m_install + u'/' + relative; }
    // The base folder already ends in a separator, so the relative path is appended directly.
    QString user(const QString& relative) const { return Folders::baseFolder() + relative; }
    QString onServer(const QString& relative) const
    {
        return m_server.www() + u'/' + m_folder + u'/' + relative;
    }

    Settings::RepairServer server(const char* port = "AUTH_PORT") const
    {
        // Defaults to AUTH_PORT with the server's credentials and CA. The root includes the case's
        // own folder.
        return { m_server.root(port) + u'/' + m_folder, m_server.authUser(), m_server.authPassword(),
                 m_server.caFile() };
    }

    // The request lines the server saw for this case's folder.
    QStringList requests() const
    {
        QStringList lines;
        // The log path comes from TESSARO_HTTPS_SERVER_DIR. Lines are kept only if they contain
        // this case's UUID folder, so requests from earlier cases are left out.
        const QString log = QString::fromUtf8(
            readRaw(qEnvironmentVariable("TESSARO_HTTPS_SERVER_DIR") + QStringLiteral("/server.log")));
        for (const QString& line : log.split(u'\n'))
            if (line.contains(u'/' + m_folder + u'/'))
                lines.append(line);
        return lines;
    }

    // Shows the window, lets it run to its end with the given answer, and returns what it said.
    QList<Dialogs::Scripted::Record> runRepair(TFormRepair& form, Dialogs::Answer answer)
    {
        // The dialogs object lives only inside this call, so its queued answer applies only while
        // the repair runs. A window still open after 30 s yields an empty list, which fails the
        // size checks in the callers.
        TestSupport::ScriptedDialogs dialogs;
        dialogs.queueAnswer(answer);
        form.show();
        if (!QTest::qWaitFor([&] { return !form.isVisible(); }, 30000))
            return {};
        return dialogs.log();
    }

    // Moves a file of the scratch installation away for the rest of one case.
    struct Hidden
    {
        QString path;
        // Renames the file to path.away so the repair sees it as missing.
        explicit Hidden(QString p)
            : path(std::move(p))
        {
            QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
        }
        ~Hidden()
        {
            // First removes whatever the repair may have written at the path, because
            // QFile::rename does not overwrite an existing file. Only then is the original moved
            // back.
            QFile::remove(path);
            QFile::rename(path + QStringLiteral(".away"), path);
        }
    };

private slots:
    void initTestCase()
    {
        if (!m_server.load())
            QSKIP("The HTTPS test server did not start (run through ctest)");
        m_install = m_dir.filePath(QStringLiteral("Tessaro"));
        // A copy, because cases hide and rewrite installation files.
        QVERIFY(TestSupport::copyTree(QStringLiteral(TESSARO_INSTALL_TREE), m_install));
        Folders::setInstallFolderForTesting(m_install);
        // Records each start and reports success, so no real program is started.
        Installation::setProgramStarterForTesting([this](const QString& program, const QStringList& args) {
            m_launches.append({ program, args });
            return true;
        });
    }

    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        Folders::setAppDataFolderForTesting(m_home->path());
        // Paths are computed again after the home folder changes, then the user folder is set up
        // inside the new home.
        Folders::computePaths();
        Folders::setUp();
        m_launches.clear();
        // A fresh folder on the server for each case, which also keeps requests() to this case's
        // lines.
        m_folder = QStringLiteral("repair-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The Statik template is the only file the server holds unless a case adds more.
        QVERIFY(writeRaw(onServer(kStatik), kServerStatik));
        QVERIFY(Settings::setRepairServer(server()));
    }

    // What the installation still holds comes from there; only the rest is downloaded.
    void downloadsOnlyWhatIsMissingEverywhere()
    {
        // Statik is taken from both the installation and the user folder, so only the server can
        // supply it. The other two files are missing only from the user folder, so they are copied
        // from the installation.
        Hidden away(installed(kStatik));
        for (const QString& r :
             { kStatik, QStringLiteral("Masken/Mechanik Korvane.rtf"), QStringLiteral("data/data1") })
            QVERIFY(QFile::remove(user(r)));

        TFormRepair form(Installation::fileList());
        QCOMPARE(form.size(), QSize(500, 210));
        QCOMPARE(form.windowTitle(), QStringLiteral("Tessaro!"));
        QCOMPARE(form.findChild<QLabel*>("Label1")->text(),
                 QStringLiteral("Programmdateien werden heruntergeladen"));
        const auto said = runRepair(form, Dialogs::Answer::Yes);

        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0].text, kDone);
        // Exactly one file is requested, with its per-user prefix. The files still in the
        // installation are not requested.
        QCOMPARE(form.worker()->requested(), QStringList { "%homepath%/" + kStatik });
        const QStringList seen = requests();
        QCOMPARE(seen.size(), 1);
        // A single GET for the encoded path, and the server answered it with 200.
        QVERIFY2(seen[0].contains("GET /" + m_folder + "/Masken/Statik%20Talmor.rtf ")
                     && seen[0].contains(" 200 "),
                 qPrintable(seen[0]));
        QCOMPARE(readRaw(user(kStatik)), kServerStatik);
        QCOMPARE(readRaw(user("Masken/Mechanik Korvane.rtf")),
                 readRaw(installed("Masken/Mechanik Korvane.rtf")));
        QCOMPARE(Settings::masks().size(), 20);
        QCOMPARE(Installation::missingFiles(Installation::fileList()), QList<int>());
        QCOMPARE(form.findChild<QLabel*>("Label2")->text(), QStringLiteral("Download: Statik Talmor.rtf"));
        auto* bar = form.findChild<QProgressBar*>("ProgressBar1");
        QCOMPARE(bar->value(), bar->maximum());
        // The bar's maximum is the served file's size in bytes, and the bar ends full.
        QCOMPARE(bar->maximum(), int(kServerStatik.size()));

        QCOMPARE(m_launches.size(), 1);
        // One launch, after Yes, of the installed program with the base folder as its only
        // argument.
        QCOMPARE(QDir::cleanPath(m_launches[0].program), QDir::cleanPath(installed("tessaro")));
        QCOMPARE(m_launches[0].arguments, QStringList { Folders::baseFolder() });
    }

    // A program file has no other copy; it comes from the server into the installation folder,
    // ready to run. Answering no starts nothing.
    void programFileComesIntoTheInstallation()
    {
        // The program file exists only in the installation, so it is served from the case's
        // folder.
        Hidden away(installed("tessaro-cli"));
        QVERIFY(writeRaw(onServer("tessaro-cli"), elfProgram()));

        TFormRepair form(Installation::fileList());
        const auto said = runRepair(form, Dialogs::Answer::No);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0].text, kDone);
        QVERIFY(m_launches.isEmpty());
        QCOMPARE(readRaw(installed("tessaro-cli")), elfProgram());
        // The downloaded program must be executable.
        QVERIFY(QFileInfo(installed("tessaro-cli")).isExecutable());
    }

    void failureNamesTheFile_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("root"); // instead of the port's address, when given
        QTest::addColumn<QString>("password"); // instead of the right one, when given
        QTest::addColumn<bool>("withCa");
        QTest::addColumn<QString>("reason"); // a part of the message
        // An empty reason only checks the file name, because every string contains the empty
        // string.
        QTest::newRow("wrong password") << "AUTH_PORT"
                                        << ""
                                        << "falsch" << true << "";
        QTest::newRow("server down") << "" << HttpsTestServer::downRoot() << "" << true << "";
        QTest::newRow("certificate of another CA") << "WRONG_PORT"
                                                   << ""
                                                   << "" << true << "";
        QTest::newRow("test CA not trusted") << "PORT"
                                             << ""
                                             << "" << false << "";
        QTest::newRow("plain http") << ""
                                    << "http://127.0.0.1:1"
                                    << "" << true << "keine https-Adresse";
        // A single space is non-empty, so it replaces the root without naming any address.
        QTest::newRow("no server") << ""
                                   << " "
                                   << "" << true << "kein Downloadserver eingestellt";
    }

    // The repair stops at the first file it cannot get, says which, and asks nothing more.
    void failureNamesTheFile()
    {
        QFETCH(QString, port);
        QFETCH(QString, root);
        QFETCH(QString, password);
        QFETCH(bool, withCa);
        QFETCH(QString, reason);
        // An empty port falls back to PORT. Root, password and CA are then overridden only where
        // the row gives them.
        Settings::RepairServer s = server(port.isEmpty() ? "PORT" : qPrintable(port));
        if (!root.isEmpty())
            s.root = root;
        if (!password.isEmpty())
            s.password = password;
        if (!withCa)
            s.caFile.clear();
        QVERIFY(Settings::setRepairServer(s));
        Hidden away(installed(kStatik));
        // Both files are missing. The message naming tessaro-cli shows that the program file comes
        // first and nothing after it was tried.
        Hidden cli(installed("tessaro-cli"));
        QVERIFY(QFile::remove(user(kStatik)));

        TFormRepair form(Installation::fileList());
        const auto said = runRepair(form, Dialogs::Answer::Yes);
        QCOMPARE(said.size(), 1);
        // The message is logged as not answered, so the queued Yes is left unused.
        QVERIFY(!said[0].answered);
        // The list's order: the program file first, and nothing after it is tried.
        QVERIFY2(said[0].text.contains("tessaro-cli"), qPrintable(said[0].text));
        QVERIFY2(said[0].text.contains(reason), qPrintable(said[0].text));
        // The password must not appear in the message.
        QVERIFY(!said[0].text.contains(m_server.authPassword()));
        // At most the first failing file was requested.
        QVERIFY(form.worker()->requested().size() <= 1);
        QVERIFY(!QFile::exists(installed("tessaro-cli")));
        QVERIFY(!QFile::exists(user(kStatik)));
        QVERIFY(m_launches.isEmpty());
    }

    void unfitDownloadIsRefused_data()
    {
        QTest::addColumn<QString>("file"); // below the installation, as on the server
        QTest::addColumn<bool>("perUser");
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<QString>("reason");
        QTest::newRow("data1 is a login page")
            << "data/data1" << true << kLoginPage << "Webseite statt der Datei";
        QTest::newRow("data1 is empty") << "data/data1" << true << QByteArray() << "leer";
        QTest::newRow("data1 is no settings file")
            << "data/data1" << true << QByteArray("PK\x03\x04\0\0binary", 12) << "keine Einstellungsdatei";
        QTest::newRow("template is a login page")
            << kStatik << true << kLoginPage << "Webseite statt der Datei";
        QTest::newRow("template is plain text")
            << kStatik << true << QByteArray("Statik Talmor") << "keine RTF-Vorlage";
        QTest::newRow("backup is the template forwards")
            << "data/mS1talm.data" << true << QByteArray("{\\rtf1 vorwärts}") << "keine Sicherung";
        QTest::newRow("database is a login page")
            << "Datenbanken/tessaro.sqlite" << true << kLoginPage << "Webseite statt der Datei";
        QTest::newRow("database is text")
            << "Datenbanken/tessaro.sqlite" << true << QByteArray("tabelle;werte") << "keine Datenbank";
        QTest::newRow("program is a script")
            << "tessaro-cli" << false << QByteArray("#!/bin/sh\necho\n") << "kein Programm";
        QTest::newRow("program is empty") << "tessaro-cli" << false << QByteArray() << "leer";
        QTest::newRow("update script is a login page")
            << "tessaro_update.sh" << false << kLoginPage << "kein Skript";
    }

    // A 200 answer is not yet the file: what cannot be what it names replaces nothing, and the
    // repair stops there, naming it.
    void unfitDownloadIsRefused()
    {
        QFETCH(QString, file);
        QFETCH(bool, perUser);
        QFETCH(QByteArray, served);
        QFETCH(QString, reason);
        Hidden away(installed(file));
        // Per-user files are also removed from the user folder, so only the server copy could fill
        // the gap. The target is the user folder for per-user files and the installation for
        // program files.
        if (perUser)
            QVERIFY(QFile::remove(user(file)));
        QVERIFY(writeRaw(onServer(file), served));
        const QString target = perUser ? user(file) : installed(file);

        TFormRepair form(Installation::fileList());
        const auto said = runRepair(form, Dialogs::Answer::Yes);
        QCOMPARE(said.size(), 1);
        QVERIFY(!said[0].answered);
        QVERIFY2(said[0].text.contains(file) && said[0].text.contains(reason), qPrintable(said[0].text));
        QVERIFY(!QFileInfo::exists(target));
        // Nothing half-written beside it either.
        const QStringList beside = QDir(QFileInfo(target).absolutePath())
                                       .entryList({ QLatin1Char('.') + QFileInfo(target).fileName() + u'*' },
                                                  QDir::Files | QDir::Hidden);
        QCOMPARE(beside, QStringList());
        QVERIFY(m_launches.isEmpty());
    }

    // A damaged database is downloaded anew; the damaged one is kept aside.
    void damagedDatabaseIsReplaced()
    {
        const QString db = QStringLiteral("Datenbanken/tessaro.sqlite");
        // The installation's copy is served, and the user folder gets a broken file that the
        // repair must replace.
        const QByteArray good = readRaw(installed(db));
        Hidden away(installed(db));
        QVERIFY(QFile::remove(user(db)) && writeRaw(user(db), "kaputt"));
        QVERIFY(writeRaw(onServer(db), good));
        TFormRepair form(Installation::fileList());
        const auto said = runRepair(form, Dialogs::Answer::No);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0].text, kDone);
        QCOMPARE(readRaw(user(db)), good);
        // The broken file is kept next to the new one under the .defekt suffix.
        QCOMPARE(readRaw(user(db) + ".defekt"), QByteArray("kaputt"));
    }

    // A server that sends a byte now and then keeps the stall timer quiet for ever; the deadline
    // of the file ends the repair with a message.
    void tricklingServerIsGivenUp()
    {
        // Shortens the file deadline to 1500 ms and sets the rate to 1048576 bytes/s. The defaults
        // are restored right after the run, before any check can fail.
        RepairWorker::setPaceForTesting(1500, 1024 * 1024);
        QVERIFY(Settings::setRepairServer(server("TRICKLE_PORT")));
        Hidden away(installed(kStatik));
        QVERIFY(QFile::remove(user(kStatik)));
        TFormRepair form(Installation::fileList());
        const auto said = runRepair(form, Dialogs::Answer::Yes);
        RepairWorker::setPaceForTesting(Net::Download::Options().minimumDeadlineMs,
                                        Net::Download::Options().minimumRate);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].text.contains(kStatik) && said[0].text.contains("zu langsam"),
                 qPrintable(said[0].text));
        QVERIFY(!QFileInfo::exists(user(kStatik)));
    }

    // "Abbrechen" ends a transfer that would run on and closes the window without a question.
    void abortButtonEndsTheRepair()
    {
        // The trickle server with the default pace, so the transfer runs on until the button ends
        // it.
        QVERIFY(Settings::setRepairServer(server("TRICKLE_PORT")));
        Hidden away(installed(kStatik));
        QVERIFY(QFile::remove(user(kStatik)));
        // Created before the form, so any question the form asks is logged and the count below
        // proves that none was asked.
        TestSupport::ScriptedDialogs dialogs;
        TFormRepair form(Installation::fileList());
        form.show();
        auto* bar = form.findChild<QProgressBar*>("ProgressBar1");
        // Waits until bytes have arrived, so the click hits a running transfer.
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0, 20000);
        auto* button = form.findChild<QPushButton*>("BtnAbbrechen");
        QVERIFY(button && button->isVisible() && button->isEnabled());
        QCOMPARE(button->text(), QStringLiteral("Abbrechen"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 10000);
        QVERIFY(!form.worker()->isRunning());
        QCOMPARE(dialogs.log().size(), 0);
        QVERIFY(!QFileInfo::exists(user(kStatik)));
        QVERIFY(m_launches.isEmpty());
    }

    // A user folder older than the setting: the installation's data0 names the server.
    void serverNamedByTheInstallation()
    {
        const QString installedData0 = installed("data/data0");
        const QByteArray before = readRaw(installedData0);
        // Clears the setting in the user folder. Then, with the base folder pointing at the
        // installation, the setting is written into the installation's data0. computePaths returns
        // to the home folder, where the setting stays cleared.
        QVERIFY(Settings::setRepairServer({}));
        Folders::useBaseFolder(m_install);
        QVERIFY(Settings::setRepairServer(server()));
        Folders::computePaths();
        Hidden away(installed(kStatik));
        QVERIFY(QFile::remove(user(kStatik)));

        TFormRepair form(Installation::fileList());
        const auto said = runRepair(form, Dialogs::Answer::No);
        // The installation's data0 is restored before the checks, so later cases see it unchanged
        // even if a check fails.
        QVERIFY(QFile::remove(installedData0) && writeRaw(installedData0, before));
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0].text, kDone);
        QCOMPARE(readRaw(user(kStatik)), kServerStatik);
    }

    void fileNotOnTheServer()
    {
        Hidden away(installed(kStatik));
        QVERIFY(QFile::remove(user(kStatik)));
        // With the file missing on the server too, the repair must stop and name the file.
        QVERIFY(QFile::remove(onServer(kStatik)));
        TFormRepair form(Installation::fileList());
        const auto said = runRepair(form, Dialogs::Answer::Yes);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].text.contains(kStatik), qPrintable(said[0].text));
        QVERIFY(!QFile::exists(user(kStatik)));
    }

    // A list entry that climbs out of its folder is refused by name before anything is fetched.
    void entryClimbingOutIsRefused_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("out of the base folder") << "%homepath%/../outside.txt";
        QTest::newRow("out of the installation") << "../outside.txt";
        QTest::newRow("absolute") << "/tmp/outside.txt";
    }

    void entryClimbingOutIsRefused()
    {
        QFETCH(QString, entry);
        QVERIFY(writeRaw(onServer("outside.txt"), "nicht hierher"));
        // A repair over this single list entry, without the installation's list.
        TFormRepair form({ entry });
        const auto said = runRepair(form, Dialogs::Answer::Yes);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].text.contains(entry), qPrintable(said[0].text));
        // Refused before any request, as the worker's list and the server log both show. No file
        // appears outside the home or scratch folders.
        QVERIFY(form.worker()->requested().isEmpty());
        QVERIFY(requests().isEmpty());
        QVERIFY(!QFile::exists(m_home->filePath("outside.txt")));
        QVERIFY(!QFile::exists(m_dir.filePath("outside.txt")));
    }
};

// QTEST_MAIN builds the application and runs the private slots in the order they are declared. The
// .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRepair)
#include "TestRepair.moc"
