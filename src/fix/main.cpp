/*
 * Starts the repair tool. It sets up the application with the Fusion style, German standard texts,
 * the program fonts and the registered reports. It picks the base folder from the first argument,
 * or uses the default paths. Then it shows the repair window over the installation file list, with
 * dialogs parented to it, until the event loop ends.
 */
#include "app/catalogue/PageCatalog.h"
#include "maintenance/Installation.h"
#include "maintenance/Repair.h"
#include "shell/core/Folders.h"
#include "shell/widgets/Dialogs.h"
#include "shell/widgets/Fonts.h"
#include "shell/widgets/Language.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    Tessaro::useGermanStandardTexts();
    Tessaro::Fonts::useProgramFonts();
    // The template names of the installation file list come from the catalogue.
    Tessaro::registerReports();

    const QStringList args = QApplication::arguments();
    // An empty first argument is treated like no argument at all.
    if (args.size() > 1 && !args.at(1).isEmpty())
        Tessaro::Folders::useBaseFolder(QDir(args.at(1)).absolutePath());
    else
        Tessaro::Folders::computePaths();

    Tessaro::TFormRepair form(Tessaro::Installation::fileList());
    Tessaro::Dialogs::setParentWidget(&form);
    form.show();
    return app.exec();
}
