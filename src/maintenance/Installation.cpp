#include "maintenance/Installation.h"

#include "reports/document/ReportInfo.h"
#include "shell/core/Folders.h"
#include "shell/core/ReadFile.h"
#include "shell/widgets/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>

namespace Tessaro::Installation {

namespace {

    const QString kData = QStringLiteral("data/");
    const QString kTemplates = QStringLiteral("Masken/");
    const QString kDatabase = QStringLiteral("Datenbanken/tessaro.sqlite");

    // The installation lists a report's files by name with the maker's mark taken out, the
    // later maker first: "Mechanik Talmor.rtf" before "Mechanik Korvane.rtf", and "mH2talm.data"
    // before "mH2kv.data". The maker is the last word of the template's name.
    struct Listed
    {
        QString key;
        QString maker;
        QString name;
    };

    QString maker(const CatalogueTemplate& t)
    {
        return t.name.section(u' ', -1);
    }

    // "Mechanik Talmor.rtf" → "Mechanik.rtf"
    QString templateKey(const CatalogueTemplate& t)
    {
        QString key = t.file;
        key.remove(u' ' + maker(t));
        return key;
    }

    // "mH2talm.data" → "mH2.data": the mark is the lower-case run before the extension.
    QString backupKey(const CatalogueTemplate& t)
    {
        const qsizetype dot = t.backup.lastIndexOf(u'.');
        qsizetype end = dot < 0 ? t.backup.size() : dot;
        qsizetype start = end;
        while (start > 0 && t.backup.at(start - 1).isLower())
            --start;
        return t.backup.left(start) + t.backup.mid(end);
    }

    QStringList listed(QList<Listed> files)
    {
        std::stable_sort(files.begin(), files.end(), [](const Listed& a, const Listed& b) {
            const int c = a.key.compare(b.key, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a.maker > b.maker;
        });
        QStringList names;
        for (const Listed& f : files)
            if (!names.contains(f.name))
                names.append(f.name);
        return names;
    }

    // The entry split into its folder and its steps below it; false when it is refused.
    bool resolve(const QString& entry, QString* folder, QStringList* steps)
    {
        QString rest = entry;
        bool home = false;
        if (rest.startsWith(HomePath)) {
            rest = rest.mid(HomePath.size());
            if (!rest.startsWith(u'/') && !rest.startsWith(u'\\'))
                return false;
            rest = rest.mid(1);
            home = true;
        }
        // Either separator counts, so an entry written the Windows way cannot climb out either.
        static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
        const QStringList parts = rest.split(separators);
        for (const QString& part : parts)
            if (part.isEmpty() || part == u'.' || part == QStringLiteral("..") || part.contains(u':'))
                return false;
        if (folder)
            *folder = home ? Folders::baseFolder() : Folders::installFolder();
        if (steps)
            *steps = parts;
        return true;
    }

    ProgramStarter& starterOverride()
    {
        static ProgramStarter s;
        return s;
    }

    // data0 and data1 copied from the installation still name ".\Masken\"; the rewrite every start
    // does makes them point into the user's templates folder.
    bool isSettingsFile(const QString& entry)
    {
        return entry == HomePath + u'/' + kData + QStringLiteral("data0")
            || entry == HomePath + u'/' + kData + QStringLiteral("data1");
    }

    bool isDatabase(const QString& entry)
    {
        return entry == HomePath + u'/' + kDatabase;
    }

    // Present is not enough for the database: the reference data reader would take an empty or
    // unreadable file for a database without tables.
    bool isUsable(const QString& entry, const QString& path)
    {
        const QFileInfo info(path);
        if (!info.isFile())
            return false;
        if (!isDatabase(entry))
            return true;
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && startsAsDatabase(f.read(16));
    }

} // namespace

bool startsAsDatabase(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArrayLiteral("SQLite format 3\0"));
}

bool setAside(const QString& path)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    for (int n = 0; n < 100; ++n) {
        const QString aside = path + QStringLiteral(".defekt") + (n ? QString::number(n) : QString());
        if (!QFileInfo::exists(aside) && !QFileInfo(aside).isSymLink())
            return QFile::rename(path, aside);
    }
    return false;
}

namespace {

} // namespace

QStringList fileList()
{
    QList<Listed> backups;
    QList<Listed> templates;
    for (const CatalogueTemplate& t : defaultTemplates()) {
        backups.append({ backupKey(t), maker(t), t.backup });
        templates.append({ templateKey(t), maker(t), t.file });
    }
    QStringList list = {
        QStringLiteral("tessaro"),
        QStringLiteral("tessaro-cli"),
        QStringLiteral("tessaro_update.sh"),
        QStringLiteral("tessaro_fix"),
        HomePath + u'/' + kData + QStringLiteral("data0"),
        HomePath + u'/' + kData + QStringLiteral("data1"),
        HomePath + u'/' + kDatabase,
    };
    for (const QString& b : listed(backups))
        list.append(HomePath + u'/' + kData + b);
    for (const QString& t : listed(templates))
        list.append(HomePath + u'/' + kTemplates + t);
    return list;
}

