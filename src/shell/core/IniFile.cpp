/*
 * Keeps a settings file in memory as a list of text lines, read lazily by load() on the first
 * lookup and written whole by save(). Lookups go through index(), a set of hashes of folded
 * section names, section ends and (section, key) pairs built from the lines and kept until an edit
 * shifts lines. writeString updates that index in place when only the end of the text grew and
 * otherwise drops it for a rebuild. Writes save at once unless beginChange() started a change, in
 * which case commit() saves once. A failed or refused save clears m_loaded, so the next lookup
 * rereads the disk.
 */
#include "shell/core/IniFile.h"

#include "shell/core/Cp1252.h"
#include "shell/core/ReadFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace Tessaro {

namespace {

    // Test hooks shared by every IniFile: the flag is set by IniFileTesting::interruptNextWrite
    // and consumed by the next saveText; the counter rises only after a rename succeeded.
    bool g_interruptNextWrite = false;
    int g_completedWrites = 0;

    bool isSectionLine(const QString& trimmed)
    {
        return trimmed.startsWith(u'[');
    }

    QString sectionName(const QString& trimmed)
    {
        const qsizetype close = trimmed.indexOf(u']');
        // A header without a closing bracket names the rest of the line, so "[Main" reads as
        // "Main".
        return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
    }

    bool isComment(const QString& trimmed)
    {
        return trimmed.startsWith(u';');
    }

    // A line break inside a value would open a section or key of its own on the next read.
    QString oneLine(const QString& value)
    {
        QString v = value;
        v.replace(u'\r', u' ').replace(u'\n', u' ');
        return v;
    }

    // The integer forms a Pascal-style reader accepts: optional sign, decimal digits, or hexadecimal
    // after "$" or "0x".
    bool parseInteger(const QString& text, int& value)
    {
        QString t = text.trimmed();
        bool negative = false;
        if (t.startsWith(u'+') || t.startsWith(u'-')) {
            negative = t.startsWith(u'-');
            t.remove(0, 1);
        }
        int base = 10;
        if (t.startsWith(u'$')) {
            base = 16;
            t.remove(0, 1);
        } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
            base = 16;
            t.remove(0, 2);
        }
        // toLongLong would accept a sign of its own, so a second sign as in "--5" or one after a
        // prefix as in "$-1" is refused here.
        if (t.isEmpty() || t.front() == u'+' || t.front() == u'-')
            return false;
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok, base);
        if (!ok)
            return false;
        const qlonglong s = negative ? -v : v;
        // The range is checked after the sign is applied, so "-2147483648" passes while
        // "$FFFFFFFF" (4294967295) reads as not an integer.
        if (s < INT_MIN || s > INT_MAX)
            return false;
        value = int(s);
        return true;
    }

} // namespace

namespace IniFileTesting {
    void interruptNextWrite()
    {
        g_interruptNextWrite = true;
    }

    int completedWrites()
    {
        return g_completedWrites;
    }
} // namespace IniFileTesting

IniFile::IniFile(const QString& path)
    : m_path(path)
{
}

QString IniFile::decodeText(const QByteArray& bytes)
{
    // UTF-8 and UTF-16 marks are dropped before decoding; without one the bytes are taken as
    // Windows-1252, the encoding saveText writes.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder dec(QStringDecoder::Utf16LE);
        return dec.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(QStringDecoder::Utf16BE);
        return dec.decode(bytes.mid(2));
    }
    return Cp1252::decode(bytes);
}

bool IniFile::saveText(const QString& path, const QString& text, bool ownerOnly)
{
    const QByteArray bytes = Cp1252::encode(text);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Permissions are set before anything is written; if they cannot be set, nothing is saved.
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    if (g_interruptNextWrite) {
        g_interruptNextWrite = false;
        // Half the bytes go to the temporary file, then cancelWriting makes the following commit
        // discard it instead of renaming it, so the target keeps its old contents.
        file.write(bytes.left(bytes.size() / 2));
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit())
        return false;
    // Counted only once the rename succeeded, so interrupted and failed writes never add to it.
    ++g_completedWrites;
    return true;
}

