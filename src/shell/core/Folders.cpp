#include "shell/core/Folders.h"

#include "shell/core/Cp1252.h"
#include "shell/core/IniFile.h"
#include "shell/core/ReadFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

namespace Tessaro::Folders {

namespace {

    const QString kDatabases = QStringLiteral("Datenbanken");
    const QString kData = QStringLiteral("data");
    const QString kTemplates = QStringLiteral("Masken");

    struct Paths
    {
        QString base;
        QString data;
        QString templates;
        QString databases;
        bool computed = false;
    };

    Paths& paths()
    {
        static Paths p;
        return p;
    }

    QString& installOverride()
    {
        static QString s;
        return s;
    }

    QString& appDataOverride()
    {
        static QString s;
        return s;
    }

    QString withSeparator(const QString& folder)
    {
        QString f = QDir::toNativeSeparators(folder);
        if (!f.endsWith(QDir::separator()))
            f += QDir::separator();
        return f;
    }

    QString roamingAppData()
    {
        if (!appDataOverride().isEmpty())
            return appDataOverride();
#ifdef Q_OS_WIN
        return qEnvironmentVariable("APPDATA");
#else
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
    }

    void placeIn(const QString& base)
    {
        Paths& p = paths();
        p.base = base;
        p.data = base + kData + QDir::separator();
        p.templates = base + kTemplates + QDir::separator();
        p.databases = base + kDatabases + QDir::separator();
        p.computed = true;
    }

    void ensureComputed()
    {
        if (!paths().computed)
            computePaths();
    }

    bool copyTree(const QString& source, const QString& target)
    {
        if (!QDir().mkpath(target))
            return false;
        QDir src(source);
        if (!src.exists())
            return false;
        const QFileInfoList entries
            = src.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& e : entries) {
            const QString to = target + QDir::separator() + e.fileName();
            if (e.isDir() && !e.isSymLink()) {
                if (!copyTree(e.filePath(), to))
                    return false;
            } else if (!QFile::copy(e.filePath(), to)) {
                return false;
            }
        }
        return true;
    }

    // Copies a folder of the installation into the base folder. The copy grows in a temporary
    // folder beside its place and is renamed into it, so nobody ever sees half a folder, and a
    // second program starting at the same moment cannot lose what the first one put there: the
    // rename never replaces a folder, and the only folder removed is this run's own temporary one.
    bool copyIntoPlace(const QString& source, const QString& base, const QString& name)
    {
        const QString target = base + name;
        QTemporaryDir staging(base + u'.' + name + QStringLiteral("-XXXXXX"));
        if (!staging.isValid() || !copyTree(source, staging.path()))
            return QFileInfo(target).isDir();
        // A system-wide installation lets every user read its settings file; the copy, which may come
        // to hold the database password, is the user's alone from the start.
        if (name == kData)
            QFile::setPermissions(staging.path() + QDir::separator() + QStringLiteral("data0"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (QDir().rename(staging.path(), target)) {
            staging.setAutoRemove(false);
            return true;
        }
        // Another start was quicker; its folder is complete, as ours would have been.
        return QFileInfo(target).isDir();
    }

    // Replaces every match of pattern, in any letter case, by a literal text (no back-references, so a
    // path with backslashes is taken as it is).
    QString replaceAll(const QString& text, const QRegularExpression& pattern, const QString& by)
    {
        QString out;
        qsizetype last = 0;
        auto it = pattern.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            out += QStringView(text).mid(last, m.capturedStart() - last);
            out += by;
            last = m.capturedEnd();
        }
        out += QStringView(text).mid(last);
        return out;
    }

    // ".\Masken\" in either spelling of the separators.
    const QRegularExpression& dotTemplates()
    {
        static const QRegularExpression re(QStringLiteral("\\.[\\\\/]Masken[\\\\/]"),
                                           QRegularExpression::CaseInsensitiveOption);
        return re;
    }

    bool rewrite(const QString& path, const std::function<QString(const QString&)>& change, bool ownerOnly)
    {
        const Files::ReadResult read = Files::readRegular(path, Files::kSettingsLimit);
        if (!read.ok()) {
            if (read.status != Files::ReadStatus::Missing)
                Files::reportRefused(read.error);
            return false;
        }
        const QByteArray& before = read.data;
        const QString text = change(IniFile::decodeText(before));
        // Identical bytes need no write, so a start without changes leaves the files alone.
        if (Cp1252::encode(text) == before)
            return true;
        return IniFile::saveText(path, text, ownerOnly);
    }

} // namespace

QString installFolder()
{
    if (!installOverride().isEmpty())
        return withSeparator(installOverride());
    return withSeparator(QCoreApplication::applicationDirPath());
}

QString baseFolder()
{
    ensureComputed();
    return paths().base;
}

QString dataFolder()
{
    ensureComputed();
    return paths().data;
}

QString templatesFolder()
{
    ensureComputed();
    return paths().templates;
}

QString databasesFolder()
{
    ensureComputed();
    return paths().databases;
}

QString data0Path()
{
    return dataFolder() + QStringLiteral("data0");
}

QString data1Path()
{
    return dataFolder() + QStringLiteral("data1");
}

void computePaths()
{
    const QString appData = roamingAppData();
    // Without an application-data folder the base folder sits at the top of the current drive.
    const QString root = appData.isEmpty() ? QString() : QDir::toNativeSeparators(appData);
    placeIn(withSeparator(root + QDir::separator() + QStringLiteral("Tessaro")));
}

void useBaseFolder(const QString& folder)
{
    placeIn(withSeparator(folder));
}

void setUp()
{
    ensureComputed();
    const QString base = paths().base;
    const QString install = installFolder();

    QStringList names;
    for (const QString& name : { kDatabases, kData, kTemplates })
        if (!QFileInfo::exists(base + name) && QFileInfo(install + name).isDir())
            names.append(name);

    if (!names.isEmpty()) {
        bool copied = QDir().mkpath(base);
        for (const QString& name : std::as_const(names))
            copied = copied && copyIntoPlace(install + name, base, name);
        if (!copied)
            placeIn(install);
    }
    rewriteSettingsFiles();
}

void rewriteSettingsFiles()
{
    const QString templates = templatesFolder();
    rewrite(
        data0Path(), [&](const QString& text) { return replaceAll(text, dotTemplates(), templates); }, true);
    rewrite(
        data1Path(),
        [&](const QString& text) {
            const QString bare = replaceAll(text, dotTemplates(), QString());
            QString out = bare;
            return out.remove(templates, Qt::CaseInsensitive);
        },
        false);
}

void setInstallFolderForTesting(const QString& folder)
{
    installOverride() = folder;
}

void setAppDataFolderForTesting(const QString& folder)
{
    appDataOverride() = folder;
}

} // namespace Tessaro::Folders