QString localPath(const QString& entry)
{
    QString folder;
    QStringList steps;
    if (!resolve(entry, &folder, &steps))
        return {};
    return folder + steps.join(QDir::separator());
}

QString serverPath(const QString& entry)
{
    QStringList steps;
    if (!resolve(entry, nullptr, &steps))
        return {};
    return steps.join(u'/');
}

QUrl downloadUrl(const QString& root, const QString& entry)
{
    QStringList steps;
    const QUrl base(root.trimmed());
    if (!resolve(entry, nullptr, &steps) || !base.isValid() || base.scheme() != QStringLiteral("https")
        || base.host().isEmpty())
        return {};
    // The login travels in the settings, never in the address.
    QByteArray address = base.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!address.endsWith('/'))
        address += '/';
    QByteArrayList encoded;
    for (const QString& step : std::as_const(steps))
        encoded.append(QUrl::toPercentEncoding(step));
    return QUrl::fromEncoded(address + encoded.join('/'), QUrl::StrictMode);
}

QString displayName(const QString& entry)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return entry.section(separators, -1);
}

QList<int> missingFiles(const QStringList& entries)
{
    QList<int> missing;
    for (int i = 0; i < entries.size(); ++i) {
        // A refused entry has no file here; it counts as missing, and the repair refuses it by name.
        const QString path = localPath(entries[i]);
        if (path.isEmpty() || !isUsable(entries[i], path))
            missing.append(i);
    }
    return missing;
}

QList<int> repairFromInstallation(const QStringList& entries, const QList<int>& missing)
{
    QList<int> still;
    bool settingsCopied = false;
    const QString install = QDir::cleanPath(Folders::installFolder());
    const bool ownFolder = QDir::cleanPath(Folders::baseFolder()) != install;
    for (int i : missing) {
        const QString& entry = entries[i];
        const QString target = localPath(entry);
        const QString rest = serverPath(entry);
        // Program files are the installation itself; per-user files have its copy when the user
        // works in a folder of their own.
        const QFileInfo source(Folders::installFolder() + rest);
        if (target.isEmpty() || !entry.startsWith(HomePath) || !ownFolder || !source.isFile()) {
            still.append(i);
            continue;
        }
        const Files::ReadResult in = Files::readRegular(source.filePath(), Files::kInstallationFileLimit);
        if (!in.ok() || (isDatabase(entry) && !setAside(target))
            || !writeNewFile(target, in.data, source.permissions() | QFileDevice::WriteOwner)) {
            still.append(i);
            continue;
        }
        settingsCopied = settingsCopied || isSettingsFile(entry);
    }
    if (settingsCopied)
        Folders::rewriteSettingsFiles();
    return still;
}

bool writeNewFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions,
                  QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(path);
    if (info.exists())
        return fail(QStringLiteral("Datei ist bereits vorhanden: ") + path);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("Ordner kann nicht angelegt werden: ") + info.absolutePath());
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                        + QStringLiteral("-XXXXXX"));
    if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush()
        || !temp.setPermissions(permissions))
        return fail(QStringLiteral("Datei kann nicht geschrieben werden: ") + path);
    temp.close();
    // A rename never replaces a file, so a file that appeared meanwhile stays as it is.
    if (!QFile::rename(temp.fileName(), path))
        return fail(QStringLiteral("Datei kann nicht geschrieben werden: ") + path);
    temp.setAutoRemove(false);
    return true;
}

QFileDevice::Permissions permissionsFor(const QString& entry)
{
    using P = QFileDevice;
    const P::Permissions read = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
    if (!entry.startsWith(HomePath))
        return read | P::ExeOwner | P::ExeUser | P::ReadGroup | P::ExeGroup | P::ReadOther | P::ExeOther;
    if (entry.endsWith(QStringLiteral("/data0")))
        return read;
    return read | P::ReadGroup | P::ReadOther;
}

QStringList restoreFromInstallation()
{
    const QStringList entries = fileList();
    QList<int> missing = missingFiles(entries);
    if (!missing.isEmpty())
        missing = repairFromInstallation(entries, missing);
    QStringList still;
    for (int i : std::as_const(missing))
        still.append(entries[i]);
    return still;
}

bool offerRepairAtStart()
{
    if (restoreFromInstallation().isEmpty())
        return false;
    if (Dialogs::ask(QStringLiteral("Programmdateien fehlen, Reparatur starten?"), Dialogs::Buttons::YesNo)
        != Dialogs::Answer::Yes)
        return false;
    if (startProgram(QStringLiteral("tessaro_fix"), { Folders::baseFolder() }))
        return true;
    // Without the repair tool the program still runs with what is there.
    Dialogs::inform(QStringLiteral("Das Reparaturprogramm tessaro_fix kann nicht gestartet werden."));
    return false;
}

bool startProgram(const QString& name, const QStringList& arguments)
{
    const QString program = Folders::installFolder() + name;
    if (starterOverride())
        return starterOverride()(program, arguments);
    return QProcess::startDetached(program, arguments, Folders::installFolder());
}

void setProgramStarterForTesting(ProgramStarter starter)
{
    starterOverride() = std::move(starter);
}

} // namespace Tessaro::Installation
