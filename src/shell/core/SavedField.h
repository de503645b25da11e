#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Tessaro {

// One control of a saved page. On disk: three length-prefixed Windows-1252 strings of at most
// 128 characters in 129 bytes each.
struct SavedFieldRecord
{
    QString page; // the page's object name: "FrameMechanik"
    QString name; // the control's object name
    QString value;
    bool operator==(const SavedFieldRecord&) const = default;
};

namespace SavedFields {

    constexpr int kFieldSize = 129;
    constexpr int kMaxChars = 128;
    constexpr int kRecordSize = 3 * kFieldSize;

    QByteArray encode(const QList<SavedFieldRecord>& records);

    struct Decoded
    {
        QList<SavedFieldRecord> records;
        // False when a record is malformed; records holds the ones before it.
        bool complete = true;
    };

    // Whole records only: a shorter remainder at the end is ignored.
    Decoded decode(const QByteArray& bytes);

} // namespace SavedFields
} // namespace Tessaro
