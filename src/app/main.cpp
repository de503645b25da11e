#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/Startup.h"

int main(int argc, char** argv)
{
    Tessaro::Application app(argc, argv);
    Tessaro::Startup::setUpApplication();

    Tessaro::TFormMain window;
    if (!window.loadedOk() || Tessaro::Startup::repairInsteadOfStart())
        return 0;
    window.show();
    return app.exec();
}
