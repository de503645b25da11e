#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace Tessaro::Zip {

enum class ReadStatus
{
    Ok,
    NotArchive, // missing, unreadable or not a ZIP archive
    NoEntry,
    TooLarge, // the entry expands beyond the caller's limit
    Corrupt, // the entry's data cannot be inflated or fails its checksum
};

struct ReadResult
{
    ReadStatus status = ReadStatus::NotArchive;
    QByteArray data;
};

// Reads one entry by its exact name. Names stored without the UTF-8 flag are matched the way
// libzip decodes them (UTF-8 when valid, else code page 437). Never holds more than limit bytes.
ReadResult readEntry(const QString& archivePath, const QString& entryName, qint64 limit);
ReadResult readEntryFromMemory(const QByteArray& archive, const QString& entryName, qint64 limit);
// The names of the entries in directory order, decoded as readEntry matches them; false for bytes
// that are no archive.
bool entryNames(const QByteArray& archive, QStringList& names);

enum class WriteStatus
{
    Written,
    Cancelled,
    Failed
};

// Adds an entry (Deflate, UTF-8 name) to the archive, creating the archive when it does not exist.
// When an entry of that name exists, confirmReplace decides: true removes it, false writes
// nothing. Entries named in sameEntry hold the same data under other names: they count as that
// entry and go with it. Every other entry keeps its compressed bytes. The archive is built in a
// temporary file beside the target and renamed over it, so a failure leaves the old file as it was.
WriteStatus writeEntry(const QString& archivePath, const QString& entryName, const QByteArray& data,
                       const std::function<bool()>& confirmReplace, const QStringList& sameEntry = {});

enum class ExtractStatus
{
    Ok,
    NotArchive,
    UnsafeName, // an absolute name, or one that climbs out of the folder with ".."
    TooLarge, // the entries together expand beyond the caller's limit
    Corrupt,
    WriteFailed,
};

struct ExtractResult
{
    ExtractStatus status = ExtractStatus::NotArchive;
    QString entry; // the entry that failed, when there is one
};

// True for a relative name that stays inside the folder it is extracted to. Either slash counts as
// a separator, since archives made on Windows may use the backslash.
bool isSafeEntryName(const QString& name);

// Writes every entry of the archive below folder, which must exist. All names and the claimed sizes
// are checked before the first file is written, so a refused archive leaves the folder as it was;
// a failure later (corrupt data, a full disk) may leave part of the entries behind, so callers
// extract into a folder of their own. Files get the permission bits stored for them by Unix
// archivers (never set-id bits), else read and write for the owner and read for the others.
ExtractResult extractAllFromMemory(const QByteArray& archive, const QString& folder, qint64 totalLimit);

} // namespace Tessaro::Zip
