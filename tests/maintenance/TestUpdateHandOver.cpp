#include "TestPaths.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "shell/core/Folders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace Tessaro;

namespace {

bool writeFile(const QString& path, const QByteArray& text, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return false;
    f.close();
    return !executable || f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A stand-in for the program: it only notes which version was started.
QByteArray program(const char* version)
{
    return QByteArray("#!/bin/sh\necho ") + version + " > \"$(dirname \"$0\")/started\"\n";
}

} // namespace

class TestUpdateHandOver : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_case = 0;

    // An installation with the real update script, the stand-in program and a few files.
    QString installation(const QString& name)
    {
        const QString install = m_dir.filePath(name);
        if (!QDir().mkpath(install + "/Masken")
            || !QFile::copy(QStringLiteral(TESSARO_INSTALL_TREE "/tessaro_update.sh"),
                            install + "/tessaro_update.sh")
            || !writeFile(install + "/tessaro", program("2.95"), true)
            || !writeFile(install + "/version.txt", "2.95") || !writeFile(install + "/Masken/Alt.rtf", "alt"))
            return {};
        return install;
    }
    // With a pkexec that refuses, as when nobody enters the administrator's password.
    int runScript(const QString& install, const QString& base)
    {
        const QString stubs = m_dir.filePath("stubs");
        if (!writeFile(stubs + "/pkexec", "#!/bin/sh\nexit 126\n", true))
            return -1;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", stubs + u':' + env.value("PATH"));
        p.setProcessEnvironment(env);
        p.start(install + "/tessaro_update.sh", { base });
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private slots:
    // At start, a waiting update goes to the script with the base folder, and the program ends.
    void startHandsOverWaitingUpdate()
    {
        const QString install = m_dir.filePath("handover-install");
        const QString home = m_dir.filePath("handover-home");
        QVERIFY(writeFile(install + "/tessaro_update.sh",
                          "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/handed-over\"\n", true));
        Folders::setInstallFolderForTesting(install);
        Folders::setAppDataFolderForTesting(home);

        QVERIFY(Startup::prepareFolders());
        QTest::qWait(300);
        QVERIFY(!QFile::exists(install + "/handed-over"));

        QVERIFY(QDir().mkpath(home + "/Tessaro/update"));
        {
            TFormMain window;
            QVERIFY(!window.loadedOk());
        }
        QTRY_COMPARE(readFile(install + "/handed-over"), QFile::encodeName(home + "/Tessaro\n"));

        Folders::setInstallFolderForTesting({});
        Folders::setAppDataFolderForTesting({});
    }

    void scriptAppliesUpdateAndStartsTheNewProgram()
    {
        const QString install = installation("apply-install");
        QVERIFY(!install.isEmpty());
        const QString base = m_dir.filePath("apply-base");
        QVERIFY(writeFile(base + "/update/tessaro", program("2.96"), true));
        QVERIFY(writeFile(base + "/update/version.txt", "2.96"));
        QVERIFY(writeFile(base + "/update/Masken/Neu.rtf", "neu"));

        QCOMPARE(runScript(install, base), 0);
        QCOMPARE(readFile(install + "/version.txt"), QByteArray("2.96"));
        QCOMPARE(readFile(install + "/Masken/Neu.rtf"), QByteArray("neu"));
        // Files the update does not bring stay.
        QCOMPARE(readFile(install + "/Masken/Alt.rtf"), QByteArray("alt"));
        QVERIFY(!QFileInfo::exists(base + "/update"));
        QTRY_COMPARE(readFile(install + "/started"), QByteArray("2.96\n"));
    }

    void failedUpdateLeavesTheOldInstallation_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("reason"); // in update.failed, in part
        QTest::newRow("a file where the update has a folder") << "file:data"
                                                              << "„data“ eine Datei";
        QTest::newRow("a folder where the update has a file") << "folder:Masken/Neu.rtf"
                                                              << "„Masken/Neu.rtf“ ein Ordner";
        QTest::newRow("a read-only subfolder") << "read-only:Masken"
                                               << "Masken im Programmordner ist nicht beschreibbar";
        QTest::newRow("a file that cannot be replaced midway") << "immutable:zz.txt"
                                                               << "„zz.txt“ konnte nicht ersetzt werden";
    }

