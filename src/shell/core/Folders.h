#pragma once

#include <QString>

namespace Tessaro::Folders {

// Every path ends with the platform's separator. The installation folder is the folder of the
// program file; the base folder lies in the user's roaming application-data folder (the XDG data
// home on Linux, %APPDATA% on Windows) and holds data, Masken and Datenbanken.
QString installFolder();
QString baseFolder();
QString dataFolder();
QString templatesFolder();
QString databasesFolder();
QString data0Path();
QString data1Path();

// Computes the per-user paths from the application-data folder. Runs once at start.
void computePaths();

// Uses the given base folder instead, as the repair tool does with the one the program hands it.
void useBaseFolder(const QString& folder);

// Copies the installation's folders into the base folder where the user has none yet (else works in
// the installation folder for this run), then rewrites data0 and data1. The installation is left as
// it is, so the next user of the machine still finds it complete. Reports nothing to the user.
void setUp();

// The rewrite of data0 and data1 alone (part of setUp).
void rewriteSettingsFiles();

// Tests run from a build folder: these stand in for the folder of the program file and for the
// application-data folder the system would report. An empty text removes the override.
void setInstallFolderForTesting(const QString& folder);
void setAppDataFolderForTesting(const QString& folder);

} // namespace Tessaro::Folders
