#pragma once

#include "shell/core/FieldReader.h"
#include "shell/core/Numbers.h"

#include <QList>
#include <QString>

namespace Tessaro {

// One report variable and where its value comes from.
struct ReportVar
{
    enum class Source
    {
        Field,
        FieldWithColour,
        Text
    };
    QString name; // with its percent signs
    Source source;
    QString ref; // the field, or the text itself
    int colour = 0; // of a text
};

namespace Vars {
    // The field's text.
    inline ReportVar field(const char* name, const char* field)
    {
        return { QString::fromLatin1(name), ReportVar::Source::Field, QString::fromUtf8(field) };
    }
    // The field's text and its verdict colour.
    inline ReportVar verdict(const char* name, const char* field)
    {
        return { QString::fromLatin1(name), ReportVar::Source::FieldWithColour, QString::fromUtf8(field) };
    }
    // A text the page made.
    inline ReportVar value(const char* name, const QString& value)
    {
        return { QString::fromLatin1(name), ReportVar::Source::Text, value };
    }
    // A text the page made, with a colour of its own (a verdict that is no field's).
    inline ReportVar coloured(const char* name, const QString& value, int colour)
    {
        return { QString::fromLatin1(name), ReportVar::Source::Text, value, colour };
    }
    // A constant of the arithmetic in the general number format, so report and arithmetic never
    // drift apart.
    inline ReportVar constant(const char* name, Real value)
    {
        return Vars::value(name, formatGeneral(value));
    }
} // namespace Vars

// Filling protocol of a calculator: the report's table takes its capacity, then each variable is
// set in the order given (the order decides the slots).
void fillReport(const QString& report, const QList<ReportVar>& vars, const FieldReader& fields);

} // namespace Tessaro
