#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace Tessaro {

class Page;

// One row of the navigation column.
struct NavEntry
{
    const char* group;   // group header caption, on the first button of a group only
    int groupTop;
    const char* button;  // control name of the page button
    const char* caption; // UTF-8
    int top;
    const char* page;    // control name of the page
    const char* title;   // headline, UTF-8
    bool fixFirst;       // the page's Fix runs before it is shown
    std::function<Page*(QWidget*)> create; // empty while the page is not built
};

const QList<NavEntry>& navEntries();
const NavEntry* navEntryForPage(const QString& pageName);

// Pages whose first tab panels are brought to the front when the window first shows.
struct TabStart
{
    const char* page;
    const char* panel;
    const char* tab;
};
const QList<TabStart>& tabStarts();

} // namespace Tessaro
