#include "TestPaths.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "shell/core/Folders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
    static int runScript(const QString& install, const QString& base)
    {
        return QProcess::execute(install + "/tessaro_update.sh", { base });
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

    // An update that cannot be copied must not come back at every start.
    void failedCopyIsSetAside()
    {
        const QString install = installation("fail-install");
        QVERIFY(!install.isEmpty());
        QVERIFY(writeFile(install + "/data", "a file where the update has a folder"));
        const QString base = m_dir.filePath("fail-base");
        QVERIFY(writeFile(base + "/update/data/data0", "[Update]\n"));

        QCOMPARE(runScript(install, base), 0);
        QVERIFY(!QFileInfo::exists(base + "/update"));
        QVERIFY(QFileInfo::exists(base + "/update.failed/data/data0"));
        QTRY_COMPARE(readFile(install + "/started"), QByteArray("2.95\n"));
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
