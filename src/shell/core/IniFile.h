#pragma once

#include "shell/core/Numbers.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace Tessaro {

// A settings file: sections in brackets, key=value lines, keys and sections found without regard
// to letter case. Windows-1252 without byte-order mark on disk; a byte-order mark found when reading
// selects UTF-8 or UTF-16 instead. A missing file reads as all defaults and is created by the first
// write. Every write rewrites the whole file through QSaveFile, so a crash never leaves half a file;
// writes that belong together go between beginChange() and commit(), so the file is written once.
//
// The file is read once when first used; an object is meant to live for one operation.
class IniFile
{
public:
    explicit IniFile(const QString& path);

    // Settings text that came from elsewhere (a server's document), for reading; it has no file,
    // so every write fails.
    static IniFile fromBytes(const QByteArray& bytes);

    QString path() const { return m_path; }

    // Files that may hold a secret are written readable by the owner only.
    void setOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // Any integer other than 0 is true; a value that is not an integer reads as def.
    bool readBool(const QString& section, const QString& key, bool def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    // Decimal comma; a value that is not a number reads as def.
    Real readNumber(const QString& section, const QString& key, Real def) const;
    bool valueExists(const QString& section, const QString& key) const;
    bool sectionExists(const QString& section) const;
    QStringList sectionKeys(const QString& section) const;
    QStringList sections() const;

    // Each returns false when the file could not be written; the file on disk is then unchanged.
    // Inside a change they only edit the text in memory and return true.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeNumber(const QString& section, const QString& key, Real value);
    bool eraseSection(const QString& section);

    // A change of several keys is one write: a reader never sees half of it, and a failed write
    // leaves the whole old file in place.
    void beginChange();
    // Writes the file once and ends the change; false when it could not be written, and the edits
    // of the change are then forgotten.
    bool commit();

    // Reads a whole settings file as text: a byte-order mark selects the encoding, else Windows-1252.
    static QString decodeText(const QByteArray& bytes);
    // Writes text whole in Windows-1252 without byte-order mark, through a temporary file and a rename.
    static bool saveText(const QString& path, const QString& text, bool ownerOnly = false);

private:
    void load() const;
    void setText(const QString& text) const;
    bool save();
    bool saveUnlessInChange();
    qsizetype findSection(const QString& section) const; // index of the header line or -1
    qsizetype sectionEnd(qsizetype header) const; // first line after the section
    qsizetype findKey(qsizetype header, const QString& key, QString* value) const;

    // Where sections and keys are, built once per read so a lookup does not rescan the file.
    struct Index
    {
        QHash<QString, qsizetype> sections; // folded name -> first header line
        QHash<qsizetype, qsizetype> ends; // header line -> first line after the section
        QHash<QPair<qsizetype, QString>, qsizetype> keys; // (header, folded key) -> first line
    };
    const Index& index() const;

    QString m_path;
    bool m_ownerOnly = false;
    bool m_inChange = false;
    mutable bool m_loaded = false;
    mutable bool m_refused = false; // there, but not read: never written over
    mutable QStringList m_lines;
    mutable std::optional<Index> m_index;
};

namespace IniFileTesting {
    // Makes the next write stop half-way, before the rename, as if the program had died there.
    void interruptNextWrite();
    // Files written whole so far by this program, so a test can tell one write from many.
    int completedWrites();
} // namespace IniFileTesting

} // namespace Tessaro
