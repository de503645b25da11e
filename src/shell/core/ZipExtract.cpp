/*
 * Extracts every entry of an in-memory ZIP archive into a folder, in two passes. The first pass
 * stats each entry, refuses names that isSafeEntryName rejects and Unix symbolic links, takes file
 * permissions from Unix external attributes and adds up the sizes the directory claims against the
 * limit; nothing is written before it ends. The second pass creates the folders and streams each
 * file through writeEntry, which adds the bytes it actually inflates to a total shared by all
 * entries, so the limit also holds when the claimed sizes are too low. Whenever a failure returns,
 * result.entry names the entry being handled.
 */
#include "shell/core/Zip.h"
#include "shell/core/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <memory>
#include <zip.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace Tessaro::Zip {

using Detail::Archive;

namespace {

    // One entry checked in the first pass: its libzip index, decoded name, whether it is a folder,
    // and the permissions to set once it has been written.
    struct Entry
    {
        zip_uint64_t index;
        QString name;
        bool directory;
        QFileDevice::Permissions permissions;
    };

    // Maps each of the nine rwx bits to Qt flags, with the owner bits setting both the Owner and
    // the User flag: 0640 gives ReadOwner, ReadUser, WriteOwner, WriteUser and ReadGroup.
    QFileDevice::Permissions permissionsOf(quint32 mode)
    {
        QFileDevice::Permissions p;
        const std::pair<quint32, QFileDevice::Permissions> bits[] = {
            { 0400, QFileDevice::ReadOwner | QFileDevice::ReadUser },
            { 0200, QFileDevice::WriteOwner | QFileDevice::WriteUser },
            { 0100, QFileDevice::ExeOwner | QFileDevice::ExeUser },
            { 0040, QFileDevice::ReadGroup },
            { 0020, QFileDevice::WriteGroup },
            { 0010, QFileDevice::ExeGroup },
            { 0004, QFileDevice::ReadOther },
            { 0002, QFileDevice::WriteOther },
            { 0001, QFileDevice::ExeOther },
        };
        for (const auto& [bit, perm] : bits)
            if (mode & bit)
                p |= perm;
        return p;
    }

    // Streams one entry into a file; adds what it wrote to total and stops at the limit.
    ExtractStatus writeEntry(zip_t* za, const Entry& e, const QString& path, qint64& total, qint64 limit)
    {
        zip_file_t* in = zip_fopen_index(za, e.index, 0);
        if (!in)
            return ExtractStatus::Corrupt;
        QFile out(path);
        // Truncate makes an entry whose name comes again in the archive overwrite the file the
        // earlier one wrote.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            zip_fclose(in);
            return ExtractStatus::WriteFailed;
        }
        char chunk[64 * 1024];
        for (;;) {
            const zip_int64_t n = zip_fread(in, chunk, sizeof chunk);
            if (n < 0) {
                zip_fclose(in);
                return ExtractStatus::Corrupt;
            }
            if (n == 0)
                break;
            // The total grows before the write, so the chunk that crosses the limit is never
            // written: with limit 100000, total 90000 and n 20000, 110000 gives TooLarge.
            total += n;
            if (total > limit) {
                zip_fclose(in);
                return ExtractStatus::TooLarge;
            }
            if (out.write(chunk, n) != n) {
                zip_fclose(in);
                return ExtractStatus::WriteFailed;
            }
        }
        // A checksum mismatch can surface only when the entry is closed, after all of its bytes
        // have been written.
        if (zip_fclose(in) != 0)
            return ExtractStatus::Corrupt;
        if (!out.flush())
            return ExtractStatus::WriteFailed;
        out.close();
        // Permissions are set after closing, so a stored read-only mode cannot stop the data from
        // being written.
        return out.setPermissions(e.permissions) ? ExtractStatus::Ok : ExtractStatus::WriteFailed;
    }

} // namespace

