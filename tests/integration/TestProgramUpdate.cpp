/*
 * Runs the program update of the main window against a local HTTPS test server. Each case points
 * the update server setting at its own folder below update-tests, which initTestCase fills with a
 * version document and sometimes a package. The case then starts a search, answers the program's
 * questions from a scripted queue, and checks the status line, the warning, the questions asked
 * and what remains in the base folder. The window, the scripted dialogs and the temporary folders
 * are shared by all cases, so the order of the slots matters. searchAtStart depends on the
 * start-up search that initTestCase sets up, and yesHandsOverAndCloses must run last because it
 * closes the window.
 */
#include "HttpsTestServer.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "maintenance/ProgramUpdate.h"
#include "maintenance/SettingsPage.h"
#include "shell/core/Folders.h"
#include "shell/core/Settings.h"
#include "shell/core/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;
using Dialogs::Answer;

namespace {

// Creates any missing parent folders first. Returns true only if the file opened and every byte
// was written, so callers can wrap the call in QVERIFY.
bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expected content.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fixture(const char* name)
{
    // TESSARO_TEST_DATA must be a string literal, because it is joined to "/update/" at compile
    // time by literal concatenation.
    return readFile(QStringLiteral(TESSARO_TEST_DATA "/update/") + QLatin1String(name));
}

// The whole text of the question shown when the server offers 2.96. questions() is compared
// against it as a whole, so any change in wording fails the cases.
const QString kNewVersion = "Folgende neue Versionen gefunden:\nTessaro: 2.96\nAktualisieren?";
// The second question, asked once the package is unpacked. No keeps the window open, and Yes hands
// the update to the script and closes the window.
const QString kCloseNow = "Tessaro wird beim nächsten Programmstart aktualisiert.\n"
                          "Jetzt Tessaro schließen und aktualisieren?";

} // namespace

// QtTest runs only the private slots as cases, so the helpers below are plain private members and
// are never run as cases.
class TestProgramUpdate : public QObject
{
    Q_OBJECT

    HttpsTestServer m_server;
    // XDG_DATA_HOME and the app data folder both point here, so the base folder and its update
    // folder lie inside this temporary directory.
    QTemporaryDir m_home;
    // initTestCase writes the update script here, and that script writes the file handed-over next
    // to itself.
    QTemporaryDir m_install; // where the program looks for its update script
    // Created in initTestCase and deleted in cleanupTestCase after the window.
    TestSupport::ScriptedDialogs* m_dialogs = nullptr;
    TFormMain* m_window = nullptr;

