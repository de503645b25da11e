/*
 * Turns a value read from the reference database into display text, choosing by the value's own
 * type first and by the column's declared type only for values that arrive as text.
 */
#include "refdata/RefData.h"

#include <QSqlField>
#include <QSqlRecord>

namespace Tessaro {

namespace {

    bool isIntegerType(int id)
    {
        switch (id) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
        }
    }

    bool isFloatType(int id)
    {
        return id == QMetaType::Double || id == QMetaType::Float;
    }

} // namespace

QString RefData::renderValue(const QVariant& value, QMetaType fieldType)
{
    // Null and invalid values both give an empty string.
    if (value.isNull() || !value.isValid())
        return {};
    const int id = value.metaType().id();
    if (isIntegerType(id))
        return QString::number(value.toLongLong());
    if (id == QMetaType::ULongLong)
        return QString::number(value.toULongLong());
    if (isFloatType(id))
        return formatGeneral(static_cast<Real>(value.toDouble()));
    // Booleans come out as the words True and False, not as 1 and 0.
    if (id == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    QString text = value.toString();
    const int fid = fieldType.id();
    // The trimmed text gets a comma for parseNumber, so "7.8500" is tried as "7,8500" and
    // formatGeneral renders the number; text that does not parse is returned unchanged and
    // untrimmed.
    if (isIntegerType(fid) || isFloatType(fid)) {
        // Servers hand DECIMAL and often DOUBLE over as text with a decimal point ("7.8500").
        QString local = text.trimmed();
        local.replace(QLatin1Char('.'), QLatin1Char(','));
        Real v;
        if (parseNumber(local, v))
            return formatGeneral(v);
    }
    return text;
}

// Takes the declared type from the query's current record for that column.
QString RefData::valueText(const QSqlQuery& query, int column)
{
    return renderValue(query.value(column), query.record().field(column).metaType());
}

} // namespace Tessaro
