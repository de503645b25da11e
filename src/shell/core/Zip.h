#pragma once

#include <QByteArray>
#include <QString>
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

enum class WriteStatus
{
    Written,
    Cancelled,
    Failed
};

// Adds an entry (Deflate, UTF-8 name) to the archive, creating the archive when it does not exist.
// When an entry of that name exists, confirmReplace decides: true removes it, false writes
// nothing. Every other entry keeps its compressed bytes. The archive is built in a temporary
// file beside the target and renamed over it, so a failure leaves the old file as it was.
WriteStatus writeEntry(const QString& archivePath, const QString& entryName, const QByteArray& data,
                       const std::function<bool()>& confirmReplace);

} // namespace Tessaro::Zip
