#include "maintenance/UpdateHandOver.h"

#include "shell/core/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace Tessaro::UpdateHandOver {

QString updateFolder()
{
    return Folders::baseFolder() + QStringLiteral("update");
}

bool start()
{
    const QString script = Folders::installFolder() + QStringLiteral("tessaro_update.sh");
    QString base = Folders::baseFolder();
    // The script wants the folder itself, not a path with a separator at its end.
    while (base.size() > 1 && base.endsWith(QDir::separator()))
        base.chop(1);
    return QProcess::startDetached(script, { base }, Folders::installFolder());
}

QString failureFile()
{
    return Folders::baseFolder() + QStringLiteral("update.failed");
}

QString takeFailure()
{
    const QString path = failureFile();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    QString reason = QStringLiteral(""); // not null: an update failed, whatever the file holds
    if (info.isFile() && !info.isSymLink()) {
        QFile f(path);
        // A reason is a line or two; more is not the script's.
        if (f.open(QIODevice::ReadOnly))
            reason = QString::fromUtf8(f.read(2048)).trimmed();
        QFile::remove(path);
    } else if (info.isDir() && !info.isSymLink()) {
        // An older script set the package itself aside here.
        QDir(path).removeRecursively();
    } else {
        QFile::remove(path);
    }
    // Shown in a message: control characters would only garble it.
    for (QChar& c : reason)
        if (c.category() == QChar::Other_Control && c != u'\n')
            c = u' ';
    return reason;
}

} // namespace Tessaro::UpdateHandOver
