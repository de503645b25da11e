#pragma once

#include <QList>
#include <QString>

namespace Tessaro {

struct ReportSlot
{
    QString name; // placeholder with its percent signs; empty = free slot
    QString value;
    int color = 0; // 0x00BBGGRR; 0 = no colour
    bool operator==(const ReportSlot&) const = default;
};

using VariableTable = QList<ReportSlot>;

// Capacity of a report, 0 for a name that is no report.
int reportCapacity(const QString& report);

// The table of a report; empty until the report's calculator first fills it.
VariableTable& reportTable(const QString& report);
// Filling protocol step 1: grows or shrinks the table to the report's capacity, keeping entries.
VariableTable& prepareReportTable(const QString& report);

bool setReportVariable(VariableTable& table, const QString& name, const QString& value, int colour);

// The report the preview is to show; set by the print buttons.
QString& currentReport();

} // namespace Tessaro
