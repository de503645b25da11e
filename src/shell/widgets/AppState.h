#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>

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
    // Why the reference database could not be read, as its driver or file check says; empty while
    // it answers. Failures counts every failed read, so a calculation can tell one happened.
    QString databaseError;
    int databaseFailures = 0;
    // Builds a page the first time it is asked for, so a run pays only for the pages it uses.
    std::function<Page*(const QString&)> makePage;
};

AppState& appState();

void registerPage(Page* page);
// The page by its control name, built now if it was not yet.
Page* findPage(const QString& name);

} // namespace Tessaro
