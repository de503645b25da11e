/*
 * Turns a user's value specification into texts a field takes, and writes result tables as CSV.
 * valuesOf chooses between a range "FROM..TO:STEP" and a semicolon list. Both read numbers through
 * readNumber and return them reformatted by formatGeneral; on failure they return an empty list
 * and fill ValueError. The CSV helpers quote a cell only when it holds a semicolon, a quote or a
 * line break.
 */
#include "shell/core/VariantValues.h"

#include "shell/core/Numbers.h"

#include <QSaveFile>
#include <cmath>

namespace Tessaro::Variants {

// For Kind::None both message functions return an empty text.
QString ValueError::german() const
{
    switch (kind) {
    case Kind::BadNumber:
        return QStringLiteral("\"%1\" ist keine Zahl").arg(text);
    case Kind::ZeroStep:
        return QStringLiteral("Die Schrittweite darf nicht 0 sein");
    case Kind::Empty:
        return QStringLiteral("Keine Werte: der Bereich ist leer");
    case Kind::TooMany:
        return QStringLiteral("%1 Werte sind zu viele (höchstens %2)").arg(text).arg(kMaxValues);
    case Kind::None:
        break;
    }
    return {};
}

QString ValueError::english() const
{
    switch (kind) {
    case Kind::BadNumber:
        return QStringLiteral("\"%1\" is no number").arg(text);
    case Kind::ZeroStep:
        return QStringLiteral("the step must not be 0");
    case Kind::Empty:
        return QStringLiteral("no values: the range is empty");
    case Kind::TooMany:
        return QStringLiteral("%1 values are too many (at most %2)").arg(text).arg(kMaxValues);
    case Kind::None:
        break;
    }
    return {};
}

// Every point becomes a comma, so "2.5" and "2,5" read alike. Values that are not finite are
// refused even when parseNumber accepts them. value is left unchanged on failure.
bool readNumber(const QString& text, long double& value)
{
    QString t = text.trimmed();
    t.replace(u'.', u',');
    Real v = 0;
    if (!parseNumber(t, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

QStringList rangeValues(const QString& from, const QString& to, const QString& step, ValueError& error)
{
    // Cleared first, so an error from an earlier call does not survive a success.
    error = {};
    Real a = 0, b = 0, s = 0;
    const std::pair<const QString*, Real*> parts[] = { { &from, &a }, { &to, &b }, { &step, &s } };
    for (const auto& [text, v] : parts) {
        if (!readNumber(*text, *v)) {
            error = { ValueError::Kind::BadNumber, text->trimmed() };
            return {};
        }
    }
    if (s == 0) {
        error = { ValueError::Kind::ZeroStep, {} };
        return {};
    }
    // A step that falls a hair short of the end still reaches it: 0,1 in tenths is not exact.
    const Real span = (b - a) / s;
    if (span < -1e-9L) {
        error = { ValueError::Kind::Empty, {} };
        return {};
    }
    const Real count = std::floor(span + 1e-9L) + 1;
    // The count overflows to infinity for a huge span. The check also keeps it at most kMaxValues
    // before the conversion to int below.
    if (!std::isfinite(count) || count > kMaxValues) {
        error = { ValueError::Kind::TooMany,
                  std::isfinite(count) ? formatGeneral(count) : QStringLiteral("unendlich viele") };
        return {};
    }
    QStringList values;
    for (int i = 0; i < int(count); ++i)
        values.append(formatGeneral(a + i * s));
    return values;
}

QStringList listValues(const QString& list, bool numeric, ValueError& error)
{
    error = {};
    QStringList values;
    // Empty parts are skipped: "1;;2;" gives two values.
    for (const QString& part : list.split(u';')) {
        const QString text = part.trimmed();
        if (text.isEmpty())
            continue;
        if (numeric) {
            Real v = 0;
            if (!readNumber(text, v)) {
                error = { ValueError::Kind::BadNumber, text };
                return {};
            }
            values.append(formatGeneral(v));
        } else {
            values.append(text);
        }
    }
    if (values.isEmpty())
        error = { ValueError::Kind::Empty, {} };
    else if (values.size() > kMaxValues)
        error = { ValueError::Kind::TooMany, QString::number(values.size()) };
    // Uses ValueError's bool conversion: any error kind returns an empty list.
    return error ? QStringList() : values;
}

// A range needs a numeric field, no semicolon, ".." after the first character and a later colon.
// "1..5:2" gives "1", "3", "5". "..5:1" is read as a single list entry and fails as no number.
QStringList valuesOf(const QString& given, bool numeric, ValueError& error)
{
    const qsizetype dots = given.indexOf(QLatin1String(".."));
    const qsizetype colon = given.lastIndexOf(u':');
    if (numeric && !given.contains(u';') && dots > 0 && colon > dots)
        return rangeValues(given.left(dots), given.mid(dots + 2, colon - dots - 2), given.mid(colon + 1),
                           error);
    return listValues(given, numeric, error);
}

namespace {

    QByteArray csvCell(const QString& text)
    {
        QByteArray bytes = text.toUtf8();
        // When a cell needs quoting, each quote is doubled inside the quotes: a"b becomes "a""b".
        if (!bytes.contains(';') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r'))
            return bytes;
        bytes.replace("\"", "\"\"");
        return '"' + bytes + '"';
    }

    void appendLine(QByteArray& out, const QStringList& cells)
    {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                out += ';';
            out += csvCell(cells[i]);
        }
        // Every line, the last included, ends in CR LF.
        out += "\r\n";
    }

} // namespace

QByteArray csvText(const QStringList& header, const QList<QStringList>& rows)
{
    // The UTF-8 byte-order mark comes first, before the header line.
    QByteArray out = "\xEF\xBB\xBF";
    appendLine(out, header);
    for (const QStringList& row : rows)
        appendLine(out, row);
    return out;
}

bool writeCsv(const QString& path, const QStringList& header, const QList<QStringList>& rows)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = csvText(header, rows);
    // A short write cancels the save, so the file at path stays as it was; only commit replaces
    // it.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace Tessaro::Variants
