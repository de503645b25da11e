/*
 * Tests the start-up check of the installation and its silent restore of per-user files.
 * initTestCase copies the build's installation tree into a temporary folder, points Folders at it,
 * and swaps the program starter for a lambda that records each call and returns m_startWorks. init
 * gives every case a fresh per-user folder. Most cases remove user files or hide installation
 * files, call Installation::offerRepairAtStart, then check the ScriptedDialogs log, the recorded
 * launches and the file contents. The rest check how list entries map to local paths and download
 * addresses, and run the command-line program as a separate process.
 */
#include "TestPaths.h"
#include "TestSupport.h"
#include "maintenance/Installation.h"
#include "shell/core/Folders.h"
#include "shell/core/Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Tessaro;

namespace {

// Returns an empty array when the file cannot be opened, so comparing two unreadable files passes;
// cases that compare contents also check missingEntries or existence.
QByteArray readRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Text of the question shown at start when a file has no copy left anywhere; missingEverywhereAsks
// compares the first logged dialog against it.
const QString kAsk = QStringLiteral("Programmdateien fehlen, Reparatur starten?");

// The missing entries by name, so a failure says which.
QStringList missingEntries()
{
    // missingFiles returns indices into the list it is given, so the same list is used to turn
    // them back into names.
    const QStringList entries = Installation::fileList();
    QStringList names;
    for (int i : Installation::missingFiles(entries))
        names.append(entries[i]);
    return names;
}

} // namespace

// The check and the repair from the installation's own copies, on a scratch copy of the build
// tree's installation and a fresh per-user folder for every case.
class TestInstallation : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the scratch installation inside m_dir; it is set once and used by every case.
    QString m_install;
    // Held by pointer so init can make a new folder for each case; reassigning the pointer deletes
    // the previous temporary folder.
    std::unique_ptr<QTemporaryDir> m_home;
    // One recorded call of the program starter.
    struct Launch
    {
        QString program;
        QStringList arguments;
    };
    QList<Launch> m_launches;
    // Value the stub starter returns; init resets it to true, and missingEverywhereAsks sets it
    // per row.
    bool m_startWorks = true;

    QString installed(const QString& relative) const { return m_install + u'/' + relative; }
    // Appends without adding a separator, so it relies on baseFolder() ending in one, as
    // entriesStayInTheirFolder also does.
    QString user(const QString& relative) const { return Folders::baseFolder() + relative; }

    // Moves a file of the scratch installation away for the rest of one case.
    struct Hidden
    {
        QString path;
        // Renames the file to its name with ".away" appended; if the rename fails, the test
        // records a failure.
        explicit Hidden(QString p)
            : path(std::move(p))
        {
            QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
        }
        // Renames the file back, so the installation is whole again for the next case even after
        // an early return; the result of the rename is not checked.
        ~Hidden() { QFile::rename(path + QStringLiteral(".away"), path); }
    };

