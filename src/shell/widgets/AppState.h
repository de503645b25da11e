#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>

class QLabel;

namespace Tessaro {

class Page;

// What the whole program shares for a run: the warning line, the pages by control name and the
// reference lists loaded at start-up. The main window and tessaro-cli both fill it.
struct AppState
{
    QPointer<QLabel> warning;
    QHash<QString, QPointer<Page>> pages;
    QStringList profileList;
    QStringList materialList;
    QString rightsLevel;
};

AppState& appState();

void registerPage(Page* page);
Page* findPage(const QString& name);

} // namespace Tessaro
