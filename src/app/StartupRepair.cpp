/*
 * Start-up checks once the windows exist: a report of an update that failed to install, then the
 * offer of a repair.
 */
#include "app/Startup.h"
#include "maintenance/Installation.h"
#include "maintenance/UpdateHandOver.h"
#include "shell/widgets/Dialogs.h"

namespace Tessaro::Startup {

void reportFailedUpdate()
{
    const QString reason = UpdateHandOver::takeFailure();
    // Null means no failure was recorded; an empty reason still gets the message, just without a
    // reason line.
    if (reason.isNull())
        return;
    QString text = QStringLiteral("Das Update konnte nicht installiert werden.");
    if (!reason.isEmpty())
        text += u'\n' + reason;
    text += QStringLiteral("\nTessaro läuft weiter in der bisherigen Version.");
    Dialogs::inform(text);
}

bool repairInsteadOfStart()
{
    reportFailedUpdate();
    return Installation::offerRepairAtStart();
}

} // namespace Tessaro::Startup
