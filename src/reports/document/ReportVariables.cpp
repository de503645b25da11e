#include "reports/document/ReportVariables.h"

#include <QHash>

namespace Tessaro {

const QList<ReportInfo>& reportInfos()
{
    static const QList<ReportInfo> infos = {
        {"Mechanik", 49},
        {"Mechanik Allgemein Boden", 12},
        {"Mechanik Allgemein Hebeösen", 15},
        {"Mechanik Allgemein Klemmring", 11},
        {"Mechanik Allgemein Knicksicherheit", 13},
        {"Hydraulik", 49},
        {"Volumenstrom", 15},
        {"Statik", 36},
        {"Konischer Korb", 14},
        {"Harzfänger", 49},
        {"Mengenermittlung", 50},
        {"FE Hohlstahl Rohr", 54},
        {"FE Blech Ronde", 53},
        {"FE Stabstahl", 59},
        {"FE Blech Rohr", 60},
    };
    return infos;
}

int reportCapacity(const QString& report)
{
    for (const ReportInfo& r : reportInfos())
        if (report == QString::fromUtf8(r.name))
            return r.capacity;
    return 0;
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
