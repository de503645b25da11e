#include "maintenance/UpdateHandOver.h"

#include "shell/core/Folders.h"

#include <QDir>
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

} // namespace Tessaro::UpdateHandOver
