/*
 * Converts saved-control records to and from fixed 387-byte records, each made of three 129-byte
 * fields: one length byte, then up to 128 Windows-1252 bytes. Encoding zero-fills the whole
 * buffer, so unused bytes after each text are zero. Decoding stops at the first field whose length
 * byte exceeds 128 and marks the result incomplete.
 */
#include "shell/core/SavedField.h"

#include "shell/core/Cp1252.h"

#include <algorithm>

namespace Tessaro::SavedFields {

namespace {

    void putField(char* dst, const QString& text)
    {
        // Cut after encoding, so a character the code page lacks still counts as one.
        const QByteArray bytes = Cp1252::encode(text).left(kMaxChars);
        // At most 128 after the cut, so the length always fits one byte.
        dst[0] = char(bytes.size());
        std::copy(bytes.cbegin(), bytes.cend(), dst + 1);
    }

    bool takeField(const char* src, QString& text)
    {
        // Read as unsigned so that a byte of 128 or more is not negative and the range check sees
        // it.
        const int length = static_cast<unsigned char>(src[0]);
        if (length > kMaxChars)
            return false;
        text = Cp1252::decode(QByteArray(src + 1, length));
        return true;
    }

} // namespace

QByteArray encode(const QList<SavedFieldRecord>& records)
{
    QByteArray out(records.size() * kRecordSize, '\0');
    char* p = out.data();
    for (const SavedFieldRecord& r : records) {
        putField(p, r.page);
        putField(p + kFieldSize, r.name);
        putField(p + 2 * kFieldSize, r.value);
        p += kRecordSize;
    }
    return out;
}

Decoded decode(const QByteArray& bytes)
{
    Decoded d;
    // Integer division drops a partial record: 800 bytes give 2 records and 26 ignored bytes.
    const qsizetype count = bytes.size() / kRecordSize;
    d.records.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const char* p = bytes.constData() + i * kRecordSize;
        SavedFieldRecord r;
        if (!takeField(p, r.page) || !takeField(p + kFieldSize, r.name)
            || !takeField(p + 2 * kFieldSize, r.value)) {
            d.complete = false;
            break;
        }
        d.records.append(r);
    }
    return d;
}

} // namespace Tessaro::SavedFields
