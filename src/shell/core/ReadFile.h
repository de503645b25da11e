#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace Tessaro::Files {

// Every file the program reads comes through here. A path that leads (after its links) to anything
// but a regular file is refused before a byte is read: a FIFO would block the read for good, a
// device such as /dev/zero would never end. A regular file is read up to the caller's limit.

enum class ReadStatus
{
    Ok,
    Missing,
    NotRegular, // a folder, a FIFO, a device, a socket
    TooLarge,
    Unreadable // no permission, an input/output error
};

struct ReadResult
{
    ReadStatus status = ReadStatus::Missing;
    QByteArray data;
    // For the user, naming the file; empty when the read went through.
    QString error;
    bool ok() const { return status == ReadStatus::Ok; }
};

ReadResult readRegular(const QString& path, qint64 limit);

// The limits of the kinds of file the program reads.
constexpr qint64 kSettingsLimit = 16 * 1024 * 1024; // data0, data1 and the other settings texts
constexpr qint64 kTemplateLimit = 256 * 1024 * 1024; // report templates and their backups
constexpr qint64 kCalculationFileLimit = 64 * 1024 * 1024; // a calculation file, the whole archive
constexpr qint64 kInstallationFileLimit = 512 * 1024 * 1024; // a file copied out of the installation

// A file the program needs but refused to read, for the user to hear of: each message once a run.
// Without a handler it goes to standard error.
void reportRefused(const QString& message);
void setRefusalHandler(std::function<void(const QString&)> handler);

} // namespace Tessaro::Files
