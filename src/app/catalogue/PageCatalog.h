#pragma once

#include "reports/document/ReportInfo.h"
#include "shell/core/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Tessaro {

// Everything the program knows about one page, in one place. The shell and the reports get their
// part of it through registration; they hold no page's facts themselves.
struct PageDescriptor
{
    QString objectName; // "FrameMechanik"
    // Navigation: the group header on the first page of a group, the button and the headline.
    QString group;
    int groupTop = 0;
    QString button;
    QString caption;
    int top = 0;
    QString title;
    bool fixFirst = false; // the page's Fix runs before it is shown
    bool neverOffered = false; // its button stays disabled whatever is built
    // The tab panel and tab button brought to the front when the window first shows.
    QString startPanel;
    QString startTab;
    // Calculation files.
    QString fileExtension;
    QString fileCaption;
    // Printing: one report for the page, or one per tab panel, and the reports' own facts.
    QString report;
    QList<std::pair<QString, QString>> panelReports;
    QList<ReportInfo> reports;
    QStringList keepOnClear;
};

// In the order of the navigation column.
const QList<PageDescriptor>& pageDescriptors();
const PageDescriptor* pageDescriptor(const QString& objectName);

// Hands the reports their facts; build tools that write templates and settings need only this.
void registerReports();
// Hands the shell and the reports their facts; every program does this before it builds a page.
void registerCatalogue();

// The built-in catalogue as the installation's data1 holds it: locations in the ".\\Masken\\" form.
QList<Settings::MaskEntry> installationCatalogue();

} // namespace Tessaro