private slots:
    void initTestCase()
    {
        m_install = m_dir.filePath(QStringLiteral("Tessaro"));
        // Works on a copy so that cases can hide installation files without touching the build
        // tree.
        QVERIFY(TestSupport::copyTree(QStringLiteral(TESSARO_INSTALL_TREE), m_install));
        Folders::setInstallFolderForTesting(m_install);
        // No process is ever started: each call is appended to m_launches, and the stub reports
        // m_startWorks as the start result.
        Installation::setProgramStarterForTesting([this](const QString& program, const QStringList& args) {
            m_launches.append({ program, args });
            return m_startWorks;
        });
    }

    void init()
    {
        // As every start does: a user folder seeded from the installation.
        m_home = std::make_unique<QTemporaryDir>();
        // The folder must be set before computePaths derives the base folder from it, and setUp
        // runs only after that.
        Folders::setAppDataFolderForTesting(m_home->path());
        Folders::computePaths();
        Folders::setUp();
        // Launches and the start result from the previous case must not leak into this one.
        m_launches.clear();
        m_startWorks = true;
    }

    void fileListOfThisBuild()
    {
        // QCOMPARE on the whole list checks both order and count: four installation entries,
        // data0, data1 and the database, then twenty backups and twenty templates, 47 in all.
        // Entries with the home prefix lie below the per-user folder; the others lie below the
        // installation.
        QStringList expected = { "tessaro",
                                 "tessaro-cli",
                                 "tessaro_update.sh",
                                 "tessaro_fix",
                                 "%homepath%/data/data0",
                                 "%homepath%/data/data1",
                                 "%homepath%/Datenbanken/tessaro.sqlite" };
        for (const char* backup :
             { "mFEBR1kv", "mFEBR2kv", "mFEHRkv", "mFESkv",  "mH1kv", "mH2talm", "mH2kv",
               "mH3talm",  "mH3kv",    "mK1kv",   "mM1talm", "mM1kv", "mM2kv",   "mMABkv",
               "mMAHkv",   "mMAKkv",   "mMAKSkv", "mS1talm", "mS1kv", "mV1kv" })
            expected.append(QStringLiteral("%homepath%/data/") + QLatin1String(backup)
                            + QStringLiteral(".data"));
        // fromUtf8 keeps the umlauts in two template names; the backup names are plain ASCII and
        // go through QLatin1String.
        for (const char* name : { "FE Blech Rohr Korvane",
                                  "FE Blech Ronde Korvane",
                                  "FE Hohlstahl Rohr Korvane",
                                  "FE Stabstahl Korvane",
                                  "Harzfänger Korvane",
                                  "Hydraulik FITO Talmor",
                                  "Hydraulik FITO Korvane",
                                  "Hydraulik FOTI Talmor",
                                  "Hydraulik FOTI Korvane",
                                  "Konischer Korb Korvane",
                                  "Mechanik Allgemein Boden Korvane",
                                  "Mechanik Allgemein Hebeösen Korvane",
                                  "Mechanik Allgemein Klemmring Korvane",
                                  "Mechanik Allgemein Knicksicherheit Korvane",
                                  "Mechanik Talmor",
                                  "Mechanik Korvane",
                                  "Mengenermittlung Korvane",
                                  "Statik Talmor",
                                  "Statik Korvane",
                                  "Volumenstrom Korvane" })
            expected.append(QStringLiteral("%homepath%/Masken/") + QString::fromUtf8(name)
                            + QStringLiteral(".rtf"));
        QCOMPARE(Installation::fileList(), expected);
    }

    void completeInstallationStartsWithoutQuestion()
    {
        TestSupport::ScriptedDialogs dialogs;
        // The build tree is the installation every case starts from.
        const QStringList missing = missingEntries();
        // Guard for every other case: if the copied build tree already lacks a file, later results
        // would be misleading, so the names are printed.
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("The build tree lacks ") + missing.join(u',')));
        // False means no repair tool was handed over.
        QVERIFY(!Installation::offerRepairAtStart());
        QVERIFY(dialogs.log().isEmpty());
        QVERIFY(m_launches.isEmpty());
    }

    void userFilesComeBackWithoutQuestion_data()
    {
        // Paths are relative to the base folder, with forward slashes.
        QTest::addColumn<QStringList>("removed"); // below the base folder
        QTest::newRow("template") << QStringList { "Masken/Statik Talmor.rtf" };
        QTest::newRow("template with umlaut")
            << QStringList { "Masken/Mechanik Allgemein Hebeösen Korvane.rtf" };
        QTest::newRow("backup") << QStringList { "data/mS1talm.data" };
        QTest::newRow("data1") << QStringList { "data/data1" };
        // Several files at once, spread over two folders.
        QTest::newRow("data0, data1 and a template")
            << QStringList { "data/data0", "data/data1", "Masken/Volumenstrom Korvane.rtf" };
    }

    void userFilesComeBackWithoutQuestion()
    {
        QFETCH(QStringList, removed);
        for (const QString& r : removed)
            QVERIFY(QFile::remove(user(r)));
        // Precondition: the check must see the removal; otherwise the restore below would prove
        // nothing.
        QVERIFY(!Installation::missingFiles(Installation::fileList()).isEmpty());

        TestSupport::ScriptedDialogs dialogs;
        // Every removed file still has its copy in the installation, so the restore happens
        // silently, with no question and no launch.
        QVERIFY(!Installation::offerRepairAtStart());
        QVERIFY(dialogs.log().isEmpty());
        QVERIFY(m_launches.isEmpty());
        QCOMPARE(missingEntries(), QStringList());
        // data0 and data1 are only checked to be present again, through missingEntries; the other
        // restored files must match the installation byte for byte.
        for (const QString& r : removed)
            if (!r.startsWith(QStringLiteral("data/data")))
                QCOMPARE(readRaw(user(r)), readRaw(installed(r)));
        // The catalogue that came back points into the user's templates folder, as after a start.
        const QList<Settings::MaskEntry> masks = Settings::masks();
        // Twenty entries, one per template in the file list; each location is a bare file name
        // rather than a full path.
        QCOMPARE(masks.size(), 20);
        QCOMPARE(masks.last().location, QStringLiteral("FE Blech Rohr Korvane.rtf"));
    }

    // A newer build brings a template the user's folder never had; the user's own files stay.
    void userFilesAreNeverReplaced()
    {
        // A user template with the user's own content; the restore must leave it as it is.
        const QString changed = user(QStringLiteral("Masken/Mechanik Korvane.rtf"));
        {
            QFile f(changed);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("{\\rtf1 meine Vorlage}");
        }
        // Removes a second template, so that the restore really runs in this case.
        QVERIFY(QFile::remove(user(QStringLiteral("Masken/Statik Korvane.rtf"))));
        TestSupport::ScriptedDialogs dialogs;
        QVERIFY(!Installation::offerRepairAtStart());
        QVERIFY(dialogs.log().isEmpty());
        QCOMPARE(readRaw(changed), QByteArray("{\\rtf1 meine Vorlage}"));
        QCOMPARE(readRaw(user(QStringLiteral("Masken/Statik Korvane.rtf"))),
                 readRaw(installed(QStringLiteral("Masken/Statik Korvane.rtf"))));

        QString why;
        // writeNewFile refuses a path that already exists: it returns false and names the path in
        // why.
        QVERIFY(!Installation::writeNewFile(changed, "neu", QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                                            &why));
        QVERIFY(why.contains(changed));
        QCOMPARE(readRaw(changed), QByteArray("{\\rtf1 meine Vorlage}"));
        // Nothing half-written or temporary is left beside it.
        QCOMPARE(QDir(user(QStringLiteral("Masken"))).entryList(QDir::Files | QDir::Hidden).size(), 20);
    }

    void missingEverywhereAsks_data()
    {
        // Path relative to the installation that Hidden renames away for the case.
        QTest::addColumn<QString>("hidden"); // in the installation
        QTest::addColumn<QString>("removed"); // below the base folder, or empty
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("startWorks");
        QTest::addColumn<bool>("handedOver");
        // Answers are stored as int so they fit in a test column, and converted back with
        // Dialogs::Answer(answer).
        const int yes = int(Dialogs::Answer::Yes);
        const int no = int(Dialogs::Answer::No);
        const QString statik = QStringLiteral("Masken/Statik Talmor.rtf");
        QTest::newRow("template, no") << statik << statik << no << true << false;
        QTest::newRow("template, yes") << statik << statik << yes << true << true;
        // tessaro-cli exists only in the installation, so nothing is removed from the user folder.
        QTest::newRow("program, yes") << "tessaro-cli" << QString() << yes << true << true;
        // Even after a yes, nothing counts as handed over when the starter reports failure.
        QTest::newRow("yes, repair tool does not start") << statik << statik << yes << false << false;
    }

    void missingEverywhereAsks()
    {
        QFETCH(QString, hidden);
        QFETCH(QString, removed);
        QFETCH(int, answer);
        QFETCH(bool, startWorks);
        QFETCH(bool, handedOver);
        // Lives until the end of the function, the early return included, so the installation file
        // comes back afterwards.
        Hidden away(installed(hidden));
        if (!removed.isEmpty())
            QVERIFY(QFile::remove(user(removed)));
        m_startWorks = startWorks;

        TestSupport::ScriptedDialogs dialogs;
        dialogs.queueAnswer(Dialogs::Answer(answer));
        // True only when the user answered yes and the starter succeeded, matching the handedOver
        // column.
        QCOMPARE(Installation::offerRepairAtStart(), handedOver);
        QVERIFY(!dialogs.log().isEmpty());
        QCOMPARE(dialogs.log().first().text, kAsk);
        // After a no there is one dialog, the question itself, and no launch.
        if (answer == int(Dialogs::Answer::No)) {
            QVERIFY(m_launches.isEmpty());
            QCOMPARE(dialogs.log().size(), 1);
            return;
        }
        QCOMPARE(m_launches.size(), 1);
        // Both sides go through cleanPath, so separators or "." steps in the program path do not
        // affect the comparison.
        QCOMPARE(QDir::cleanPath(m_launches[0].program),
                 QDir::cleanPath(installed(QStringLiteral("tessaro_fix"))));
        // The repair tool gets the base folder as its only argument.
        QCOMPARE(m_launches[0].arguments, QStringList { Folders::baseFolder() });
        // A repair tool that cannot start is said so; the program then runs on.
        QCOMPARE(dialogs.log().size(), startWorks ? 1 : 2);
    }

    void databaseComesBack_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("content"); // of the damaged file
        QTest::newRow("missing") << false << QByteArray();
        QTest::newRow("empty") << true << QByteArray();
        QTest::newRow("a web page") << true << QByteArray("<html><body>Anmeldung</body></html>");
        // Shorter than a complete SQLite file header.
        QTest::newRow("cut off inside its header") << true << QByteArray("SQLite for");
    }

    // The reference data reader would take a damaged file for a database without tables; it is
    // brought back as silently as a missing one, and the damaged one is kept aside.
    void databaseComesBack()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, content);
        const QString db = user(QStringLiteral("Datenbanken/tessaro.sqlite"));
        // Removed first, so the damaged file is written from nothing; in the "missing" row it
        // stays absent.
        QVERIFY(QFile::remove(db));
        if (present) {
            QFile f(db);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // In the "empty" row nothing is written, which leaves a file of zero length.
            QCOMPARE(f.write(content), content.size());
        }
        // A damaged database counts as missing, exactly like an absent one.
        QCOMPARE(missingEntries(), QStringList { "%homepath%/Datenbanken/tessaro.sqlite" });

        TestSupport::ScriptedDialogs dialogs;
        QVERIFY(!Installation::offerRepairAtStart());
        QVERIFY(dialogs.log().isEmpty());
        QVERIFY(m_launches.isEmpty());
        QCOMPARE(missingEntries(), QStringList());
        QCOMPARE(readRaw(db), readRaw(installed(QStringLiteral("Datenbanken/tessaro.sqlite"))));
        // A ".defekt" copy exists only when a file was present; a missing database leaves nothing
        // aside.
        QCOMPARE(QFileInfo::exists(db + QStringLiteral(".defekt")), present);
        if (present)
            QCOMPARE(readRaw(db + QStringLiteral(".defekt")), content);
    }

    void cliRestoresWhatTheProgramWould_data()
    {
        QTest::addColumn<bool>("alsoFromInstallation");
        QTest::newRow("the installation has it") << false;
        QTest::newRow("missing everywhere") << true;
    }

    // tessaro-cli brings back silently what the program would, asks nothing, starts no repair, and
    // names what is still missing on standard error while it goes on.
    void cliRestoresWhatTheProgramWould()
    {
        QFETCH(bool, alsoFromInstallation);
        const QString statik = QStringLiteral("Masken/Volumenstrom Korvane.rtf");
        QVERIFY(QFile::remove(user(statik)));
        // Held by pointer so the installation copy is hidden only in the second row, and stays
        // hidden until the function ends.
        std::unique_ptr<Hidden> away;
        if (alsoFromInstallation)
            away = std::make_unique<Hidden>(installed(statik));

        QTemporaryDir work;
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child's environment points XDG_DATA_HOME at this case's folder, so it restores into
        // the same user folder that user() reads. The offscreen platform lets it run without a
        // display.
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home->path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        cli.setProcessEnvironment(env);
        cli.setWorkingDirectory(work.path());
        const QString pdf = work.filePath(QStringLiteral("Volumenstrom.pdf"));
        // Fills in and reports one calculation frame, writing a PDF into the work folder.
        cli.start(installed(QStringLiteral("tessaro-cli")),
                  { "report", "FrameVolumenstrom", "set:nVSmax=1000", "set:nVSmin=800", "set:nDichte=1,29",
                    "set:pDruckMax=5", "set:pDruckMin=3", "set:pTempMax=80", "set:pTempMin=20",
                    "enter:pTempMin", "--pdf", pdf });
        // Waits up to two minutes for the child to finish.
        QVERIFY(cli.waitForFinished(120000));
        const QString err = QString::fromLocal8Bit(cli.readAllStandardError());
        QVERIFY(m_launches.isEmpty());
        // With the installation copy present, the template comes back, nothing is reported missing
        // on standard error, and the PDF is written.
        if (!alsoFromInstallation) {
            QCOMPARE(cli.exitCode(), 0);
            QVERIFY2(!err.contains(QStringLiteral("missing")), qPrintable(err));
            QCOMPARE(readRaw(user(statik)), readRaw(installed(statik)));
            QVERIFY(QFileInfo(pdf).size() > 0);
        } else {
            // With no copy anywhere, the file stays absent and is named on standard error; the run
            // then either still produces output or ends with a nonzero code.
            QVERIFY2(err.contains(QStringLiteral("files missing from the installation"))
                         && err.contains(QStringLiteral("Volumenstrom Korvane.rtf")),
                     qPrintable(err));
            QVERIFY(!QFile::exists(user(statik)));
            QVERIFY(!cli.readAllStandardOutput().isEmpty() || cli.exitCode() != 0);
        }
    }

    // Working in the installation folder itself (no user folder could be made): the file has no
    // other copy, so it is asked for, and nothing is copied onto itself.
    void baseFolderIsTheInstallation()
    {
        // From here on the base folder is the installation itself, so user() and installed() point
        // at the same files.
        Folders::useBaseFolder(m_install);
        Hidden away(installed(QStringLiteral("Masken/Statik Talmor.rtf")));
        TestSupport::ScriptedDialogs dialogs;
        // A no keeps the repair tool from starting, so the only dialog is the question.
        dialogs.queueAnswer(Dialogs::Answer::No);
        QVERIFY(!Installation::offerRepairAtStart());
        QCOMPARE(dialogs.log().size(), 1);
        // The file is still away: it has no other copy, and nothing was copied onto itself.
        QVERIFY(!QFile::exists(installed(QStringLiteral("Masken/Statik Talmor.rtf"))));
    }

    void entriesStayInTheirFolder_data()
    {
        QTest::addColumn<QString>("entry");
        // The first character picks the root: ~ for the base folder, = for the installation. The
        // rest is the path below that root.
        QTest::addColumn<QString>("local"); // below base (~) or installation (=), empty when refused
        QTest::addColumn<QString>("address"); // below the server root
        // A space in the address becomes %20, and ä becomes its UTF-8 bytes %C3%A4.
        QTest::newRow("template") << "%homepath%/Masken/Statik Talmor.rtf"
                                  << "~Masken/Statik Talmor.rtf"
                                  << "Masken/Statik%20Talmor.rtf";
        QTest::newRow("umlaut") << "%homepath%/Masken/Harzfänger Korvane.rtf"
                                << "~Masken/Harzfänger Korvane.rtf"
                                << "Masken/Harzf%C3%A4nger%20Korvane.rtf";
        QTest::newRow("program") << "tessaro_fix"
                                 << "=tessaro_fix"
                                 << "tessaro_fix";
        // #, ? and % are escaped as %23, %3F and %25, so they stay part of the file name instead
        // of starting a fragment or query.
        QTest::newRow("URL characters") << "%homepath%/data/a#b?c%d.data"
                                        << "~data/a#b?c%d.data"
                                        << "data/a%23b%3Fc%25d.data";
        // Backslashes are accepted as separators and come out as forward slashes.
        QTest::newRow("Windows separators") << "%homepath%\\data\\data0"
                                            << "~data/data0"
                                            << "data/data0";
        // Every refused entry gives an empty local path and an invalid address.
        QTest::newRow("climbs out of the base folder") << "%homepath%/../evil"
                                                       << ""
                                                       << "";
        QTest::newRow("climbs out later") << "%homepath%/Masken/../../evil"
                                          << ""
                                          << "";
        QTest::newRow("climbs out of the installation") << "../evil"
                                                        << ""
                                                        << "";
        QTest::newRow("climbs out, Windows way") << "Masken\\..\\..\\evil"
                                                 << ""
                                                 << "";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << ""
                                  << "";
        QTest::newRow("drive") << "C:/Windows/evil.dll"
                               << ""
                               << "";
        // A "." step is refused here, unlike in ZIP entry names.
        QTest::newRow("dot step") << "%homepath%/./data/data0"
                                  << ""
                                  << "";
        // The home prefix must be followed by a separator.
        QTest::newRow("home without separator") << "%homepath%data0"
                                                << ""
                                                << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void entriesStayInTheirFolder()
    {
        QFETCH(QString, entry);
        QFETCH(QString, local);
        QFETCH(QString, address);
        QString expected;
        // Builds the expected path from the chosen root plus the rest of the column, in native
        // separators as localPath returns it.
        if (!local.isEmpty())
            expected = QDir::toNativeSeparators(
                (local.startsWith(u'~') ? Folders::baseFolder() : Folders::installFolder()) + local.mid(1));
        QCOMPARE(Installation::localPath(entry), expected);
        // The same entry also goes through downloadUrl; a refused entry must give an invalid QUrl.
        const QUrl url = Installation::downloadUrl(QStringLiteral("https://dl.example:8443/tessaro"), entry);
        if (address.isEmpty()) {
            QVERIFY(!url.isValid());
            return;
        }
        // The encoded path goes below the root, with one slash between them.
        QCOMPARE(url.toEncoded(), "https://dl.example:8443/tessaro/" + address.toLatin1());
    }

    void serverRoot_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("address"); // of data/data0; empty when refused
        // A trailing slash on the root is not doubled.
        QTest::newRow("trailing slash") << "https://dl.example/"
                                        << "https://dl.example/data/data0";
        QTest::newRow("sub folder, slash") << "https://dl.example/a b/"
                                           << "https://dl.example/a%20b/data/data0";
        // User name and password in the root are dropped from the result.
        QTest::newRow("login in the address is dropped") << "https://user:pw@dl.example/x"
                                                         << "https://dl.example/x/data/data0";
        // Only https roots with a host are accepted; every other root here gives an invalid
        // address.
        QTest::newRow("plain http") << "http://dl.example/"
                                    << "";
        QTest::newRow("no host") << "https:///x"
                                 << "";
        QTest::newRow("not an address") << "dl.example"
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void serverRoot()
    {
        QFETCH(QString, root);
        QFETCH(QString, address);
        const QUrl url = Installation::downloadUrl(root, QStringLiteral("%homepath%/data/data0"));
        // An invalid URL is mapped to an empty string, so one comparison covers both kinds of row.
        QCOMPARE(url.isValid() ? QString::fromLatin1(url.toEncoded()) : QString(), address);
    }
};

// The test class is declared in this source file, so its moc output is included after the class.
QTEST_MAIN(TestInstallation)
#include "TestInstallation.moc"
