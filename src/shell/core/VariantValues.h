#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Tessaro::Variants {

// More would take minutes in the window and make a table nobody reads.
inline constexpr int kMaxValues = 10000;

struct ValueError
{
    enum class Kind
    {
        None,
        BadNumber, // text: what was given
        ZeroStep,
        Empty,
        TooMany, // text: how many the range would give
    };
    Kind kind = Kind::None;
    QString text;

    explicit operator bool() const { return kind != Kind::None; }
    QString german() const;
    QString english() const;
};

// A number as a field takes it after its exit check: decimal comma, a point read as one.
bool readNumber(const QString& text, long double& value);

// From "von" to "bis" in steps of "Schritt", both ends included; a negative step runs downwards.
// The values come as the program writes numbers ("2,5"), so they go into a field as typed.
QStringList rangeValues(const QString& from, const QString& to, const QString& step, ValueError& error);
// "1; 2,5; 4": numbers for a numeric field, otherwise list entries as given. Blanks around each
// value and empty values are dropped.
QStringList listValues(const QString& list, bool numeric, ValueError& error);
// The command line's form: "FROM..TO:STEP" or "V1;V2;...".
QStringList valuesOf(const QString& given, bool numeric, ValueError& error);

// Semicolons, the cells' texts as the page writes them (decimal comma, no thousands separator),
// UTF-8 with a byte-order mark: spreadsheets with German settings read the numbers as numbers.
QByteArray csvText(const QStringList& header, const QList<QStringList>& rows);
// Written whole or not at all.
bool writeCsv(const QString& path, const QStringList& header, const QList<QStringList>& rows);

} // namespace Tessaro::Variants