bool isSafeEntryName(const QString& name)
{
    // An empty name, or one that starts at the root with either slash, is refused.
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\'))
        return false;
    // A drive ("C:foo" is relative to that drive's current folder, so it counts too).
    if (name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter())
        return false;
    // Only a part that is exactly ".." is refused, so "a/..b" passes while "a\..\b" does not; "."
    // parts pass and cleanPath removes them later.
    for (const QStringView part : QStringView(name).split(QRegularExpression(QStringLiteral("[\\\\/]"))))
        if (part == u"..")
            return false;
    return true;
}

ExtractResult extractAllFromMemory(const QByteArray& archive, const QString& folder, qint64 totalLimit)
{
    ExtractResult result;
    const Archive za = Detail::openFromMemory(archive);
    // The default result carries NotArchive and an empty entry.
    if (!za)
        return result;

    // Every name and size first: a refused archive writes nothing.
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    QList<Entry> entries;
    zip_uint64_t claimed = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry whose stat fails or that has no name makes the whole archive Corrupt.
        if (zip_stat_index(za.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            result.status = ExtractStatus::Corrupt;
            return result;
        }
        // By default a file gets read and write for its owner and read for group and others, the
        // same as 0644.
        Entry e { index, QString::fromUtf8(st.name), false,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                      | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther };
        // The name is set before the checks, so the caller learns which entry was refused.
        result.entry = e.name;
        if (!isSafeEntryName(e.name)) {
            result.status = ExtractStatus::UnsafeName;
            return result;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // For Unix-made archives the upper 16 bits of the external attributes hold the file mode.
        if (zip_file_get_external_attributes(za.get(), index, 0, &opsys, &attributes) == 0
            && opsys == ZIP_OPSYS_UNIX) {
            const quint32 mode = attributes >> 16;
#ifndef Q_OS_WIN
            // A link would be written as a file here, but may point anywhere wherever it is copied.
            if (S_ISLNK(mode)) {
                result.status = ExtractStatus::UnsafeName;
                return result;
            }
#endif
            // Only the rwx bits are taken, so set-id and sticky bits are dropped, and owner read
            // and write are always added: a stored 0444 becomes rw-r--r--. A mode with no rwx bits
            // keeps the default.
            if (mode & 0777)
                e.permissions = permissionsOf(mode & 0777) | QFileDevice::ReadOwner | QFileDevice::WriteOwner
                    | QFileDevice::ReadUser | QFileDevice::WriteUser;
        }
        // A folder is recognised only by a trailing slash or backslash.
        e.directory = e.name.endsWith(u'/') || e.name.endsWith(u'\\');
        // Only sizes libzip reports as valid are added; an entry without one adds nothing here and
        // is caught by the running total in writeEntry.
        if (st.valid & ZIP_STAT_SIZE)
            claimed += st.size;
        if (claimed > zip_uint64_t(totalLimit)) {
            result.status = ExtractStatus::TooLarge;
            return result;
        }
        entries.append(e);
    }
    // After a passing first pass, entry is cleared so a later failure reports only its own entry.
    result.entry.clear();

    const QDir target(folder);
    qint64 total = 0;
    for (const Entry& e : std::as_const(entries)) {
        result.entry = e.name;
        QString relative = e.name;
        // Backslashes become slashes so that Windows-made names create subfolders, and cleanPath
        // folds "." parts and doubled separators.
        relative.replace(u'\\', u'/');
        const QString path = target.absoluteFilePath(QDir::cleanPath(relative));
        if (e.directory) {
            if (!QDir().mkpath(path)) {
                result.status = ExtractStatus::WriteFailed;
                return result;
            }
            continue;
        }
        // A file whose folders have no entries of their own still gets them made here.
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            result.status = ExtractStatus::WriteFailed;
            return result;
        }
        // total carries over from one entry to the next, so totalLimit holds for all the files
        // together.
        result.status = writeEntry(za.get(), e, path, total, totalLimit);
        if (result.status != ExtractStatus::Ok)
            return result;
    }
    result.entry.clear();
    result.status = ExtractStatus::Ok;
    return result;
}

} // namespace Tessaro::Zip