    // Searches the settings page first and then the whole window, so a name found in both resolves
    // to the settings page's widget. Returns null if neither has the name.
    template<class T = QWidget> T* get(const QString& name)
    {
        QWidget* settings = m_window->settingsPage();
        T* w = settings ? settings->findChild<T*>(name) : nullptr;
        return w ? w : m_window->findChild<T*>(name);
    }
    void click(const QString& name) { QTest::mouseClick(get(name), Qt::LeftButton); }
    SettingsPage* settings() { return m_window->settingsPage(); }
    // Reads the update panel's status line, which each case compares with the exact German status
    // texts.
    QString status() { return get<QLabel>("LabelCurrent")->text(); }
    QString warning()
    {
        auto* w = get<QLabel>("Warning");
        // A hidden warning counts as empty, so cases can compare with QString() even when the
        // label still holds an older text.
        return w->isHidden() ? QString() : w->text();
    }
    // The base folder is joined without a separator, so it must end in a slash.
    // yesHandsOverAndCloses chops that slash off before comparing.
    QString updateFolder() const { return Folders::baseFolder() + "update"; }
    QStringList questions() const
    {
        // Collects the text of each dialog logged since the last clearLog, in the order the
        // dialogs were asked.
        QStringList texts;
        for (const auto& r : m_dialogs->log())
            texts.append(r.text);
        return texts;
    }
    // Files and folders the update left in the base folder besides the user's own.
    QStringList updateLeftovers() const
    {
        // Lists hidden entries too, and any entry whose name merely contains "update", so a
        // partial or temporary entry shows up beside the finished update folder.
        QStringList found;
        for (const QFileInfo& fi : QDir(Folders::baseFolder())
                                       .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (fi.fileName().contains("update"))
                found.append(fi.fileName());
        return found;
    }

    // Points the update at one case's folder below the served one.
    void useServer(const QString& root, const QString& name)
    {
        // A null name points the setting at the root itself. Any other name points it at
        // root/update-tests/name, the layout that serve() writes.
        QVERIFY(Settings::setUpdateServer(name.isNull() ? root : root + "/update-tests/" + name));
    }
    void serve(const QString& name, const QByteArray& version, const QByteArray& package = {})
    {
        // The version document goes to folder/version. A non-empty package always goes to
        // updates/main/2.96/update.zip, whatever version the document names.
        const QString folder = m_server.www() + "/update-tests/" + name;
        QVERIFY(writeFile(folder + "/version", version));
        if (!package.isEmpty())
            QVERIFY(writeFile(folder + "/updates/main/2.96/update.zip", package));
    }
    // Starts a search with the button and waits for its end.
    void search(const QList<Answer>& answers)
    {
        // The log is cleared so that questions() reports only this search. The answers are queued
        // before the click so each dialog finds its answer waiting.
        m_dialogs->clearLog();
        for (Answer a : answers)
            m_dialogs->queueAnswer(a);
        // The spy must exist before the click, or a finished signal emitted during the click would
        // be missed.
        QSignalSpy finished(settings()->programUpdate(), &ProgramUpdate::finished);
        click("BtnUpd");
        // Without a server the search ends before the click returns.
        QVERIFY(!finished.isEmpty() || finished.wait(30000));
    }

private slots:
    void initTestCase()
    {
        // Without the server none of the cases can run, so all of them are skipped.
        if (!m_server.load())
            QSKIP("the HTTPS test server is not running (run through ctest)");
        // These are set before the window exists, so every path the program computes lies inside
        // the temporary folders.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
        Folders::setInstallFolderForTesting(m_install.path());
        Folders::setAppDataFolderForTesting(m_home.path());
        QVERIFY(TestSupport::seedUserFolder(QStringLiteral(TESSARO_INSTALL_TREE), m_home.path()));
        // The script only notes that it was handed the update.
        const QString script = m_install.filePath("tessaro_update.sh");
        // The script writes each argument it receives on its own line into handed-over, which the
        // last case reads back.
        QVERIFY(writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/handed-over\"\n"));
        // The script must be executable for the program to start it.
        QVERIFY(QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner | QFile::ExeUser));

        // This version document uses CRLF line ends and the others use LF, so both kinds are read.
        // Decimals are written with a comma.
        serve("newer", "[version]\r\nmain=2,96\r\n", fixture("Update296.zip"));
        serve("same", "[version]\nmain=2,95\n");
        serve("rounds-to-same", "[version]\nmain=2,954\n");
        serve("evil", "[version]\nmain=2,96\n", fixture("PathClimbsOut.zip"));
        serve("exponent", "[version]\nmain=1e4932\n", fixture("Update296.zip"));
        // An HTML page served where the version document should be.
        serve("login-page", "<!DOCTYPE html>\n<html><body>Anmeldung</body></html>\n");
        // Random bytes do not shrink, so the throttled transfer takes its time.
        QTemporaryDir scratch;
        // 2 MiB of random bytes (2 * 1024 * 1024 = 2097152), packed as a single entry named
        // tessaro.
        QByteArray big(2 * 1024 * 1024, '\0');
        for (char& c : big)
            c = char(QRandomGenerator::global()->generate());
        QCOMPARE(Zip::writeEntry(scratch.filePath("big.zip"), "tessaro", big, [] { return true; }),
                 Zip::WriteStatus::Written);
        serve("big", "[version]\nmain=2,96\n", readFile(scratch.filePath("big.zip")));

