// Unpacks arbitrary bytes as a ZIP archive into a folder of their own, as the program update unpacks
// what it downloaded, and checks what may never happen whatever the archive holds: a file or link
// outside the folder, more bytes than the limit, a file written for an archive refused for a name,
// a set-id bit, or an archive accepted although it names an entry that was not written.
#include "shell/core/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

using namespace Tessaro;

namespace {

// Small, so that the fuzzer meets the limit both in the claimed sizes and while inflating.
constexpr qint64 kLimit = 64 * 1024;

[[noreturn]] void finding(const char* what, const QString& path = {})
{
    std::fprintf(stderr, "fuzz_zip: %s (%s)\n", what, path.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray archive(reinterpret_cast<const char*>(data), qsizetype(size));
    QTemporaryDir root;
    if (!root.isValid())
        finding("no temporary folder");
    const QString folder = root.filePath(QStringLiteral("update"));
    if (!QDir().mkdir(folder))
        finding("no folder to unpack into");

    const Zip::ExtractResult result = Zip::extractAllFromMemory(archive, folder, kLimit);

    // Nothing beside the folder: every entry stayed inside it.
    const QStringList beside
        = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (beside != QStringList { QStringLiteral("update") })
        finding("something was written beside the folder", beside.join(u' '));

    const QString inside = QFileInfo(folder).canonicalFilePath() + u'/';
    qint64 bytes = 0;
    int files = 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink())
            finding("a link was written", info.filePath());
        if (!info.canonicalFilePath().startsWith(inside))
            finding("a file lies outside the folder", info.filePath());
        struct stat st
        {
        };
        if (::lstat(QFile::encodeName(info.filePath()).constData(), &st) == 0
            && (st.st_mode & (S_ISUID | S_ISGID)))
            finding("a file has a set-id bit", info.filePath());
        if (info.isFile()) {
            bytes += info.size();
            ++files;
        }
    }
    if (bytes > kLimit)
        finding("more bytes were written than the limit allows");
    if (result.status == Zip::ExtractStatus::UnsafeName && files > 0)
        finding("an archive refused for a name left files behind", result.entry);
    if (result.status == Zip::ExtractStatus::Ok && !result.entry.isEmpty())
        finding("an accepted archive names a failed entry", result.entry);
    return 0;
}
