#pragma once

#include <QList>
#include <QString>

namespace Tessaro {

// A template that comes with the installation: its place in the built-in catalogue, its name in
// its group, the backup in the data folder and the file in the templates folder.
struct DefaultTemplate
{
    int position;
    QString name;
    QString backup;
    QString file;
};

// What the reports need to know about one report. The application registers one per report at
// start; the reports themselves know no calculator.
struct ReportInfo
{
    QString name;
    int capacity = 0;
    // The verdict text of a variable in green; all others read "gültig / valid".
    QList<std::pair<QString, QString>> verdicts;
    // The report leaves out its last page when this slot (counted from 1) holds this variable
    // with an empty value; 0 for a report that always prints all pages.
    int dropLastPageSlot = 0;
    QString dropLastPageVariable;
    QList<DefaultTemplate> templates;
};

void registerReport(const ReportInfo& info);
// In the order they were registered.
const QList<ReportInfo>& reportInfos();
// Null for a name that is no report.
const ReportInfo* reportInfo(const QString& name);

QString verdictText(const QString& report, const QString& variable);

struct CatalogueTemplate
{
    QString name;
    QString group;
    QString backup;
    QString file;
};
// The built-in catalogue in its order.
QList<CatalogueTemplate> defaultTemplates();

} // namespace Tessaro
