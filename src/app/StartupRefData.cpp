/*
 * Connects the reference data at start-up: it configures the database from the stored settings,
 * writes certificate files for a server setup, reads the login's rights level, and loads the
 * profile and material lists into the shared application state.
 */
#include "app/Startup.h"
#include "refdata/RefData.h"
#include "refdata/RefDataRights.h"
#include "refdata/RefDataSetup.h"
#include "shell/core/Folders.h"
#include "shell/widgets/AppState.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/Login.h"
#include "shell/widgets/WarningLine.h"

namespace Tessaro::Startup {

void prepareCertificatesAndRights()
{
    const RefDataConfig config = configFromSettings();
    RefData::instance().configure(config);
    // Cleared first, so a certificate failure, which returns early, leaves no rights level from
    // before.
    appState().rightsLevel.clear();

    // The embedded database needs no certificates; a server without them is a broken deployment.
    if (config.isServer() && !writeCertificateFiles(Folders::installFolder(), Folders::baseFolder())) {
        Dialogs::inform(QStringLiteral("Certificate error"));
        return;
    }
    bool ok = false;
    // On a failed read the returned level is stored all the same, and only the warning line tells
    // of it.
    appState().rightsLevel = readRightsLevel(config, loginName(), &ok);
    if (!ok)
        showWarning(true, QStringLiteral("Verbindungsfehler"));
}

void loadReferenceLists()
{
    RefData& db = RefData::instance();
    appState().profileList = db.SQLgetList(QStringLiteral("profile"), QStringLiteral("Profil"));
    appState().materialList = db.SQLgetList(QStringLiteral("werkstoffe"), QStringLiteral("Werkstoff"));
}

} // namespace Tessaro::Startup
