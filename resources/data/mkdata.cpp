// Writes the installation's data0 and data1 with the program's own settings code, so the shipped
// files look exactly as the program itself would write them.
#include "app/catalogue/PageCatalog.h"
#include "shell/core/Settings.h"

#include <QDir>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessaro_mkdata <data folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)
        || !Tessaro::Settings::writeInstallationDefaults(folder, Tessaro::installationCatalogue())) {
        std::fprintf(stderr, "tessaro_mkdata: cannot write the settings files into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
