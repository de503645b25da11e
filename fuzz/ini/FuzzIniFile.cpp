// Feeds arbitrary bytes to the settings-file reader as a file on disk, and checks every lookup
// against a plain scan of the lines: the index behind the lookups must find what the first match
// would. Then writes into what was read, as the settings code does, and checks that the writes read
// back, that the rest of the file keeps its bytes, and that a fresh read sees what memory held.
#include "shell/core/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Tessaro;

namespace {

QString g_path;

[[noreturn]] void finding(const char* what, const QString& section = {}, const QString& key = {})
{
    std::fprintf(stderr, "fuzz_ini: %s (section \"%s\", key \"%s\")\n", what, section.toUtf8().constData(),
                 key.toUtf8().constData());
    std::abort();
}

QList<QByteArray> rawLines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The first match, line by line; what the index must agree with. Each section's entries are
// gathered once, so the comparison stays linear in the size of the file.
struct Scan
{
    QStringList lines;
    QHash<QString, QList<std::pair<QString, QString>>> sections; // folded name -> key, value

    explicit Scan(const QByteArray& bytes)
    {
        for (const QString& line : IniFile::decodeText(bytes).split(u'\n'))
            lines.append(line.endsWith(u'\r') ? line.chopped(1) : line);
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        QList<std::pair<QString, QString>>* current = nullptr;
        for (const QString& line : std::as_const(lines)) {
            if (isHeader(line)) {
                const QString folded = name(line).toCaseFolded();
                current = sections.contains(folded) ? nullptr : &sections[folded];
                continue;
            }
            const qsizetype eq = line.indexOf(u'=');
            if (current && eq >= 0 && !line.trimmed().startsWith(u';'))
                current->append({ line.left(eq).trimmed(), line.mid(eq + 1).trimmed() });
        }
    }
    static bool isHeader(const QString& line) { return line.trimmed().startsWith(u'['); }
    static QString name(const QString& line)
    {
        const QString t = line.trimmed();
        const qsizetype close = t.indexOf(u']');
        return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    }
    bool has(const QString& section) const { return sections.contains(section.toCaseFolded()); }
    QList<std::pair<QString, QString>> entries(const QString& section) const
    {
        return sections.value(section.toCaseFolded());
    }
};

void compareWithScan(const IniFile& ini, const Scan& scan)
{
    QStringList names;
    for (const QString& line : scan.lines)
        if (Scan::isHeader(line))
            names.append(Scan::name(line));
    if (ini.sections() != names)
        finding("sections differ from a scan");
    names.append(QStringLiteral("keine Sektion"));
    for (qsizetype n = 0; n < names.size() && n < 64; ++n) {
        const QString& s = names[n];
        if (ini.sectionExists(s) != scan.has(s) || ini.sectionExists(s.toUpper()) != scan.has(s.toUpper()))
            finding("a section is found where a scan does not find it, or the other way", s);
        QStringList keys;
        QHash<QString, QString> firstValue; // folded key -> value of its first line
        for (const auto& [key, value] : scan.entries(s)) {
            keys.append(key);
            if (!firstValue.contains(key.toCaseFolded()))
                firstValue.insert(key.toCaseFolded(), value);
        }
        if (ini.sectionKeys(s) != keys)
            finding("section keys differ from a scan", s);
        keys.append(QStringLiteral("kein Schlüssel"));
        for (qsizetype k = 0; k < keys.size() && k < 256; ++k) {
            for (const QString& key : { keys[k], keys[k].toUpper() }) {
                const auto expected = firstValue.constFind(key.toCaseFolded());
                if (ini.valueExists(s, key) != (expected != firstValue.cend()))
                    finding("a key is found where a scan does not find it, or the other way", s, key);
                if (ini.readString(s, key, QStringLiteral("\x01"))
                    != (expected != firstValue.cend() ? *expected : QStringLiteral("\x01")))
                    finding("a value differs from a scan", s, key);
                (void)ini.readInteger(s, key, 0);
                (void)ini.readBool(s, key, false);
                (void)ini.readNumber(s, key, 0);
            }
        }
    }
}

QString oneLineTrimmed(QString value)
{
    return value.replace(u'\r', u' ').replace(u'\n', u' ').trimmed();
}

void writeAndReread(const QByteArray& bytes)
{
    // A change that writes nothing rewrites the file as it was, line ends aside.
    IniFile ini(g_path);
    const QStringList sections = ini.sections();
    ini.beginChange();
    if (!ini.commit())
        finding("an unchanged file could not be written");
    QFile f(g_path);
    if (!f.open(QIODevice::ReadOnly))
        finding("the written file cannot be read");
    QByteArray normalized;
    for (const QByteArray& line : rawLines(bytes))
        normalized += line + "\r\n";
    if (f.readAll() != normalized)
        finding("an unchanged file changed its bytes when written");
    f.close();

    // Writes into the first sections (new keys in the middle of the file and at its end, changed
    // values), into a new section, and one section erased.
    QHash<std::pair<QString, QString>, QString> written;
    auto write = [&](const QString& s, const QString& k, const QString& v) {
        ini.writeString(s, k, v);
        if (ini.readString(s, k) != oneLineTrimmed(v))
            finding("a value written does not read back", s, k);
        for (auto it = written.begin(); it != written.end();)
            it = it.key().first.toCaseFolded() == s.toCaseFolded()
                    && it.key().second.toCaseFolded() == k.toCaseFolded()
                ? written.erase(it)
                : std::next(it);
        written.insert({ s, k }, oneLineTrimmed(v));
    };
    ini.beginChange();
    QStringList targets = sections.mid(0, 3);
    targets.append(QStringLiteral("Fuzz"));
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const QString& s = targets[i];
        const QStringList keys = ini.sectionKeys(s);
        const QString value
            = (keys.isEmpty() ? s : ini.readString(s, keys.last())) + QStringLiteral(" \r\n[x]=y ");
        write(s, keys.isEmpty() ? QStringLiteral("Name1") : keys.first(), value);
        write(s, QStringLiteral("Neu%1").arg(i), QString(value).remove(0, 1));
    }
    if (sections.size() > 1) {
        const QString gone = sections[1];
        ini.eraseSection(gone);
        if (ini.sectionExists(gone))
            finding("an erased section is still there", gone);
        for (auto it = written.begin(); it != written.end();)
            it = it.key().first.toCaseFolded() == gone.toCaseFolded() ? written.erase(it) : std::next(it);
    }
    if (!ini.commit())
        finding("a change could not be written");

    const IniFile fresh(g_path);
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        if (fresh.readString(it.key().first, it.key().second, QStringLiteral("\x01")) != it.value())
            finding("a value written is not in the file", it.key().first, it.key().second);
    const QStringList now = fresh.sections();
    if (ini.sections() != now)
        finding("sections in memory differ from the file");
    for (qsizetype n = 0; n < now.size() && n < 64; ++n) {
        const QStringList keys = fresh.sectionKeys(now[n]);
        if (ini.sectionKeys(now[n]) != keys)
            finding("section keys in memory differ from the file", now[n]);
        for (qsizetype k = 0; k < keys.size() && k < 256; ++k)
            if (ini.readString(now[n], keys[k]) != fresh.readString(now[n], keys[k]))
                finding("a value in memory differs from the file", now[n], keys[k]);
    }
}

bool hasByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        finding("no temporary folder");
    g_path = dir.filePath(QStringLiteral("data1"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QFile f(g_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        finding("the input cannot be written to a file");
    f.close();
    compareWithScan(IniFile(g_path), Scan(bytes));
    // Written files are Windows-1252; a file read as UTF-8 or UTF-16 is converted on its first write.
    if (!hasByteOrderMark(bytes))
        writeAndReread(bytes);
    return 0;
}