    // Whatever stops the update, the installation stays the old one, not a mix; the package does
    // not come back at every start, and the reason waits for the program.
    void failedUpdateLeavesTheOldInstallation()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, reason);
        const QString name = QString::number(++m_case);
        const QString install = installation("fail-install-" + name);
        QVERIFY(!install.isEmpty());
        QVERIFY(writeFile(install + "/a.txt", "alt"));
        QVERIFY(writeFile(install + "/zz.txt", "alt"));
        const QString base = m_dir.filePath("fail-base-" + name);
        QVERIFY(writeFile(base + "/update/tessaro", program("2.96"), true));
        QVERIFY(writeFile(base + "/update/version.txt", "2.96"));
        QVERIFY(writeFile(base + "/update/a.txt", "neu"));
        QVERIFY(writeFile(base + "/update/zz.txt", "neu"));
        QVERIFY(writeFile(base + "/update/Masken/Neu.rtf", "neu"));
        QVERIFY(writeFile(base + "/update/data/data0", "[Update]\n"));

        const QString kind = obstacle.section(u':', 0, 0);
        const QString where = install + u'/' + obstacle.section(u':', 1);
        const auto cleanUp = qScopeGuard([&] {
            if (kind == "immutable")
                QProcess::execute("chattr", { "-i", where });
            QFile::setPermissions(where, QFile::permissions(where) | QFile::WriteOwner);
        });
        if (kind == "file") {
            QVERIFY(writeFile(where, "a file where the update has a folder"));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(where));
        } else if (kind == "read-only") {
            if (geteuid() == 0)
                QSKIP("the administrator writes into read-only folders");
            QVERIFY(QFile::setPermissions(where, QFile::ReadOwner | QFile::ExeOwner));
        } else if (QProcess::execute("chattr", { "+i", where }) != 0) {
            QSKIP("chattr +i needs the administrator and a file system that has it");
        }

        QCOMPARE(runScript(install, base), 0);
        QCOMPARE(readFile(install + "/version.txt"), QByteArray("2.95"));
        QCOMPARE(readFile(install + "/tessaro"), program("2.95"));
        QCOMPARE(readFile(install + "/a.txt"), QByteArray("alt"));
        QCOMPARE(readFile(install + "/zz.txt"), QByteArray("alt"));
        QVERIFY(!QFileInfo(install + "/Masken/Neu.rtf").isFile());
        QVERIFY(!QFileInfo::exists(install + "/data/data0"));
        QCOMPARE(QDir(install).entryList({ ".update*" }, QDir::AllEntries | QDir::Hidden), QStringList());
        QVERIFY(!QFileInfo::exists(base + "/update"));
        QVERIFY(QFileInfo(base + "/update.failed").isFile());
        const QString told = QString::fromUtf8(readFile(base + "/update.failed"));
        QVERIFY2(told.contains(reason), qPrintable(told));
        QTRY_COMPARE(readFile(install + "/started"), QByteArray("2.95\n"));
    }

    void failedUpdateIsReportedOnce_data()
    {
        QTest::addColumn<QByteArray>("left"); // in update.failed; null for a folder
        QTest::addColumn<QString>("shown");
        QTest::newRow("reason of the script")
            << QByteArray("Im Programmordner ist „data“ eine Datei, das Update bringt dort einen Ordner.\n")
            << "Das Update konnte nicht installiert werden.\nIm Programmordner ist „data“ eine Datei, das "
               "Update "
               "bringt dort einen Ordner.\nTessaro läuft weiter in der bisherigen Version.";
        QTest::newRow("empty file") << QByteArray("")
                                    << "Das Update konnte nicht installiert werden.\n"
                                       "Tessaro läuft weiter in der bisherigen Version.";
        QTest::newRow("package set aside by an older script")
            << QByteArray()
            << "Das Update konnte nicht installiert werden.\n"
               "Tessaro läuft weiter in der bisherigen Version.";
    }

    // The next start says that the update failed, and why, once.
    void failedUpdateIsReportedOnce()
    {
        QFETCH(QByteArray, left);
        QFETCH(QString, shown);
        QTemporaryDir home;
        Folders::setAppDataFolderForTesting(home.path());
        Folders::computePaths();
        const QString failed = Folders::baseFolder() + "update.failed";
        if (left.isNull())
            QVERIFY(writeFile(failed + "/data/data0", "[Update]\n"));
        else
            QVERIFY(writeFile(failed, left));

        TestSupport::ScriptedDialogs dialogs;
        Startup::reportFailedUpdate();
        Startup::reportFailedUpdate();
        Folders::setAppDataFolderForTesting({});
        QCOMPARE(dialogs.log().size(), 1);
        QCOMPARE(dialogs.log()[0].text, shown);
        QVERIFY(!QFileInfo::exists(failed));
    }

    void scriptWithoutUpdateOnlyStartsTheProgram()
    {
        const QString install = installation("plain-install");
        QVERIFY(!install.isEmpty());
        QCOMPARE(runScript(install, m_dir.filePath("plain-base")), 0);
        QCOMPARE(readFile(install + "/version.txt"), QByteArray("2.95"));
        QTRY_COMPARE(readFile(install + "/started"), QByteArray("2.95\n"));
    }
};

QTEST_MAIN(TestUpdateHandOver)
#include "TestUpdateHandOver.moc"