        // The start-up search, found through the settings at the window's first showing.
        Folders::computePaths();
        // The data folder must exist before the settings below are written.
        QVERIFY(QDir().mkpath(Folders::dataFolder()));
        // The start-up search uses the "newer" case and a queued Cancel, so the first question
        // ends it, and searchAtStart waits for that result.
        QVERIFY(Settings::setUpdateAtStart(true));
        QVERIFY(Settings::setUpdateCaFile(m_server.caFile()));
        useServer(m_server.root(), "newer");
        m_dialogs = new TestSupport::ScriptedDialogs;
        m_dialogs->queueAnswer(Answer::Cancel);
        m_window = new TFormMain;
        // Stops here if the window failed to load, since every case uses it.
        QVERIFY(m_window->loadedOk());
        TestSupport::activate(m_window);
        // Waits until the window's start-up work has finished.
        QTRY_VERIFY(m_window->startupDone());
    }
    void cleanupTestCase()
    {
        // The window is deleted before the dialogs it may still use, and then the test folder
        // overrides are reset.
        delete m_window;
        delete m_dialogs;
        Folders::setInstallFolderForTesting({});
        Folders::setAppDataFolderForTesting({});
    }

    void searchAtStart()
    {
        // The Cancel answer to the new-version question ends the search as aborted, and no update
        // folder is created. The 20 s allowance covers the start-up network round trip.
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Update abgebrochen"), 20000);
        QCOMPARE(questions(), QStringList({ kNewVersion }));
        QVERIFY(!QFileInfo::exists(updateFolder()));
        // Switches the start-up search off again once it has been checked.
        QVERIFY(Settings::setUpdateAtStart(false));
    }

    void menuEntryFindsAndUnpacksNewerVersion()
    {
        useServer(m_server.root(), "newer");
        m_dialogs->clearLog();
        // Ok answers the new-version question and No answers the close question, so the package is
        // unpacked but not handed over.
        m_dialogs->queueAnswer(Answer::Ok);
        m_dialogs->queueAnswer(Answer::No);
        QSignalSpy finished(settings()->programUpdate(), &ProgramUpdate::finished);
        click("MainMenuButton");
        // Choosing this menu entry opens the settings page on the update panel and starts the
        // search by itself, without BtnUpd.
        click("Menu6Label");
        QCOMPARE(m_window->currentPage(), settings());
        QCOMPARE(get<QStackedWidget>("Panels")->currentWidget(), get("PanelUpdate"));
        QVERIFY(finished.wait(30000));

        QCOMPARE(questions(), QStringList({ kNewVersion, kCloseNow }));
        QCOMPARE(status(), QStringLiteral("Update abgeschlossen"));
        QVERIFY(!get("BtnUpdAbort")->isEnabled());
        QCOMPARE(warning(), QString());
        // The package's files land below the update folder with their subfolders, and the program
        // file keeps its executable bit.
        QCOMPARE(readFile(updateFolder() + "/Masken/Neu.rtf"), QByteArray("{\\rtf1 neu}"));
        QCOMPARE(readFile(updateFolder() + "/data/readme.txt"), QByteArray("2.96"));
        QVERIFY(QFileInfo(updateFolder() + "/tessaro").isExecutable());
        // Nothing half-done beside it, and nothing handed over after "No".
        QCOMPARE(updateLeftovers(), QStringList({ "update" }));
        QVERIFY(!QFileInfo::exists(m_install.filePath("handed-over")));
        QVERIFY(m_window->isVisible());

        // A second search replaces the waiting update whole.
        QVERIFY(writeFile(updateFolder() + "/stale.txt", "from an older package"));
        search({ Answer::Ok, Answer::No });
        QCOMPARE(status(), QStringLiteral("Update abgeschlossen"));
        QVERIFY(!QFileInfo::exists(updateFolder() + "/stale.txt"));
        QCOMPARE(updateLeftovers(), QStringList({ "update" }));
        // Removes the update folder so the leftover checks in later cases start empty.
        QVERIFY(QDir(updateFolder()).removeRecursively());
    }

    void noNewVersion_data()
    {
        QTest::addColumn<QString>("serverCase");
        QTest::newRow("same version") << "same";
        QTest::newRow("three decimals rounding to the same") << "rounds-to-same";
    }
    // Neither row asks a question, leaves the abort button enabled or leaves anything behind.
    void noNewVersion()
    {
        QFETCH(QString, serverCase);
        useServer(m_server.root(), serverCase);
        search({});
        QCOMPARE(status(), QStringLiteral("Keine neue Version"));
        QCOMPARE(questions(), QStringList());
        QCOMPARE(warning(), QString());
        QVERIFY(!get("BtnUpdAbort")->isEnabled());
        QCOMPARE(updateLeftovers(), QStringList());
    }

    void versionNotOffered_data()
    {
        QTest::addColumn<QString>("serverCase");
        QTest::addColumn<QString>("expected");
        // A null server name makes the case clear the setting instead of pointing it at a folder.
        QTest::newRow("no server configured") << QString() << "Kein Updateserver eingestellt";
        QTest::newRow("exponent") << "exponent"
                                  << "Ungültige Versionsangabe vom Updateserver: 1e4932";
        QTest::newRow("login page instead of the document") << "login-page"
                                                            << "Der Updateserver nennt keine Version";
    }
    // Neither is "Keine neue Version": the user would wait for one that never comes.
    void versionNotOffered()
    {
        QFETCH(QString, serverCase);
        QFETCH(QString, expected);
        // A null row clears the setting; every other row points it at that case's folder.
        if (serverCase.isNull())
            QVERIFY(Settings::setUpdateServer(QString()));
        else
            useServer(m_server.root(), serverCase);
        search({});
        QCOMPARE(status(), expected);
        QCOMPARE(questions(), QStringList());
        QVERIFY(!get("BtnUpdAbort")->isEnabled());
        QCOMPARE(updateLeftovers(), QStringList());
    }

    void unreachableServerWarns_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("reason");
        // Each row gives a server root, the CA file to use and a German fragment the message must
        // contain. The named ports are read from HttpsTestServer.
        const QString ca = m_server.caFile();
        QTest::newRow("server down") << HttpsTestServer::downRoot() << ca << "keine Verbindung an";
        QTest::newRow("certificate of another CA")
            << m_server.root("WRONG_PORT") << ca << "nicht vertrauenswürdigen Zertifizierungsstelle";
        QTest::newRow("test CA not configured")
            << m_server.root() << QString() << "nicht vertrauenswürdigen Zertifizierungsstelle";
        QTest::newRow("self-signed certificate")
            << m_server.root("SELF_SIGNED_PORT") << ca << "selbst signiertes Zertifikat";
        QTest::newRow("certificate for another host")
            << m_server.root("WRONG_HOST_PORT") << ca << "gilt nicht für 127.0.0.1";
        QTest::newRow("TLS 1.0") << m_server.root("TLS10_PORT") << ca << "TLS 1.2 oder neuer";
        // Takes the working root and changes only its scheme to http.
        QTest::newRow("http address")
            << m_server.root().replace("https:", "http:") << ca << "Nur sichere Adressen (https://)";
        // Names a CA file inside the served folder that serve() never writes.
        QTest::newRow("CA file missing") << m_server.root() << m_server.www() + "/keine-ca.pem"
                                         << "keine-ca.pem fehlt";
    }
    // Each says what is wrong, in German: a certificate or an address to correct is no missing
    // connection.
    void unreachableServerWarns()
    {
        QFETCH(QString, root);
        QFETCH(QString, caFile);
        QFETCH(QString, reason);
        useServer(root, "newer");
        // The CA is put back right after the search, before any check, because a failing QVERIFY
        // leaves the function and would keep the wrong CA for the cases that follow.
        QVERIFY(Settings::setUpdateCaFile(caFile));
        search({});
        QVERIFY(Settings::setUpdateCaFile(m_server.caFile()));
        QVERIFY2(warning().startsWith(QStringLiteral("Updateprüfung fehlgeschlagen: ")),
                 qPrintable(warning()));
        QVERIFY2(warning().contains(reason), qPrintable(warning()));
        QVERIFY2(status().contains(reason), qPrintable(status()));
        // Neither text may pass on English words from the network layer.
        for (const char* english :
             { "SSL", "handshake", "Connection", "certificate", "Host", "failed", "Error", "refused" }) {
            QVERIFY2(!warning().contains(QLatin1String(english)), qPrintable(warning()));
            QVERIFY2(!status().contains(QLatin1String(english)), qPrintable(status()));
        }
        QCOMPARE(questions(), QStringList());
        QCOMPARE(updateLeftovers(), QStringList());
    }

    void abortDuringSlowDownload()
    {
        // SLOW_PORT serves the 2 MiB package slowly. Only Ok is queued, because the close question
        // is never reached once the search is aborted.
        useServer(m_server.root("SLOW_PORT"), "big");
        m_dialogs->clearLog();
        m_dialogs->queueAnswer(Answer::Ok);
        QSignalSpy finished(settings()->programUpdate(), &ProgramUpdate::finished);
        click("BtnUpd");
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Downloade neue Tessaro Version"), 20000);
        auto* bar = get<QProgressBar>("ProgressBar1");
        // Waits until bytes have arrived, so the abort hits a transfer that is under way.
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0, 20000);
        QVERIFY(get("BtnUpdAbort")->isEnabled());
        click("BtnUpdAbort");
        QVERIFY(finished.wait(20000));

        QCOMPARE(status(), QStringLiteral("Update abgebrochen"));
        // Aborting resets the progress bar and leaves nothing in the base folder.
        QCOMPARE(bar->value(), 0);
        QVERIFY(!get("BtnUpdAbort")->isEnabled());
        QCOMPARE(questions(), QStringList({ kNewVersion }));
        QCOMPARE(updateLeftovers(), QStringList());
        QVERIFY(m_window->isVisible());
    }

    void unsafePackageRefused()
    {
        // The package holds an entry that climbs out of its folder. The status names that entry,
        // and no file named evil appears in the base folder or the home folder.
        useServer(m_server.root(), "evil");
        search({ Answer::Ok });
        QCOMPARE(status(), QStringLiteral("Updatepaket abgelehnt: unsicherer Pfad \"../evil\""));
        QCOMPARE(questions(), QStringList({ kNewVersion }));
        QCOMPARE(updateLeftovers(), QStringList());
        QVERIFY(!QFileInfo::exists(Folders::baseFolder() + "evil"));
        QVERIFY(!QFileInfo::exists(m_home.filePath("evil")));
    }

    void packageTooLargeRefused()
    {
        useServer(m_server.root(), "newer");
        // Saves both limits, cuts the package limit to 100 bytes for one search, and restores the
        // limits before the checks so that a failure cannot leave them low.
        const qint64 package = ProgramUpdate::packageLimit();
        const qint64 unpacked = ProgramUpdate::unpackedLimit();
        ProgramUpdate::setLimitsForTesting(100, unpacked);
        search({ Answer::Ok });
        ProgramUpdate::setLimitsForTesting(package, unpacked);
        QVERIFY2(status().contains("größer als erlaubt"), qPrintable(status()));
        QCOMPARE(updateLeftovers(), QStringList());
    }

    // Last: "Yes" closes the window.
    void yesHandsOverAndCloses()
    {
        // Proves that no earlier case handed an update over.
        QVERIFY(!QFileInfo::exists(m_install.filePath("handed-over")));
        useServer(m_server.root(), "newer");
        search({ Answer::Ok, Answer::Yes });
        QCOMPARE(status(), QStringLiteral("Update abgeschlossen"));
        QVERIFY(QFileInfo::exists(updateFolder() + "/tessaro"));
        QString base = Folders::baseFolder();
        // Drops the trailing slash. The script prints each argument followed by a newline, so the
        // file must equal the base folder plus one newline, which means exactly one argument was
        // passed.
        base.chop(1);
        // QTRY is needed because the script runs on its own and may finish after the search.
        QTRY_COMPARE(readFile(m_install.filePath("handed-over")), QFile::encodeName(base + "\n"));
        QTRY_VERIFY(!m_window->isVisible());
    }
};

// QTEST_MAIN builds the application and runs the private slots in the order they are declared. The
// .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestProgramUpdate)
#include "TestProgramUpdate.moc"
