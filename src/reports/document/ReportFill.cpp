/*
 * Fills a report's variable table from a list of variables: the table is prepared for the report
 * first, then each variable is set with its text and colour.
 */
#include "reports/document/ReportFill.h"

#include "reports/document/ReportVariables.h"

namespace Tessaro {

void fillReport(const QString& report, const QList<ReportVar>& vars, const FieldReader& fields)
{
    VariableTable& table = prepareReportTable(report);
    for (const ReportVar& v : vars) {
        // Plain fields, and texts without a colour of their own, go in with colour 0, which the
        // filling steps take as no colour markers.
        switch (v.source) {
        case ReportVar::Source::Field:
            setReportVariable(table, v.name, fields.text(v.ref), 0);
            break;
        case ReportVar::Source::FieldWithColour:
            setReportVariable(table, v.name, fields.text(v.ref), fields.colour(v.ref));
            break;
        case ReportVar::Source::Text:
            setReportVariable(table, v.name, v.ref, v.colour);
            break;
        }
    }
}

} // namespace Tessaro
