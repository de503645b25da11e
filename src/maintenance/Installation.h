#pragma once

#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace Tessaro::Installation {

// An entry of the installation file list is a path relative to the installation folder, or one
// that begins with HomePath, which stands for the per-user base folder. Entries use "/".
inline const QString HomePath = QStringLiteral("%homepath%");

// The files of a complete installation of this build, in their fixed order: the programs, data0,
// data1, the embedded database, the template backups and the templates of the built-in catalogue.
// Templates a newer build adds to the catalogue come last, so an older user's folder gets them too.
QStringList fileList();

// Where the entry lives on this machine. Empty for an entry that would leave its folder (an
// absolute path, a "." or ".." step, a drive), so nothing is ever read or written outside the
// installation and the base folder.
QString localPath(const QString& entry);
// The entry below the download server's root ("Masken/Statik Talmor.rtf"); empty when refused.
QString serverPath(const QString& entry);
// The entry's address below the root: https only, every path step percent-encoded. Invalid when
// the root is no https address or the entry is refused.
QUrl downloadUrl(const QString& root, const QString& entry);
// The file name the repair window shows.
QString displayName(const QString& entry);

// The installation check: the indexes of the entries whose file is missing, in list order. The
// embedded database also counts as missing when it cannot be read as one.
QList<int> missingFiles(const QStringList& entries);

// Brings back missing per-user files from the installation's own copies, without asking and
// without a network, never replacing a file that exists (an unreadable database is renamed aside
// with ".defekt" first). Returns the indexes still missing.
QList<int> repairFromInstallation(const QStringList& entries, const QList<int>& missing);

// Writes a file that must not exist yet, whole or not at all: a temporary file beside it, renamed
// into place without replacing anything. False with a reason when it could not.
bool writeNewFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions,
                  QString* error = nullptr);
// Renames a file that is in the way of its new copy to "<name>.defekt" (or .defekt1, ...), so the
// damaged one is kept. True when nothing is in the way any more.
bool setAside(const QString& path);
// The permissions a downloaded entry gets: programs executable, data0 (it may hold passwords)
// for its owner only, everything else readable by all.
QFileDevice::Permissions permissionsFor(const QString& entry);

// Whether bytes begin as every SQLite database file does.
bool startsAsDatabase(const QByteArray& bytes);

// The silent part of the installation check: brings back what the installation's own copies hold
// and returns the entries still missing. Asks nothing and starts nothing.
QStringList restoreFromInstallation();

// Program entry, once the main window exists: brings back what the installation's own copies hold,
// and when files are still missing asks whether to repair. True when the repair tool took over and
// the program must end; false lets the program run with what is installed.
bool offerRepairAtStart();

// Starts a program of the installation folder on its own, with the given arguments. Tests put a
// recorder in its place so that nothing is really started.
bool startProgram(const QString& name, const QStringList& arguments);
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
void setProgramStarterForTesting(ProgramStarter starter);

} // namespace Tessaro::Installation