void IniFile::load() const
{
    if (m_loaded)
        return;
    m_loaded = true;
    // Leftovers of an earlier read are cleared, the index too, so a reload after a failed save
    // starts from the disk alone.
    m_refused = false;
    m_lines.clear();
    m_index.reset();
    const Files::ReadResult read = Files::readRegular(m_path, Files::kSettingsLimit);
    // A missing file reads as all defaults; one that is there but cannot be read is worth a word.
    if (read.status != Files::ReadStatus::Ok) {
        if (read.status != Files::ReadStatus::Missing) {
            m_refused = true;
            Files::reportRefused(read.error);
        }
        return;
    }
    setText(decodeText(read.data));
}

IniFile IniFile::fromBytes(const QByteArray& bytes)
{
    // There is no path; m_loaded is set so load() never tries to read a file.
    IniFile f { QString() };
    f.m_loaded = true;
    f.setText(decodeText(bytes));
    return f;
}

void IniFile::setText(const QString& text) const
{
    // Splitting on LF and dropping a trailing CR reads CRLF and LF files alike: "a\r\nb\r\n" gives
    // "a", "b" and a final empty piece, which is removed below.
    m_lines = text.split(u'\n');
    for (QString& line : m_lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // The final line break leaves one empty piece behind.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

bool IniFile::save()
{
    // Loading here gives a commit without any prior lookup the file's own lines to write, and sets
    // m_refused when the file cannot be read.
    load();
    // Writing what was read would put a few keys in the place of a file that was never read.
    if (m_refused) {
        // Clearing m_loaded drops the edits held in memory; the next lookup tries the file again.
        m_loaded = false;
        return false;
    }
    QString text;
    for (const QString& line : std::as_const(m_lines)) {
        text += line;
        // Every line, the last one too, ends in CRLF on disk.
        text += QLatin1String("\r\n");
    }
    if (saveText(m_path, text, m_ownerOnly))
        return true;
    // Forget the change so later reads show what the file really holds.
    m_loaded = false;
    return false;
}

bool IniFile::saveUnlessInChange()
{
    // Inside a change nothing is written and true is reported; commit() does the single write.
    return m_inChange || save();
}

void IniFile::beginChange()
{
    m_inChange = true;
}

bool IniFile::commit()
{
    // The change ends before saving, so after a failed commit later writes save at once again.
    m_inChange = false;
    return save();
}

const IniFile::Index& IniFile::index() const
{
    load();
    if (m_index)
        return *m_index;
    // One pass over the lines: for "[A]", "x=1", "", "[B]", "y=2" it gives sections a→0 and b→3,
    // ends 0→3 and 3→5, and keys (0,x)→1 and (3,y)→4; the first occurrence of a name wins.
    Index& ix = m_index.emplace();
    ix.keys.reserve(m_lines.size());
    qsizetype header = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QStringView line(m_lines[i]);
        const QStringView t = line.trimmed();
        if (t.startsWith(u'[')) {
            // Each new header closes the section before it, so the blank lines between two
            // sections belong to the earlier one.
            if (header >= 0)
                ix.ends.insert(header, i);
            header = i;
            const qsizetype close = t.indexOf(u']');
            // A second section of the same name is never found, as before.
            const QString name
                = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed().toString().toCaseFolded();
            if (!ix.sections.contains(name))
                ix.sections.insert(name, i);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines before the first header, lines without '=' and comment lines, even those holding
        // '=', carry no key.
        if (header < 0 || eq < 0 || t.startsWith(u';'))
            continue;
        const QPair<qsizetype, QString> key(header, line.left(eq).trimmed().toString().toCaseFolded());
        if (!ix.keys.contains(key))
            ix.keys.insert(key, i);
    }
    // The last section runs to the end of the text.
    if (header >= 0)
        ix.ends.insert(header, m_lines.size());
    return ix;
}

qsizetype IniFile::findSection(const QString& section) const
{
    return index().sections.value(section.toCaseFolded(), -1);
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    return index().ends.value(header, m_lines.size());
}

qsizetype IniFile::findKey(qsizetype header, const QString& key, QString* value) const
{
    if (header < 0)
        return -1;
    const qsizetype at = index().keys.value(qMakePair(header, key.toCaseFolded()), -1);
    // The value is everything after the first '=', trimmed, so "a = b=c" gives "b=c".
    if (at >= 0 && value) {
        const QString& line = m_lines[at];
        *value = line.mid(line.indexOf(u'=') + 1).trimmed();
    }
    return at;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    QString value;
    // A missing section or key gives def; a key present with an empty value gives an empty text,
    // not def.
    return findKey(findSection(section), key, &value) < 0 ? def : value;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    // Goes through readInteger, so "2" is true and "yes" reads as def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    int value = 0;
    return parseInteger(readString(section, key), value) ? value : def;
}

Real IniFile::readNumber(const QString& section, const QString& key, Real def) const
{
    Real value = 0;
    return parseNumber(readString(section, key), value) ? value : def;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return findKey(findSection(section), key, nullptr) >= 0;
}

bool IniFile::sectionExists(const QString& section) const
{
    return findSection(section) >= 0;
}

QStringList IniFile::sectionKeys(const QString& section) const
{
    QStringList keys;
    const qsizetype header = findSection(section);
    if (header < 0)
        return keys;
    const qsizetype end = sectionEnd(header);
    // Keys keep their written case and are listed each time they appear, whereas the index keeps
    // only the first.
    for (qsizetype i = header + 1; i < end; ++i) {
        const qsizetype eq = m_lines[i].indexOf(u'=');
        if (eq >= 0 && !isComment(m_lines[i].trimmed()))
            keys.append(m_lines[i].left(eq).trimmed());
    }
    return keys;
}

QStringList IniFile::sections() const
{
    load();
    QStringList names;
    for (const QString& line : std::as_const(m_lines)) {
        const QString t = line.trimmed();
        // Scans the lines rather than the index, so duplicate sections appear each time, in their
        // written case.
        if (isSectionLine(t))
            names.append(sectionName(t));
    }
    return names;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // The key is written as given, while its folded and trimmed form is what the index stores.
    const QString line = key + u'=' + oneLine(value);
    const QString folded = key.trimmed().toCaseFolded();
    // findSection builds the index, so m_index holds a value in the branches below that update it.
    qsizetype header = findSection(section);
    if (header < 0) {
        header = m_lines.size();
        m_lines.append(u'[' + section + u']');
        m_lines.append(line);
        // Appended at the end: the index only grows.
        m_index->sections.insert(section.toCaseFolded(), header);
        m_index->ends.insert(header, m_lines.size());
        m_index->keys.insert(qMakePair(header, folded), header + 1);
        return saveUnlessInChange();
    }
    const qsizetype at = findKey(header, key, nullptr);
    if (at >= 0) {
        m_lines[at] = line;
        return saveUnlessInChange();
    }
    // New keys go after the section's last entry, before the blank lines that part it from the next.
    const qsizetype end = sectionEnd(header);
    qsizetype insert = end;
    while (insert > header + 1 && m_lines[insert - 1].trimmed().isEmpty())
        --insert;
    m_lines.insert(insert, line);
    // For "[A]", "x=1", "": end is 3 and insert 2; after the insert the size is 4, so the test
    // holds, ends becomes 0→4 and the key sits at 2.
    if (end == m_lines.size() - 1) {
        // The last section grew; nothing after it moved but its own trailing blank lines.
        m_index->ends.insert(header, m_lines.size());
        m_index->keys.insert(qMakePair(header, folded), insert);
    } else {
        // An insert inside the text shifts every later line, so the index is dropped and rebuilt
        // on the next lookup.
        m_index.reset();
    }
    return saveUnlessInChange();
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    // Written as 1 or 0, which readBool reads back through readInteger.
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeNumber(const QString& section, const QString& key, Real value)
{
    // formatGeneral's comma text, or its exponent form, reads back through parseNumber.
    return writeString(section, key, formatGeneral(value));
}

bool IniFile::eraseSection(const QString& section)
{
    qsizetype header = findSection(section);
    // Erasing a section that is not there writes nothing and reports success.
    if (header < 0)
        return true;
    // Every section of that name goes, as a second copy would otherwise surface in its place.
    while (header >= 0) {
        // The range runs to the next header, so the blank lines after the section go too; the
        // index is reset because later lines moved.
        m_lines.remove(header, sectionEnd(header) - header);
        m_index.reset();
        header = findSection(section);
    }
    return saveUnlessInChange();
}

} // namespace Tessaro
