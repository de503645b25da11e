/*
 * Reads single entries from ZIP archives held in memory or on disk, and adds one entry to an
 * archive file by rewriting a copy of it. Reading opens the bytes through Detail::openFromMemory,
 * finds the entry by name and streams it in 64 KiB chunks capped by the caller's limit, turning
 * each failure into a ReadStatus. readEntry first loads the whole file and then takes the same
 * path as readEntryFromMemory. Writing holds a lock file beside the target, copies the old archive
 * into a temporary file in the same folder, edits that copy with libzip, and renames it over the
 * target only after zip_close has succeeded.
 */
#include "shell/core/Zip.h"

#include "shell/core/ReadFile.h"
#include "shell/core/ZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLockFile>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>
#include <zip.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace Tessaro::Zip {

using Detail::Archive;

namespace Detail {

    Archive openFromMemory(const QByteArray& archive)
    {
        zip_error_t error;
        zip_error_init(&error);
        // The last argument 0 leaves the buffer owned by the QByteArray, so those bytes must stay
        // alive as long as the returned archive.
        zip_source_t* src
            = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
        if (!src) {
            zip_error_fini(&error);
            return {};
        }
        // On success the archive takes over the source and zip_discard frees both later; on
        // failure the source is still ours, so it is freed here.
        Archive za(zip_open_from_source(src, ZIP_RDONLY, &error));
        zip_error_fini(&error);
        if (!za)
            zip_source_free(src);
        return za;
    }

} // namespace Detail

namespace {

    ReadResult readFrom(zip_t* za, const QString& entryName, qint64 limit)
    {
        ReadResult r;
        // Flags 0 ask for an exact, case-sensitive match against the names as libzip decodes them.
        const zip_int64_t index = zip_name_locate(za, entryName.toUtf8().constData(), 0);
        if (index < 0) {
            r.status = ReadStatus::NoEntry;
            return r;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0) {
            r.status = ReadStatus::Corrupt;
            return r;
        }
        // The directory's size is only a claim; the loop below still stops at the limit.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(limit)) {
            r.status = ReadStatus::TooLarge;
            return r;
        }
        zip_file_t* file = zip_fopen_index(za, zip_uint64_t(index), 0);
        if (!file) {
            r.status = ReadStatus::Corrupt;
            return r;
        }
        QByteArray data;
        // The chunk lives on the stack, so memory use stays at the limit plus one chunk, whatever
        // the entry claims.
        char chunk[64 * 1024];
        for (;;) {
            const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
            if (n < 0) {
                zip_fclose(file);
                r.status = ReadStatus::Corrupt;
                return r;
            }
            if (n == 0)
                break;
            // The check runs before appending, so data never exceeds limit: with limit 100000,
            // 65536 bytes held and another 65536 read, 131072 > 100000 gives TooLarge and the
            // second chunk is never kept.
            if (data.size() + n > limit) {
                zip_fclose(file);
                r.status = ReadStatus::TooLarge;
                return r;
            }
            data.append(chunk, qsizetype(n));
        }
        // A checksum mismatch surfaces here for some kinds of entry.
        if (zip_fclose(file) != 0) {
            r.status = ReadStatus::Corrupt;
            return r;
        }
        // data is only handed out once the whole entry has been read and its file closed without
        // error.
        r.status = ReadStatus::Ok;
        r.data = data;
        return r;
    }

    QFileDevice::Permissions newFilePermissions()
    {
        // The base is read and write for everyone, which the process umask then narrows, the way a
        // newly created file would get its bits.
        auto p = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
            | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther;
#ifndef Q_OS_WIN
        // The umask can only be read by setting it, so it is set to 0 and restored at once; with
        // the usual 022 both write bits for group and others are dropped, leaving rw-r--r--.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (mask & S_IWGRP)
            p &= ~QFileDevice::WriteGroup;
        if (mask & S_IWOTH)
            p &= ~QFileDevice::WriteOther;
        if (mask & S_IRGRP)
            p &= ~QFileDevice::ReadGroup;
        if (mask & S_IROTH)
            p &= ~QFileDevice::ReadOther;
#endif
        return p;
    }

    bool replaceFile(const QString& from, const QString& to)
    {
        // QFile::rename refuses an existing target; the C rename replaces it in one step.
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    }

} // namespace

ReadResult readEntry(const QString& archivePath, const QString& entryName, qint64 limit)
{
    // Any failure to read the file, including one over Files::kCalculationFileLimit, returns the
    // default result, whose status is NotArchive.
    const Files::ReadResult file = Files::readRegular(archivePath, Files::kCalculationFileLimit);
    if (!file.ok())
        return {};
    return readEntryFromMemory(file.data, entryName, limit);
}

bool entryNames(const QByteArray& archive, QStringList& names)
{
    // On false the list may still hold the names read before the failing entry.
    names.clear();
    const Archive za = Detail::openFromMemory(archive);
    if (!za)
        return false;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // Decoded as zip_name_locate matches them: UTF-8 when valid, else code page 437.
        const char* name = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name)
            return false;
        names.append(QString::fromUtf8(name));
    }
    return true;
}

