#pragma once

#include <QList>
#include <QString>

namespace Tessaro::Cli {

// A page tessaro-cli can show, in the order of the navigation.
struct PageEntry
{
    QString name; // "FrameMechanik"
    QString caption; // "Mechanik"
    QStringList reports; // "Mechanik (Korvane, Talmor)": each with its templates, the default first
};
QList<PageEntry> pageEntries();

// The usage with the steps and the pages, for --help.
QString helpText();
// "tessaro-cli 2.95"
QString versionText();
// One line that names the pages there are.
QString unknownPageMessage(const QString& page);
// The table of pages the README shows.
QString pagesTable();

} // namespace Tessaro::Cli
