/*
 * Tests the update check's pure helpers and the ZIP extraction it relies on. UpdateCheck reads a
 * version out of a downloaded settings text, compares it with the program's version, and builds
 * the version address, the package address and the question text. Zip decides which entry names
 * are accepted. It then extracts an archive from memory into a folder under a size limit. Fixture
 * archives from the test data folder cover one good package and several refused ones; refused ones
 * must report a status and the offending entry and leave the target empty.
 */
#include "TestPaths.h"
#include "maintenance/UpdateCheck.h"
#include "shell/core/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Tessaro;

namespace {

// Returns an empty array when the fixture cannot be read; refusesPackage checks for this so a
// missing fixture cannot pass as NotArchive.
QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(TESSARO_TEST_DATA "/update/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists files and folders as paths relative to the folder, sorted, so comparisons do not depend on
// iteration order.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

// Lets the status enum be used as a test column and fetched with QFETCH.
Q_DECLARE_METATYPE(Zip::ExtractStatus)

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void remoteVersion_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("[version]\nmain=2,96\n") << "2,96";
        QTest::newRow("CRLF, blanks, other sections")
            << QByteArray("[db]\r\nmain=9,99\r\n[Version]\r\nMAIN = 3,01 \r\n") << "3,01";
        // An empty string stands for no version found.
        QTest::newRow("no such key") << QByteArray("[version]\nother=2,96\n") << "";
        QTest::newRow("empty document") << QByteArray() << "";
        QTest::newRow("not a settings text") << QByteArray("<html>404</html>") << "";
    }
    void remoteVersion()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, expected);
        QCOMPARE(UpdateCheck::remoteVersion(document), expected);
    }

    void isNewer_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<bool>("newer");
        // Remote versions use a decimal comma and are rounded to two decimals before comparing
        // with 2.95: "2,954" rounds to 2.95 and is not newer, while "2,955" rounds to 2.96 and is.
        QTest::newRow("next version") << "2,96" << true;
        QTest::newRow("same version") << "2,95" << false;
        QTest::newRow("three decimals rounding down to it") << "2,954" << false;
        QTest::newRow("three decimals rounding up past it") << "2,955" << true;
        QTest::newRow("older") << "2,9" << false;
        QTest::newRow("whole number") << "3" << true;
        // Everything from here on is refused and gives false: a decimal point, words, empty text,
        // exponents, signs, overlong digits, and two commas.
        QTest::newRow("decimal point is not the program's format") << "2.96" << false;
        QTest::newRow("not a number") << "neu" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("exponent") << "1e4932" << false;
        QTest::newRow("exponent with comma") << "2,96e3" << false;
        QTest::newRow("sign") << "+3" << false;
        QTest::newRow("digits beyond any version") << "99999999999999999999" << false;
        QTest::newRow("two commas") << "2,9,6" << false;
    }
    void isNewer()
    {
        QFETCH(QString, remote);
        QFETCH(bool, newer);
        // The program's own version is passed with a decimal point, unlike the remote one.
        QCOMPARE(UpdateCheck::isNewer(remote, QStringLiteral("2.95")), newer);
    }

    void addresses()
    {
        QCOMPARE(UpdateCheck::versionUrl("https://updates.example:8443").toString(),
                 "https://updates.example:8443/version");
        // The slash after the root is not doubled, and the comma in the version becomes a point in
        // the package path.
        QCOMPARE(UpdateCheck::packageUrl("https://updates.example:8443/", "2,96").toString(),
                 "https://updates.example:8443/updates/main/2.96/update.zip");
        // A root address with a path of its own keeps it.
        QCOMPARE(UpdateCheck::packageUrl("https://h/tessaro", "3").toString(),
                 "https://h/tessaro/updates/main/3/update.zip");
        // The question also shows the version with a point.
        QCOMPARE(UpdateCheck::question("2,96"),
                 "Folgende neue Versionen gefunden:\nTessaro: 2.96\nAktualisieren?");
    }

    void safeEntryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("file") << "tessaro" << true;
        QTest::newRow("subfolder") << "Masken/Statik Korvane.rtf" << true;
        // Dots are refused only as a whole ".." step; "." steps and dots inside names pass.
        QTest::newRow("folder entry") << "Masken/" << true;
        QTest::newRow("dots in a name") << "a..b/..c" << true;
        QTest::newRow("current folder") << "./tessaro" << true;
        QTest::newRow("parent") << "../evil" << false;
        QTest::newRow("parent further down") << "Masken/../../evil" << false;
        // Backslashes count as separators, so ".." between them is caught as well.
        QTest::newRow("parent with backslashes") << "Masken\\..\\..\\evil" << false;
        QTest::newRow("parent at the end") << "Masken/.." << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        // Leading slashes, leading backslashes and drive prefixes are refused, and so is an empty
        // name.
        QTest::newRow("absolute with backslash") << "\\Windows\\evil" << false;
        QTest::newRow("drive") << "C:evil" << false;
        QTest::newRow("empty") << "" << false;
    }
    void safeEntryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(Zip::isSafeEntryName(name), safe);
    }

    void extractsPackage()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("update");
        QVERIFY(QDir().mkpath(target));
        // The last argument, 1 << 20, is 1048576 bytes; the "expands beyond the limit" row shows
        // it bounds what extraction may produce.
        const Zip::ExtractResult r = Zip::extractAllFromMemory(fixture("Update296.zip"), target, 1 << 20);
        QCOMPARE(r.status, Zip::ExtractStatus::Ok);
        // Folder entries appear in the list as well as files.
        QCOMPARE(filesBelow(target),
                 QStringList({ "Masken", "Masken/Neu.rtf", "data", "data/readme.txt", "tessaro" }));
        QFile neu(target + "/Masken/Neu.rtf");
        QVERIFY(neu.open(QIODevice::ReadOnly));
        QCOMPARE(neu.readAll(), QByteArray("{\\rtf1 neu}"));
        // The program stays a program.
        QVERIFY(QFileInfo(target + "/tessaro").isExecutable());
        // Execute permission comes from the archive entry and is not given to every file.
        QVERIFY(!QFileInfo(target + "/Masken/Neu.rtf").isExecutable());
    }

    void refusesPackage_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<Zip::ExtractStatus>("status");
        QTest::addColumn<QString>("entry");
        QTest::newRow("climbs out") << "PathClimbsOut.zip" << qint64(1 << 20)
                                    << Zip::ExtractStatus::UnsafeName << "../evil";
        QTest::newRow("climbs out with backslashes")
            << "BackslashClimbsOut.zip" << qint64(1 << 20) << Zip::ExtractStatus::UnsafeName
            << "Masken\\..\\..\\evil";
        QTest::newRow("absolute") << "AbsolutePath.zip" << qint64(1 << 20) << Zip::ExtractStatus::UnsafeName
                                  << "/tmp/evil";
        // Symbolic-link entries are refused with the same status as unsafe names, and the entry is
        // named.
        QTest::newRow("symbolic link")
            << "SymlinkEntry.zip" << qint64(1 << 20) << Zip::ExtractStatus::UnsafeName << "link";
        QTest::newRow("expands beyond the limit")
            << "ExpandsLarge.zip" << qint64(1 << 20) << Zip::ExtractStatus::TooLarge << "tessaro";
        // Input that is not an archive names no entry.
        QTest::newRow("not an archive")
            << "NotAnArchive.zip" << qint64(1 << 20) << Zip::ExtractStatus::NotArchive << "";
    }
    void refusesPackage()
    {
        QFETCH(QString, fixture);
        QFETCH(qint64, limit);
        QFETCH(Zip::ExtractStatus, status);
        QFETCH(QString, entry);
        QTemporaryDir dir;
        const QString target = dir.filePath("update");
        QVERIFY(QDir().mkpath(target));
        // The leading :: reaches the helper function, which the fetched QString named fixture
        // hides.
        const QByteArray archive = ::fixture(fixture);
        QVERIFY(!archive.isEmpty());
        const Zip::ExtractResult r = Zip::extractAllFromMemory(archive, target, limit);
        QCOMPARE(r.status, status);
        QCOMPARE(r.entry, entry);
        // Refused before anything was written, the good entries included.
        QCOMPARE(filesBelow(dir.path()), QStringList({ "update" }));
        // Nothing was written beside the target folder either.
        QVERIFY(!QFileInfo::exists(dir.path() + "/evil"));
    }
};

// The tests need no GUI, so only a core application is created.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "TestUpdateCheck.moc"
