/*
 * Holds one variable table per report name in a static hash and writes variables into its slots. A
 * calculator first sizes the table to the registered capacity with prepareReportTable, then sets
 * variables. A name that is already present is updated; otherwise the first slot with an empty
 * name takes it.
 */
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
    // operator[] inserts an empty table for an unknown name, so a reference is returned for any
    // name.
    return tables()[report];
}

VariableTable& prepareReportTable(const QString& report)
{
    VariableTable& t = reportTable(report);
    t.resize(reportCapacity(report));
    return t;
}

bool setReportVariable(VariableTable& table, const QString& name, const QString& value, int colour)
{
    // The search runs from the end, so when a name stands in two slots, the later one is updated.
    for (qsizetype i = table.size() - 1; i >= 0; --i) {
        if (table[i].name == name) {
            table[i].value = value;
            table[i].color = colour;
            return true;
        }
    }
    // A new name takes the lowest free slot, not the end of the table.
    for (ReportSlot& slot : table) {
        if (slot.name.isEmpty()) {
            slot.name = name;
            slot.value = value;
            slot.color = colour;
            return true;
        }
    }
    // The table never grows here, so once all slots are taken the call returns false. A report of
    // capacity 0 takes no variables at all.
    return false;
}

QString& currentReport()
{
    static QString current;
    return current;
}

} // namespace Tessaro
