#include "app/Startup.h"

#include "maintenance/SettingsPage.h"
#include "refdata/RefData.h"
#include "shell/widgets/DatabaseLists.h"
#include "shell/widgets/Fonts.h"
#include "shell/widgets/Language.h"

#include <QApplication>
#include <QPushButton>
#include <QStyleFactory>

namespace Tessaro::Startup {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    // No display name: Qt would add it to every window title the window manager shows ("Drucken —
    // Tessaro!"), and the titles are the program's own, letter for letter.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    useGermanStandardTexts();
    Fonts::useProgramFonts();
    RefData::setStateListener(reportDatabaseState);
}

void applySettings(QWidget* mainWindow)
{
    SettingsPage::applyStoredSettings(mainWindow);
}

void searchUpdateIfWanted(SettingsPage* settings)
{
    if (settings && settings->updateAtStart())
        settings->searchUpdate(settings->updateButton());
}

} // namespace Tessaro::Startup