ReadResult readEntryFromMemory(const QByteArray& archive, const QString& entryName, qint64 limit)
{
    // za points into archive's bytes, which the caller keeps alive for the whole call.
    const Archive za = Detail::openFromMemory(archive);
    if (!za)
        return {};
    return readFrom(za.get(), entryName, limit);
}

WriteStatus writeEntry(const QString& archivePath, const QString& entryName, const QByteArray& data,
                       const std::function<bool()>& confirmReplace, const QStringList& sameEntry)
{
    const QFileInfo target(archivePath);
    // Two programs saving into one file at once would each copy the old archive and the later
    // rename would drop the other's entry: the whole read-modify-write runs under a lock.
    QLockFile lock(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                   + QStringLiteral(".lock"));
    // A lock left by a program that died counts as stale after 30 seconds; a live holder is waited
    // for up to 20 seconds before the write gives up.
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(20000))
        return WriteStatus::Failed;
    const bool exists = target.exists();
    QByteArray old;
    if (exists) {
        // Read first: only a regular file is opened for writing below, never a FIFO that would block.
        const Files::ReadResult read = Files::readRegular(archivePath, Files::kCalculationFileLimit);
        if (!read.ok())
            return WriteStatus::Failed;
        old = read.data;
        // Renaming over a read-only file would succeed; its owner said it must not change.
        QFile probe(archivePath);
        // The probe only tests that the file can be opened for writing; it is closed when it goes
        // out of scope and changes nothing.
        if (!probe.open(QIODevice::ReadWrite))
            return WriteStatus::Failed;
    }

    // The temporary file sits in the target's folder, so the final rename stays on one file
    // system; until then QTemporaryFile removes it by itself, so every early return leaves no
    // trace.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                        + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return WriteStatus::Failed;
    // For a new archive the temporary file stays empty and zip_open below creates and truncates
    // it.
    if (exists && temp.write(old) != old.size())
        return WriteStatus::Failed;
    if (!temp.flush())
        return WriteStatus::Failed;
    // The file is closed before libzip opens it by its path.
    temp.close();
    const QString tempPath = temp.fileName();

    int error = 0;
    Archive za(
        zip_open(QFile::encodeName(tempPath).constData(), exists ? 0 : ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!za)
        return WriteStatus::Failed;

    const QByteArray name = entryName.toUtf8();
    QList<zip_uint64_t> replaced;
    // The own name and every name in sameEntry are looked up, and each index is kept only once: if
    // sameEntry is {"a.x"}, the entry is "b.x" and both exist at indices 3 and 5, replaced is {3,
    // 5}, and 5 is still listed once if sameEntry also says "b.x".
    QStringList names = sameEntry;
    names.append(entryName);
    for (const QString& n : std::as_const(names)) {
        const zip_int64_t found = zip_name_locate(za.get(), n.toUtf8().constData(), 0);
        if (found >= 0 && !replaced.contains(zip_uint64_t(found)))
            replaced.append(zip_uint64_t(found));
    }
    if (!replaced.isEmpty()) {
        // confirmReplace runs at most once, and only when at least one match exists; Cancelled
        // returns before any change, and discarding za drops the open copy.
        if (!confirmReplace())
            return WriteStatus::Cancelled;
        for (const zip_uint64_t index : std::as_const(replaced))
            if (zip_delete(za.get(), index) != 0)
                return WriteStatus::Failed;
    }

    // The buffer is not copied and not owned, so data must stay alive until zip_close, which is
    // where libzip reads it.
    zip_source_t* src = zip_source_buffer(za.get(), data.constData(), zip_uint64_t(data.size()), 0);
    if (!src)
        return WriteStatus::Failed;
    const zip_int64_t added = zip_file_add(za.get(), name.constData(), src, ZIP_FL_ENC_UTF_8);
    // A source that zip_file_add did not accept still belongs to the caller and is freed here.
    if (added < 0) {
        zip_source_free(src);
        return WriteStatus::Failed;
    }
    if (zip_set_file_compression(za.get(), zip_uint64_t(added), ZIP_CM_DEFLATE, 0) != 0)
        return WriteStatus::Failed;

    // zip_close keeps the compressed data of untouched entries as it is.
    if (zip_close(za.get()) != 0)
        return WriteStatus::Failed;
    // A successful zip_close has already freed the handle, so it is released to keep the deleter
    // from discarding it a second time.
    za.release();

    // The temporary file gets the old archive's permissions, or umask-based ones for a new
    // archive, before it takes the target's place; the result of this call is not checked.
    QFile::setPermissions(tempPath, exists ? QFile::permissions(archivePath) : newFilePermissions());
    if (!replaceFile(tempPath, archivePath))
        return WriteStatus::Failed;
    return WriteStatus::Written;
}

} // namespace Tessaro::Zip
