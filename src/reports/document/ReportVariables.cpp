#include "reports/document/ReportVariables.h"

#include "reports/document/ReportInfo.h"

#include <QHash>

namespace Tessaro {

int reportCapacity(const QString& report)
{
    const ReportInfo* r = reportInfo(report);
    return r ? r->capacity : 0;
}

namespace {
    QHash<QString, VariableTable>& tables()
    {
        static QHash<QString, VariableTable> t;
        return t;
    }
} // namespace

VariableTable& reportTable(const QString& report)
{
    return tables()[report];
}

VariableTable& prepareReportTable(const QString& report)
{
    VariableTable& t = reportTable(report);
    t.resize(reportCapacity(report));
    return t;
}

bool SetReportVariable(VariableTable& table, const QString& name, const QString& value, int colour)
{
    for (qsizetype i = table.size() - 1; i >= 0; --i) {
        if (table[i].VarName == name) {
            table[i].VarValue = value;
            table[i].VarColor = colour;
            return true;
        }
    }
    for (TVariablen& slot : table) {
        if (slot.VarName.isEmpty()) {
            slot.VarName = name;
            slot.VarValue = value;
            slot.VarColor = colour;
            return true;
        }
    }
    return false;
}

QString& CurrentReport()
{
    static QString current;
    return current;
}

VariableTable& PrintVariables()
{
    static VariableTable vars;
    return vars;
}

void takePrintVariables()
{
    if (reportCapacity(CurrentReport()) > 0)
        PrintVariables() = reportTable(CurrentReport());
}

} // namespace Tessaro
