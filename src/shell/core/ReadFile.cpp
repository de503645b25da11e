/*
 * Reads a file into memory only when it is a regular file within a byte limit, and reports refused
 * files once per message. On Unix the path is opened non-blocking, the open descriptor is checked
 * with fstat, blocking is restored and the bytes are read in 64 KiB chunks with the limit checked
 * again as they arrive; elsewhere QFileInfo checks the path and QFile reads at most one byte past
 * the limit. Every failure is built by one helper that writes a German message naming the file
 * with native separators. reportRefused and setRefusalHandler share one mutex-guarded record of
 * seen messages, the handler and a re-entry flag.
 */
#include "shell/core/ReadFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Tessaro::Files {

namespace {

    QString shown(const QString& path)
    {
        return QDir::toNativeSeparators(path);
    }

    // limit is used only by the TooLarge message, which shows it in whole mebibytes, truncated: 16
    // * 1024 * 1024 shows as 16. Ok has no text of its own and shares the unreadable one, so the
    // switch covers every enumerator.
    ReadResult failure(ReadStatus status, const QString& path, qint64 limit = 0)
    {
        ReadResult r;
        r.status = status;
        switch (status) {
        case ReadStatus::Missing:
            r.error = QStringLiteral("Die Datei \"%1\" fehlt.").arg(shown(path));
            break;
        case ReadStatus::NotRegular:
            r.error = QStringLiteral("\"%1\" ist keine gewöhnliche Datei und wird nicht gelesen.")
                          .arg(shown(path));
            break;
        case ReadStatus::TooLarge:
            r.error = QStringLiteral("Die Datei \"%1\" ist größer als %2 MB und wird nicht gelesen.")
                          .arg(shown(path))
                          .arg(limit / (1024 * 1024));
            break;
        case ReadStatus::Unreadable:
        case ReadStatus::Ok:
            r.error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(shown(path));
            break;
        }
        return r;
    }

    // lock guards the other three fields; seen holds every message reported so far in the run, and
    // reporting is true while a report is being delivered.
    struct Refusals
    {
        QMutex lock;
        QSet<QString> seen;
        std::function<void(const QString&)> handler;
        bool reporting = false;
    };

    Refusals& refusals()
    {
        // A function-local static, built on the first call; C++ makes that first initialisation
        // thread-safe.
        static Refusals r;
        return r;
    }

} // namespace

#ifdef Q_OS_UNIX

ReadResult readRegular(const QString& path, qint64 limit)
{
    // An empty path is reported as missing without touching the file system.
    if (path.isEmpty())
        return failure(ReadStatus::Missing, path);
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer; the
    // check is made on what was opened, so the file cannot be swapped between check and read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // ENOENT and ENOTDIR count as missing; any other error, such as EACCES, counts as unreadable.
    if (fd < 0)
        return failure(errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable,
                       path);
    // Closes the descriptor on every return below, the failures included.
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return failure(ReadStatus::Unreadable, path);
    if (!S_ISREG(st.st_mode))
        return failure(ReadStatus::NotRegular, path);
    // A file of exactly limit bytes passes.
    if (st.st_size > limit)
        return failure(ReadStatus::TooLarge, path, limit);
    // Restores blocking reads for the loop; if F_GETFL fails the descriptor simply stays
    // non-blocking.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    ReadResult r;
    r.data.reserve(qsizetype(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A read interrupted by a signal is retried; any other error discards what was read so
        // far.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failure(ReadStatus::Unreadable, path);
        }
        if (n == 0)
            break;
        // The size was only what the folder said; a file that grows while read still stops here.
        if (r.data.size() + n > limit)
            return failure(ReadStatus::TooLarge, path, limit);
        r.data.append(chunk, qsizetype(n));
    }
    r.status = ReadStatus::Ok;
    return r;
}

#else

// Here the checks go by the path, and the file is then opened again by name.
ReadResult readRegular(const QString& path, qint64 limit)
{
    const QFileInfo info(path);
    if (!info.exists())
        return failure(ReadStatus::Missing, path);
    if (!info.isFile())
        return failure(ReadStatus::NotRegular, path);
    if (info.size() > limit)
        return failure(ReadStatus::TooLarge, path, limit);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failure(ReadStatus::Unreadable, path);
    ReadResult r;
    // Reading one byte more than the limit is what reveals an oversized file: with a 16 MiB limit,
    // a file that has grown to 16 MiB + 1 byte returns 16 MiB + 1 bytes and is refused.
    r.data = f.read(limit + 1);
    if (r.data.size() > limit)
        return failure(ReadStatus::TooLarge, path, limit);
    r.status = ReadStatus::Ok;
    return r;
}

#endif

// The handler is copied under the lock and called without it, so it can call back into these
// functions without deadlocking. A report that arrives while another is being delivered is
// dropped, and since it is never added to seen, a later call can still report it.
void reportRefused(const QString& message)
{
    Refusals& r = refusals();
    std::function<void(const QString&)> handler;
    {
        QMutexLocker locker(&r.lock);
        // A message box reading settings would otherwise ask again from inside itself.
        if (r.reporting || r.seen.contains(message))
            return;
        r.seen.insert(message);
        r.reporting = true;
        handler = r.handler;
    }
    if (handler)
        handler(message);
    else
        qWarning("%s", qUtf8Printable(message));
    QMutexLocker locker(&r.lock);
    r.reporting = false;
}

// Takes effect for the next report; messages already reported stay suppressed.
void setRefusalHandler(std::function<void(const QString&)> handler)
{
    QMutexLocker locker(&refusals().lock);
    refusals().handler = std::move(handler);
}

} // namespace Tessaro::Files
