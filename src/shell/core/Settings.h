#pragma once

#include "shell/core/Numbers.h"

#include <QList>
#include <QString>

namespace Tessaro::Settings {

// The one place that knows the sections, keys and defaults of data0 and data1. Every call opens
// the file, reads or writes, and closes it again. A setter writes its file once, whole, however many
// keys it changes; it returns false when the file could not be written, which then stays as it was.

// The four reference tables the update panel names: resin traps, profiles, saddle list, materials.
enum class Table
{
    H,
    P,
    S,
    W
};

// data0 [Update]
bool updateAtStart();
bool setUpdateAtStart(bool on);
bool updateIncludes(Table table);
bool setUpdateIncludes(Table table, bool on);
// The update server's root address (https://host[:port][/path]); empty means no server, and the
// search then finds no new version without asking anyone.
QString updateServer();
bool setUpdateServer(const QString& address);
// A PEM file with a company CA trusted for the update server beside the system's; may be empty.
QString updateCaFile();
bool setUpdateCaFile(const QString& path);

// data0 [misc]: false shows the first letterhead, true the second.
bool secondHead();
bool setSecondHead(bool second);

// data0 [Folders]: the folder a file dialog last took a file of this kind from ("Calculations",
// "PDF", "Templates"); empty when none was taken yet.
QString lastFolder(const QString& kind);
bool setLastFolder(const QString& kind, const QString& folder);

// data0 [DBver]: local version texts; only the installed file sets them.
QString databaseVersion(Table table);

// data0 [PgSetup]
struct PageSetup
{
    Real marginTop = 19;
    Real marginBottom = 19;
    Real marginLeft = 19;
    Real marginRight = 19;
    QString headerLeft;
    QString headerMid;
    QString headerRight;
    QString footerLeft = QStringLiteral("Korvane - dept. project engineering");
    QString footerMid;
    QString footerRight = QStringLiteral("%date%, page %page% of %pages%");
    bool headerLeftBold = false;
    bool headerMidBold = false;
    bool headerRightBold = false;
    bool footerLeftBold = true;
    bool footerMidBold = false;
    bool footerRightBold = false;
    bool operator==(const PageSetup&) const = default;
};
PageSetup pageSetup();
bool setPageSetup(const PageSetup& setup);

// data0 [Database]: an empty host means the embedded database. The password is never shown or
// logged; the file that holds it is readable by its owner only.
struct Database
{
    QString host;
    int port = 3306;
    QString user = QStringLiteral("tessaro");
    QString password;
    bool operator==(const Database&) const = default;
};
Database database();
bool setDatabase(const Database& db);

// data0 [Repair]: the server the repair tool downloads missing installation files from, the
// address of its root folder (https only), the Basic-authentication login and, for a server
// whose certificate no system authority signed, the CA file to verify it against. There is no
// built-in password; like the database password it is never shown or logged.
struct RepairServer
{
    QString root;
    QString user = QStringLiteral("tessaro");
    QString password;
    QString caFile;
    bool operator==(const RepairServer&) const = default;
};
RepairServer repairServer();
// The same from another data0, such as the installation's own.
RepairServer repairServerIn(const QString& data0Path);
bool setRepairServer(const RepairServer& server);

// data0 [Masks]: an older place of the catalogue, erased when the settings page loads it.
bool eraseOldMasks();

// data1 [Masks]: the catalogue of report templates, entries numbered from 1 without gaps.
struct MaskEntry
{
    QString name;
    QString group;
    QString location;
    bool operator==(const MaskEntry&) const = default;
};
// Entries from 1 up to the first one whose name key is missing.
QList<MaskEntry> masks();
int maskCount();
bool maskExists(int n);
MaskEntry mask(int n);
bool setMask(int n, const MaskEntry& entry);
// Replaces the whole catalogue, in list order.
bool setMasks(const QList<MaskEntry>& entries);

// Writes every data0 key with its default and the given catalogue into data1 into the given
// folder; builds the installation's files.
bool writeInstallationDefaults(const QString& dataFolder, const QList<MaskEntry>& catalogue);

} // namespace Tessaro::Settings
