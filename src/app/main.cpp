/*
 * Builds the application and main window, then runs the event loop; a failed load or a repair
 * request ends the program with exit code 0 instead.
 */
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "shell/core/ReadFile.h"
#include "shell/widgets/Dialogs.h"

int main(int argc, char** argv)
{
    Tessaro::Application app(argc, argv);
    Tessaro::Startup::setUpApplication();
    // Standard error is nowhere a desktop user looks.
    Tessaro::Files::setRefusalHandler([](const QString& message) { Tessaro::Dialogs::inform(message); });

    Tessaro::TFormMain window;
    if (!window.loadedOk() || Tessaro::Startup::repairInsteadOfStart())
        return 0;
    window.show();
    return app.exec();
}
