#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Tessaro {

// What the shell needs to know about one page. The application registers one per page at start;
// the shell itself knows no page.
struct PageInfo
{
    QString objectName; // "FrameMechanik"
    QString fileExtension; // of the page's entry in a calculation file: ".mechanik"
    QString fileCaption; // the page as the calculation-file messages name it
    // The report the print button names: one per page, or one per tab panel ("Tab11" → report).
    QString report;
    QList<std::pair<QString, QString>> panelReports;
    // Fields that keep their colour when their panel is cleared and keep their text when the whole
    // page is.
    QStringList keepOnClear;
    QString caption; // the navigation's: "Mechanik"
};

void registerPageInfo(const PageInfo& info);
// Null for a page that was never registered.
const PageInfo* pageInfo(const QString& objectName);

} // namespace Tessaro
