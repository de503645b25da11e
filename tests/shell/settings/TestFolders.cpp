/*
 * Tests where the three working folders end up on a first start and on later starts. Each test
 * builds a throwaway installation and an XDG data home inside a temporary root and points Folders
 * at them. It then runs computePaths followed by setUp. It checks which folders were copied to the
 * user's base folder, that the installation's bytes and modification times stay unchanged, and how
 * the settings files are rewritten. init and cleanup give every test a fresh root, environment and
 * current folder, and the helpers in the anonymous namespace read, write and snapshot raw bytes.
 */
#include "app/catalogue/PageCatalog.h"
#include "shell/core/Cp1252.h"
#include "shell/core/Folders.h"
#include "shell/core/IniFile.h"
#include "shell/core/Settings.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Tessaro;

namespace {

// The three folders an installation carries and a user's base folder may receive; the checks walk
// over each of them.
const QStringList kFolders
    = { QStringLiteral("Datenbanken"), QStringLiteral("data"), QStringLiteral("Masken") };

// Bytes go to disk unchanged, with no encoding or line-end translation; QVERIFY2 returns from this
// helper only, so a failed open marks the test failed while the caller keeps running.
void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// A missing or unreadable file gives an empty array instead of an error.
QByteArray readRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below a folder with its content and modification time.
QMap<QString, QString> snapshot(const QString& folder)
{
    QMap<QString, QString> files;
    // Hidden entries and subfolders are included, so a leftover folder or a file rewritten deep
    // below the root shows as a difference.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // Relative keys let two snapshots of the same folder compare; the value joins the content
        // as hex with the modification time in milliseconds, so a rewrite with identical bytes
        // still changes the entry.
        files.insert(QDir(folder).relativeFilePath(path),
                     QString::fromLatin1(readRaw(path).toHex()) + u' '
                         + QString::number(info.lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

// A writable folder on another file system than the temporary folder, where a rename cannot reach:
// the runtime folder or the system's shared-memory file system.
QString otherFileSystem()
{
    // Device of the temporary folder; a candidate on the same device would let a rename succeed,
    // which the caller needs to fail.
    struct stat temp
    {
    };
    // Without the temporary folder's device nothing can be compared, so no folder is offered.
    if (::stat(QFile::encodeName(QDir::tempPath()).constData(), &temp) != 0)
        return {};
    // Candidates are tried in order; an unset XDG_RUNTIME_DIR gives an empty string and is
    // skipped.
    for (const QString& candidate : { qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/dev/shm") }) {
        struct stat other
        {
        };
        if (candidate.isEmpty() || ::stat(QFile::encodeName(candidate).constData(), &other) != 0
            || other.st_dev == temp.st_dev)
            continue;
        // Creating a throwaway folder proves the candidate is writable; the folder is removed
        // again when probe goes out of scope.
        QTemporaryDir probe(candidate + QStringLiteral("/tessaro-probe-XXXXXX"));
        if (probe.isValid())
            return candidate;
    }
    // An empty result makes the calling test skip.
    return {};
}

} // namespace

// Every slot runs on the fresh state set up by init; the members hold the temporary roots and the
// paths derived from them.
class TestFolders : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    // Kept apart from m_root so that an installation can live on another file system; cleanup
    // resets it before m_root.
    std::unique_ptr<QTemporaryDir> m_installRoot;
    QString m_install; // without trailing separator
    // Serves as XDG_DATA_HOME for the test; base() is a subfolder of it.
    QString m_xdg;
    // A current folder outside the installation, for starts made from somewhere else.
    QString m_elsewhere;
    // Taken at construction, so cleanup can return to it after tests change the current folder.
    QString m_startDir = QDir::currentPath();

    // The expected base folder, with a trailing slash as Folders::baseFolder reports it.
    QString base() const { return m_xdg + QStringLiteral("/Tessaro/"); }

    // An installation with its three folders, each holding a file that tells where it came from.
    void makeInstallation(const QStringList& folders)
    {
        for (const QString& name : folders) {
            QVERIFY(QDir().mkpath(m_install + u'/' + name));
            // After start, this file tells whether a user folder was copied from the installation
            // or was the user's own.
            writeRaw(m_install + u'/' + name + QStringLiteral("/origin"), "installation");
        }
        // Settings defaults and the catalogue are written only when data is part of the
        // installation.
        if (folders.contains(QStringLiteral("data")))
            QVERIFY(Settings::writeInstallationDefaults(m_install + QStringLiteral("/data"),
                                                        installationCatalogue()));
        // The template file that mask 11's location is checked against after setUp.
        if (folders.contains(QStringLiteral("Masken")))
            writeRaw(m_install + QStringLiteral("/Masken/Statik Korvane.rtf"), "{\\rtf1 Statik}");
    }

    void useInstallationIn(const QString& parent)
    {
        // QTemporaryDir replaces the XXXXXX with a unique name; assigning the pointer deletes any
        // earlier installation root.
        m_installRoot = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/tessaro-install-XXXXXX"));
        QVERIFY(m_installRoot->isValid());
        m_install = m_installRoot->path();
        // Folders then looks for the installation here instead of in the program's own folder.
        Folders::setInstallFolderForTesting(m_install);
        // Starting inside the installation is the usual case; the started elsewhere row changes
        // the current folder afterwards.
        QVERIFY(QDir::setCurrent(m_install));
    }

    void start()
    {
        // Paths must be computed before setUp, which copies and rewrites against them; rewrite
        // calls the two apart so it can place a file in between.
        Folders::computePaths();
        Folders::setUp();
    }

private slots:
    void init()
    {
        // A new root for each test, so no test sees another's folders or settings.
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_xdg = m_root->filePath(QStringLiteral("xdg"));
        m_elsewhere = m_root->filePath(QStringLiteral("elsewhere"));
        QDir().mkpath(m_xdg);
        QDir().mkpath(m_elsewhere);
        // Points the user's application-data location into the temporary root;
        // baseThatCannotBeCreatedFallsBackToInstallation overrides it after init.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg));
        useInstallationIn(m_root->path());
    }

    void cleanup()
    {
        // immovableInstallationIsCopied makes the installation read-only; owner rights are
        // restored so the temporary folder can be deleted.
        if (!m_install.isEmpty())
            QFile::setPermissions(m_install, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Leave the installation before its folder is deleted.
        QDir::setCurrent(m_startDir);
        m_installRoot.reset();
        m_root.reset();
    }

    // Each row gives the installation's folders, the folders the user already has, whether the
    // program starts in the installation, and which folders the start must copy. For example, in
    // only Masken missing the user already holds Datenbanken and data, so only Masken is copied
    // and the other two keep origin user.
    void firstStart_data()
    {
        QTest::addColumn<QStringList>("installHas");
        QTest::addColumn<QStringList>("userHas");
        QTest::addColumn<bool>("startedInInstallation");
        QTest::addColumn<QStringList>("copied");
        QTest::newRow("no user folder") << kFolders << QStringList() << true << kFolders;
        QTest::newRow("only Masken missing")
            << kFolders << QStringList({ QStringLiteral("Datenbanken"), QStringLiteral("data") }) << true
            << QStringList(QStringLiteral("Masken"));
        QTest::newRow("Datenbanken missing in the installation")
            << QStringList({ QStringLiteral("data"), QStringLiteral("Masken") }) << QStringList() << true
            << QStringList({ QStringLiteral("data"), QStringLiteral("Masken") });
        // A launcher or a script starts the program in any folder; the program's own folder counts.
        QTest::newRow("started elsewhere") << kFolders << QStringList() << false << kFolders;
    }
    void firstStart()
    {
        QFETCH(QStringList, installHas);
        QFETCH(QStringList, userHas);
        QFETCH(bool, startedInInstallation);
        QFETCH(QStringList, copied);
        makeInstallation(installHas);
        // Taken before start, so any change to the installation shows.
        const auto install = snapshot(m_install);
        for (const QString& name : userHas) {
            QVERIFY(QDir().mkpath(base() + name));
            writeRaw(base() + name + QStringLiteral("/origin"), "user");
        }
        if (!startedInInstallation)
            QVERIFY(QDir::setCurrent(m_elsewhere));

        start();

        QCOMPARE(Folders::baseFolder(), base());
        QCOMPARE(Folders::templatesFolder(), base() + QStringLiteral("Masken/"));
        // Each folder is copied from the installation, kept from the user, or absent when neither
        // side had it, as Datenbanken is in the row where the installation lacks it.
        for (const QString& name : kFolders) {
            const QByteArray origin = readRaw(base() + name + QStringLiteral("/origin"));
            if (copied.contains(name))
                QCOMPARE(origin, QByteArray("installation"));
            else if (userHas.contains(name))
                QCOMPARE(origin, QByteArray("user"));
            else
                QVERIFY2(!QFileInfo::exists(base() + name), qPrintable(name));
        }
        // The installation stays complete for the next user; no staging folder is left behind.
        QCOMPARE(snapshot(m_install), install);
        // Sorted to match entryList's QDir::Name order, so the base folder must hold exactly the
        // copied and the user's folders.
        QStringList expected = copied + userHas;
        expected.sort();
        QCOMPARE(QDir(base()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 expected);
        // Only a data folder copied by this start has had its catalogue normalised and its data0
        // permissions set.
        if (copied.contains(QStringLiteral("data"))) {
            QCOMPARE(Settings::mask(11).location, QStringLiteral("Statik Korvane.rtf"));
            // The 0x0777 mask keeps the user, group and other flags of QFile::Permissions and
            // drops the owner flags, so equality means only the current user may read and write.
            QCOMPARE(QFile::permissions(Folders::data0Path()) & 0x0777, QFile::ReadUser | QFile::WriteUser);
        }
    }

    void secondStartChangesNothing()
    {
        makeInstallation(kFolders);
        start();
        // Both snapshots are taken after the first start has done its copying, so the second start
        // must leave them unchanged.
        const auto user = snapshot(base());
        const auto install = snapshot(m_install);
        QTest::qWait(20); // a rewrite would show in the modification times
        start();
        QCOMPARE(snapshot(base()), user);
        QCOMPARE(snapshot(m_install), install);
        // The template file must also survive the second start.
        QVERIFY(QFileInfo::exists(base() + QStringLiteral("Masken/Statik Korvane.rtf")));
    }

    // Read-only for an ordinary user; for root, who may rename anything, a folder on another file
    // system does the same.
    void immovableInstallationIsCopied()
    {
        // For root the installation is rebuilt on otherFileSystem(); the one made in init is left
        // unused.
        if (geteuid() == 0) {
            const QString other = otherFileSystem();
            if (other.isEmpty())
                QSKIP("running as root without a second writable file system");
            useInstallationIn(other);
        }
        makeInstallation(kFolders);
        // A package installs the settings file readable by everyone, so that every user can copy it.
        const QString installedData0 = m_install + QStringLiteral("/data/data0");
        // Group and others may read data0 here, so the test can check that the user's copy drops
        // those bits while the installed file keeps them.
        QVERIFY(QFile::setPermissions(
            installedData0, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        const auto install = snapshot(m_install);
        // Without write permission on the installation folder, its entries cannot be renamed or
        // deleted.
        if (geteuid() != 0)
            QVERIFY(QFile::setPermissions(m_install, QFile::ReadOwner | QFile::ExeOwner));

        start();

        QCOMPARE(Folders::baseFolder(), base());
        QCOMPARE(snapshot(m_install), install);
        for (const QString& name : kFolders)
            QCOMPARE(readRaw(base() + name + QStringLiteral("/origin")), QByteArray("installation"));
        QCOMPARE(readRaw(base() + QStringLiteral("Masken/Statik Korvane.rtf")),
                 QByteArray("{\\rtf1 Statik}"));
        QCOMPARE(Settings::mask(11).location, QStringLiteral("Statik Korvane.rtf"));
        QCOMPARE(QFile::permissions(Folders::data0Path()) & 0x0777, QFile::ReadUser | QFile::WriteUser);
        // The installed file keeps its read-for-everyone bit; only the copy is narrowed.
        QVERIFY(QFile::permissions(installedData0) & QFile::ReadOther);
    }

    // A copy that breaks off half-way leaves no half folder that later starts would take for the
    // user's own; the next start copies what is still missing.
    void failedCopyFallsBackAndLeavesNoHalfFolder()
    {
        makeInstallation(kFolders);
        // A link to nothing cannot be copied, not even by root.
        const QString broken = m_install + QStringLiteral("/Masken/broken.rtf");
        // The link's target does not exist, so copying Masken fails while Datenbanken and data
        // still arrive.
        QVERIFY(QFile::link(m_root->filePath(QStringLiteral("nothing")), broken));

        start();

        // After the failed copy, this run falls back to the installation as its base folder.
        QCOMPARE(Folders::baseFolder(), m_install + u'/');
        // Masken is absent entirely rather than half copied.
        QCOMPARE(QDir(base()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({ QStringLiteral("Datenbanken"), QStringLiteral("data") }));

        // Once the broken link is gone, the next start copies the missing Masken and switches to
        // the user's base folder.
        QVERIFY(QFile::remove(broken));
        start();
        QCOMPARE(Folders::baseFolder(), base());
        QCOMPARE(readRaw(base() + QStringLiteral("Masken/Statik Korvane.rtf")),
                 QByteArray("{\\rtf1 Statik}"));
    }

    void baseThatCannotBeCreatedFallsBackToInstallation()
    {
        makeInstallation(kFolders);
        // A file where the application-data folder should be: nobody can create folders below it.
        const QString blocker = m_root->filePath(QStringLiteral("blocker"));
        // A plain file stands where the application-data folder should be.
        writeRaw(blocker, "not a folder");
        // Set after init, so the next computePaths sees the file as the data home.
        qputenv("XDG_DATA_HOME", QFile::encodeName(blocker));

        start();

        const QString install = m_install + u'/';
        // With no base folder possible, every folder lies in the installation, each with a
        // trailing slash.
        QCOMPARE(Folders::baseFolder(), install);
        QCOMPARE(Folders::dataFolder(), install + QStringLiteral("data/"));
        QCOMPARE(Folders::templatesFolder(), install + QStringLiteral("Masken/"));
        QCOMPARE(Folders::databasesFolder(), install + QStringLiteral("Datenbanken/"));
        for (const QString& name : kFolders)
            QCOMPARE(readRaw(install + name + QStringLiteral("/origin")), QByteArray("installation"));
        // The installation's own catalogue is normalised in place for the run.
        QCOMPARE(Settings::mask(11).location, QStringLiteral("Statik Korvane.rtf"));
    }

    // Each row gives a settings file in the data folder, its raw bytes before setUp, and the text
    // expected afterwards. In before, <TU> is replaced with the templates folder in capitals. In
    // data1, a mask location inside the templates folder becomes a bare file name, whatever its
    // slashes or letter case, while other folders stay as they are. In data0, a relative templates
    // prefix becomes the full templates path.
    void rewrite_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("after"); // <T> stands for the templates folder

        QTest::newRow("data1 dot prefix")
            << "data1" << QByteArray("[Masks]\r\nMask1Location=.\\Masken\\Statik Korvane.rtf\r\n")
            << "[Masks]\r\nMask1Location=Statik Korvane.rtf\r\n";
        QTest::newRow("data1 slashes, small letters")
            << "data1" << QByteArray("[Masks]\r\nMask1Location=./masken/a.rtf\r\n")
            << "[Masks]\r\nMask1Location=a.rtf\r\n";
        QTest::newRow("data1 full path in capitals")
            << "data1" << QByteArray("[Masks]\r\nMask1Location=<TU>a.rtf\r\n")
            << "[Masks]\r\nMask1Location=a.rtf\r\n";
        QTest::newRow("data1 other folder kept")
            << "data1" << QByteArray("[Masks]\r\nMask1Location=D:\\Vorlagen\\a.rtf\r\n")
            << "[Masks]\r\nMask1Location=D:\\Vorlagen\\a.rtf\r\n";
        QTest::newRow("data0 capitals get the full path")
            << "data0" << QByteArray("[Masks]\r\nMask1Location=.\\MASKEN\\Statik Korvane.rtf\r\n")
            << "[Masks]\r\nMask1Location=<T>Statik Korvane.rtf\r\n";
        // The UTF-8 byte-order mark is dropped and the text comes back in Windows-1252, so the ü
        // ends up as a single byte.
        QTest::newRow("data0 with byte-order mark")
            << "data0"
            << QByteArray("\xEF\xBB\xBF[PgSetup]\r\nHeaderLeft=Pr\xC3\xBC"
                          "fung .\\Masken\\\r\n")
            << QStringLiteral("[PgSetup]\r\nHeaderLeft=Prüfung <T>\r\n");
    }
    void rewrite()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, before);
        QFETCH(QString, after);
        // Starting outside the installation with no user folders present; computePaths alone
        // creates nothing, so the data folder is made by hand.
        QVERIFY(QDir::setCurrent(m_elsewhere));
        Folders::computePaths();
        QVERIFY(QDir().mkpath(Folders::dataFolder()));
        const QString templates = Folders::templatesFolder();
        const QString path = Folders::dataFolder() + file;
        // The templates path is substituted in capitals so the comparison has to ignore letter
        // case.
        writeRaw(path, before.replace("<TU>", templates.toUpper().toLocal8Bit()));

        Folders::setUp();

        // Both the decoded text and the exact bytes are checked, so the right text in the wrong
        // encoding still fails.
        QCOMPARE(Cp1252::decode(readRaw(path)), after.replace(QStringLiteral("<T>"), templates));
        QCOMPARE(readRaw(path), Cp1252::encode(after));
    }
};

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestFolders)
#include "TestFolders.moc"
